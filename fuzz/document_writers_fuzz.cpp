// libFuzzer target: a document of hostile names and texts written as an
// HTML page and as rich text. The input is cut at bytes 0xFF (never in
// UTF-8) into fields: the page's title, then for each run a font name, its
// text, a link address, and a linked picture's alternative text and hint.
//
// The page, read by the HTML5 parser a browser uses, holds only elements
// and attributes the writer writes, no link that runs script, and the font
// families of the document, each whole; our reader reads it back. The rich
// text holds only control words the writer writes and reads back to the
// document's text.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/text.h"
#include "richview/document/picture_items.h"
#include "richview/document/standalone_document.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_tokenizer.h"
#include "richview/formats/rtf_writer.h"
#include "richview/formats/symbol_fonts.h"
#include "tests/support/html_page_parts.h"

using namespace quorix;

namespace {

[[noreturn]] void Broken(const char* what, const std::string& output) {
  fprintf(stderr, "document_writers_fuzz: %s\n", what);
  fwrite(output.data(), 1, output.size(), stderr);
  fputc('\n', stderr);
  abort();
}

std::vector<std::u16string> Fields(std::string_view bytes) {
  std::vector<std::u16string> fields;
  for (;;) {
    const std::size_t cut = bytes.find('\xFF');
    fields.push_back(Utf8ToUtf16(bytes.substr(0, cut)));
    if (cut == std::string_view::npos || fields.size() == 41) return fields;
    bytes.remove_prefix(cut + 1);
  }
}

std::u16string FieldAt(const std::vector<std::u16string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::u16string();
}

// The document: one paragraph per run, a link's run with a linked picture.
// Its text as rich text keeps it: controls other than tabs have no place
// there, and the writer stands them in with "?".
std::string Build(const std::vector<std::u16string>& fields, TRVStyle& style, TStandaloneDocument& doc) {
  std::string textAsRichText;
  for (std::size_t at = 1; at == 1 || at < fields.size(); at += 5) {
    const std::u16string address = FieldAt(fields, at + 2);
    TFontInfo& font = style.TextStyles.Add();
    font.FontName = FieldAt(fields, at);
    font.Jump = !address.empty();
    auto run = RichViewTextItemClass(&doc);
    run->StyleNo = style.TextStyles.Count() - 1;
    run->ParaNo = 0;
    run->ItemOptions.Include(rvioUnicode);
    if (font.Jump) run->Tag = TRVTag::FromString(Utf16ToUtf8(address));
    std::u16string text = FieldAt(fields, at + 1);
    if (text.empty()) text = u"x";
    std::u16string kept = text;
    std::replace_if(kept.begin(), kept.end(), [](char16_t c) { return c < 0x20 && c != u'\t'; }, u'?');
    if (at > 1) textAsRichText += '\n';
    textAsRichText += Utf16ToUtf8(kept);
    doc.AddItem(text, std::move(run));
    if (!font.Jump) continue;
    auto hot = std::make_unique<TRVHotGraphicItemInfo>(&doc, std::make_unique<TBitmap>(2, 2), rvvaBaseline);
    hot->ParaNo = -1;
    hot->Tag = TRVTag::FromString(Utf16ToUtf8(address));
    hot->Alt = FieldAt(fields, at + 3);
    hot->Hint = FieldAt(fields, at + 4);
    doc.AddItem({}, std::move(hot));
  }
  return textAsRichText;
}

// An address a browser would run: its scheme read as a browser reads it,
// without the controls, spaces, tabs and line ends it skips.
bool RunsScript(const std::string& href) {
  std::string scheme;
  for (char c : href) {
    if (static_cast<unsigned char>(c) <= 0x20) continue;
    if (c == ':') return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return false;  // no scheme: an address within the site
}

void CheckPage(const TStandaloneDocument& doc, const TRVStyle& style, const std::u16string& title) {
  THtmlSaveOptions options;
  options.Title = title;
  std::vector<THtmlPictureFile> pictures;
  const std::string html = WriteHtml(doc, options, Utf16ToUtf8(title) + "_files", pictures);
  const test::PageParts parts = test::ParsePage(html);
  static const std::set<std::string> kElements = {"html", "head", "meta", "title", "style", "body",
                                                  "p",    "span", "a",    "img",   "br"};
  static const std::set<std::string> kAttributes = {"charset", "class", "href",  "src",  "width",
                                                    "height",  "style", "alt",   "title"};
  for (const std::string& element : parts.Elements)
    if (!kElements.count(element)) Broken(("an element the writer does not write: " + element).c_str(), html);
  for (const std::string& attribute : parts.Attributes)
    if (!kAttributes.count(attribute)) Broken(("an attribute the writer does not write: " + attribute).c_str(), html);
  for (const std::string& href : parts.Hrefs)
    if (RunsScript(href)) Broken("a link that runs script", html);
  std::vector<std::string> families;
  for (int i = 0; i < style.TextStyles.Count(); ++i) families.push_back(Utf16ToUtf8(style.TextStyles[i].FontName));
  const std::vector<std::string> written = test::CssFontFamilies(parts.StyleText);
  if (written != families) {
    std::string both;
    for (const std::string& name : families) both += "[" + name + "] ";
    both += "\nas\n";
    for (const std::string& name : written) both += "[" + name + "] ";
    Broken("the font families are not the document's", both + "\n" + html);
  }

  TRVStyle backStyle;
  TStandaloneDocument back(backStyle);
  if (!LoadHtml(html, std::string(), back).Ok) Broken("the page does not read back", html);
}

// The font name of each paragraph's first run (or tab), as read back.
std::vector<std::u16string> ParagraphFonts(const TStandaloneDocument& doc, const TRVStyle& style) {
  std::vector<std::u16string> fonts;
  bool found = false;
  for (int i = 0; i < doc.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = doc.GetItem(i);
    if (doc.IsParaStart(i)) found = false;
    const int styleNo = item->StyleNo >= 0 ? item->StyleNo : item->GetAssociatedTextStyleNo();
    if (found || styleNo < 0) continue;
    if (doc.IsParaStart(i) || fonts.empty()) fonts.emplace_back();
    fonts.back() = style.TextStyles[styleNo].FontName;
    found = true;
  }
  return fonts;
}

// A font name as the font table keeps it: controls stood in with "?", the
// spaces around it dropped, at most 64 characters.
std::u16string FontTableName(std::u16string name) {
  std::replace_if(name.begin(), name.end(), [](char16_t c) { return c < 0x20; }, u'?');
  while (!name.empty() && name.back() == u' ') name.pop_back();
  while (!name.empty() && name.front() == u' ') name.erase(name.begin());
  if (name.size() > 64) name.resize(64);
  return name;
}

// Every control word the rich text writer writes.
const std::set<std::string_view> kRtfWords = {
    "rtf",     "ansi",     "ansicpg",   "deff",     "uc",       "fonttbl",    "f",         "fnil",
    "fcharset", "colortbl", "red",      "green",    "blue",     "pard",       "plain",     "par",
    "line",    "tab",      "u",         "b",        "i",        "ul",         "strike",    "caps",
    "v",       "fs",       "cf",        "cb",       "chcbpat",  "cbpat",      "highlight", "super",
    "sub",     "nosupersub", "rtlch",   "ltrch",    "rtlpar",   "ltrpar",     "ql",        "qc",
    "qr",      "qj",       "li",        "ri",       "fi",       "sb",         "sa",        "sl",
    "slmult",  "keep",     "keepn",     "widctlpar", "field",   "fldinst",    "fldrslt",   "pict",
    "pngblip", "jpegblip", "picw",      "pich",     "picwgoal", "pichgoal",   "brdrb",     "brdrs",
    "brdrw",   "brdrcf",   "brsp",      "ulc",      "uld",      "uldash",     "uldashd",   "uldashdd",
    "uldb",    "ulldash",  "ulth",      "ulthd",    "ulthdash", "ulthdashd",  "ulthdashdd", "ulthldash",
    "ulw",     "ulwave",   "ulnone",    "lang",     "tx",       "tqr",        "tqc",       "tqdec"};

void CheckRichText(const TStandaloneDocument& doc, const TRVStyle& style, const std::string& text) {
  const std::string rtf = WriteRtf(doc);
  TRtfTokenizer tokens(rtf);
  for (TRtfToken t = tokens.Next(); t.Kind != TRtfTokenKind::End; t = tokens.Next())
    if (t.Kind == TRtfTokenKind::Word && !kRtfWords.count(t.Word))
      Broken(("a control word the writer does not write: " + std::string(t.Word)).c_str(), rtf);

  TRVStyle backStyle;
  TStandaloneDocument back(backStyle);
  if (!LoadRtf(rtf, back).Ok) Broken("the rich text does not read back", rtf);
  const std::vector<std::u16string> written = ParagraphFonts(doc, style), read = ParagraphFonts(back, backStyle);
  if (read.size() != written.size()) Broken("the rich text reads back to another number of paragraphs", rtf);
  bool pictureFont = false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const std::u16string name = FontTableName(written[i]);
    // A nameless font is the reader's default.
    if (!name.empty() && read[i] != name)
      Broken("a font name does not read back", Utf16ToUtf8(name) + " as " + Utf16ToUtf8(read[i]) + "\n" + rtf);
    pictureFont = pictureFont || SymbolFontOfName(name) != TSymbolFont::None;
  }
  // Text in a picture font reads as what the font draws.
  if (pictureFont) return;
  const std::string backText = WritePlainText(back);
  if (backText != text) Broken("the rich text reads back to another text", text + "\n--\n" + backText + "\n--\n" + rtf);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::u16string> fields = Fields(std::string_view(reinterpret_cast<const char*>(data), size));
  TRVStyle style;
  TStandaloneDocument doc(style);
  const std::string text = Build(fields, style, doc);
  CheckPage(doc, style, fields[0]);
  CheckRichText(doc, style, text);
  return 0;
}
