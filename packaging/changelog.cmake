# What every release file takes from the changelog: the version, which has to
# be project()'s, and the time stamp of every file inside the packages, the
# date of the newest entry (Debian's convention for SOURCE_DATE_EPOCH), so
# that a rebuild of the same commit gives the same bytes.  A SOURCE_DATE_EPOCH
# in the environment, at configure time or when cpack runs, wins.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} top LIMIT_COUNT 1)
if(NOT top MATCHES "^word-splitter \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: newest entry is not version "
    "${PROJECT_VERSION} of word-splitter: ${top}")
endif()
# The distributions' recipes give the version too: the Debian changelog's
# newest entry (as <version>-<revision>), and the RPM recipe's Version and
# newest %changelog entry.
set(debian_changelog ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
set(rpm_recipe ${CMAKE_CURRENT_LIST_DIR}/rpm/word-splitter.spec)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_changelog} ${rpm_recipe})
file(STRINGS ${debian_changelog} debian_top LIMIT_COUNT 1)
if(NOT debian_top MATCHES "^word-splitter \\(${PROJECT_VERSION}-[0-9]+\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: newest entry is not version "
    "${PROJECT_VERSION}-<revision> of word-splitter: ${debian_top}")
endif()
file(STRINGS ${rpm_recipe} version REGEX "^Version:")
file(STRINGS ${rpm_recipe} entry REGEX "^\\* .* - [^ ]+$" LIMIT_COUNT 1)
if(NOT version MATCHES "^Version: +${PROJECT_VERSION}$" OR
    NOT entry MATCHES " - ${PROJECT_VERSION}-[0-9]+$")
  message(FATAL_ERROR "packaging/rpm/word-splitter.spec: Version or newest "
    "%changelog entry is not ${PROJECT_VERSION}: ${version}; ${entry}")
endif()

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_WORD_SPLITTER_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  return()
endif()
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
set(date_re "^ -- .+  [A-Z][a-z][a-z], 0*([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
string(APPEND date_re "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
if(NOT trailer MATCHES "${date_re}")
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry's last line: ${trailer}")
endif()
set(day ${CMAKE_MATCH_1})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
set(year ${CMAKE_MATCH_3})
# "1" in front, so that 08 is not read as octal.
math(EXPR secs "(1${CMAKE_MATCH_4} - 100) * 3600 + (1${CMAKE_MATCH_5} - 100) * 60 + 1${CMAKE_MATCH_6} - 100")
math(EXPR zone "${CMAKE_MATCH_7}((1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60)")
if(month LESS 0)
  message(FATAL_ERROR "packaging/changelog: no such month: ${CMAKE_MATCH_2}")
endif()
# Days since 1970-01-01 of a date in the proleptic Gregorian calendar, the
# year counted from March so that a leap day comes last.
math(EXPR m "(${month} + 10) % 12") # March is 0
math(EXPR y "${year} - ${m} / 10")
math(EXPR era "${y} / 400")
math(EXPR yoe "${y} - ${era} * 400")
math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + (153 * ${m} + 2) / 5 + ${day} - 1")
math(EXPR CPACK_WORD_SPLITTER_SOURCE_DATE_EPOCH
  "(${era} * 146097 + ${doe} - 719468) * 86400 + ${secs} - ${zone}")
