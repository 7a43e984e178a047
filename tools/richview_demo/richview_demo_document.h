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
#include "richview/formats/plain_text.h"
#include "richview/styles/rv_style.h"

namespace quorix::tool {

// The file is read whole; a text demo has no business with more than this.
constexpr std::size_t MaxDemoFileSize = 64u << 20;

// The bytes of the demo's file; false, with the reason in why ("too
// large: more than 64 MB, ...", "not found", ...), when it cannot be read (or is larger than
// MaxDemoFileSize).
bool ReadDemoFile(const std::string& path, std::string& bytes, std::string& why);

// The kinds of file the demo reads and writes, told apart as every program
// on the component tells them (richview/formats/file_kind.h).
using TDemoFileKind = TRVFileKind;

// Whether path names a Markdown text (.md, .markdown), whose "# " lines the
// demo shows as headings.
bool IsMarkdownName(const std::string& path);

// The demo's style sheet and how a text's lines become its paragraphs: one
// paragraph per line, its tabs kept, an empty line as an empty paragraph, a
// line whose first letter is of a right-to-left script read right to left
// (aligned to the right). A text file is shown as it is, so that saving it
// gives it back; only a Markdown text shows a line that starts with "# " as
// a heading (without the "# ").
class TDemoDocument {
 public:
  TDemoDocument();
  TDemoDocument(const TDemoDocument&) = delete;
  TDemoDocument& operator=(const TDemoDocument&) = delete;

  // The style sheet the view showing the document uses.
  TRVStyle& Style() { return style_; }

  // The code page of a text that is neither marked nor UTF-8 (0: the system's).
  void SetCodePage(int codePage) { codePage_ = codePage; }
  // The form the last text opened came in (UTF-8 with LF line ends for
  // anything else), which saving as text writes again.
  const TRVTextForm& TextForm() const { return textForm_; }

  // Replaces what view shows (a view of Style()) with the file's bytes as
  // kind says: a text's lines (as Markdown when path says so), a document
  // (whose styles replace the sheet's), a page (whose pictures are found
  // beside path, and whose styles join the sheet) or rich text (whose
  // styles join the sheet), then formats. A document that cannot be read
  // raises ERVFormatError, a page or rich text ERichViewError, and the view
  // stays as it was. Returns what was read differently from the file (bytes
  // of a text that do not decode, a page's pictures shown as placeholders,
  // rich text repaired, ...).
  std::vector<std::string> Open(TRichView& view, std::string_view bytes, TDemoFileKind kind,
                                const std::string& path);

  // Whether view's document (of Style()) is all text that a text file
  // keeps: text in the body style, tabs and line breaks, in the paragraphs
  // a text's lines get. Other styles, headings, pictures and tables are lost
  // when it is written as plain text.
  bool IsPlainText(const TRichView& view) const;

 private:
  std::vector<std::string> OpenText(TRichView& view, std::string_view bytes, bool markdown);

  TRVStyle style_;
  int rightToLeftPara_ = 0;
  int codePage_ = 0;
  TRVTextForm textForm_;
};

// Writes what view shows to path in the format kind names (a document, a
// page with its pictures in PATH_files/ beside it, rich text, or plain text
// in textForm with pictures left out), whole or not at all; raises
// ERichViewError with the reason when it cannot be written.
void WriteDemoFile(const TRichView& view, const std::string& path, TDemoFileKind kind,
                   const TRVTextForm& textForm = {});

}  // namespace quorix::tool
