#pragma once
// The system clipboard: what a program copies for the user to paste
// elsewhere (a smiley's code into the chat window, a part of a document
// into an editor).

#include <functional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace quorix {

/// Puts the text on the clipboard in place of what it held.
QUORIX_RICHVIEW_EXPORT void SetClipboardText(const UnicodeString& text);
/// The clipboard's text now; empty when it holds none.
QUORIX_RICHVIEW_EXPORT UnicodeString ClipboardText();

/// One piece of content in several formats, which the clipboard (or a drag)
/// offers together: a program that pastes takes the richest it understands.
struct TClipboardContent {
  UnicodeString Text;  ///< Plain text; offered when not empty.
  std::string Html;    ///< An HTML page (UTF-8); offered when not empty.
  std::string Rtf;     ///< Rich text; offered as "text/rtf" and "application/rtf" when not empty.
  /// Content under a type of its own ("application/x-..."), bytes as they are.
  struct TCustomFormat {
    std::string MimeType;  ///< The type it is offered under.
    std::string Bytes;     ///< Its bytes.
  };
  std::vector<TCustomFormat> Custom;  ///< The content in types of its own.
  /// Content written only when a program asks for it, and then once: the
  /// types it is offered under, and what writes its bytes. A copy thereby
  /// costs what its cheapest formats cost; Make must hold what it writes
  /// from (the clipboard may ask long after the copy, the source changed).
  struct TDeferredFormat {
    std::vector<std::string> MimeTypes;  ///< The types it is offered under.
    std::function<std::string()> Make;  ///< Writes its bytes (called once at most).
  };
  std::vector<TDeferredFormat> Deferred;  ///< The content written on demand.
  TBitmap Image;  ///< A picture; offered when it has pixels.
};

/// Puts all of the content on the clipboard in one step, in place of what it held.
QUORIX_RICHVIEW_EXPORT void SetClipboardContent(const TClipboardContent& content);
/// The types the clipboard's content is offered in now (MIME types).
QUORIX_RICHVIEW_EXPORT std::vector<std::string> ClipboardFormats();
/// The clipboard's content in that type; empty when it holds none.
QUORIX_RICHVIEW_EXPORT std::string ClipboardData(const std::string& mimeType);
/// The clipboard's picture; false when it holds none.
QUORIX_RICHVIEW_EXPORT bool ClipboardImage(TBitmap& image);

}  // namespace quorix
