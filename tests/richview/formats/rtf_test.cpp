// Rich text format: a document written and read back, RTF as word
// processors write it, and input made to hurt the reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "pictures/jpeg_image.h"
#include "platform/graphics.h"
#include "platform/streams.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/rtf_paragraph_numbers.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_pictures.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_tokenizer.h"
#include "richview/formats/rtf_writer.h"
#include "tests/richview/document/test_data.h"
#include "tests/richview/formats/budget_pictures.h"
#include "tests/support/every_kind_document.h"
#include "tests/support/document_shape.h"

namespace quorix {
namespace {

// Builds a GIF with a two-entry global colour table, red then blue, and one frame covering the
// whole image. The default 3×2 call gives 6 pixel indices.
std::string SmallGif(int width = 3, int height = 2) {
  TGifWriterImage gif;
  gif.Width = width;
  gif.Height = height;
  gif.GlobalColorTable = {{255, 0, 0}, {0, 0, 255}};
  TGifWriterFrame frame;
  frame.Width = width;
  frame.Height = height;
  // Every index is 1, so every pixel takes the table's second entry (blue) and index 0 goes
  // unused.
  frame.Indices.assign(static_cast<std::size_t>(width * height), 1);
  gif.Frames.push_back(frame);
  // Returns the encoded file bytes. BuildSample decodes them again through a TMemoryStream into a
  // TGIFImage.
  return WriteGif(gif);
}

// The document's shape in one line: paragraphs apart by "|", line breaks
// "/", tabs ">", pictures "[img]", links "[a:ADDRESS ...]", rules "--".
std::string Shape(const TCustomRVData& data) { return test::DocumentShape(data, test::FormatsNotation()); }

// Owns a style sheet and a document bound to it, and loads one RTF string into them on
// construction. Style is declared before Data, and members are initialised in declaration order,
// so Data{&Style} points at an already built sheet.
struct Loaded {
  TRVStyle Style;
  test::TestData Data{&Style};
  TRtfLoadResult Result;
  // The load's outcome (Ok, Error, Warnings) is kept in Result for the tests to check. The
  // constructor itself does not stop on failure.
  explicit Loaded(std::string_view rtf) { Result = LoadRtf(rtf, Data); }
  // Looks up an item's font by its StyleNo in this object's own sheet. Callers use it only on text
  // items, whose StyleNo indexes TextStyles.
  const TFontInfo& TextStyle(int itemNo) const { return Style.TextStyles[Data.GetItem(itemNo)->StyleNo]; }
  // Looks up an item's paragraph style by its ParaNo. The callers pass items that start a
  // paragraph.
  const TParaInfo& ParaStyle(int itemNo) const { return Style.ParaStyles[Data.GetItem(itemNo)->ParaNo]; }
};

// ---------------------------------------------------------------- round trip

void BuildSample(test::TestData& data, TRVStyle& style) {
  // The indices are taken before anything is added, so they are the slots the following Add calls
  // fill. redNo is the first new font and linkNo the one after it. paraNo is the centred
  // right-to-left style and paraNo + 1 the exact-height style.
  const int redNo = style.TextStyles.Count(), linkNo = redNo + 1, paraNo = style.ParaStyles.Count();
  TFontInfo& red = style.TextStyles.Add();
  red.FontName = u"Courier New";
  red.Size = 14;
  // Include returns the set, so the calls chain. Bold and underline together let the dash-dotted
  // UnderlineType be compared after the round trip.
  red.Style.Include(fsBold).Include(fsUnderline);
  red.UnderlineType = rvutDashDotted;
  red.Color = RGB(200, 0, 0);
  red.BackColor = RGB(255, 255, 0);
  TFontInfo& link = style.TextStyles.Add();
  link.Jump = true;
  link.Color = RGB(0, 0, 255);
  link.Style.Include(fsItalic).Include(fsStrikeOut);
  // A superscript link font; Jump marks it as a link, which is compared back on its own.
  link.SubSuperScriptType = rvsssSuperScript;
  TParaInfo& para = style.ParaStyles.Add();
  para.Alignment = rvaCenter;
  para.LeftIndent = 20;
  para.RightIndent = 10;
  para.FirstIndent = -5;
  para.SpaceBefore = 4;
  para.SpaceAfter = 6;
  para.LineSpacing = 150;
  para.BiDiMode = rvbdRightToLeft;
  para.Background.Color = RGB(0, 255, 0);
  para.Options.Include(rvpaoKeepLinesTogether).Include(rvpaoWidowOrphanControl);
  // The second new paragraph style, with an exact 20 line height and keep-with-next. Only the GIF
  // picture's paragraph uses it.
  TParaInfo& exact = style.ParaStyles.Add();
  exact.LineSpacingType = rvlsLineHeightExact;
  exact.LineSpacing = 20;
  exact.Options.Include(rvpaoKeepWithNext);

  // Adds one Unicode text item. A ParaNo of -1 continues the current paragraph, as in BuildShape.
  // br with a ParaNo starts a new line inside the paragraph, and the tag becomes a link address
  // for Jump fonts.
  auto text = [&](const char* s, int styleNo, int paraNo, bool br = false, TRVTag tag = 0) {
    auto item = RichViewTextItemClass(&data);
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    item->SetBR(br);
    item->Tag = std::move(tag);
    item->ItemOptions.Include(rvioUnicode);
    data.AddItem(U(s), std::move(item));
  };
  // Braces and a backslash are RTF's own marks, so the writer must escape them for the text to
  // come back literally. The doubled space must also survive.
  text("Plain  two spaces {\\}", 0, 0);
  text("bold red", redNo, -1);
  // The tab continues the first paragraph and shows as ">" between "bold red" and "after tab 7".
  auto tab = std::make_unique<TRVTabItemInfo>(&data);
  tab->ParaNo = -1;
  data.AddItem({}, std::move(tab));
  text("after tab 7", 0, -1);
  // ParaNo 0 with br set gives a line break, written "/" in the shape, rather than a new
  // paragraph.
  text("second line", 0, 0, true);
  // Non-ASCII text in the centred right-to-left style. The writer must escape it, since the output
  // is checked below to be all 7-bit.
  text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80", 0,
       paraNo);
  // The tag holds quotes and an ampersand. The shape after reading shows it unchanged as the
  // link's address.
  text("a link", linkNo, -1, false, TRVTag::FromString("https://example.org/a?b=\"1\"&c=2"));
  // A rule of width 2 in a given colour. Both values are compared per item after the round trip.
  auto rule = std::make_unique<TRVBreakItemInfo>(&data, 2, rvbsLine, RGB(10, 20, 30));
  data.AddItem({}, std::move(rule));
  // Of the pictures here, only this GIF and the bitmap below are not JPEG. The output is checked
  // below for \pngblip.
  TMemoryStream stream(SmallGif());
  auto gif = std::make_unique<TGIFImage>();
  gif->LoadFromStream(stream);
  auto picture = std::make_unique<TRVGraphicItemInfo>(&data, std::move(gif), rvvaBaseline);
  // Starts a new paragraph in the exact-height style. The two items after it continue that
  // paragraph.
  picture->ParaNo = paraNo + 1;
  // The shown size of 30×20 differs from the image's own 3×2. After reading, both the image size
  // and the shown size are compared.
  picture->ImageWidth = 30;
  picture->ImageHeight = 20;
  data.AddItem({}, std::move(picture));
  auto bitmap = std::make_unique<TBitmap>(4, 5);
  bitmap->Fill(RGB(0, 128, 0));
  auto hot = std::make_unique<TRVHotGraphicItemInfo>(&data, std::move(bitmap), rvvaBaseline);
  hot->ParaNo = -1;
  // A hot picture with a tag shows in the shape as a link around an image: "[a:smiley:7 img]".
  hot->Tag = TRVTag::FromString("smiley:7");
  data.AddItem({}, std::move(hot));
  // A JPEG, so the round trip can check that a JPEG picture is read back as a JPEG again.
  TMemoryStream jpegBytes(test::EveryKindJpegBytes());
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->LoadFromStream(jpegBytes);
  auto jpegItem = std::make_unique<TRVGraphicItemInfo>(&data, std::move(jpeg), rvvaBaseline);
  jpegItem->ParaNo = -1;
  data.AddItem({}, std::move(jpegItem));
  // An empty text item that starts a paragraph gives the empty "||" paragraph before "end".
  text("", 0, 0);  // an empty paragraph keeps its line
  text("end", 0, 0);
}

TEST(RtfRoundTrip, KeepsTextParagraphsStylesLinksAndPictures) {
  TRVStyle style;
  test::TestData source(&style);
  BuildSample(source, style);
  const std::string rtf = WriteRtf(source);
  // Plain 7-bit text in lines of reasonable length.
  std::size_t lineStart = 0;
  // Every byte must be below 0x80, and no line may exceed 200 characters. i - lineStart is the
  // length of the line without its newline.
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80u) << "at " << i;
    if (rtf[i] == '\n') {
      EXPECT_LE(i - lineStart, 200u) << rtf.substr(lineStart, i - lineStart);
      lineStart = i + 1;
    }
  }
  // rfind from position 0 only matches at the very start, so this checks that the output begins
  // with the header and a document code page.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg", 0), 0u);
  // The right-to-left paragraph must come out as \rtlpar, and the JPEG as \jpegblip.
  EXPECT_NE(rtf.find("\\rtlpar"), std::string::npos);
  EXPECT_NE(rtf.find("\\jpegblip"), std::string::npos);
  EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
  EXPECT_NE(rtf.find("HYPERLINK"), std::string::npos);

  Loaded back(rtf);
  // ASSERT stops here on a failed load, so nothing below reads a half-filled document.
  ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
  // gtest evaluates the streamed message only when the check fails. front() is therefore only
  // reached when there is a warning.
  EXPECT_TRUE(back.Result.Warnings.empty()) << back.Result.Warnings.front();
  // The read document must have the source's shape, and that shape must also match the fixed
  // expectation written out below it.
  EXPECT_EQ(Shape(back.Data), Shape(source));
  EXPECT_EQ(Shape(back.Data),
            "Plain  two spaces {\\}bold red>after tab 7/second line|"
            "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80"
            "[a:https://example.org/a?b=\"1\"&c=2 a link]|--|[img][a:smiley:7 img][img]||end");

  // The equal shapes above give the same item order on both sides, so item i of the source is
  // compared with item i read back.
  for (int i = 0; i < source.GetItemCount(); ++i) {
    SCOPED_TRACE(i);
    const TCustomRVItemInfo* item = source.GetItem(i);
    // Empty text items carry no characters whose font could be seen, so their styles are not
    // compared.
    if (item->StyleNo >= 0 && !source.GetItemTextW(i).empty()) {
      const TFontInfo& a = style.TextStyles[item->StyleNo];
      const TFontInfo& b = back.TextStyle(i);
      EXPECT_EQ(b.FontName, a.FontName);
      EXPECT_EQ(b.Size, a.Size);
      EXPECT_EQ(b.Style, a.Style);
      // UnderlineType only counts when the font is underlined.
      if (a.Style.Contains(fsUnderline)) {
        EXPECT_EQ(b.UnderlineType, a.UnderlineType);
      }
      // The foreground colour is compared through ColorToRGB, while the back colour is compared as
      // stored.
      EXPECT_EQ(ColorToRGB(b.Color), ColorToRGB(a.Color));
      EXPECT_EQ(b.BackColor, a.BackColor);
      EXPECT_EQ(b.Jump, a.Jump);
      EXPECT_EQ(b.SubSuperScriptType, a.SubSuperScriptType);
    }
    // Items that start a paragraph have their paragraph style compared. Rules are left out of this
    // check.
    if (!item->GetSameAsPrev() && !dynamic_cast<const TRVBreakItemInfo*>(item)) {
      const TParaInfo& a = style.ParaStyles[item->ParaNo];
      EXPECT_TRUE(back.ParaStyle(i).IsEqual(a, {})) << "paragraph style of item " << i;
    }
    // A rule must come back as a rule, with its colour and line width.
    if (auto* rule = dynamic_cast<const TRVBreakItemInfo*>(item)) {
      auto* read = dynamic_cast<const TRVBreakItemInfo*>(back.Data.GetItem(i));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->Color, rule->Color);
      EXPECT_EQ(read->LineWidth, rule->LineWidth);
    }
    // Each picture must keep its natural size, its shown size in each sheet, and whether it is a
    // JPEG.
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item)) {
      auto* read = dynamic_cast<const TRVGraphicItemInfo*>(back.Data.GetItem(i));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->Image->GetWidth(), picture->Image->GetWidth());
      EXPECT_EQ(read->Image->GetHeight(), picture->Image->GetHeight());
      EXPECT_EQ(read->GetImageWidth(&back.Style), picture->GetImageWidth(&style));
      EXPECT_EQ(read->GetImageHeight(&back.Style), picture->GetImageHeight(&style));
      EXPECT_EQ(dynamic_cast<TJPEGImage*>(read->Image.get()) != nullptr,
                dynamic_cast<TJPEGImage*>(picture->Image.get()) != nullptr);
    }
  }
}

