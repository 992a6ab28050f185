# What Windows shows of the program file: its version information (Properties → Details, Task
# Manager), its icon at every size Explorer and the taskbar use, its manifest and the fields of
# its PE header that decide where and how it may start.
#   cmake -DWINE=<wine/run> -DDETAILS=<um-file-details.exe> -DOBJDUMP=<objdump> -DPROGRAM=<.exe>
#         -DVERSION=<project version> -DLICENSE=<LICENSE> -P CheckProgramDetails.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/FileDetails.cmake")

licence_copyright("${LICENSE}" copyright)
read_file_details("${PROGRAM}" program)
expect_details("${PROGRAM}" program
  ProductName "Равномерное движение"
  FileDescription "Равномерное движение с разной скоростью"
  FileVersion "${VERSION}"
  ProductVersion "${VERSION}"
  FixedFileVersion "${VERSION}.0"
  CompanyName "The uniform-motion authors"
  LegalCopyright "${copyright}"
  OriginalFilename "uniform-motion.exe"
  Language 1049
  Icons "16 24 32 48 64 128 256")
foreach(part "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
    "version=\"${VERSION}.0\"" "PerMonitorV2")
  string(FIND "${program_Manifest}" "${part}" at)
  if(at EQUAL -1)
    fail("the program's manifest lacks ${part}:\n${program_Manifest}")
  endif()
endforeach()

# Windows 10 at least, and terminal-server aware (IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE).
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
foreach(field "MajorSubsystemVersion\t10" "MinorSubsystemVersion\t0" "MajorOSystemVersion\t10")
  string(FIND "${header}" "${field}\n" at)
  if(at EQUAL -1)
    string(REPLACE "\t" " " field "${field}")
    fail("the program's PE header lacks ${field}")
  endif()
endforeach()
if(NOT header MATCHES "DllCharacteristics\t([0-9a-fA-F]+)")
  fail("objdump shows no DllCharacteristics")
endif()
math(EXPR aware "0x${CMAKE_MATCH_1} & 0x8000")
if(NOT aware)
  fail("the program is not marked terminal-server aware (DllCharacteristics ${CMAKE_MATCH_1})")
endif()
