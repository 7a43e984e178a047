#pragma once
// What quorix-richview-demo shows: its text file read into lines, and the
// lines as the paragraphs of a rich view. The program and its fuzz target
// both go through these.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"

namespace quorix::tool {

// The file is read whole; a text demo has no business with more than this.
constexpr std::size_t MaxDemoFileSize = 64u << 20;

// The lines of the demo's text: a byte-order mark says UTF-16 (either order)
// or UTF-8; without one the text is UTF-8.
std::vector<UnicodeString> DemoTextLines(std::string_view bytes);

// The lines of the demo's text file; false, with the reason on standard
// error, when it cannot be read (or is larger than MaxDemoFileSize).
bool ReadDemoFile(const std::string& path, std::vector<UnicodeString>& lines);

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

 private:
  TRVStyle style_;
  int rightToLeftPara_ = 0;
};

}  // namespace quorix::tool