// A document of a shape as Shape writes it: letters text, "|" a new
// paragraph, "/" a line break, ">" a tab, "-" a rule.
void BuildShape(test::TestData& data, std::string_view shape) {
  // newParagraph starts true, so the first item always opens a paragraph. The flags hold what the
  // marks read since the last item asked for.
  bool newParagraph = true, lineBreak = false;
  for (char c : shape) {
    std::unique_ptr<TCustomRVItemInfo> item;
    UnicodeString text;
    // "|" and "/" add no item. They only set how the next item starts.
    if (c == '|') {
      newParagraph = true;
      continue;
    }
    if (c == '/') {
      lineBreak = true;
      continue;
    }
    // Each "-" adds one rule item, and the item after a rule always opens a new paragraph.
    if (c == '-') {
      data.AddItem({}, std::make_unique<TRVBreakItemInfo>(&data, 1, rvbsLine, clNone));
      newParagraph = true;
      continue;
    }
    if (c == '>') {
      item = std::make_unique<TRVTabItemInfo>(&data);
    } else {
      item = RichViewTextItemClass(&data);
      item->ItemOptions.Include(rvioUnicode);
      // "_" leaves the text empty, giving an empty text item. Any other character becomes a
      // one-character text.
      if (c != '_') text = UnicodeString(1, static_cast<char16_t>(c));
    }
    // An item opening a paragraph or a line gets ParaNo 0; otherwise -1 continues. For example, in
    // "a/b", "a" gets 0 with no break, then "b" gets 0 with its break flag set.
    item->ParaNo = newParagraph || lineBreak ? 0 : -1;
    // When both "|" and "/" come before an item, the new paragraph wins and no line break is set.
    item->SetBR(lineBreak && !newParagraph);
    newParagraph = lineBreak = false;
    data.AddItem(text, std::move(item));
  }
}

