#pragma once
// The bytes of a run of RTF text in one code page, kept until the run ends
// and decoded together: a character of a double-byte code page (Japanese,
// Chinese, Korean) is often written as two \'hh escapes, or as an escape
// and a raw byte, and neither byte means anything alone.
#include <string>
#include <string_view>

#include "platform/text.h"

namespace quorix {

class TRtfByteRun {
 public:
  bool Empty() const { return bytes_.empty(); }
  int CodePage() const { return codePage_; }

  // Bytes of text read in codePage, which is that of the bytes already
  // kept (the reader takes the run before the code page changes).
  void Add(std::string_view bytes, int codePage);

  // The run's text, decoded at once; the run is empty after.
  UnicodeString Take();

 private:
  std::string bytes_;
  int codePage_ = 0;
};

}  // namespace quorix
