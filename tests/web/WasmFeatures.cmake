# The two programs of the site against what their engines have (Page.html): index-plain.wasm
# validates with no more than Safari 15's WebAssembly (bulk memory, sign extension, mutable
# globals), index.wasm needs SIMD beside them and validates with it.
set(safari15 --mvp-features --enable-bulk-memory --enable-sign-ext --enable-mutable-globals)
function(validates wasm expected)
  execute_process(COMMAND "${WASM_OPT}" ${ARGN} "${SITE}/${wasm}" -o "${CMAKE_CURRENT_BINARY_DIR}/validated.wasm"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/validated.wasm")
  if(expected AND NOT result EQUAL 0)
    string(SUBSTRING "${errors}" 0 2000 errors)
    message(FATAL_ERROR "${wasm} does not validate with ${ARGN}:\n${errors}")
  elseif(NOT expected AND result EQUAL 0)
    message(FATAL_ERROR "${wasm} validates with ${ARGN}")
  endif()
endfunction()
validates(index-plain.wasm ON ${safari15})
validates(index.wasm OFF ${safari15})
validates(index.wasm ON ${safari15} --enable-simd)
