# cpack runs this after it has made the packages (CPACK_PACKAGE_FILES).  Its
# tarballs and zips hold their files in the order the file system lists
# them, with the builder's user and group: each is packed again here, sorted
# by name, owned by root, time-stamped SOURCE_DATE_EPOCH, and with the modes
# 644 and 755 alone.  Needs GNU tar, gzip and Info-ZIP's zip.
set(epoch $ENV{SOURCE_DATE_EPOCH})
foreach(pkg IN LISTS CPACK_PACKAGE_FILES)
  if(NOT pkg MATCHES "\\.(tar\\.gz|zip)$")
    continue()
  endif()
  set(kind ${CMAKE_MATCH_1})
  set(work ${pkg}.normalize)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${pkg}
    WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND chmod -R u=rwX,go=rX . WORKING_DIRECTORY ${work}
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${pkg})
  if(kind STREQUAL "zip")
    # zip keeps the order it is given, and DOS times are local: UTC.
    file(GLOB_RECURSE files RELATIVE ${work} ${work}/*)
    list(SORT files)
    list(JOIN files "\n" list)
    file(WRITE ${work}.list "${list}\n")
    execute_process(COMMAND touch -h -d @${epoch} ${files} WORKING_DIRECTORY ${work}
      COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D -9 ${pkg} -@
      INPUT_FILE ${work}.list WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${work}.list)
  else()
    file(GLOB top RELATIVE ${work} ${work}/*)
    execute_process(
      COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner
        --mtime=@${epoch} --format=gnu -cf - ${top}
      COMMAND gzip -9n
      OUTPUT_FILE ${pkg} WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${work})
endforeach()
