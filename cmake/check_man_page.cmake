# cmake -DPROGRAM=path -DPAGE=page.1 [-DCOMMANDS=ON] [-DGROFF=groff] [-DMAN=man]
#       -P check_man_page.cmake
# Checks a hand-written manual page against its program: every option the
# program's --help lists is named in the page (with COMMANDS=ON the program
# is a command table, and each command listed under "Commands:" also has a
# section ".SS COMMAND" and its own COMMAND --help is read too). With GROFF,
# the page formats without a warning; with MAN, it shows within 80 columns.

function(run_help out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed (${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}" source)
# The page's text as it reads: roff's escaped hyphens and font changes undone.
set(page "${source}")
foreach(escape "\\-" "\\&" "\\|" "\\fB" "\\fI" "\\fR" "\\fP")
  if(escape STREQUAL "\\-")
    string(REPLACE "${escape}" "-" page "${page}")
  else()
    string(REPLACE "${escape}" "" page "${page}")
  endif()
endforeach()

set(problems "")
run_help(help)
set(helps "${help}")
if(COMMANDS)
  string(REGEX MATCH "Commands:\n(.*)" listing "${help}")
  string(REGEX REPLACE "\n\n.*" "" listing "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*" names "${listing}")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    run_help(command_help ${name})
    string(APPEND helps "\n${command_help}")
    if(NOT page MATCHES "(^|\n)\\.SS ${name}( |\n)")
      string(APPEND problems "  command ${name} has no section \".SS ${name}\"\n")
    endif()
  endforeach()
endif()

string(REGEX MATCHALL "--[a-z][a-z-]*" options "${helps}")
list(REMOVE_DUPLICATES options)
foreach(option IN LISTS options)
  if(NOT page MATCHES "(^|[^a-z-])${option}([^a-z-]|$)")
    string(APPEND problems "  option ${option} is not in the page\n")
  endif()
endforeach()

if(GROFF)
  execute_process(COMMAND ${GROFF} -man -ww -z "${PAGE}" ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    string(APPEND problems "  groff warns:\n${warnings}")
  endif()
endif()

if(MAN)
  # In the C locale the page is shown in ASCII, one byte a column.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=80 ${MAN} -l "${PAGE}"
                  OUTPUT_VARIABLE shown ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    string(APPEND problems "  man -l fails or warns:\n${warnings}")
  endif()
  # Neither may split or join the lines of a CMake list.
  string(REGEX REPLACE "[;\\]" "." counted "${shown}")
  string(REPLACE "\n" ";" lines "${counted}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    if(length GREATER 80)
      string(APPEND problems "  a line of ${length} columns: ${line}\n")
    endif()
  endforeach()
endif()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not match ${PROGRAM}:\n${problems}")
endif()
