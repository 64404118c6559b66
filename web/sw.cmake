# cmake -D SOURCE=sw.js -D DIR=<page folder> -P sw.cmake
# Writes DIR/sw.js from SOURCE with the page's files and a digest of them,
# so that the service worker changes, and is fetched anew, whenever any of
# them does.
cmake_minimum_required(VERSION 3.20)
get_filename_component(DIR ${DIR} ABSOLUTE)
file(GLOB files RELATIVE ${DIR} ${DIR}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(all "")
set(names "'./'")
foreach(f IN LISTS files)
  file(SHA256 ${DIR}/${f} h)
  string(APPEND all "${h}  ${f}\n")
  string(APPEND names ", '${f}'")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 digest)
file(READ ${SOURCE} sw)
string(REPLACE "@digest@" "${digest}" sw "${sw}")
string(REPLACE "@files@" "${names}" sw "${sw}")
file(WRITE ${DIR}/sw.js.new "${sw}")
# Written only when it changes, so that nothing rebuilds for nothing.
file(COPY_FILE ${DIR}/sw.js.new ${DIR}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/sw.js.new)
