# For the source tarball, cpack keeps to the files git tracks: those are
# copied to a folder of their own, with git's permissions rather than the
# umask's, and packed from there.  Without git (a tree unpacked from a
# tarball), the tree is packed as it stands, less what builds and tests add.
if(NOT CPACK_INSTALLED_DIRECTORIES STREQUAL CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()
endif()
list(GET CPACK_BUILD_SOURCE_DIRS 0 src)
list(GET CPACK_BUILD_SOURCE_DIRS 1 bin)

set(dirs DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(plain OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(exec ${plain} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

find_program(GIT git)
if(GIT AND EXISTS ${src}/.git)
  execute_process(COMMAND ${GIT} -c core.quotePath=false ls-files -s
    WORKING_DIRECTORY ${src} OUTPUT_VARIABLE tracked RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "git ls-files in ${src} failed")
  endif()
  string(STRIP "${tracked}" tracked)
  string(REPLACE "\n" ";" tracked "${tracked}")
  set(tree ${bin}/_CPack_Tracked)
  file(REMOVE_RECURSE ${tree})
  foreach(line IN LISTS tracked)
    # <mode> <object> <stage>\t<path>
    string(REGEX MATCH "^([0-7]+) [^\t]+\t(.*)$" _ "${line}")
    set(f ${CMAKE_MATCH_2})
    set(perm ${plain})
    if(CMAKE_MATCH_1 STREQUAL "100755")
      set(perm ${exec})
    endif()
    # A file deleted but not yet committed is tracked, and not there.
    if(EXISTS ${src}/${f})
      cmake_path(GET f PARENT_PATH d)
      file(COPY ${src}/${f} DESTINATION ${tree}/${d} FILE_PERMISSIONS ${perm} ${dirs})
    endif()
  endforeach()
  set(CPACK_INSTALLED_DIRECTORIES ${tree} /)
  set(CPACK_IGNORE_FILES "")
else()
  string(REGEX REPLACE "([][.*+?^$()|\\\\])" "\\\\\\1" at "${src}")
  list(APPEND CPACK_IGNORE_FILES "^${at}/build[^/]*/" "^${at}/sample/"
    "^${at}/node_modules/" "^${at}/bench/node_modules/" "^${at}/dist/")
endif()