// Each shape is built, written to RTF and read back. Empty paragraphs, empty lines, rules at
// either end and a tab alone in a paragraph must all keep their places.
TEST(RtfRoundTrip, KeepsEveryParagraphAndLine) {
  // "_" is an empty text item: an empty paragraph or line.
  for (const char* shape : {"a", "a|_", "_|a", "a|_|_|b", "a|--", "--|a", "a|--|--|b", "a/b", "a/_/b", "a>b|>"}) {
    SCOPED_TRACE(shape);
    TRVStyle style;
    test::TestData source(&style);
    BuildShape(source, shape);
    Loaded back(WriteRtf(source));
    ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
    EXPECT_EQ(Shape(back.Data), Shape(source));
  }
}

// A font table name ends at a semicolon and is text like any other: names
// beyond the code page, and those holding the table's own marks, come back.
TEST(RtfRoundTrip, KeepsFontNamesOfAnyCharacters) {
  // Names outside a single-byte code page, names holding the semicolon that ends a font table
  // entry, and names holding braces and a backslash.
  const std::u16string names[] = {u"\uFF2D\uFF33 \u660E\u671D", u"Semi;colon", u"ends;",
                                  u"brace}{\\f9 x;}", u"\u0410\u0440\u0438\u0430\u043B"};
  TRVStyle style;
  test::TestData source(&style);
  for (const std::u16string& name : names) {
    // Each name gets its own font, and item i uses font i, so TextStyle(i) reads name i back.
    style.TextStyles.Add().FontName = name;
    auto item = RichViewTextItemClass(&source);
    item->StyleNo = style.TextStyles.Count() - 1;
    item->ItemOptions.Include(rvioUnicode);
    source.AddItem(u"text", std::move(item));
  }
  Loaded back(WriteRtf(source));
  ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
  // One item per name: items must not merge or split while their fonts are read.
  ASSERT_EQ(back.Data.GetItemCount(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(Utf16ToUtf8(back.TextStyle(static_cast<int>(i)).FontName), Utf16ToUtf8(names[i]));
}

// Ranges run from (item, offset) to (item, offset). Each written part is read back and its shape
// compared.
TEST(RtfWriter, WritesTheRangeASelectionHolds) {
  TRVStyle style;
  test::TestData source(&style);
  BuildSample(source, style);
  // Text offsets count from 1; a picture is 0 before it, 1 after it.
  const struct {
    TRVItemRange Range;
    const char* Shape;
  } cases[] = {
      // From "two spaces" in the first item to "second" in the fifth.
      {{{0, 8}, {4, 7}}, "two spaces {\\}bold red>after tab 7/second"},
      // Pictures inside the range only.
      {{{8, 1}, {10, 1}}, "[a:smiley:7 img][img]"},
      {{{9, 0}, {9, 1}}, "[a:smiley:7 img]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shape);
    Loaded back(WriteRtf(source, c.Range));
    ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
    EXPECT_EQ(Shape(back.Data), c.Shape);
  }
}

TEST(RtfWriter, GivesCharactersBeyondAsciiAStandInOfTheCodePage) {
  TRVStyle style;
  test::TestData data(&style);
  auto item = RichViewTextItemClass(&data);
  item->ItemOptions.Include(rvioUnicode);
  data.AddItem(U("\xD0\x96 \xE4\xB8\xAD"), std::move(item));
  const std::string rtf = WriteRtf(data);
  // The system code page is 1251 here: Cyrillic has a stand-in, CJK not.
  EXPECT_NE(rtf.find("\\u1046\\'c6 \\u20013?"), std::string::npos) << rtf;
}

// ---------------------------------------------------------------- RTF from word processors

struct Fragment {
  const char* Name;
  std::string Rtf;
  std::string Shape;
};

class RtfFragments : public testing::TestWithParam<Fragment> {};

// Each fragment must read without error and give the shape a word processor would show.
TEST_P(RtfFragments, ReadAsAWordProcessorShowsThem) {
  Loaded doc(GetParam().Rtf);
  ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
  EXPECT_EQ(Shape(doc.Data), GetParam().Shape);
}

// A 2×3 PNG of one colour. It is small enough to embed as hex or as \bin data.
std::string TinyPng() {
  TBitmap bitmap(2, 3);
  bitmap.Fill(RGB(1, 2, 3));
  return EncodePngFile(bitmap);
}

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    out += digits[static_cast<unsigned char>(c) >> 4];
    // c & 15 takes the low four bits even when char is signed and the byte is 0x80 or above.
    out += digits[c & 15];
    if (out.size() % 40 == 0) out += "\r\n";
  }
  return out;
}

// A document in code page 1252 with two fonts that name character sets and a red colour table
// entry 1. It also has a generator group and an info group, which the reader must skip.
const char kHead[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}{\\f1\\fcharset204 Arial;}"
                     "{\\f2\\fcharset178 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                     "{\\*\\generator Some Writer 1.0;}{\\info{\\title t}{\\author a}}";

// Picture fonts beside the others, in a code page where their bytes would
// read as Cyrillic letters.
const char kSymbolHead[] = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times;}{\\f3\\fcharset2 Symbol;}"
                           "{\\f4\\fnil\\fcharset2 Wingdings;}}";

