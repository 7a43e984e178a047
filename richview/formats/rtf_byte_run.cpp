#include "richview/formats/rtf_byte_run.h"

#include <algorithm>

namespace quorix {

void TRtfByteRun::Add(std::string_view bytes, int codePage) {
  codePage_ = codePage;
  bytes_.append(bytes);
}

UnicodeString TRtfByteRun::Take() {
  UnicodeString text;
  const bool ascii =
      std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Every code page RTF names keeps ASCII as it is; most text is ASCII.
  if (ascii) text.assign(bytes_.begin(), bytes_.end());
  else text = AnsiToUnicode(bytes_, codePage_);
  bytes_.clear();
  return text;
}

}  // namespace quorix
