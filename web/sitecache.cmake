# Writes the site's service worker (SITE/sw.js) from TEMPLATE: the list of
# every file in SITE (sw.js itself aside) and a version made of their
# contents, so that any change of the site makes a new worker. Run at
# every build, after the site's files (web/CMakeLists.txt); the file is
# rewritten only when it changes.
#
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -P sitecache.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(files "")
set(digest "")
foreach(name ${names})
  if(name STREQUAL "sw.js" OR IS_DIRECTORY ${SITE}/${name} OR name MATCHES "^\\.")
    continue()
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND digest "${name} ${hash}\n")
  if(files)
    string(APPEND files ",\n  ")
  endif()
  string(APPEND files "\"${name}\"")
endforeach()
string(SHA256 SITE_VERSION "${digest}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
set(SITE_FILES "[\n  ${files}\n]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