// Each fragment runs as its own test, named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    WordProcessors, RtfFragments,
    testing::Values(
        Fragment{"paragraphs_and_breaks", std::string(kHead) + "\\pard a\\par b\\line c\\tab d\\par}", "a|b/c>d"},
        Fragment{"empty_paragraph", std::string(kHead) + "a\\par\\par b\\par}", "a||b"},
        Fragment{"default_font_and_its_code_page",
                 "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\'cf\\par}", "\xD0\x9F"},
        Fragment{"character_set_words", "{\\rtf1\\mac \\'8e\\pc \\'82\\pca \\'d0\\par}", "ééð"},
        Fragment{"code_pages", std::string(kHead) + "{\\f1 \\'cf\\'f0\\'e8}{\\f2 \\'c7} \\'e9\\par}",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD8\xA7 \xC3\xA9"},
        Fragment{"unicode_skips_its_stand_in",
                 std::string(kHead) + "\\u1046?\\uc2\\u20013\\'3f\\'3fx{\\uc0\\u1046}\\uc1\\u-10179?\\u-8704?\\par}",
                 "\xD0\x96\xE4\xB8\xAD" "x\xD0\x96\xF0\x9F\x98\x80"},
        Fragment{"symbols", std::string(kHead) + "a\\~b\\-c\\_d\\emdash\\{\\}\\\\\\par}",
                 "a\xC2\xA0" "bc\xE2\x80\x91" "d\xE2\x80\x94{}\\"},
        Fragment{"unknown_ignorable_destination", std::string(kHead) + "a{\\*\\unknowndest skip {me}}b\\par}", "ab"},
        Fragment{"unknown_word_keeps_text", std::string(kHead) + "a{\\unknownword b}c\\par}", "abc"},
        Fragment{"headers_footers_annotations_skipped",
                 std::string(kHead) + "{\\header h}{\\footer f}a{\\*\\atnid x}{\\*\\annotation note}\\par}", "a"},
        Fragment{"footnote_in_brackets",
                 std::string(kHead) + "word{\\super\\chftn}{\\footnote\\pard\\plain {\\super\\chftn} the note}.\\par}",
                 "word [ the note]."},
        Fragment{"hyperlink_field",
                 std::string(kHead) +
                     "see {\\field{\\*\\fldinst{HYPERLINK \"http://x.org/\"}}{\\fldrslt{\\ul\\cf1 here}}} now\\par}",
                 "see [a:http://x.org/ here] now"},
        Fragment{"hyperlink_to_bookmark",
                 std::string(kHead) + "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt up}}\\par}",
                 "[a:#top up]"},
        Fragment{"other_fields_show_their_result",
                 std::string(kHead) + "p{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}\\par}", "p3"},
        Fragment{"list_text_as_bullets",
                 std::string(kHead) +
                     "{\\*\\listtable{\\list{\\listlevel x}}}{\\listtext\\f1 \\'95\\tab}\\ls1 one\\par"
                     "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody}two\\par}",
                 "\xE2\x80\xA2>one|2.>two"},
        Fragment{"table_rows_with_tabs",
                 std::string(kHead) +
                     "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\par c\\cell\\cell\\row"
                     "\\trowd\\cellx1000\\pard\\intbl d\\cell\\row\\pard after\\par}",
                 "a>b/c>|d|after"},
        Fragment{"picture_word_2007",
                 std::string(kHead) + "{\\*\\shppict{\\pict\\pngblip\\picw2\\pich3 " + Hex(TinyPng()) +
                     "}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\par}",
                 "[img]"},
        Fragment{"picture_as_binary",
                 std::string(kHead) + "a{\\pict\\pngblip\\bin" + std::to_string(TinyPng().size()) + " " + TinyPng() +
                     "}b{\\bin3 {}}c\\par}",
                 "a[img]bc"},
        Fragment{"field_inside_a_link_result",
                 std::string(kHead) + "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt x{\\field{\\*\\fldinst PAGE}"
                                      "{\\fldrslt 1}}y}}\\par}",
                 "[a:u x1y]"},
        Fragment{"metafile_placeholder", std::string(kHead) + "{\\pict\\wmetafile8\\picwgoal300\\pichgoal150 0102}\\par}",
                 "[img]"},
        Fragment{"old_numbering_without_marker_text",
                 std::string(kSymbolHead) +
                     "\\pard{\\*\\pn\\pnlvlblt\\pnf3\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li720 one\\par"
                     "\\pard{\\*\\pn\\pnlvlblt}two\\par"
                     "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
                     "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}b\\par\\pard c\\par"
                     "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart4{\\pntxtb (}{\\pntxta )}}d\\par"
                     "\\pard{\\*\\pn\\pnlvlcont}e\\par}",
                 "\xE2\x80\xA2>one|\xE2\x80\xA2>two|1.>a|2.>b|c|(IV)>d|e"},
        Fragment{"nested_table_fallback_skipped",
                 std::string(kHead) + "a{\\nonesttables fallback\\par}b\\par}", "ab"},
        Fragment{"space_before_a_destination",
                 "{\\rtf1\\ansi{ \\fonttbl{\\f0 Arial;}}{ \\*\\generator x;}{ \\colortbl;}a{ b}\\par}", "a b"},
        Fragment{"unicode_part_of_upr",
                 std::string(kHead) + "{\\upr{ansi ?}{\\*\\ud{uni \\u1046?}}}\\par}", "uni \xD0\x96"},
        Fragment{"symbol_and_wingdings_bullets",
                 std::string(kSymbolHead) +
                     "{\\f3 \\'b7a}{\\f4 \\'a7\\'fc\\'d8\\'76\\'6e\\u-3929?}\\u-3913?\\par}",
                 "\xE2\x80\xA2\xCE\xB1\xE2\x96\xAA\xE2\x9C\x93\xE2\x9E\xA2\xE2\x9D\x96\xE2\x96\xA0"
                 "\xE2\x96\xAA\xE2\x80\xA2"},
        Fragment{"stylesheet_styles",
                 std::string(kHead) + "{\\stylesheet{\\s0 Normal;}{\\s1\\qc\\b\\fs40 Heading;}}\\pard\\s1 T\\par}",
                 "T"}),
    [](const testing::TestParamInfo<Fragment>& info) { return info.param.Name; });

