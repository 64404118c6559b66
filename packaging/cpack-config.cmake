# cpack reads this as it makes each package, with CPACK_GENERATOR set to the
# one at work.

# The time stamp of every file inside, unless the caller gives one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_WORD_SPLITTER_SOURCE_DATE_EPOCH})
endif()

# The Debian and RPM packages share the program and its manual page; each
# has files of its own (packages.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL Unspecified deb)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_COMPONENTS_ALL Unspecified rpm)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/source.cmake)
