/*
 * Reads, writes and opens the demo's documents. ReadDemoFile loads a whole file under a size cap,
 * and WriteDemoFile picks the component's own saver or the plain-text, HTML or RTF writer by file
 * kind. TDemoDocument::Open goes the other way, loading bytes into a view by kind. Text goes
 * through OpenText, which stages the lines, groups the items into paragraphs, can turn Markdown "#
 * " lines into headings, and moves right-to-left paragraphs into the paragraph style the
 * constructor adds. The text form OpenText records, or Open resets for other kinds, is what saving
 * as text writes again.
 */
#include "tools/richview_demo/richview_demo_document.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/streams.h"
#include "platform/text.h"
#include "richview/control/control_data.h"
#include "richview/document/item_info.h"
#include "richview/document/rv_error.h"
#include "richview/formats/document_format.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/plain_text.h"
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

bool IsMarkdownName(const std::string& path) {
  // Searching for '.' or '/' finds a dot only in the last path component: "notes.d/readme" stops
  // at '/', so it has no extension, while "a/b.MD" gives ".MD", lowered to ".md".
  const std::size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return false;
  const std::string extension = AsciiLowerCase(path.substr(dot));
  return extension == ".md" || extension == ".markdown";
}

bool ReadDemoFile(const std::string& path, std::string& bytes, std::string& why) {
  const ReadFileResult result = ReadWholeFile(path, bytes, MaxDemoFileSize);
  if (result == ReadFileResult::Ok) return true;
  // Only TooLarge gets the size message; every other failed result is reported as a file that
  // cannot be read.
  why = result == ReadFileResult::TooLarge ? WhyFileIsTooLarge(MaxDemoFileSize) : WhyFileCannotBeRead(path);
  return false;
}

