#pragma once
// What quorix-richview-demo shows: its file read, a text file's lines as the
// paragraphs of a rich view or a document of the component's own format
// loaded into it, and the view's document written out in the format a file
// name asks for. The program and its fuzz target both go through these.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "richview/control/rich_view.h"
#include "richview/formats/file_kind.h"
#include "richview/styles/rv_style.h"

namespace quorix::tool {

// The file is read whole; a text demo has no business with more than this.
constexpr std::size_t MaxDemoFileSize = 64u << 20;

// The lines of the demo's text: a byte-order mark says UTF-16 (either order)
// or UTF-8; without one the text is UTF-8.
std::vector<UnicodeString> DemoTextLines(std::string_view bytes);

// The bytes of the demo's file; false, with the reason in why ("too
// large", "not found", ...), when it cannot be read (or is larger than
// MaxDemoFileSize).
bool ReadDemoFile(const std::string& path, std::string& bytes, std::string& why);

// The kinds of file the demo reads and writes, told apart as every program
// on the component tells them (richview/formats/file_kind.h).
using TDemoFileKind = TRVFileKind;

// The demo's style sheet and how lines become its paragraphs: one paragraph
// per line, a line that starts with "# " as a heading, an empty line as an
// empty paragraph, a line whose first letter is of a right-to-left script
// read right to left (aligned to the right).
class TDemoDocument {
 public:
  TDemoDocument();
  TDemoDocument(const TDemoDocument&) = delete;
  TDemoDocument& operator=(const TDemoDocument&) = delete;

  // The style sheet the view showing the document uses.
  TRVStyle& Style() { return style_; }

  // Replaces what view shows (a view of Style()) with the lines, formatted.
  void Show(TRichView& view, const std::vector<UnicodeString>& lines) const;
  // Replaces it with the file's bytes as kind says: a text's lines as Show
  // lays them out, a document (whose styles replace the sheet's), a page
  // (whose pictures are found beside path, and whose styles join the
  // sheet) or rich text (whose styles join the sheet), then formats. A
  // document that cannot be read raises ERVFormatError, a page or rich text
  // ERichViewError, and the view stays as it was. Returns what was read
  // differently from the file (a page's pictures shown as placeholders,
  // rich text repaired, ...).
  std::vector<std::string> Open(TRichView& view, std::string_view bytes, TDemoFileKind kind,
                                const std::string& path) const;
  // Whether view's document (of Style()) is all text that a text file
  // keeps: text in the body style, tabs and line breaks, in the paragraphs
  // Show gives lines. Other styles, headings, pictures and tables are lost
  // when it is written as plain text.
  bool IsPlainText(const TRichView& view) const;

 private:
  TRVStyle style_;
  int rightToLeftPara_ = 0;
};

// Writes what view shows to path in the format kind names (a document, a
// page with its pictures in PATH_files/ beside it, rich text, or plain text
// with pictures left out), whole or not at all; raises
// ERichViewError with the reason when it cannot be written.
void WriteDemoFile(const TRichView& view, const std::string& path, TDemoFileKind kind);

}  // namespace quorix::tool
