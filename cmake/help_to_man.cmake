# cmake -DPROGRAM=path -DNAME=name -DSUMMARY="..." -DVERSION=x.y.z -DOUTPUT=name.1
#       [-DCOMMANDS=ON] -P help_to_man.cmake
# Writes a manual page in roff from the program's own --help, so the page and
# the help cannot drift apart. With COMMANDS=ON the program is a command table:
# the commands listed under "Commands:" in its help each get a section made of
# their own COMMAND --help.

# Roff for a block of help text, kept as it is laid out (no filling), with the
# characters roff treats specially escaped.
function(roff_block text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # A line starting with a dot or an apostrophe would be a request.
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

function(run_help out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed (${status})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run_help(help)
string(TOUPPER "${NAME}" title)
set(page ".TH ${title} 1 \"\" \"${NAME} ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n.SH DESCRIPTION\n")
roff_block("${help}" block)
string(APPEND page "${block}")

if(COMMANDS)
  string(REGEX MATCH "Commands:\n(.*)" listing "${help}")
  string(REGEX REPLACE "\n\n.*" "" listing "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "(^|\n)  [a-z][a-z-]*" names "${listing}")
  string(APPEND page ".SH COMMANDS\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    run_help(command_help ${name})
    string(REPLACE "-" "\\-" heading "${name}")
    roff_block("${command_help}" block)
    string(APPEND page ".SS ${heading}\n${block}")
  endforeach()
endif()

file(WRITE "${OUTPUT}" "${page}")
