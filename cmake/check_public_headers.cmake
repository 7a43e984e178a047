# Checks that the installed header set is closed: every header in LIST
# (a file holding the ;-list) includes, in quotes, only headers in the list,
# so a program built on the installed library finds all it includes.
# Usage: cmake -DSOURCE_DIR=... -DLIST=... -P check_public_headers.cmake
cmake_minimum_required(VERSION 3.22)
file(READ ${LIST} headers)
set(missing "")
foreach(header IN LISTS headers)
  file(STRINGS ${SOURCE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included IN_LIST headers AND NOT included STREQUAL "richview/version.h")
      list(APPEND missing "${header} includes ${included}")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "public headers include headers that are not installed:\n  ${text}")
endif()
