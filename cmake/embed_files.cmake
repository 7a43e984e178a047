# cmake -DOUTPUT=file.cpp -DHEADER=dir/name.h -DFUNCTION=Name -DINPUTS="a.png;b.png" -P embed_files.cmake
# Writes a C++ source whose function (in namespace quorix, declared in HEADER)
# returns the bytes of the input files, in their order, as string views.
set(body "")
set(index 0)
foreach(input IN LISTS INPUTS)
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char kFile${index}[] = {${bytes}};\n")
  math(EXPR index "${index} + 1")
endforeach()
set(views "")
math(EXPR last "${index} - 1")
foreach(i RANGE ${last})
  string(APPEND views "      std::string_view(kFile${i}, sizeof kFile${i}),\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from files the build draws; not edited by hand.\n"
"#include \"${HEADER}\"\n\nnamespace quorix {\nnamespace {\n${body}}  // namespace\n\n"
"std::vector<std::string_view> ${FUNCTION}() {\n  return {\n${views}  };\n}\n\n}  // namespace quorix\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
