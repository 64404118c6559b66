# cpack reads this at every run.  For the source tarball it keeps to the
# files git tracks: those are copied to a folder of their own and packed
# from there.  Without git (a tree unpacked from a tarball), the tree is
# packed as it stands, less build folders and the README's sample.
if(NOT CPACK_INSTALLED_DIRECTORIES STREQUAL CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()
endif()
list(GET CPACK_BUILD_SOURCE_DIRS 0 src)
list(GET CPACK_BUILD_SOURCE_DIRS 1 bin)

find_program(GIT git)
if(GIT AND EXISTS ${src}/.git)
  execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files
    WORKING_DIRECTORY ${src} OUTPUT_VARIABLE tracked RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "git ls-files in ${src} failed")
  endif()
  string(STRIP "${tracked}" tracked)
  string(REPLACE "\n" ";" tracked "${tracked}")
  set(tree ${bin}/_CPack_Tracked)
  file(REMOVE_RECURSE ${tree})
  foreach(f IN LISTS tracked)
    # A file deleted but not yet committed is tracked, and not there.
    if(EXISTS ${src}/${f})
      cmake_path(GET f PARENT_PATH d)
      file(COPY ${src}/${f} DESTINATION ${tree}/${d})
    endif()
  endforeach()
  set(CPACK_INSTALLED_DIRECTORIES ${tree} /)
  set(CPACK_IGNORE_FILES "")
else()
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" at "${src}")
  list(APPEND CPACK_IGNORE_FILES "^${at}/build[^/]*/" "^${at}/sample/")
endif()
