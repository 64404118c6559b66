# Makes wine ready before the tests start it many times at once: its prefix
# made (or brought up to date) and a wine server started that stays until
# a minute after the last program under wine has ended, so that no test
# starts its wine while the prefix or the server is still being made.
#
#   cmake -D WINE=/usr/lib/wine/wine64 -D SERVER=/usr/lib/wine/wineserver -P wine.cmake
foreach(step "'${SERVER}' -w" "'${SERVER}' -p60" "'${WINE}' wineboot")
  # Away from CTest's pipes, which the server, living on, would hold open.
  execute_process(COMMAND sh -c "${step} </dev/null >/dev/null 2>&1" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step}: ${status}")
  endif()
endforeach()
