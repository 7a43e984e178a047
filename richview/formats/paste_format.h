#pragma once
// A format an editor can paste: the clipboard types it is offered under and
// what reads it. The readers of outside formats live in libraries of their
// own (rich text, HTML pages), which the component does not link; a program
// hands the editor the ones it links, and the editor reads our own format
// and plain text by itself.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace quorix {

class TCustomRVData;

/// A format an editor can paste: the clipboard types it is offered under and
/// the function that reads it (see TRichViewEdit's paste formats).
struct QUORIX_RICHVIEW_EXPORT TRVPasteFormat {
  /// The clipboard types ("text/rtf") whose content this format reads.
  std::vector<std::string> MimeTypes;
  /// Reads Bytes into Into, an empty document whose style sheet is a copy of
  /// the editor's: the styles the content needs are found there or added to
  /// it. False when the bytes cannot be read (nothing is pasted then).
  std::function<bool(std::string_view Bytes, TCustomRVData& Into)> Read;
};

}  // namespace quorix
