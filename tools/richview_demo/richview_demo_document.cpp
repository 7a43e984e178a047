#include "tools/richview_demo/richview_demo_document.h"

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/text.h"
#include "richview/control/control_data.h"
#include "richview/document/item_info.h"
#include "richview/document/rv_error.h"
#include "richview/formats/document_format.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"

namespace quorix::tool {

namespace {

// Text styles of the default style sheet the demo uses.
constexpr int kBodyStyle = 0;
constexpr int kHeadingStyle = 1;
// The default paragraph style.
constexpr int kLeftToRightPara = 0;

}  // namespace

std::vector<UnicodeString> DemoTextLines(std::string_view bytes) { return SplitLines(DecodeTextFile(bytes, CP_UTF8)); }

bool ReadDemoFile(const std::string& path, std::string& bytes, std::string& why) {
  const ReadFileResult result = ReadWholeFile(path, bytes, MaxDemoFileSize);
  if (result == ReadFileResult::Ok) return true;
  why = result == ReadFileResult::TooLarge ? "too large" : WhyFileCannotBeRead(path);
  return false;
}

namespace {

// The folder of path, where a page's pictures are looked for.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

void WriteDemoFile(const TRichView& view, const std::string& path, TDemoFileKind kind) {
  switch (kind) {
    case TDemoFileKind::Document: view.SaveToFile(path); return;
    case TDemoFileKind::Text: view.SaveTextToFile(path); return;
    case TDemoFileKind::Html: {
      std::string why;
      if (!SaveHtml(view.RVData(), path, {}, why)) throw ERichViewError(why);
      return;
    }
    case TDemoFileKind::Rtf: {
      std::string why;
      if (!SaveRtf(view.RVData(), path, why)) throw ERichViewError(why);
      return;
    }
    case TDemoFileKind::Unknown: break;
  }
  throw ERichViewError("cannot write " + path + ": the formats are " + RVOutputFileExtensions());
}

TDemoDocument::TDemoDocument() {
  TParaInfo& rightToLeft = style_.ParaStyles.Add();
  rightToLeft.BiDiMode = rvbdRightToLeft;
  rightToLeft.Alignment = rvaRight;
  rightToLeftPara_ = style_.ParaStyles.Count() - 1;
}

std::vector<std::string> TDemoDocument::Open(TRichView& view, std::string_view bytes, TDemoFileKind kind,
                                             const std::string& path) const {
  switch (kind) {
    case TDemoFileKind::Document: {
      TMemoryStream stream = TMemoryStream::View(bytes);
      view.LoadFromStream(stream);
      break;
    }
    case TDemoFileKind::Html: {
      THtmlLoadResult result = LoadHtml(bytes, FolderOf(path), view.RVData());
      if (!result.Ok) throw ERichViewError("cannot read " + path + ": " + result.Error);
      view.Format();
      return std::move(result.Warnings);
    }
    case TDemoFileKind::Rtf: {
      TRtfLoadResult result = LoadRtf(bytes, view.RVData());
      if (!result.Ok) throw ERichViewError("cannot read " + path + ": " + result.Error);
      view.Format();
      return std::move(result.Warnings);
    }
    case TDemoFileKind::Text:
    case TDemoFileKind::Unknown:
      Show(view, DemoTextLines(bytes));
      return {};
  }
  view.Format();
  return {};
}

bool TDemoDocument::IsPlainText(const TRichView& view) const {
  const TCustomRVData& data = view.RVData();
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const int style = data.GetItemStyle(i);
    const int para = data.GetItemPara(i);
    if (style != kBodyStyle && style != rvsTab) return false;
    if (para != kLeftToRightPara && para != rightToLeftPara_) return false;
  }
  return true;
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
