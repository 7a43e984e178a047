// HTML pages: a document written and read back, pages from the wild read
// into documents, and pages made to hurt the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_bounds.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

std::string SmallGif(int width = 3, int height = 2) {
  TGifWriterImage gif;
  gif.Width = width;
  gif.Height = height;
  gif.GlobalColorTable = {{255, 0, 0}, {0, 0, 255}};
  TGifWriterFrame frame;
  frame.Width = width;
  frame.Height = height;
  frame.Indices.assign(static_cast<std::size_t>(width * height), 1);
  gif.Frames.push_back(frame);
  return WriteGif(gif);
}

std::string Base64(std::string_view bytes) {
  static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += t[n >> 18];
    out += t[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? t[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? t[n & 63] : '=';
  }
  return out;
}

// The document's shape in one line: paragraphs apart by "|", line breaks
// "/", tabs ">", pictures "[img]", links "[a:ADDRESS ...]", rules "--".
std::string Shape(const TCustomRVData& data) {
  std::string out;
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = data.GetItem(i);
    if (i > 0 && !item->GetSameAsPrev()) out += item->GetBR() ? "/" : "|";
    const std::string tag = item->Tag.IsString() ? item->Tag.String() : "";
    if (dynamic_cast<const TRVBreakItemInfo*>(item)) out += "--";
    else if (dynamic_cast<const TRVTabItemInfo*>(item)) out += ">";
    else if (dynamic_cast<const TRVHotGraphicItemInfo*>(item)) out += "[a:" + tag + " img]";
    else if (dynamic_cast<const TRVGraphicItemInfo*>(item)) out += "[img]";
    else if (item->StyleNo >= 0 && data.GetRVStyle()->TextStyles[item->StyleNo].Jump)
      out += "[a:" + tag + " " + Utf16ToUtf8(data.GetItemTextW(i)) + "]";
    else out += Utf16ToUtf8(data.GetItemTextW(i));
  }
  return out;
}

const TFontInfo& TextStyleOf(const test::TestData& data, int itemNo) {
  return data.Style->TextStyles[data.GetItem(itemNo)->StyleNo];
}
const TParaInfo& ParaStyleOf(const test::TestData& data, int itemNo) {
  return data.Style->ParaStyles[data.GetItem(itemNo)->ParaNo];
}

struct Loaded {
  TRVStyle Style;
  test::TestData Data{&Style};
  THtmlLoadResult Result;
  explicit Loaded(std::string_view html, const std::string& base = ".") { Result = LoadHtml(html, base, Data); }
};

// ---------------------------------------------------------------- round trip

