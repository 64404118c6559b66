# cmake -D OBJDUMP=... -D EXE=... -P system_dlls.cmake
# Fails unless every DLL that EXE imports ships with Windows itself.
execute_process(COMMAND ${OBJDUMP} -p ${EXE}
  OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed (${rc})")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
  message(FATAL_ERROR "${EXE}: no imported DLL found in objdump's output")
endif()
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" lower)
  # advapi32: where the stack protector draws its random canary.
  if(lower MATCHES "^(kernel32|advapi32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\\.dll$")
    message(STATUS "system DLL: ${dll}")
  else()
    message(FATAL_ERROR "${EXE} needs ${dll}, which is not part of Windows")
  endif()
endforeach()
