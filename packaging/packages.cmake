# The files of the Debian and RPM packages and of the binary tarball besides
# the program, and their fields; the package preset and every linux-* preset
# make all three.  The files of each kind are a component of their own, and
# cpack-config.cmake picks them for each generator.
set(pkg word-splitter) # Debian names allow no underscore; the command keeps one
set(out ${PROJECT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md)

# Each distribution's name for the processor, and the tarball's.  32-bit ARM
# is one static ARMv5TE program (cmake/linux.cmake): packed as armhf, what
# Raspberry Pi OS 32-bit installs, and by a package preset of its own as
# armel; its RPM is armv6hl, which armv7hl systems take too.
set(arches
  x86_64:amd64:x86_64
  aarch64:arm64:aarch64
  arm:armhf:armv6hl
  riscv64:riscv64:riscv64
  ppc64le:ppc64el:ppc64le
  s390x:s390x:s390x
  i686:i386:i686)
string(REGEX REPLACE "^(AMD64|amd64)$" x86_64 machine "${CMAKE_SYSTEM_PROCESSOR}")
string(REGEX REPLACE "^arm64$" aarch64 machine "${machine}")
if(NOT "${arches}" MATCHES "(^|;)${machine}:([^:;]+):([^:;]+)")
  message(FATAL_ERROR "no package architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(deb_arch ${CMAKE_MATCH_2})
set(rpm_arch ${CMAKE_MATCH_3})

# copyright, in Debian's machine-readable format, is the source package's
# (packaging/debian/); it has to say what LICENSE says.
set(copyright ${CMAKE_CURRENT_LIST_DIR}/debian/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright})
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([0-9]+), ([^\n]+)\n\n(Redistribution.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence terms")
endif()
set(holder "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
string(REPLACE "\n\n" "\n.\n" terms "${CMAKE_MATCH_3}")
string(REPLACE "\n" "\n " terms "${terms}")
file(READ ${copyright} got)
if(NOT got STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holder}
License: BSD-2-clause
 ${terms}
")
  message(FATAL_ERROR "packaging/debian/copyright does not give LICENSE's holder and terms")
endif()

# Manual page and changelog compressed as both distributions want them: -n,
# so the bytes do not depend on the time of the build.
find_program(GZIP gzip REQUIRED)
foreach(f ${PROJECT_BINARY_DIR}/word_splitter.1 ${CMAKE_CURRENT_LIST_DIR}/changelog)
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${out}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}/${name}
    COMMAND ${GZIP} -9nf ${out}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND gzipped ${out}/${name}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${gzipped})

install(FILES ${out}/word_splitter.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT packages)
install(FILES ${copyright} ${out}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${pkg} COMPONENT deb)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${pkg}
  COMPONENT deb)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/licenses/${pkg} COMPONENT rpm)
# The tarball unpacks as a prefix (tar -C /usr/local --strip-components=1),
# so what there is to read goes where such a prefix keeps it, not at its top.
install(FILES ${PROJECT_BINARY_DIR}/word_splitter.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tarball)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT tarball)
set(CPACK_SYSTEM_NAME linux-${machine}) # word_splitter-<version>-linux-<machine>.tar.gz

# One package of each kind, holding the components cpack-config.cmake picks.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# The extended description is the README's opening paragraph.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "^# [^\n]+\n\n(([^\n]+\n)+)\n")
  message(FATAL_ERROR "README.md: no opening paragraph under the title")
endif()
string(REPLACE "`" "" opening "${CMAKE_MATCH_1}")
string(STRIP "${opening}" CPACK_PACKAGE_DESCRIPTION)

set(CPACK_DEBIAN_PACKAGE_NAME ${pkg})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "word_splitter authors <dev@word-splitter.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(prefix /usr) # where both kinds of package install

set(CPACK_RPM_PACKAGE_NAME ${pkg})
set(CPACK_RPM_FILE_NAME RPM-DEFAULT) # name-version-release.arch.rpm
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${rpm_arch})
set(CPACK_RPM_PACKAGE_LICENSE BSD-2-Clause)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Text")
# RPM's summaries start with a capital, Debian's synopses do not.
string(SUBSTRING "${PROJECT_DESCRIPTION}" 0 1 first)
string(SUBSTRING "${PROJECT_DESCRIPTION}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_AUTOREQPROV OFF) # static: it needs nothing
set(CPACK_RPM_USER_FILELIST
  "%license ${prefix}/${CMAKE_INSTALL_DATAROOTDIR}/licenses/${pkg}/LICENSE")
# The system owns these; the package only puts files in them.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  ${prefix}/${CMAKE_INSTALL_MANDIR}
  ${prefix}/${CMAKE_INSTALL_MANDIR}/man1
  ${prefix}/${CMAKE_INSTALL_DATAROOTDIR}/licenses)
# Time stamps from SOURCE_DATE_EPOCH, and no name of the machine it was
# built on: the same commit gives the same bytes.  No /usr/lib/.build-id
# links: the package holds its own files and nothing else.
set(CPACK_RPM_SPEC_MORE_DEFINE
  "%define packager ${CPACK_DEBIAN_PACKAGE_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none")