// A document with every kind of item the pages carry, in styles that differ
// in each property the style block writes.
void BuildSample(test::TestData& data, TRVStyle& style) {
  const int redNo = style.TextStyles.Count(), linkNo = redNo + 1, paraNo = style.ParaStyles.Count();
  TFontInfo& red = style.TextStyles.Add();
  red.FontName = u"Courier New";
  red.Size = 14;
  red.Style.Include(fsBold).Include(fsUnderline);
  red.Color = RGB(200, 0, 0);
  red.BackColor = RGB(255, 255, 0);
  TFontInfo& link = style.TextStyles.Add();
  link.Jump = true;
  link.Color = RGB(0, 0, 255);
  link.Style.Include(fsItalic).Include(fsStrikeOut);
  link.SubSuperScriptType = rvsssSuperScript;
  TParaInfo& para = style.ParaStyles.Add();
  para.Alignment = rvaCenter;
  para.LeftIndent = 20;
  para.RightIndent = 10;
  para.FirstIndent = 5;
  para.SpaceBefore = 4;
  para.SpaceAfter = 6;
  para.BiDiMode = rvbdRightToLeft;
  para.Background.Color = RGB(0, 255, 0);
  para.Options = rvpaoPaging;

  auto text = [&](const char* s, int styleNo, int paraNo, bool br = false, TRVTag tag = 0) {
    auto item = RichViewTextItemClass(&data);
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    item->SetBR(br);
    item->Tag = std::move(tag);
    item->ItemOptions.Include(rvioUnicode);
    data.AddItem(U(s), std::move(item));
  };
  text("Plain  two spaces", 0, 0);
  text("bold red", redNo, -1);
  auto tab = std::make_unique<TRVTabItemInfo>(&data);
  tab->ParaNo = -1;
  data.AddItem({}, std::move(tab));
  text("after tab <&>", 0, -1);
  text("second line", 0, 0, true);
  text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D centred", 0, paraNo);
  text("a link", linkNo, -1, false, TRVTag::FromString("https://example.org/a?b=1&c=2"));
  auto rule = std::make_unique<TRVBreakItemInfo>(&data, 1, rvbsLine, clNone);
  data.AddItem({}, std::move(rule));
  TMemoryStream stream(SmallGif());
  auto gif = std::make_unique<TGIFImage>();
  gif->LoadFromStream(stream);
  auto picture = std::make_unique<TRVGraphicItemInfo>(&data, std::move(gif), rvvaBaseline);
  picture->ParaNo = 0;
  data.AddItem({}, std::move(picture));
  auto bitmap = std::make_unique<TBitmap>(4, 5);
  bitmap->Fill(RGB(0, 128, 0));
  auto hot = std::make_unique<TRVHotGraphicItemInfo>(&data, std::move(bitmap), rvvaBaseline);
  hot->ParaNo = -1;
  hot->Tag = TRVTag::FromString("smiley:7");
  data.AddItem({}, std::move(hot));
  text("", 0, 0);  // an empty paragraph keeps its line
  text("end", 0, 0);
}

class HtmlRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(HtmlRoundTrip, KeepsTextParagraphsStylesLinksAndPictures) {
  TRVStyle style;
  test::TestData source(&style);
  BuildSample(source, style);
  test::TempDir dir;
  THtmlSaveOptions options;
  options.InlinePictures = GetParam();
  std::string why;
  ASSERT_TRUE(SaveHtml(source, dir.File("page.html"), options, why)) << why;
  EXPECT_EQ(std::filesystem::exists(dir.File("page_files")), !GetParam());

