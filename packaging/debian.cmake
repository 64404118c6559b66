# The Debian package's files besides the program, and its fields:
#   cmake --workflow --preset package
set(pkg word-splitter) # Debian names allow no underscore; the command keeps one
set(deb ${PROJECT_BINARY_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
  ${CMAKE_CURRENT_LIST_DIR}/changelog)

# The version is project()'s; the changelog has to agree.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog top LIMIT_COUNT 1)
if(NOT top MATCHES "^${pkg} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: newest entry is not version "
    "${PROJECT_VERSION} of ${pkg}: ${top}")
endif()

# copyright, in Debian's machine-readable format, made from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([0-9]+), ([^\n]+)\n\n(Redistribution.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence terms")
endif()
set(holder "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" terms "${CMAKE_MATCH_3}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${deb}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holder}
License: BSD-2-clause
 ${terms}
")

# Manual page and changelog compressed as Debian wants them: -n, so the
# bytes do not depend on the time of the build.
find_program(GZIP gzip REQUIRED)
foreach(f ${PROJECT_BINARY_DIR}/word_splitter.1 ${CMAKE_CURRENT_LIST_DIR}/changelog)
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${deb}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${deb}/${name}
    COMMAND ${GZIP} -9nf ${deb}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND gzipped ${deb}/${name}.gz)
endforeach()
add_custom_target(debian_files ALL DEPENDS ${gzipped})

install(FILES ${deb}/word_splitter.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${deb}/copyright ${deb}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${pkg})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${pkg})

# The extended description is the README's opening paragraph.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "^# [^\n]+\n\n(([^\n]+\n)+)\n")
  message(FATAL_ERROR "README.md: no opening paragraph under the title")
endif()
string(REPLACE "`" "" opening "${CMAKE_MATCH_1}")
string(STRIP "${opening}" CPACK_PACKAGE_DESCRIPTION)

set(CPACK_DEBIAN_PACKAGE_NAME ${pkg})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "word_splitter authors <dev@word-splitter.invalid>"
  CACHE STRING "Maintainer field of the Debian package")
