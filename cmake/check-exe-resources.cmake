# A test of the Windows build, run on the build machine: the cross toolchain's resource tool
# reads the exe's icon, version and manifest back.
#   cmake -DWINDRES=<windres> -DEXE=<quel-launcher.exe> -DVERSION=<x.y.z> -P check-exe-resources.cmake
execute_process(COMMAND ${WINDRES} -i ${EXE} -O rc RESULT_VARIABLE status OUTPUT_VARIABLE rc ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINDRES} could not read ${EXE}: ${errors}")
endif()
string(REPLACE "." ", " numbers "${VERSION}")
foreach(expected
    "1 14 /* RT_GROUP_ICON */"
    "1 VERSIONINFO"
    " FILEVERSION ${numbers}, 0\n"
    "VALUE \"ProductName\", \"Quellmire\""
    "VALUE \"FileDescription\", \"Quellmire Launcher\""
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "1 24 /* RT_MANIFEST */"
    "requestedExecutionLevel level=\"\"asInvoker\"\"")
  string(FIND "${rc}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${EXE}: no '${expected}' among its resources")
  endif()
endforeach()
message(STATUS "${EXE}: icon, version ${VERSION} and manifest readable")