  std::string bytes;
  ASSERT_EQ(ReadWholeFile(dir.File("page.html"), bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(bytes.find("dir=\"rtl\""), std::string::npos);

  Loaded back(bytes, dir.Path().string());
  ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
  EXPECT_TRUE(back.Result.Warnings.empty()) << back.Result.Warnings.front();
  EXPECT_EQ(Shape(back.Data), Shape(source));
  EXPECT_EQ(Shape(back.Data),
            "Plain  two spacesbold red>after tab <&>/second line|\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D centred"
            "[a:https://example.org/a?b=1&c=2 a link]|--|[img][a:smiley:7 img]||end");

  // Styles: every property the page carries comes back, item by item.
  for (int i = 0; i < source.GetItemCount(); ++i) {
    SCOPED_TRACE(i);
    const TCustomRVItemInfo* item = source.GetItem(i);
    if (item->StyleNo >= 0 && !source.GetItemTextW(i).empty()) {
      const TFontInfo& a = TextStyleOf(source, i);
      const TFontInfo& b = TextStyleOf(back.Data, i);
      EXPECT_EQ(b.FontName, a.FontName);
      EXPECT_EQ(b.Size, a.Size);
      EXPECT_EQ(b.Style, a.Style);
      EXPECT_EQ(ColorToRGB(b.Color), ColorToRGB(a.Color));
      EXPECT_EQ(b.BackColor, a.BackColor);
      EXPECT_EQ(b.Jump, a.Jump);
      EXPECT_EQ(b.SubSuperScriptType, a.SubSuperScriptType);
    }
    if (!item->GetSameAsPrev() && !dynamic_cast<const TRVBreakItemInfo*>(item)) {
      const TParaInfo& a = ParaStyleOf(source, i);
      const TParaInfo& b = ParaStyleOf(back.Data, i);
      EXPECT_TRUE(b.IsEqual(a, {})) << "paragraph style of item " << i;
    }
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item)) {
      auto* read = dynamic_cast<const TRVGraphicItemInfo*>(back.Data.GetItem(i));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->Image->GetWidth(), picture->Image->GetWidth());
      EXPECT_EQ(read->Image->GetHeight(), picture->Image->GetHeight());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FilesAndInline, HtmlRoundTrip, testing::Bool());

// Line breaks come back from a page written and read again, the one that
// leaves the last line of a paragraph empty too.
TEST(HtmlWriter, LineBreaksComeBack) {
  struct Case {
    const char* Page;
    const char* Shape;
  };
  for (const Case& c : {Case{"<p>a<br><br></p>", "a/"}, Case{"<p>a<br><br><br></p>", "a//"},
                        Case{"<p><br>b</p>", "/b"}, Case{"<p>a<br>b</p><p><br></p>", "a/b|"}}) {
    SCOPED_TRACE(c.Page);
    Loaded source(c.Page);
    ASSERT_TRUE(source.Result.Ok);
    ASSERT_EQ(Shape(source.Data), c.Shape);
    std::vector<THtmlPictureFile> pictures;
    Loaded back(WriteHtml(source.Data, {}, "files", pictures));
    ASSERT_TRUE(back.Result.Ok);
    EXPECT_EQ(Shape(back.Data), c.Shape);
  }
}

TEST(HtmlWriter, GifFromAFileKeepsItsBytesAndNumberTagsBecomeFragments) {
  test::TempDir dir;
  // What follows the GIF's trailer is no part of the picture.
  const std::string gifBytes = SmallGif(5, 5);
  const std::string gifPath = dir.Write("in/smile.gif", gifBytes + "trailing bytes the decoder ignores");
  Loaded page("<a href=x><img src=\"in/smile.gif\"></a>", dir.Path().string());
  ASSERT_TRUE(page.Result.Ok);
  page.Data.GetItem(0)->Tag = TRVTag(42);
  std::string why;
  ASSERT_TRUE(SaveHtml(page.Data, dir.File("out.html"), {}, why)) << why;
  std::string copied, html;
  ASSERT_EQ(ReadWholeFile(dir.File("out_files/image1.gif"), copied), ReadFileResult::Ok);
  EXPECT_EQ(copied, gifBytes);
  ASSERT_EQ(ReadWholeFile(dir.File("out.html"), html), ReadFileResult::Ok);
  EXPECT_NE(html.find("<a href=\"#42\"><img src=\"out_files/image1.gif\""), std::string::npos);
}

// ---------------------------------------------------------------- pages from the wild

struct Fragment {
  const char* Name;
  std::string Html;
  std::string Shape;
};

class HtmlFragments : public testing::TestWithParam<Fragment> {};

TEST_P(HtmlFragments, ReadAsABrowserShowsThem) {
  Loaded page(GetParam().Html);
  ASSERT_TRUE(page.Result.Ok) << page.Result.Error;
  EXPECT_EQ(Shape(page.Data), GetParam().Shape);
}

const std::string kGifUri = "data:image/gif;base64," + Base64(SmallGif());

INSTANTIATE_TEST_SUITE_P(
    RealWorld, HtmlFragments,
    testing::Values(
        Fragment{"entities", "<p>a &amp; b &lt;c&gt; &eacute;&nbsp;&#x4E2D;&copy</p>",
                 "a & b <c> \xC3\xA9\xC2\xA0\xE4\xB8\xAD\xC2\xA9"},
        Fragment{"nested_inline", "<p>x<b>y<i>z</i></b><span style='font-weight:bold'>y</span>w</p>", "xyzyw"},
        Fragment{"unclosed_tags", "<p>one<p>two<b>three<div>four", "one|twothree|four"},
        Fragment{"white_space", "<p>  a \n\t b  </p>\n<p> <i> c </i> d</p>", "a b|c d"},
        Fragment{"preformatted", "<pre>a  b\n\tc\n</pre>", "a  b/>c"},
        Fragment{"line_breaks", "<p>a<br><br>b<br></p><p><br></p>", "a//b|"},
        Fragment{"br_inside_link", "<a href='u'>a<br>b</a>", "[a:u a]/[a:u b]"},
        Fragment{"picture_inside_link", "<p>see <a href='go'><img src='" + kGifUri + "'></a></p>",
                 "see [a:go img]"},
        Fragment{"lists", "<ul><li>a<li>b</ul><ol start=3><li>x<li>y</ol>",
                 "\xE2\x80\xA2 a|\xE2\x80\xA2 b|3. x|4. y"},
        Fragment{"list_numbers_bounded", "<ol start=2147483647><li>a<li>b</ol>", "1000000. a|1000001. b"},
        Fragment{"table", "<table><tr><th>h1<th>h2<tr><td><p>a</p><td>b</table>", "h1>h2|a>b"},
        Fragment{"blocks_in_a_cell", "<table><tr><td>foo<p>baz</p><div>qux</div>end<td><p>x</p></table>",
                 "foo/baz/qux/end>x"},
        Fragment{"nested_tables",
                 "<table><tr><td>out<table><tr><td>inA<td>inB<tr><td>inC<td>inD</table>after<td>next</table>",
                 "out/inA>inB/inC>inD/after>next"},
        Fragment{"menu", "a<menu><li>x<li>y</menu>b", "a|\xE2\x80\xA2 x|\xE2\x80\xA2 y|b"},
        Fragment{"rule_and_quote", "a<hr>b<blockquote>c</blockquote>", "a|--|b|c"},
        Fragment{"cjk", "<p>\xE4\xB8\xAD\xE6\x96\x87 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</p>",
                 "\xE4\xB8\xAD\xE6\x96\x87 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        Fragment{"script_and_style_hidden", "<style>p{color:red}</style><script>x()</script><p>shown</p>", "shown"}),
    [](const testing::TestParamInfo<Fragment>& info) { return std::string(info.param.Name); });

TEST(HtmlReader, StylesFromElementsAttributesAndTheStyleBlock) {
  Loaded page(
      "<style>.warn { color: #ff0000; font-size: 18pt } p.c { text-align: center; margin-left: 30px; break-inside: avoid-page; orphans: 3 }</style>"
      "<p class='c'><b>b</b><i>i</i><u>u</u><s>s</s><sub>2</sub><font color=blue face='Courier New' size=5>f</font>"
      "<span class='warn' style='background-color: rgb(0, 255, 0); text-decoration: line-through'>w</span></p>"
      "<h1>head</h1><p dir=rtl>\xD7\xA9</p><p><a href=x>link</a></p>");
  ASSERT_TRUE(page.Result.Ok);
  ASSERT_EQ(Shape(page.Data), "bius2fw|head|\xD7\xA9|[a:x link]");
  const test::TestData& d = page.Data;
  EXPECT_TRUE(TextStyleOf(d, 0).Style.Contains(fsBold));
  EXPECT_TRUE(TextStyleOf(d, 1).Style.Contains(fsItalic));
  EXPECT_TRUE(TextStyleOf(d, 2).Style.Contains(fsUnderline));
  EXPECT_TRUE(TextStyleOf(d, 3).Style.Contains(fsStrikeOut));
  EXPECT_EQ(TextStyleOf(d, 4).SubSuperScriptType, rvsssSubscript);
  EXPECT_EQ(TextStyleOf(d, 5).Color, RGB(0, 0, 255));
  EXPECT_EQ(TextStyleOf(d, 5).FontName, u"Courier New");
  EXPECT_EQ(TextStyleOf(d, 5).Size, 18);
  EXPECT_EQ(TextStyleOf(d, 6).Color, RGB(255, 0, 0));
  EXPECT_EQ(TextStyleOf(d, 6).Size, 18);
  EXPECT_EQ(TextStyleOf(d, 6).BackColor, RGB(0, 255, 0));
  EXPECT_TRUE(TextStyleOf(d, 6).Style.Contains(fsStrikeOut));
  EXPECT_EQ(ParaStyleOf(d, 0).Alignment, rvaCenter);
  EXPECT_EQ(ParaStyleOf(d, 0).LeftIndent, 30);
  EXPECT_EQ(ParaStyleOf(d, 0).Options, TRVParaOptions{} + rvpaoKeepLinesTogether + rvpaoWidowOrphanControl);
  EXPECT_EQ(TextStyleOf(d, 7).Size, 24);
  EXPECT_EQ(ParaStyleOf(d, 8).BiDiMode, rvbdRightToLeft);
  EXPECT_EQ(ParaStyleOf(d, 8).Alignment, rvaRight);  // where a browser puts it
  // A link looks as a browser shows one unless the page says otherwise.
  EXPECT_EQ(TextStyleOf(d, 9).Color, RGB(0, 0, 238));
  EXPECT_TRUE(TextStyleOf(d, 9).Style.Contains(fsUnderline));
}

// A first line that hangs back past the left indent is read, and the
// document saved with it opens again as it was.
TEST(HtmlReader, AFirstLineHangingPastTheLeftIndentSavesAndOpensAgain) {
  Loaded page("<p style='text-indent:-40px'>a</p>");
  ASSERT_TRUE(page.Result.Ok) << page.Result.Error;
  ASSERT_EQ(ParaStyleOf(page.Data, 0).FirstIndent, -40);
  const TRVStagedDocument back = ReadRVDocument(WriteRVDocument(page.Data, page.Style));
  ASSERT_TRUE(back.ParaStyles);
  EXPECT_TRUE(back.ParaStyles->Items(back.Items[0].Item->ParaNo).IsEqual(ParaStyleOf(page.Data, 0), {}));
}

TEST(HtmlReader, IgnoresLengthsBeyondAnyPage) {
  Loaded page("<p style='margin-left: 1e999px'><span style='font-size: 1e999px'>x</span>"
              "<font size=2147483647>y</font></p>");
  ASSERT_EQ(Shape(page.Data), "xy");
  EXPECT_EQ(TextStyleOf(page.Data, 0).Size, page.Style.TextStyles[0].Size);
  EXPECT_EQ(ParaStyleOf(page.Data, 0).LeftIndent, 0);
  EXPECT_EQ(TextStyleOf(page.Data, 1).Size, 36);
}

TEST(HtmlReader, ReusesEqualStylesInsteadOfAddingThem) {
  TRVStyle style;
  test::TestData data(&style);
  const int texts = style.TextStyles.Count();
  const int paras = style.ParaStyles.Count();
  ASSERT_TRUE(LoadHtml("<div>plain <b>bold</b></div>", ".", data).Ok);
  EXPECT_EQ(data.GetItem(0)->StyleNo, 0);  // plain text is the sheet's first style
  EXPECT_EQ(data.GetItem(0)->ParaNo, 0);
  EXPECT_EQ(style.TextStyles.Count(), texts + 1);
  EXPECT_EQ(style.ParaStyles.Count(), paras);
  ASSERT_TRUE(LoadHtml("<div><b>bold</b> again</div>", ".", data).Ok);
  EXPECT_EQ(style.TextStyles.Count(), texts + 1);
}

TEST(HtmlReader, ReadsTheDeclaredEncoding) {
  struct Case {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"meta charset", "<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8</p>"},
      {"http-equiv", "<meta http-equiv=Content-Type content='text/html; charset=koi8-r'><p>\xF0\xD2\xC9</p>"},
      {"utf-8 mark", "\xEF\xBB\xBF<p>\xD0\x9F\xD1\x80\xD0\xB8</p>"},
      {"utf-16 mark", std::string("\xFF\xFE<\0p\0>\0\x1F\x04@\x04\x38\x04", 14)},
  };
  for (const Case& c : cases) {
    Loaded page(c.Bytes);
    ASSERT_TRUE(page.Result.Ok) << c.Name;
    EXPECT_EQ(Shape(page.Data), "\xD0\x9F\xD1\x80\xD0\xB8") << c.Name;
  }
  Loaded latin("<p>caf\xE9</p>");  // no declaration and not UTF-8: Windows-1252, as browsers read it
  EXPECT_EQ(Shape(latin.Data), "caf\xC3\xA9");
}

TEST(HtmlReader, ReadsALargePage) {
  std::string html = "<html><body>";
  int paragraphs = 0;
  while (html.size() < 5u << 20) {
    html += "<p>Paragraph <b>" + std::to_string(paragraphs++) + "</b> of a long manual, <i>with</i> some text.</p>\n";
  }
  Loaded page(html);
  ASSERT_TRUE(page.Result.Ok);
  EXPECT_EQ(page.Data.GetItemCount(), paragraphs * 5);
  EXPECT_EQ(Utf16ToUtf8(page.Data.GetItemTextW(page.Data.GetItemCount() - 4)), std::to_string(paragraphs - 1));
}

// ---------------------------------------------------------------- pages made to hurt

TEST(HtmlReader, BoundsDeepAndUnclosedNesting) {
  std::string deep, unclosed;
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  deep += "x";
  for (int i = 0; i < 100000; ++i) unclosed += "<span>a";
  for (const std::string* html : {&deep, &unclosed}) {
    Loaded page(*html);
    ASSERT_TRUE(page.Result.Ok);
    ASSERT_EQ(page.Result.Warnings.size(), 1u);
    EXPECT_NE(page.Result.Warnings[0].find("nested deeper than 256"), std::string::npos) << page.Result.Warnings[0];
  }
  EXPECT_EQ(Shape(Loaded(deep).Data), "x");
  EXPECT_EQ(Shape(Loaded(unclosed).Data), std::string(100000, 'a'));
}

TEST(HtmlBounds, KeepsWhatStaysWithinTheBound) {
  int dropped = 0;
  // Elements closed again, void ones, raw text and comments do not add up.
  const std::string page = "<p>a<b>b</b><br><img src=x><!-- <div><div> --><script>if (a<b) {}</script></p>";
  EXPECT_EQ(BoundHtmlNesting(page, dropped, 1), page);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(BoundHtmlNesting("<div><div><i>x</i></div></div><i>y</i>", dropped, 1), "<div>x</div><i>y</i>");
  EXPECT_EQ(dropped, 4);
}

TEST(HtmlReader, PicturesThatCannotBeShownBecomePlaceholders) {
  test::TempDir dir;
  const std::string huge = "data:image/gif;base64," + std::string(24u << 20, 'A');
  struct Case {
    std::string Source;
    const char* Why;
  } cases[] = {
      {"http://example.org/remote.gif", "remote address, not fetched"},
      {"missing.gif", "not found"},
      {"data:image/gif;base64,R0lGOD!!", "does not decode"},
      {"data:image/gif;base64,R0lGODlhAQABAAAAACw=", "not a picture"},
      {huge, "larger than 16 MB"},
  };
  for (const Case& c : cases) {
    Loaded page("<p><img src=\"" + c.Source + "\"></p>", dir.Path().string());
    ASSERT_TRUE(page.Result.Ok);
    ASSERT_EQ(Shape(page.Data), "[img]") << c.Why;
    ASSERT_EQ(page.Result.Warnings.size(), 1u);
    EXPECT_NE(page.Result.Warnings[0].find(c.Why), std::string::npos) << page.Result.Warnings[0];
    EXPECT_EQ(page.Data.GetItem(0)->Hint.substr(0, 10), Utf8ToUtf16(c.Source.substr(0, 10)));
  }
}

TEST(HtmlReader, ReplacesTheDocumentOnlyWhenThePageIsRead) {
  Loaded page("<p>kept</p>");
  const int styles = page.Style.TextStyles.Count();
  const THtmlLoadResult result =
      LoadHtml(std::string(kHtmlMaxPageBytes + 1, ' ') + "<b>bold</b>", ".", page.Data);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "the page is larger than 64 MB");
  EXPECT_EQ(Shape(page.Data), "kept");
  EXPECT_EQ(page.Style.TextStyles.Count(), styles);
}

}  // namespace
}  // namespace quorix