TEST(RtfReader, ReadsFormattingIntoStyles) {
  // The paragraph and the character switches come before the text. A stylesheet appears only after
  // it, so its \qc must not change the paragraph. \keepn is turned off again by \keepn0.
  Loaded doc(std::string(kHead) +
             "\\pard\\qr\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1\\rtlpar\\cbpat1"
             "\\keep\\keepn\\keepn0\\widctlpar "
             "{\\f1\\fs28\\b\\i\\uldb\\ulc1\\strike\\super\\cf1\\highlight1 x}"
             "{\\stylesheet{\\s1\\qc Bad place;}}\\par}");
  ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
  const TFontInfo& f = doc.TextStyle(0);
  EXPECT_EQ(f.FontName, u"Arial");
  // \fs counts half points, so \fs28 gives Size 14.
  EXPECT_EQ(f.Size, 14);
  EXPECT_TRUE(f.Style.Contains(fsBold) && f.Style.Contains(fsItalic) && f.Style.Contains(fsUnderline) &&
              f.Style.Contains(fsStrikeOut));
  EXPECT_EQ(f.UnderlineType, rvutDouble);
  EXPECT_EQ(f.UnderlineColor, RGB(255, 0, 0));
  EXPECT_EQ(f.SubSuperScriptType, rvsssSuperScript);
  EXPECT_EQ(f.Color, RGB(255, 0, 0));
  EXPECT_EQ(f.BackColor, RGB(255, 0, 0));
  const TParaInfo& p = doc.ParaStyle(0);
  EXPECT_EQ(p.Alignment, rvaRight);
  // Twips become the sheet's units at 15 to one: 720 gives 48, 360 gives 24, 120 gives 8 and 240
  // gives 16.
  EXPECT_EQ(p.LeftIndent, 48);
  EXPECT_EQ(p.RightIndent, 24);
  EXPECT_EQ(p.FirstIndent, -24);
  EXPECT_EQ(p.SpaceBefore, 8);
  EXPECT_EQ(p.SpaceAfter, 16);
  // \sl360 with \slmult1 is a multiple of a single 240 line: 360 / 240 is 150 percent.
  EXPECT_EQ(p.LineSpacingType, rvlsPercent);
  EXPECT_EQ(p.LineSpacing, 150);
  EXPECT_EQ(p.BiDiMode, rvbdRightToLeft);
  EXPECT_EQ(p.Background.Color, RGB(255, 0, 0));
  // \keep gives KeepLinesTogether and \widctlpar gives widow and orphan control. KeepWithNext is
  // absent, since \keepn0 came last.
  EXPECT_EQ(p.Options, TRVParaOptions{} + rvpaoKeepLinesTogether + rvpaoWidowOrphanControl);
}

// Word writes a list paragraph's marker before the paragraph's own \\pard
// and indents; older writers put the marker in {\\pntext}, or only a \\pn
// group.
TEST(RtfReader, ListParagraphTakesThePropertiesAfterItsMarker) {
  // The marker comes in \listtext, in \pntext, or only as a \pn group. The last paragraph has no
  // text of its own at all.
  const std::string lists[] = {
      "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\fi-360\\li720\\sa200{\\f1 one}\\par}",
      "{\\pntext\\pard\\plain\\f1 1.\\tab}\\pard\\fi-360\\li720\\sa200{\\*\\pn\\pnlvlbody\\pndec}one\\par}",
      "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb -}}\\fi-360\\li720\\sa200 one\\par}",
      "{\\listtext 1.\\tab}\\pard\\fi-360\\li720\\sa200\\par}",
  };
  for (const std::string& list : lists) {
    SCOPED_TRACE(list);
    Loaded doc(std::string(kHead) + list);
    ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
    const TParaInfo& p = doc.ParaStyle(0);
    EXPECT_EQ(p.LeftIndent, 48);
    EXPECT_EQ(p.FirstIndent, -24);
    // \sa200 is 200 / 15, about 13.3, and the expected value is 13.
    EXPECT_EQ(p.SpaceAfter, 13);
    // Written back, the indents must be twips again: 48 × 15 gives \li720 and -24 × 15 gives
    // \fi-360.
    const std::string written = WriteRtf(doc.Data);
    EXPECT_NE(written.find("\\li720"), std::string::npos);
    EXPECT_NE(written.find("\\fi-360"), std::string::npos);
  }
}

TEST(RtfReader, HiddenTextIsKeptHiddenWrittenBackAndLeftOutOfPlainText) {
  // \v turns hidden text on and \v0 turns it off again inside the same group. "secret" is hidden
  // and "c" is not.
  Loaded doc(std::string(kHead) + "a{\\v secret}b{\\v\\v0 c}\\par}");
  ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
  EXPECT_EQ(Shape(doc.Data), "asecretbc");
  EXPECT_FALSE(doc.TextStyle(0).StyleEx.Contains(rvfsHidden));
  EXPECT_TRUE(doc.TextStyle(1).StyleEx.Contains(rvfsHidden));
  // Plain text leaves the hidden item out entirely.
  EXPECT_EQ(WritePlainText(doc.Data), "abc");
  // The written RTF is read again, and only the item that was hidden must still be hidden.
  Loaded again(WriteRtf(doc.Data));
  ASSERT_TRUE(again.Result.Ok) << again.Result.Error;
  EXPECT_EQ(Shape(again.Data), "asecretbc");
  EXPECT_TRUE(again.TextStyle(1).StyleEx.Contains(rvfsHidden));
  EXPECT_FALSE(again.TextStyle(2).StyleEx.Contains(rvfsHidden));
}

// A paragraph kept with the next one, as Word writes its headings: the
// switch in the paragraph's own properties or in its style's.
TEST(RtfReader, KeepWithNextFromTheParagraphOrItsStyle) {
  // The style sheet's heading style turns keep-with-next on. A paragraph's own \keepn0 must
  // override it.
  const struct {
    const char* Body;
    bool Keeps;
  } cases[] = {{"\\pard\\keepn Head\\par\\pard Text\\par}", true},
               {"\\pard\\s1 Head\\par\\pard Text\\par}", true},
               {"\\pard\\s1\\keepn0 Head\\par\\pard Text\\par}", false},
               {"\\pard Text\\par}", false}};
  for (const auto& c : cases) {
    Loaded doc(std::string(kHead) + "{\\stylesheet{\\s1\\keepn\\b heading 1;}}" + c.Body);
    ASSERT_TRUE(doc.Result.Ok) << c.Body;
    EXPECT_EQ(doc.ParaStyle(0).Options.Contains(rvpaoKeepWithNext), c.Keeps) << c.Body;
    // The last paragraph, "Text", never keeps with the next one in any case.
    EXPECT_FALSE(doc.ParaStyle(doc.Data.GetItemCount() - 1).Options.Contains(rvpaoKeepWithNext)) << c.Body;
  }
}

