# cpack reads this as it makes each package, with CPACK_GENERATOR set to the
# one at work.

# The time stamp of every file inside, unless the caller gives one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_WORD_SPLITTER_SOURCE_DATE_EPOCH})
endif()

# The Debian and RPM packages and the binary tarball share the program; each
# has files of its own, and the two packages share a gzipped manual page
# (packages.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL Unspecified packages deb)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  set(CPACK_COMPONENTS_ALL Unspecified packages rpm)
elseif(CPACK_GENERATOR STREQUAL "TGZ" AND CPACK_ARCHIVE_COMPONENT_INSTALL)
  set(CPACK_COMPONENTS_ALL Unspecified tarball)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON) # its one folder
endif()

include(${CMAKE_CURRENT_LIST_DIR}/source.cmake)
