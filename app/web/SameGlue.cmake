# Fails unless the plain program's JavaScript (PLAIN, index-plain.js) is the SIMD program's
# (GLUE, index.js) but for the name of its wasm.
file(READ "${PLAIN}" plain)
file(READ "${GLUE}" glue)
string(REPLACE "index-plain.wasm" "index.wasm" plain "${plain}")
if(NOT plain STREQUAL glue)
  message(FATAL_ERROR "${PLAIN} differs from ${GLUE} in more than the wasm's name: index.js cannot run index-plain.wasm")
endif()