// Word's hanging first line that reaches past the left indent is read, and
// the document saved with it opens again as it was.
TEST(RtfReader, AFirstLineHangingPastTheLeftIndentSavesAndOpensAgain) {
  // With \fi-360 read as -24, a \li359 one twip short of 360 must come out below 24 for the ASSERT
  // on the sum to hold.
  Loaded doc(std::string(kHead) + "\\pard\\fi-360\\li359 a\\par}");
  ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
  ASSERT_LT(doc.ParaStyle(0).LeftIndent + doc.ParaStyle(0).FirstIndent, 0);
  // Writes the document in the control's own format and reads it back. The first paragraph's style
  // must come back equal.
  const TRVStagedDocument back = ReadRVDocument(WriteRVDocument(doc.Data, doc.Style));
  ASSERT_TRUE(back.ParaStyles);
  EXPECT_TRUE(back.ParaStyles->Items(back.Items[0].Item->ParaNo).IsEqual(doc.ParaStyle(0), {}));
}

TEST(RtfReader, TellsBlackFromTheAutomaticColour) {
  // Colour table entry 0 is empty and entry 1 is black. \cb1 must give black, while \cb0 must give
  // clNone.
  Loaded doc("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\cb1 a}{\\cb0 b}\\par}");
  ASSERT_TRUE(doc.Result.Ok);
  EXPECT_EQ(doc.TextStyle(0).BackColor, RGB(0, 0, 0));
  EXPECT_EQ(doc.TextStyle(1).BackColor, clNone);
}

TEST(RtfReader, FindsStylesTheSheetHasInsteadOfAddingThem) {
  TRVStyle style;
  test::TestData data(&style);
  const int texts = style.TextStyles.Count(), paras = style.ParaStyles.Count();
  // Loading an empty document first lets the sheet take whatever a load adds on its own, before
  // the sample is built.
  ASSERT_TRUE(LoadRtf(WriteRtf(data), data).Ok);
  BuildSample(data, style);
  const int textsAfter = style.TextStyles.Count(), parasAfter = style.ParaStyles.Count();
  ASSERT_TRUE(LoadRtf(WriteRtf(data), data).Ok);
  ASSERT_TRUE(LoadRtf(WriteRtf(data), data).Ok);
  EXPECT_GE(textsAfter, texts);
  // The second and third loads find every style the first one added.
  const int added = style.TextStyles.Count() - textsAfter;
  ASSERT_TRUE(LoadRtf(WriteRtf(data), data).Ok);
  EXPECT_EQ(style.TextStyles.Count() - textsAfter, added);
  // At most one new paragraph style may appear after the sample's styles are in the sheet.
  EXPECT_LE(style.ParaStyles.Count() - parasAfter, 1);
  (void)paras;
}

// Each code page a document or a font may name, with a word of text in it as
// Word and the Mac writers escape it; a character of a double-byte code page
// is two escapes that mean nothing apart.
TEST(RtfReader, ReadsTextInEveryCodePageADocumentNames) {
  const struct {
    int CodePage;
    const char* Bytes;
    const char* Text;
  } cases[] = {
      {437, "\\'82\\'e1", "éß"},
      {850, "\\'82\\'d0", "éð"},
      {866, "\\'8f\\'e0\\'a8", "При"},
      {874, "\\'a1\\'d2", "กา"},
      {932, "\\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd", "こんにちは"},
      {936, "\\'d6\\'d0\\'ce\\'c4", "中文"},
      {949, "\\'c7\\'d1\\'b1\\'b9\\'be\\'ee", "한국어"},
      {950, "\\'a4\\'a4\\'a4\\'e5", "中文"},
      {1250, "\\'b9\\'e8", "ąč"},
      {1251, "\\'cf\\'f0\\'e8", "При"},
      {1252, "\\'e9\\'80", "é€"},
      {1253, "\\'e1\\'e2\\'e3", "αβγ"},
      {1254, "\\'f0\\'fe", "ğş"},
      {1255, "\\'f9\\'ec\\'e5\\'ed", "שלום"},
      {1256, "\\'d3\\'e1\\'c7\\'e3", "سلام"},
      {1257, "\\'e0\\'f0", "ąš"},
      {1258, "Vi\\'ea\\'f2t", "Vi\u00EA\u0323t"},  // the tone mark stays a combining mark
      {1361, "\\'d0e", "한"},
      {10000, "\\'8e\\'8a", "éä"},
      {10001, "\\'82\\'b1", "こ"},
      {10002, "\\'a4\\'a4", "中"},
      {10003, "\\'c7\\'d1", "한"},
      {10004, "\\'d3\\'e4\\'c7\\'e5", "سلام"},
      {10006, "\\'e1\\'e2\\'e7", "αβγ"},
      {10007, "\\'8f\\'f0\\'e8", "При"},
      {10008, "\\'d6\\'d0", "中"},
      {10010, "\\'bf\\'ae", "șĂ"},
      {10029, "\\'88\\'89", "ąČ"},
      {10079, "\\'dc\\'df", "Ðþ"},
      {10081, "\\'da\\'db", "Ğğ"},
      {10082, "\\'c8\\'e8", "Čč"},
  };
  for (const auto& c : cases) {
    const std::string cpg = std::to_string(c.CodePage);
    // The code page comes from the document's \ansicpg. Some cases give a double-byte character's
    // second byte raw after an escaped first byte.
    const std::string viaDocument = "{\\rtf1\\ansi\\ansicpg" + cpg + "{\\fonttbl{\\f0 F;}}\\f0 " + c.Bytes + "\\par}";
    // Here the document says 1252 and only the font's \cpg names the code page, so the font's
    // value must win.
    const std::string viaFont = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\cpg" + cpg + " B;}}\\f1 " +
                                c.Bytes + "\\par}";
    for (const std::string& rtf : {viaDocument, viaFont}) {
      Loaded doc(rtf);
      ASSERT_TRUE(doc.Result.Ok) << rtf;
      EXPECT_EQ(Shape(doc.Data), c.Text) << rtf;
      // No warning for any case: each listed code page must be known to the reader.
      EXPECT_TRUE(doc.Result.Warnings.empty()) << rtf;
    }
  }
}

