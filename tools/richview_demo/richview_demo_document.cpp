#include "tools/richview_demo/richview_demo_document.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/text.h"

namespace quorix::tool {

namespace {

// Text styles of the default style sheet the demo uses.
constexpr int kBodyStyle = 0;
constexpr int kHeadingStyle = 1;
// The default paragraph style.
constexpr int kLeftToRightPara = 0;

}  // namespace

std::vector<UnicodeString> DemoTextLines(std::string_view bytes) { return SplitLines(DecodeTextFile(bytes, CP_UTF8)); }

bool ReadDemoFile(const std::string& path, std::vector<UnicodeString>& lines) {
  std::string bytes;
  const ReadFileResult result = ReadWholeFile(path, bytes, MaxDemoFileSize);
  if (result != ReadFileResult::Ok) {
    std::fprintf(stderr, "quorix-richview-demo: cannot read %s%s\n", path.c_str(),
                 result == ReadFileResult::TooLarge ? " (too large)" : "");
    return false;
  }
  lines = DemoTextLines(bytes);
  return true;
}

TDemoDocument::TDemoDocument() {
  TParaInfo& rightToLeft = style_.ParaStyles.Add();
  rightToLeft.BiDiMode = rvbdRightToLeft;
  rightToLeft.Alignment = rvaRight;
  rightToLeftPara_ = style_.ParaStyles.Count() - 1;
}

void TDemoDocument::Show(TRichView& view, const std::vector<UnicodeString>& lines) const {
  view.Clear();
  for (const UnicodeString& line : lines) {
    const bool heading = line.starts_with(u"# ");
    const std::u16string_view text = heading ? std::u16string_view(line).substr(2) : std::u16string_view(line);
    const int para = StrongDirection(text) == TTextDirection::RightToLeft ? rightToLeftPara_ : kLeftToRightPara;
    view.AddNL(UnicodeString(text), heading ? kHeadingStyle : kBodyStyle, para);
  }
  view.Format();
}

}  // namespace quorix::tool
