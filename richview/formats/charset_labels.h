#pragma once
// The names pages give their character encoding by ("latin1", "sjis",
// "x-cp1251", ...): each of the labels browsers know, mapped to the encoding
// browsers read it as, and that encoding to the code page we decode it in.
#include <string_view>

namespace quorix {

struct TCharsetEncoding {
  std::string_view Name;  // the encoding's name as browsers give it ("windows-1252")
  // The code page that decodes it; 0 for the two that are no code page:
  // "replacement" (encodings browsers refuse to decode, for the markup their
  // bytes can hide) and "x-user-defined".
  int CodePage = 0;
};

// The encoding a label names, matched without regard to ASCII case and to
// spaces around it; nullptr for a label browsers do not know.
const TCharsetEncoding* FindCharsetEncoding(std::string_view label);

}  // namespace quorix