// Each font character set Word and the Mac writers name, in a document
// whose own code page (1251) shows where the set names none.
TEST(RtfReader, ReadsTextInEveryFontCharacterSet) {
  const struct {
    int Charset;
    const char* Bytes;
    const char* Text;
  } cases[] = {
      {0, "\\'e9", "é"},         {1, "\\'cf", "П"},         {2, "A", "A"},
      {77, "\\'8e", "é"},        {78, "\\'82\\'b1", "こ"},  {79, "\\'c7\\'d1", "한"},
      {80, "\\'d6\\'d0", "中"},  {81, "\\'a4\\'a4", "中"},  {84, "\\'c7", "ا"},
      {85, "\\'e1", "α"},        {86, "\\'da", "Ğ"},        {88, "\\'88", "ą"},
      {89, "\\'8f", "П"},        {128, "\\'82\\'b1", "こ"}, {129, "\\'c7\\'d1", "한"},
      {130, "\\'d0e", "한"},     {134, "\\'d6\\'d0", "中"}, {136, "\\'a4\\'a4", "中"},
      {161, "\\'e1", "α"},       {162, "\\'f0", "ğ"},       {163, "\\'ea", "ê"},
      {177, "\\'f9", "ש"},       {178, "\\'c7", "ا"},       {186, "\\'e0", "ą"},
      {204, "\\'cf", "П"},       {222, "\\'a1", "ก"},       {238, "\\'b9", "ą"},
      {254, "\\'82", "é"},       {255, "\\'82", "é"},
  };
  for (const auto& c : cases) {
    // The document's own 1251 is used where the set names no code page of its own, as in the
    // charset 1 case, which reads as "П".
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 A;}{\\f1\\fcharset" + std::to_string(c.Charset) +
                            " B;}}\\f1 " + c.Bytes + "\\par}";
    Loaded doc(rtf);
    ASSERT_TRUE(doc.Result.Ok) << rtf;
    EXPECT_EQ(Shape(doc.Data), c.Text) << rtf;
    EXPECT_TRUE(doc.Result.Warnings.empty()) << rtf;
  }
}

