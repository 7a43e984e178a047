# cmake -DINPUT=README.md -DOUTPUT=set-format.md -P extract_set_format.cmake
# Writes the README's description of a smilies set, the lines between the
# markers "<!-- set-format -->" and "<!-- /set-format -->", as a document of
# its own with a title, for the package's doc folder.
file(READ "${INPUT}" readme)
string(FIND "${readme}" "<!-- set-format -->\n" begin)
string(FIND "${readme}" "<!-- /set-format -->" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${INPUT} has no section between <!-- set-format --> and <!-- /set-format -->")
endif()
math(EXPR begin "${begin} + 20")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} section)
# The section's own heading is one level down in the README.
string(REGEX REPLACE "^### " "# " section "${section}")
string(REGEX REPLACE "\n### " "\n## " section "${section}")
file(WRITE "${OUTPUT}" "${section}")
