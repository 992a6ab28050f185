# The tools that run during the build (the embedding tool, the catalogue compiler). A native build builds them as its
# own targets; a cross build (the browser and the Windows editions) builds them for the machine
# that builds, in a build tree of their own, and imports them under the same names.
if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools/embed)
  return()
endif()

include(ExternalProject)
set(UM_HOST_TOOLS_DIR "${CMAKE_BINARY_DIR}/host-tools")
ExternalProject_Add(um-host-tools
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/tools/embed"
  BINARY_DIR "${UM_HOST_TOOLS_DIR}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS "${UM_HOST_TOOLS_DIR}/um-embed" "${UM_HOST_TOOLS_DIR}/um-catalogues")
foreach(tool IN ITEMS um-embed um-catalogues)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${UM_HOST_TOOLS_DIR}/${tool}")
  add_dependencies(${tool} um-host-tools)
endforeach()
