# embed_files(<target> FUNCTION <name> FILES <file>...)
# Compiles the files into <target> as byte arrays. The generated function
#   std::span<const EmbeddedFile> <name>();
# lists them in the given order, each under its file name without directory.
function(embed_files target)
  cmake_parse_arguments(EMBED "" "FUNCTION" "FILES" ${ARGN})
  if(NOT EMBED_FUNCTION OR NOT EMBED_FILES)
    message(FATAL_ERROR "embed_files: FUNCTION and FILES are required")
  endif()
  set(absolute "")
  foreach(file IN LISTS EMBED_FILES)
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND absolute "${path}")
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${EMBED_FUNCTION}.embedded.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND um-embed "${EMBED_FUNCTION}" "${out}" ${absolute}
    DEPENDS um-embed ${absolute}
    COMMENT "Embedding ${EMBED_FUNCTION}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