namespace {

// The folder of path, where a page's pictures are looked for.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // The folder keeps its trailing slash, so "pages/a.html" gives "pages/"; a bare name gives "."
  // with no slash.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

void WriteDemoFile(const TRichView& view, const std::string& path, TDemoFileKind kind, const TRVTextForm& textForm) {
  switch (kind) {
    case TDemoFileKind::Document: view.SaveToFile(path); return;
    case TDemoFileKind::Text: {
      std::string why;
      if (!WriteWholeFile(path, WritePlainText(view.RVData(), textForm), why))
        throw ERichViewError("cannot write " + path + ": " + why);
      return;
    }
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
  // Reached only for Unknown, since every other case returns or throws.
  throw ERichViewError("cannot write " + path + ": the formats are " + RVOutputFileExtensions());
}

TDemoDocument::TDemoDocument() {
  // The right-to-left style is appended to the default sheet, and its index is kept, so that
  // OpenText can give lines that paragraph and IsPlainText can accept it.
  TParaInfo& rightToLeft = style_.ParaStyles.Add();
  rightToLeft.BiDiMode = rvbdRightToLeft;
  rightToLeft.Alignment = rvaRight;
  rightToLeftPara_ = style_.ParaStyles.Count() - 1;
}

std::vector<std::string> TDemoDocument::Open(TRichView& view, std::string_view bytes, TDemoFileKind kind,
                                             const std::string& path) {
  // Unknown is treated like Text, so a file of unknown kind is shown as its lines, and Markdown is
  // decided from the path's extension alone; the switch's Text and Unknown cases below are never
  // reached.
  if (kind == TDemoFileKind::Text || kind == TDemoFileKind::Unknown) return OpenText(view, bytes, IsMarkdownName(path));
  std::vector<std::string> warnings;
  switch (kind) {
    case TDemoFileKind::Document: {
      TMemoryStream stream = TMemoryStream::View(bytes);
      view.LoadFromStream(stream);
      break;
    }
    case TDemoFileKind::Html: {
      THtmlLoadResult result = LoadHtml(bytes, FolderOf(path), view.RVData());
      if (!result.Ok) throw ERichViewError("cannot read " + path + ": " + result.Error);
      warnings = std::move(result.Warnings);
      break;
    }
    case TDemoFileKind::Rtf: {
      TRtfLoadResult result = LoadRtf(bytes, view.RVData());
      if (!result.Ok) throw ERichViewError("cannot read " + path + ": " + result.Error);
      warnings = std::move(result.Warnings);
      break;
    }
    case TDemoFileKind::Text:
    case TDemoFileKind::Unknown: break;
  }
  // Only once it is read: a file that cannot be leaves the text shown as it was.
  textForm_ = {};
  view.Format();
  return warnings;
}

bool TDemoDocument::IsPlainText(const TRichView& view) const {
  const TCustomRVData& data = view.RVData();
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const int style = data.GetItemStyle(i);
    const int para = data.GetItemPara(i);
    // Tabs are accepted besides body-style text because a text file keeps them; an empty document
    // passes the loop and counts as plain.
    if (style != kBodyStyle && style != rvsTab) return false;
    // Only the two paragraphs OpenText gives lines count as plain.
    if (para != kLeftToRightPara && para != rightToLeftPara_) return false;
  }
  return true;
}

namespace {

using TStagedItems = std::vector<TRVStagedDocument::TEntry>;

UnicodeString EntryText(const TRVStagedDocument::TEntry& entry) {
  // Non-text items (negative StyleNo) give no text, so a tab adds nothing to the direction test or
  // the heading check.
  return entry.Item->StyleNo >= 0 ? RVU_RawUnicodeToWideString(entry.Text) : UnicodeString();
}

// A Markdown heading: its "# " goes, and its text (tabs included) takes the
// heading's style.
void MakeHeading(TStagedItems::iterator first, TStagedItems::iterator last) {
  // Only the paragraph's first item is checked; if it is not text or lacks the leading "# ", the
  // paragraph stays as it is.
  if (first->Item->StyleNo < 0 || !EntryText(*first).starts_with(u"# ")) return;
  first->Text = RVU_GetRawUnicode(std::u16string_view(EntryText(*first)).substr(2));
  for (auto it = first; it != last; ++it) {
    // Text items take the heading style, while non-text items such as tabs take it as their
    // associated text style.
    if (it->Item->StyleNo >= 0)
      it->Item->StyleNo = kHeadingStyle;
    else
      it->Item->SetAssociatedTextStyleNo(kHeadingStyle);
  }
}

}  // namespace

std::vector<std::string> TDemoDocument::OpenText(TRichView& view, std::string_view bytes, bool markdown) {
  TRVTextReadOptions options;
  options.StyleNo = kBodyStyle;
  options.ParaNo = kLeftToRightPara;
  options.CodePage = codePage_;
  TRVTextRead read = ReadPlainTextFile(bytes, options);
  TStagedItems& items = read.Document.Items;
  for (auto first = items.begin(); first != items.end();) {
    // A paragraph runs up to the next item not flagged same-as-previous: items A(new), B(same),
    // C(new) give [A,B], then [C].
    auto last = std::find_if(first + 1, items.end(), [](const auto& e) { return !e.Item->GetSameAsPrev(); });
    if (markdown) MakeHeading(first, last);
    UnicodeString text;
    for (auto it = first; it != last; ++it) text += EntryText(*it);
    // The direction comes from the whole paragraph's text joined together, headings' text included
    // after "# " is dropped.
    if (StrongDirection(text) == TTextDirection::RightToLeft)
      for (auto it = first; it != last; ++it) it->Item->ParaNo = rightToLeftPara_;
    first = last;
  }
  // The view is cleared only after the bytes were read and arranged into paragraphs.
  view.Clear();
  read.Document.MoveInto(view.RVData(), nullptr);
  // Records the form the text came in, so that saving as text writes it back the same way.
  textForm_ = read.Form;
  view.Format();
  return std::move(read.Warnings);
}

}  // namespace quorix::tool