// The bytes of one character come whole however they are written: escaped,
// raw, a backslash escaped as a symbol, apart across a line end, in a font's
// name; the stand-in bytes after \u are skipped one by one.
TEST(RtfReader, JoinsTheBytesOfADoubleByteCharacter) {
  const struct {
    const char* Name;
    std::string Rtf;
    const char* Shape;
  } cases[] = {
      {"escape and raw byte", "\\'82\xb1\\'82\xf1", "こん"},
      {"trail byte a backslash", "\\'95\\\\", "表"},
      {"apart across a line end", "\\'82\r\n\\'b1", "こ"},
      {"stand-in skipped", "\\uc2\\u12371\\'82\\'b1\\'82\\'f1", "こん"},
      {"lead byte alone", "\\'82\\par", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // Code page 932, with font f0's name given as escaped bytes. The name must decode to the same
    // characters in every case.
    Loaded doc("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}"
               "{\\f1\\fcharset128 MS Gothic;}}\\f0 " +
               c.Rtf + "}");
    ASSERT_TRUE(doc.Result.Ok) << c.Name;
    EXPECT_EQ(Shape(doc.Data), c.Shape) << c.Name;
    EXPECT_EQ(Utf16ToUtf8(doc.TextStyle(0).FontName), "ＭＳ 明朝") << c.Name;
  }
}

// An EMF picture cannot be shown, so it becomes a placeholder whose hint names a metafile.
TEST(RtfReader, PlaceholderOfAMetafileSaysWhy) {
  Loaded doc(std::string(kHead) + "{\\pict\\emfblip\\picwgoal300\\pichgoal150 0102}\\par}");
  ASSERT_TRUE(doc.Result.Ok);
  auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(doc.Data.GetItem(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(Utf16ToUtf8(picture->Hint).find("metafile"), std::string::npos);
  // \picwgoal300 and \pichgoal150 are twips: 300 / 15 gives 20 and 150 / 15 gives 10.
  EXPECT_EQ(picture->GetImageWidth(&doc.Style), 20);
  EXPECT_EQ(picture->GetImageHeight(&doc.Style), 10);
}

// A document's pictures decode together to no more pixels than a document
// may hold: each one's size is read from its header and taken from the
// budget before any pixel is decoded; those past it are placeholders that
// say why, told of in one warning for the document. A PNG of a few KB may
// ask for 32 M pixels, so thirty of them, each allowed, would take 4 GB.
TEST(RtfReader, PicturesPastTheDocumentsPixelBudgetArePlaceholdersWithOneWarning) {
  const std::string png = "\\pngblip " + Hex(test::LargePng());
  const std::string jpeg = "\\jpegblip " + Hex(test::LargeJpeg());
  const std::string small = "\\pngblip " + Hex(test::SmallPng());
  // Each case lists pictures and the expected string. "W" marks a decoded picture (empty hint) and
  // "-" a placeholder.
  for (const test::TBudgetCase& c : test::BudgetCases(png, jpeg, small)) {
    SCOPED_TRACE(c.Name);
    std::string rtf = kHead;
    for (const std::string* picture : c.Pictures) rtf += "{\\pict" + *picture + "}";
    const Loaded doc(rtf + "\\par}");
    ASSERT_TRUE(doc.Result.Ok) << doc.Result.Error;
    std::string shown;
    for (int i = 0; i < doc.Data.GetItemCount(); ++i) {
      const auto* item = dynamic_cast<const TRVGraphicItemInfo*>(doc.Data.GetItem(i));
      if (!item) continue;
      shown += item->Hint.empty() ? "W" : "-";
      // A placeholder's hint must be exactly the past-budget text and no other reason.
      EXPECT_TRUE(item->Hint.empty() || Utf16ToUtf8(item->Hint) == kPicturePastBudget) << Utf16ToUtf8(item->Hint);
    }
    EXPECT_EQ(shown, c.Shown);
    // Either no warning or exactly one for the whole document, however many pictures went past the
    // budget.
    const std::vector<std::string> warnings = c.Warning.empty() ? std::vector<std::string>{} : std::vector{c.Warning};
    EXPECT_EQ(doc.Result.Warnings, warnings);
  }
}

// ---------------------------------------------------------------- bad input

struct BadInput {
  const char* Name;
  std::string Rtf;
  // Error holds a part of the error text; when it is empty the load must succeed.
  std::string Error;    // a part of the error; empty: read with a warning
  std::string Warning;  // a part of the first warning; empty: repaired silently
  std::string Shape;
};

class RtfBadInput : public testing::TestWithParam<BadInput> {};

// A document holding "kept" is loaded into. A refused load must leave both it and the font count
// as they were.
TEST_P(RtfBadInput, IsRefusedWholeOrRepairedAsDocumented) {
  const BadInput& c = GetParam();
  TRVStyle style;
  test::TestData data(&style);
  auto before = RichViewTextItemClass(&data);
  data.AddItem(u"kept", std::move(before));
  const int styles = style.TextStyles.Count();
  const TRtfLoadResult result = LoadRtf(c.Rtf, data);
  // A refused load must fail with Error holding the expected part. The document and the font count
  // must stay as they were.
  if (!c.Error.empty()) {
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find(c.Error), std::string::npos) << result.Error;
    // Never half-loaded: the document and its sheet are as they were.
    EXPECT_EQ(Shape(data), "kept");
    EXPECT_EQ(style.TextStyles.Count(), styles);
    return;
  }
  // On success the shape is compared with no "kept" in it, so a load replaces what the document
  // held.
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Shape(data), c.Shape);
  // An empty Warning only skips the warning check; it does not require the warnings to be empty.
  if (c.Warning.empty()) return;
  ASSERT_FALSE(result.Warnings.empty());
  EXPECT_NE(result.Warnings.front().find(c.Warning), std::string::npos) << result.Warnings.front();
}

// Each bad input runs as its own test, named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    Hostile, RtfBadInput,
    testing::Values(
        BadInput{"not_rtf", "hello", "not RTF", "", ""},
        BadInput{"empty", "", "not RTF", "", ""},
        BadInput{"nested_100000_deep", "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}",
                 "", "nested deeper", "x"},
        BadInput{"deeper_groups_read_on",
                 "{\\rtf1 " + std::string(1500, '{') + "x{\\*\\unknown skipped}{\\fonttbl{\\f0 F;}}y" +
                     std::string(1500, '}') + "z\\par}",
                 "", "nested deeper", "xyz"},
        BadInput{"bin_longer_than_the_file", "{\\rtf1 a{\\pict\\bin99999 \x01\x02}}", "\\bin", "", ""},
        BadInput{"bin_negative", "{\\rtf1 a\\bin-5 xy}", "\\bin", "", ""},
        BadInput{"unterminated_group", "{\\rtf1 a{\\b b\\par c", "", "not closed", "ab|c"},
        BadInput{"odd_hex_picture", "{\\rtf1 {\\pict\\pngblip 89504}}", "", "odd length", "[img]"},
        // A PNG with a byte of its image data changed (its chunk starts at byte 33).
        BadInput{"damaged_png_picture",
                 "{\\rtf1 {\\pict\\pngblip " + Hex(TinyPng().replace(33 + 8 + 2, 1, "?")) + "}}", "",
                 "the picture cannot be read: the IDAT chunk at byte 33 fails its CRC check", "[img]"},
        BadInput{"parameter_out_of_range",
                 "{\\rtf1 {\\fonttbl{\\f0 A;}}\\fs99999999999999999999\\li-99999999999\\sl2147483647 big\\par"
                 "\\pard\\sl2147483647\\slmult1 more\\par}", "",
                 "", "big|more"},
        BadInput{"unicode_beyond_16_bits", "{\\rtf1 \\u99999?\\u-99999?\\par}", "", "",
                 "\xEF\xBF\xBD\xEF\xBF\xBD"},
        BadInput{"unknown_code_page", "{\\rtf1\\ansicpg55555 \\'e9\\par}", "", "code page 55555", "\xC3\xA9"},
        // The footnote's closing bracket comes after the document's group
        // has ended.
        BadInput{"footnote_never_closed", "{\\rtf1 a{\\footnote b", "", "not closed", "a [b]"},
        BadInput{"mac_code_page_without_converter", "{\\rtf1\\mac\\ansicpg10005 \\'e9\\par}", "", "code page 10005",
                 "\xC3\xA9"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.Name; });

TEST(RtfParagraphNumbers, WritesNumbersAndCountsByLevel) {
  const std::tuple<int, TRtfNumberStyle, std::u16string> numbers[] = {
      {4, TRtfNumberStyle::Decimal, u"4"},        {4, TRtfNumberStyle::UpperRoman, u"IV"},
      {1994, TRtfNumberStyle::LowerRoman, u"mcmxciv"}, {26, TRtfNumberStyle::UpperLetter, u"Z"},
      {28, TRtfNumberStyle::LowerLetter, u"bb"}};
  // 1994 in lower Roman is m (1000), cm (900), xc (90), iv (4). In letters, 26 is Z, 27 is aa and
  // 28 is bb.
  for (const auto& [number, style, text] : numbers) EXPECT_EQ(RtfNumberText(number, style), text) << number;

  // 1. / 1.a / 1.b / 2. / 2.a: an outline level starts again under a higher one.
  TRtfPnNumbering numbering;
  // Level 1 puts "." after its decimal number. Level 2 counts in lower letters with nothing after.
  TRtfPnLevel top, sub;
  top.Level = 1;
  top.After = u".";
  sub.Level = 2;
  sub.Style = TRtfNumberStyle::LowerLetter;
  std::u16string markers;
  // The sub-level starts at "a" again after each top-level marker, giving "1. a b 2. a".
  for (const TRtfPnLevel* level : {&top, &sub, &sub, &top, &sub}) markers += numbering.Marker(*level) + u" ";
  EXPECT_EQ(markers, u"1. a b 2. a ");
  // Break resets the counting, so the next top-level marker is "1." again.
  numbering.Break();
  EXPECT_EQ(numbering.Marker(top), u"1.");
}

TEST(RtfTokenizer, ClampsParametersAndKeepsOffsets) {
  // fs's parameter is too long to hold and must be clamped to the bound. A \' followed by "4g"
  // lacks two hex digits.
  TRtfTokenizer tokens("\\fs99999999999999 \\li-3\\'4g{x");
  TRtfToken t = tokens.Next();
  EXPECT_EQ(t.Word, "fs");
  EXPECT_EQ(t.Parameter, static_cast<int>(kRtfParameterBound));
  t = tokens.Next();
  EXPECT_EQ(t.Word, "li");
  EXPECT_EQ(t.Parameter, -3);
  t = tokens.Next();
  EXPECT_EQ(t.Kind, TRtfTokenKind::Symbol);  // \' without two hex digits
  EXPECT_EQ(tokens.Next().Word, "4g");
  EXPECT_EQ(tokens.Next().Kind, TRtfTokenKind::GroupStart);
  // The offset is the 0-based index of "x": 3 for "\fs", 14 digits, a space, 5 for "\li-3", 2 for
  // "\'", 2 for "4g" and 1 for "{" make 28.
  EXPECT_EQ(tokens.Next().Offset, 28u);
}

}  // namespace
}  // namespace quorix
