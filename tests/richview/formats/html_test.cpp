// HTML pages: a document written and read back, pages from the wild read
// into documents, and pages made to hurt the reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/charset_labels.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_bounds.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "tests/richview/document/test_data.h"
#include "tests/richview/formats/budget_pictures.h"
#include "tests/support/html_page_parts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/document_shape.h"

namespace quorix {
namespace {

// Builds a one-frame GIF of width x height in which every pixel takes index 1 of a two-entry
// global palette, so the picture is one colour, and returns WriteGif's bytes. With the defaults it
// is 3 x 2 pixels. Tests use it as picture data, both on disk and inside data: addresses.
std::string SmallGif(int width = 3, int height = 2) {
  TGifWriterImage gif;
  gif.Width = width;
  gif.Height = height;
  gif.GlobalColorTable = {{255, 0, 0}, {0, 0, 255}};
  TGifWriterFrame frame;
  frame.Width = width;
  frame.Height = height;
  // The product is taken in int before the cast. That is enough for the small sizes the tests
  // pass, and gives one palette index per pixel.
  frame.Indices.assign(static_cast<std::size_t>(width * height), 1);
  gif.Frames.push_back(frame);
  return WriteGif(gif);
}

// Encodes three input bytes at a time into four characters of the standard alphabet. When the last
// group is short, it pads with '='. For example, a final single byte b yields t[b >> 2], t[(b & 3)
// << 4] and then "==". Its only use is building data: addresses for pages.
std::string Base64(std::string_view bytes) {
  static const char t[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The first byte goes into bits 16 to 23. The second and third are ORed in only if they exist,
    // so missing bytes count as zero bits for the characters still written.
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += t[n >> 18];
    out += t[(n >> 12) & 63];
    // The third and fourth characters carry data only if the second and third input bytes existed.
    // Otherwise they are padding.
    out += i + 1 < bytes.size() ? t[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? t[n & 63] : '=';
  }
  return out;
}

// The document's shape in one line: paragraphs apart by "|", line breaks
// "/", tabs ">", pictures "[img]", links "[a:ADDRESS ...]", rules "--".
std::string Shape(const TCustomRVData& data) { return test::DocumentShape(data, test::FormatsNotation()); }

// Returns the style-sheet entry of the item's StyleNo. Callers pass text items of a document whose
// Style is set. A picture's negative StyleNo is not a valid index here.
const TFontInfo& TextStyleOf(const test::TestData& data, int itemNo) {
  return data.Style->TextStyles[data.GetItem(itemNo)->StyleNo];
}
// Returns the paragraph style of the item's ParaNo from the document's own sheet, so documents
// with different sheets can be compared style by style.
const TParaInfo& ParaStyleOf(const test::TestData& data, int itemNo) {
  return data.Style->ParaStyles[data.GetItem(itemNo)->ParaNo];
}

// A style sheet, a document bound to it, and the result of reading a page into that document.
// Style is declared before Data, so Data is given a sheet that already exists. The page is read in
// the constructor. base is the folder that relative picture addresses resolve against, "." by
// default; the round-trip tests pass the temp folder.
struct Loaded {
  TRVStyle Style;
  test::TestData Data{&Style};
  THtmlLoadResult Result;
  explicit Loaded(std::string_view html, const std::string& base = ".", const THtmlLoadOptions& options = {}) {
    Result = LoadHtml(html, base, Data, options);
  }
};

// ---------------------------------------------------------------- round trip

// A document with every kind of item the pages carry, in styles that differ
// in each property the style block writes.
void BuildSample(test::TestData& data, TRVStyle& style) {
  // Each Add appends at the end, so the new styles' numbers are the counts taken before adding.
  // With N text styles, red is N and link is N + 1.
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

  // Adds a Unicode text item with the given text style, paragraph, line-break flag and tag. A
  // paraNo of -1 continues the paragraph of the item before: the expected shape shows "Plain  two
  // spaces" and "bold red" run together. br=true with a paragraph number gives the "/" line break
  // seen before "second line".
  auto text = [&](const char* s, int styleNo, int paraNo, bool br = false, TRVTag tag = 0) {
    auto item = RichViewTextItemClass(&data);
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    item->SetBR(br);
    item->Tag = std::move(tag);
    item->ItemOptions.Include(rvioUnicode);
    data.AddItem(U(s), std::move(item));
  };
  // The two spaces must come back as two, although a page would collapse them unless the writer
  // keeps them.
  text("Plain  two spaces", 0, 0);
  text("bold red", redNo, -1);
  auto tab = std::make_unique<TRVTabItemInfo>(&data);
  tab->ParaNo = -1;
  data.AddItem({}, std::move(tab));
  // Markup characters in text must be escaped by the writer and restored by the reader: the shape
  // expects "<&>" verbatim.
  text("after tab <&>", 0, -1);
  text("second line", 0, 0, true);
  // Starts a paragraph in the centred right-to-left style. This is what puts dir="rtl" into the
  // page, as checked after saving.
  text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D centred", 0, paraNo);
  // A link's address, including its "&", must survive as href and come back as the item's tag:
  // "[a:... a link]" in the shape.
  text("a link", linkNo, -1, false, TRVTag::FromString("https://example.org/a?b=1&c=2"));
  // A horizontal rule. It shows as "--" in a paragraph of its own between "|" separators.
  auto rule = std::make_unique<TRVBreakItemInfo>(&data, 1, rvbsLine, clNone);
  data.AddItem({}, std::move(rule));
  // The GIF is loaded from SmallGif's bytes and starts a paragraph (ParaNo 0). The picture then
  // continues that paragraph as a hot picture whose tag "smiley:7" is written as its link.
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
  // An empty paragraph must survive the page. It is the empty part between "||" in the expected
  // shape.
  text("", 0, 0);  // an empty paragraph keeps its line
  text("end", 0, 0);
}

// The parameter chooses between pictures written as data inside the page (true) and files in a
// folder beside it (false).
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
  // The "page_files" folder is made only when pictures go to files.
  EXPECT_EQ(std::filesystem::exists(dir.File("page_files")), !GetParam());

  std::string bytes;
  ASSERT_EQ(ReadWholeFile(dir.File("page.html"), bytes), ReadFileResult::Ok);
  // rfind with position 0 can only match at the start, so this checks that the page begins with
  // the doctype.
  EXPECT_EQ(bytes.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(bytes.find("dir=\"rtl\""), std::string::npos);

  // The page is read with the temp folder as base, so the "page_files/..." addresses of the file
  // variant resolve.
  Loaded back(bytes, dir.Path().string());
  ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
  // The streamed message is evaluated only on failure, that is when a warning exists, so front()
  // always has an element there.
  EXPECT_TRUE(back.Result.Warnings.empty()) << back.Result.Warnings.front();
  EXPECT_EQ(Shape(back.Data), Shape(source));
  EXPECT_EQ(Shape(back.Data),
            "Plain  two spacesbold red>after tab <&>/second line|\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D centred"
            "[a:https://example.org/a?b=1&c=2 a link]|--|[img][a:smiley:7 img]||end");

  // Styles: every property the page carries comes back, item by item.
  for (int i = 0; i < source.GetItemCount(); ++i) {
    SCOPED_TRACE(i);
    const TCustomRVItemInfo* item = source.GetItem(i);
    // Text items with text are compared property by property. Pictures and empty items are not,
    // since their StyleNo is not that of a text run in the page.
    if (item->StyleNo >= 0 && !source.GetItemTextW(i).empty()) {
      const TFontInfo& a = TextStyleOf(source, i);
      const TFontInfo& b = TextStyleOf(back.Data, i);
      EXPECT_EQ(b.FontName, a.FontName);
      EXPECT_EQ(b.Size, a.Size);
      EXPECT_EQ(b.Style, a.Style);
      // Color is compared through ColorToRGB, so two colour values that map to the same RGB pass.
      // BackColor must be equal as stored.
      EXPECT_EQ(ColorToRGB(b.Color), ColorToRGB(a.Color));
      EXPECT_EQ(b.BackColor, a.BackColor);
      EXPECT_EQ(b.Jump, a.Jump);
      EXPECT_EQ(b.SubSuperScriptType, a.SubSuperScriptType);
    }
    // Paragraph styles are compared only at paragraph starts, and rules are left out, so each
    // paragraph is checked once.
    if (!item->GetSameAsPrev() && !dynamic_cast<const TRVBreakItemInfo*>(item)) {
      const TParaInfo& a = ParaStyleOf(source, i);
      const TParaInfo& b = ParaStyleOf(back.Data, i);
      EXPECT_TRUE(b.IsEqual(a, {})) << "paragraph style of item " << i;
    }
    // Picture items are compared by size. The same index i addresses both documents because their
    // shapes were found equal above.
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item)) {
      auto* read = dynamic_cast<const TRVGraphicItemInfo*>(back.Data.GetItem(i));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->Image->GetWidth(), picture->Image->GetWidth());
      EXPECT_EQ(read->Image->GetHeight(), picture->Image->GetHeight());
    }
  }
}

// Runs the round trip twice: once with pictures in files, once with them inline.
INSTANTIATE_TEST_SUITE_P(FilesAndInline, HtmlRoundTrip, testing::Bool());

// Line breaks come back from a page written and read again, the one that
// leaves the last line of a paragraph empty too.
TEST(HtmlWriter, LineBreaksComeBack) {
  // Each page is read, its shape checked, written to a string by WriteHtml with "files" as the
  // pictures' folder name, and read again. "<p>a<br><br></p>" becomes "a/": two breaks end a
  // paragraph with one empty last line, and that line must still be there after the second read.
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

// The file holds the GIF followed by extra bytes. The copied picture must equal the GIF alone, so
// the writer takes the picture's bytes and not the file's.
TEST(HtmlWriter, GifFromAFileKeepsItsBytesAndNumberTagsBecomeFragments) {
  test::TempDir dir;
  // What follows the GIF's trailer is no part of the picture.
  const std::string gifBytes = SmallGif(5, 5);
  const std::string gifPath = dir.Write("in/smile.gif", gifBytes + "trailing bytes the decoder ignores");
  Loaded page("<a href=x><img src=\"in/smile.gif\"></a>", dir.Path().string());
  ASSERT_TRUE(page.Result.Ok);
  // Item 0 is the linked picture. Its tag becomes the number 42, which the writer turns into the
  // href "#42".
  page.Data.GetItem(0)->Tag = TRVTag(42);
  std::string why;
  ASSERT_TRUE(SaveHtml(page.Data, dir.File("out.html"), {}, why)) << why;
  std::string copied, html;
  ASSERT_EQ(ReadWholeFile(dir.File("out_files/image1.gif"), copied), ReadFileResult::Ok);
  EXPECT_EQ(copied, gifBytes);
  ASSERT_EQ(ReadWholeFile(dir.File("out.html"), html), ReadFileResult::Ok);
  // The first picture written gets the name image1.gif, under the page name plus "_files".
  EXPECT_NE(html.find("<a href=\"#42\"><img src=\"out_files/image1.gif\""), std::string::npos);
}

// ---------------------------------------------------------------- hostile names

// Names, addresses and texts from a hostile document (a rich text file's font
// table, a page's face attribute, a link's tag) stay what they are: no
// element, attribute or script of the document's making reaches the page.
TEST(HtmlWriter, HostileNamesAndAddressesAddNothingToThePage) {
  // Each font name carries something that could end a CSS string, block or comment, open markup,
  // or hold a control character. The NUL name is built with an explicit length of 7 so that the
  // bytes after the NUL stay in the string.
  const std::u16string fontNames[] = {
      u"Evil</style><script>alert(1)</script>",
      u"O'Brien \"quoted\"",
      u"back\\slash\\",
      u"line\nend}\n.t0 {color:red",
      std::u16string(u"nul\0cut", 7),
      u"comment */ body {display:none} /*",
      u"<!-- <script>",
      u"c1\u0087control",
  };
  // Href is the address as the page must carry it. Null marks a script or data address, after
  // which the link must have no href at all.
  struct Link {
    const char* Address;
    const char* Href;  // as the page has it; null when it has none
  } links[] = {
      {"https://example.org/?a=1&b=\"2\"", "https://example.org/?a=1&b=\"2\""},
      {"\"><script>alert(1)</script>", "\"><script>alert(1)</script>"},
      {"javascript:alert(1)", nullptr},
      {" \x01JaVaScRiPt:alert(1)", nullptr},
      {"java\tscr\nipt:alert(1)", nullptr},
      {"vbscript:msgbox(1)", nullptr},
      {"data:text/html,<script>alert(1)</script>", nullptr},
  };
  TRVStyle style;
  test::TestData data(&style);
  // The expected font families begin with those of the sheet's default styles, in order, and get
  // one per style added. That is the order the style block is expected to list them in.
  std::vector<std::string> expectedFamilies;
  for (int i = 0; i < style.TextStyles.Count(); ++i)
    expectedFamilies.push_back(Utf16ToUtf8(style.TextStyles[i].FontName));
  auto addText = [&](const std::string& text, int styleNo, TRVTag tag) {
    auto item = RichViewTextItemClass(&data);
    item->StyleNo = styleNo;
    item->ParaNo = 0;
    item->Tag = std::move(tag);
    item->ItemOptions.Include(rvioUnicode);
    data.AddItem(Utf8ToUtf16(text), std::move(item));
  };
  for (const std::u16string& name : fontNames) {
    style.TextStyles.Add().FontName = name;
    expectedFamilies.push_back(Utf16ToUtf8(name));
    // The text of each item is markup too, so text as well as font names must stay text.
    addText("</p><script>alert(1)</script>", style.TextStyles.Count() - 1, 0);
  }
  const int linkNo = style.TextStyles.Count();
  style.TextStyles.Add().Jump = true;
  // The link style is added last with the default font name, so its family closes the expected
  // list.
  expectedFamilies.push_back(Utf16ToUtf8(style.TextStyles[linkNo].FontName));
  // Each address is used twice: by a text link and by a hot picture. The picture's alt and hint
  // each try to leave their attribute.
  for (const Link& link : links) {
    addText("link", linkNo, TRVTag::FromString(link.Address));
    auto hot = std::make_unique<TRVHotGraphicItemInfo>(&data, std::make_unique<TBitmap>(2, 2), rvvaBaseline);
    hot->ParaNo = -1;
    hot->Tag = TRVTag::FromString(link.Address);
    hot->Alt = u"\"><script>alert(1)</script>";
    hot->Hint = u"' onerror='alert(1)";
    data.AddItem({}, std::move(hot));
  }
  THtmlSaveOptions options;
  options.Title = u"</title><script>alert(1)</script>";
  std::vector<THtmlPictureFile> pictures;
  // The pictures' folder name also carries markup, because it becomes part of each img src.
  const std::string html = WriteHtml(data, options, "x\" onerror=\"alert(1)<script>_files", pictures);

  // The page is parsed into its element names, attribute names, hrefs and style text.
  // std::includes checks that the names found are a subset of the allowed sets.
  const test::PageParts parts = test::ParsePage(html);
  const std::set<std::string> elements = {"html", "head", "meta", "title", "style", "body", "p", "span", "a", "img"};
  const std::set<std::string> attributes = {"charset", "class", "href", "src", "width", "height", "style", "alt", "title"};
  EXPECT_TRUE(std::includes(elements.begin(), elements.end(), parts.Elements.begin(), parts.Elements.end()))
      << html;
  EXPECT_TRUE(std::includes(attributes.begin(), attributes.end(), parts.Attributes.begin(), parts.Attributes.end()))
      << html;
  std::set<std::string> hrefs;
  for (const Link& link : links)
    if (link.Href) hrefs.insert(link.Href);
  // Exactly the addresses with a non-null Href appear as hrefs. Each script or data address leaves
  // its link without one.
  EXPECT_EQ(parts.Hrefs, hrefs);
  EXPECT_EQ(test::CssFontFamilies(parts.StyleText), expectedFamilies) << parts.StyleText;
  // Read back, the names are the document's again (NUL aside, which no
  // page can hold).
  Loaded back(html);
  ASSERT_TRUE(back.Result.Ok);
  // The font-named items come first, so the loop stops at the first non-text item. Item i of the
  // page read back is compared with item i written. A NUL cannot travel through the page, so the
  // expected name has U+FFFD in its place.
  for (int i = 0; i < back.Data.GetItemCount() && back.Data.GetItemStyle(i) >= 0; ++i) {
    std::u16string name = style.TextStyles[data.GetItemStyle(i)].FontName;
    std::replace(name.begin(), name.end(), u'\0', u'\xFFFD');
    EXPECT_EQ(Utf16ToUtf8(back.Style.TextStyles[back.Data.GetItemStyle(i)].FontName), Utf16ToUtf8(name));
  }
}

// A page with one picture, read from a GIF in a folder beside it.
std::string PageOfPicture(const test::TempDir& dir, const std::string& gif) {
  // Writes the GIF to "in/p.gif" under the temp folder and returns a page that names it
  // relatively. The page must therefore be read with that folder as base.
  dir.Write("in/p.gif", gif);
  return "<p>x<img src=\"in/p.gif\"></p>";
}

// Gif is declared before Page, so it is initialised first and the page reads the 4 x 4 GIF whose
// bytes the tests compare against.
struct PageWithPicture {
  explicit PageWithPicture(const test::TempDir& dir) : Page(PageOfPicture(dir, Gif), dir.Path().string()) {}
  std::string Gif = SmallGif(4, 4);
  Loaded Page;
};

// Pictures are written into a folder made for the write: a link already at a
// picture's name is replaced, not written through.
TEST(HtmlWriter, PicturesAreNotWrittenThroughLinksInTheirFolder) {
  test::TempDir dir;
  const PageWithPicture page(dir);
  const std::string victim = dir.Write("victim.txt", "keep me");
  std::filesystem::create_directories(dir.File("out_files"));
  // A symbolic link stands where the first picture will be written and points at victim.txt. After
  // the save, victim.txt must still read "keep me", and image1.gif must be a regular file holding
  // the GIF.
  std::filesystem::create_symlink(victim, dir.File("out_files/image1.gif"));
  std::string why, bytes;
  ASSERT_TRUE(SaveHtml(page.Page.Data, dir.File("out.html"), {}, why)) << why;
  ASSERT_EQ(ReadWholeFile(victim, bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("out_files/image1.gif")));
  ASSERT_EQ(ReadWholeFile(dir.File("out_files/image1.gif"), bytes), ReadFileResult::Ok);
  EXPECT_EQ(bytes, page.Gif);
}

// A page's name may hold what ends a path in an address: the picture's
// address is escaped, and the page opens again with its picture.
TEST(HtmlWriter, PictureAddressesEscapeThePagesName) {
  struct Case {
    std::string Page, Src;
  };
  // Each page name holds a character that ends or changes a path in an address. The src must carry
  // it percent-escaped, e.g. "a#b" gives "a%23b_files/image1.gif", so reading the page back finds
  // its picture with no warning.
  const Case cases[] = {{"a#b", "a%23b_files/image1.gif"},
                        {"a?b", "a%3Fb_files/image1.gif"},
                        {"50%", "50%25_files/image1.gif"},
                        {"two words", "two%20words_files/image1.gif"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Page);
    test::TempDir dir;
    const PageWithPicture page(dir);
    std::string why, html;
    ASSERT_TRUE(SaveHtml(page.Page.Data, dir.File(c.Page + ".html"), {}, why)) << why;
    ASSERT_EQ(ReadWholeFile(dir.File(c.Page + ".html"), html), ReadFileResult::Ok);
    EXPECT_NE(html.find("<img src=\"" + c.Src + "\""), std::string::npos) << html;
    Loaded back(html, dir.Path().string());
    ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
    EXPECT_TRUE(back.Result.Warnings.empty()) << back.Result.Warnings.front();
    EXPECT_EQ(Shape(back.Data), "x[img]");
  }
}

// Writing a page again replaces the pictures of the earlier write; files of
// the user's own in the folder stay.
TEST(HtmlWriter, PicturesOfAnEarlierWriteAreRemoved) {
  test::TempDir dir;
  const PageWithPicture page(dir);
  // image7.png stands for a picture of an earlier write and notes.txt for a file of the user's.
  // After the save only image1.gif and notes.txt may remain.
  dir.Write("out_files/image7.png", "earlier");
  dir.Write("out_files/notes.txt", "mine");
  std::string why;
  ASSERT_TRUE(SaveHtml(page.Page.Data, dir.File("out.html"), {}, why)) << why;
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("out_files")))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"image1.gif", "notes.txt"}));
}

// A page that cannot be written leaves no folder of pictures, and says so as
// every other write does.
TEST(HtmlWriter, APageThatCannotBeWrittenLeavesNoFolder) {
  test::TempDir dir;
  const PageWithPicture page(dir);
  // A folder at the page's path makes the write fail. The reason must name the path, and nothing
  // may be left besides "in" (made by PageWithPicture) and "out.html": no "out_files".
  std::filesystem::create_directories(dir.File("out.html"));
  std::string why;
  EXPECT_FALSE(SaveHtml(page.Page.Data, dir.File("out.html"), {}, why));
  EXPECT_EQ(why, "cannot write " + dir.File("out.html") + ": is a directory");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"in", "out.html"}));
}

// ---------------------------------------------------------------- pages from the wild

struct Fragment {
  // Name gives the test instance its name; Html is the page, and Shape is what a browser would
  // show, in Shape's notation.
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

// The small GIF as a data: address, built once and used by the picture_inside_link fragment.
const std::string kGifUri = "data:image/gif;base64," + Base64(SmallGif());

// Each fragment is a pattern found on real pages. Unclosed elements are closed as a browser closes
// them. Cells are split by ">" and rows by "|". Blocks inside a cell become line breaks. A list
// start of 2147483647 numbers from 1000000, so numbers stay bounded. Style and script content is
// not shown. The last argument names each instance by its Name.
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
  // The items in order: b, i, u, s, 2, f and w in the first paragraph (items 0 to 6), then the
  // heading (7), the right-to-left paragraph (8) and the link (9).
  ASSERT_EQ(Shape(page.Data), "bius2fw|head|\xD7\xA9|[a:x link]");
  const test::TestData& d = page.Data;
  EXPECT_TRUE(TextStyleOf(d, 0).Style.Contains(fsBold));
  EXPECT_TRUE(TextStyleOf(d, 1).Style.Contains(fsItalic));
  EXPECT_TRUE(TextStyleOf(d, 2).Style.Contains(fsUnderline));
  EXPECT_TRUE(TextStyleOf(d, 3).Style.Contains(fsStrikeOut));
  EXPECT_EQ(TextStyleOf(d, 4).SubSuperScriptType, rvsssSubscript);
  EXPECT_EQ(TextStyleOf(d, 5).Color, RGB(0, 0, 255));
  EXPECT_EQ(TextStyleOf(d, 5).FontName, u"Courier New");
  // The font element's size=5 reads as 18. The "warn" class gives item 6 both its red and its
  // 18pt, and the inline style adds the background and the strike-out.
  EXPECT_EQ(TextStyleOf(d, 5).Size, 18);
  EXPECT_EQ(TextStyleOf(d, 6).Color, RGB(255, 0, 0));
  EXPECT_EQ(TextStyleOf(d, 6).Size, 18);
  EXPECT_EQ(TextStyleOf(d, 6).BackColor, RGB(0, 255, 0));
  EXPECT_TRUE(TextStyleOf(d, 6).Style.Contains(fsStrikeOut));
  EXPECT_EQ(ParaStyleOf(d, 0).Alignment, rvaCenter);
  EXPECT_EQ(ParaStyleOf(d, 0).LeftIndent, 30);
  // break-inside: avoid-page reads as keeping the lines together, and orphans: 3 as widow and
  // orphan control.
  EXPECT_EQ(ParaStyleOf(d, 0).Options, TRVParaOptions{} + rvpaoKeepLinesTogether + rvpaoWidowOrphanControl);
  // An h1 heading reads at size 24.
  EXPECT_EQ(TextStyleOf(d, 7).Size, 24);
  EXPECT_EQ(ParaStyleOf(d, 8).BiDiMode, rvbdRightToLeft);
  EXPECT_EQ(ParaStyleOf(d, 8).Alignment, rvaRight);  // where a browser puts it
  // A link looks as a browser shows one unless the page says otherwise.
  EXPECT_EQ(TextStyleOf(d, 9).Color, RGB(0, 0, 238));
  EXPECT_TRUE(TextStyleOf(d, 9).Style.Contains(fsUnderline));
}

TEST(HtmlReader, TextUnderDisplayNoneIsKeptHiddenAndWrittenBackSo) {
  Loaded page("<p>a<span style='display:none'>sec<b style='display:inline'>ret</b></span>b</p>");
  ASSERT_TRUE(page.Result.Ok) << page.Result.Error;
  ASSERT_EQ(Shape(page.Data), "asecretb");
  // Items 1 ("sec") and 2 ("ret") are hidden. The inner display:inline does not show "ret" again,
  // because its parent is not displayed.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TextStyleOf(page.Data, i).StyleEx.Contains(rvfsHidden), i == 1 || i == 2) << i;
  std::vector<THtmlPictureFile> pictures;
  const std::string written = WriteHtml(page.Data, THtmlSaveOptions{}, "page_files", pictures);
  EXPECT_NE(written.find("display:none"), std::string::npos);
  // Read back with its style block, and without it (as mail programs pass it on).
  const std::size_t block = written.find("<style"), blockEnd = written.find("</style>");
  ASSERT_NE(blockEnd, std::string::npos);
  for (const std::string& page : {written, written.substr(0, block) + written.substr(blockEnd + 8)}) {
    Loaded back(page);
    ASSERT_TRUE(back.Result.Ok) << back.Result.Error;
    ASSERT_EQ(Shape(back.Data), "asecretb");
    // Without the style block "sec" and "ret" look the same and are one item.
    EXPECT_TRUE(TextStyleOf(back.Data, 1).StyleEx.Contains(rvfsHidden));
    EXPECT_FALSE(TextStyleOf(back.Data, back.Data.GetItemCount() - 1).StyleEx.Contains(rvfsHidden));
  }
}

// A heading is kept on the page of the paragraph after it, as word
// processors print headings, unless the page's style lets it part.
TEST(HtmlReader, HeadingsKeepWithTheParagraphAfterThem) {
  const struct {
    const char* Html;
    bool Keeps;
  } cases[] = {{"<h1>t</h1>", true},
               {"<h2>t</h2>", true},
               {"<h3>t</h3>", true},
               {"<h4>t</h4>", true},
               {"<h5>t</h5>", true},
               {"<h6>t</h6>", true},
               {"<p>t</p>", false},
               {"<div>t</div>", false},
               {"<h2 style='page-break-after: auto'>t</h2>", false},
               {"<p style='break-after: avoid'>t</p>", true}};
  // Headings h1 to h6 keep with the next paragraph. p and div do not. An explicit
  // page-break-after: auto lets a heading part, and break-after: avoid keeps even a plain
  // paragraph.
  for (const auto& c : cases) {
    Loaded page(c.Html);
    ASSERT_TRUE(page.Result.Ok) << c.Html;
    EXPECT_EQ(ParaStyleOf(page.Data, 0).Options.Contains(rvpaoKeepWithNext), c.Keeps) << c.Html;
  }
}

// A first line that hangs back past the left indent is read, and the
// document saved with it opens again as it was.
TEST(HtmlReader, AFirstLineHangingPastTheLeftIndentSavesAndOpensAgain) {
  Loaded page("<p style='text-indent:-40px'>a</p>");
  ASSERT_TRUE(page.Result.Ok) << page.Result.Error;
  ASSERT_EQ(ParaStyleOf(page.Data, 0).FirstIndent, -40);
  // The page's document is written in the component's own format and read back as a staged
  // document. Its first item's paragraph style must equal the one read from the page, -40
  // included.
  const TRVStagedDocument back = ReadRVDocument(WriteRVDocument(page.Data, page.Style));
  ASSERT_TRUE(back.ParaStyles);
  EXPECT_TRUE(back.ParaStyles->Items(back.Items[0].Item->ParaNo).IsEqual(ParaStyleOf(page.Data, 0), {}));
}

TEST(HtmlReader, IgnoresLengthsBeyondAnyPage) {
  // 1e999px does not fit a double, so both lengths are ignored: the text keeps the sheet's first
  // size and the indent stays 0. A font size of 2147483647 is bounded and reads as 36.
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
  // Plain text takes the sheet's first text style and first paragraph style instead of adding
  // equal copies. Only the bold run adds a style.
  EXPECT_EQ(data.GetItem(0)->StyleNo, 0);  // plain text is the sheet's first style
  EXPECT_EQ(data.GetItem(0)->ParaNo, 0);
  EXPECT_EQ(style.TextStyles.Count(), texts + 1);
  EXPECT_EQ(style.ParaStyles.Count(), paras);
  // A second page read into the same document finds the bold style added before and adds none.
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

// Every label browsers know for a page's encoding names the encoding they
// read it as, and a word of text in each encoding reads as they show it.
TEST(HtmlReader, ReadsEveryEncodingByEachOfItsLabels) {
  const struct {
    const char* Encoding;
    std::string Bytes;
    const char* Text;
    const char* Labels;
  } cases[] = {
      {"UTF-8", "\xD0\x9F\xD1\x80\xD0\xB8", "При",
       "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
      {"IBM866", "\x8F\xE0\xA8", "При", "866 cp866 csibm866 ibm866"},
      {"ISO-8859-2", "\xB1\xE8", "ąč",
       "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
      {"ISO-8859-3", "\xA1\xFD\xBB", "Ħŭğ",
       "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
      {"ISO-8859-4", "\xA2\xE0\xBF", "ĸāŋ",
       "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
      {"ISO-8859-5", "\xBF\xE0\xD8", "При",
       "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
      {"ISO-8859-6", "\xD3\xE4\xC7\xE5", "سلام",
       "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
       "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
      {"ISO-8859-7", "\xE1\xE2\xE3", "αβγ",
       "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
       "iso_8859-7:1987 sun_eu_greek"},
      {"ISO-8859-8", "\xF9\xEC\xE5\xED", "שלום",
       "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
       "iso_8859-8:1988 visual"},
      {"ISO-8859-8-I", "\xF9\xEC\xE5\xED", "שלום", "csiso88598i iso-8859-8-i logical"},
      {"ISO-8859-10", "\xA2\xB1\xBF", "Ēąŋ", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
      {"ISO-8859-13", "\xE0\xF0", "ąš", "iso-8859-13 iso8859-13 iso885913"},
      {"ISO-8859-14", "\xA1\xD0\xF8", "ḂŴø", "iso-8859-14 iso8859-14 iso885914"},
      {"ISO-8859-15", "\xA4\xBD", "€œ", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
      {"ISO-8859-16", "\xAA\xBA\xDE", "ȘșȚ", "iso-8859-16"},
      {"KOI8-R", "\xF0\xD2\xC9", "При", "cskoi8r koi koi8 koi8-r koi8_r"},
      {"KOI8-U", "\xA4\xB4", "єЄ", "koi8-ru koi8-u"},
      {"macintosh", "\x8E\x8A", "éä", "csmacintosh mac macintosh x-mac-roman"},
      {"windows-874", "\xA1\xD2", "กา", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
      {"windows-1250", "\xB9\xE8", "ąč", "cp1250 windows-1250 x-cp1250"},
      {"windows-1251", "\xCF\xF0\xE8", "При", "cp1251 windows-1251 x-cp1251"},
      {"windows-1252", "\xE9\x80", "é€",
       "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
       "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252"},
      {"windows-1253", "\xE1\xE2\xE3", "αβγ", "cp1253 windows-1253 x-cp1253"},
      {"windows-1254", "\xF0\xFE", "ğş",
       "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
       "windows-1254 x-cp1254"},
      {"windows-1255", "\xF9\xEC\xE5\xED", "שלום", "cp1255 windows-1255 x-cp1255"},
      {"windows-1256", "\xD3\xE1\xC7\xE3", "سلام", "cp1256 windows-1256 x-cp1256"},
      {"windows-1257", "\xE0\xF0", "ąš", "cp1257 windows-1257 x-cp1257"},
      {"windows-1258", "Vi\xEA\xF2t", "Vi\u00EA\u0323t", "cp1258 windows-1258 x-cp1258"},
      {"x-mac-cyrillic", "\x8F\xF0\xE8\xFF", "При€", "x-mac-cyrillic x-mac-ukrainian"},
      {"GBK", "\xD6\xD0\xCE\xC4", "中文",
       "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
      {"gb18030", "\xD6\xD0\xCE\xC4\xA2\xE3", "中文€", "gb18030"},
      {"Big5", "\xA4\xA4\xA4\xE5", "中文", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
      {"EUC-JP", "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF", "こんにちは", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
      {"ISO-2022-JP", "\x1B$B$3$s$K$A$O\x1B(B", "こんにちは", "csiso2022jp iso-2022-jp"},
      {"Shift_JIS", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", "こんにちは",
       "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
      {"EUC-KR", "\xC7\xD1\xB1\xB9\xBE\xEE", "한국어",
       "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
      // Browsers refuse these: their bytes can hide markup. The page is one
      // replacement character, and the reader says why.
      {"replacement", "\x1B$)C\x0E\x47\x51\x0F", "\xEF\xBF\xBD",
       "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
      // A page that says UTF-16 but has no byte-order mark is 8-bit text.
      {"UTF-16BE", "\xD0\x9F\xD1\x80\xD0\xB8", "При", "unicodefffe utf-16be"},
      {"UTF-16LE", "\xD0\x9F\xD1\x80\xD0\xB8", "При",
       "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
      // The author's own font's encoding: browsers read it as Windows-1252.
      {"x-user-defined", "\xE9", "é", "x-user-defined"},
  };
  // Counts every label read, so the final total confirms that no label of a list went unchecked.
  int labels = 0;
  for (const auto& c : cases) {
    std::istringstream list(c.Labels);
    // operator>> splits each list on spaces. labels is incremented after each label has been
    // tested.
    for (std::string label; list >> label; ++labels) {
      const TCharsetEncoding* encoding = FindCharsetEncoding(label);
      ASSERT_NE(encoding, nullptr) << label;
      EXPECT_EQ(encoding->Name, c.Encoding) << label;
      // Labels are matched without regard to case and to spaces around.
      std::string shouted = label;
      for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // The lookup must return the very same entry for the upper-cased label padded with a space
      // and a tab, so case and surrounding spaces do not matter.
      EXPECT_EQ(FindCharsetEncoding(" " + shouted + "\t"), encoding) << label;
      Loaded page("<!DOCTYPE html><html><head><meta charset=\"" + label + "\"></head><body><p>" +
                  c.Bytes + "</p></body></html>");
      ASSERT_TRUE(page.Result.Ok) << label;
      EXPECT_EQ(Shape(page.Data), c.Text) << label;
      // Only the labels of the replacement encoding give a warning.
      EXPECT_EQ(page.Result.Warnings.empty(), std::string_view(c.Encoding) != "replacement") << label;
    }
  }
  EXPECT_EQ(labels, 228);
  // Labels match exactly, not by prefix: unknown names, and known ones with extra characters, find
  // nothing.
  EXPECT_EQ(FindCharsetEncoding("utf-9"), nullptr);
  EXPECT_EQ(FindCharsetEncoding("windows-1252x"), nullptr);
}

// A <meta> past the page's first kilobyte still decides (browsers read the
// page again when they meet it); one in a comment or a script does not; a
// label no browser knows is said and passed over.
TEST(HtmlReader, FindsTheDeclaredEncodingWhereverTheMetaIs) {
  // A comment of over 3000 bytes pushes the real meta past the first kilobyte. The meta inside the
  // comment must not count.
  const std::string filler = "<!-- " + std::string(3000, '-') + " <meta charset=koi8-r> -->";
  const struct {
    const char* Name;
    std::string Page;
    const char* Warning;
  } cases[] = {
      {"after the first kilobyte", "<html><head>" + filler + "<meta charset=windows-1251></head><p>\xCF\xF0\xE8",
       ""},
      {"http-equiv after a script",
       "<script>document.write('<meta charset=koi8-r>')</script>"
       "<meta content=\"text/html; charset='windows-1251'\" http-equiv=content-type><p>\xCF\xF0\xE8",
       ""},
      {"unknown label passed over", "<meta charset=klingon><meta charset=cp1251><p>\xCF\xF0\xE8", "klingon"},
  };
  for (const auto& c : cases) {
    Loaded page(c.Page);
    ASSERT_TRUE(page.Result.Ok) << c.Name;
    EXPECT_EQ(Shape(page.Data), "При") << c.Name;
    // An empty Warning means the page must give no warning at all. Otherwise exactly one is
    // expected, naming the label passed over.
    if (*c.Warning == '\0') {
      EXPECT_TRUE(page.Result.Warnings.empty()) << c.Name;
    } else {
      ASSERT_EQ(page.Result.Warnings.size(), 1u) << c.Name;
      EXPECT_NE(page.Result.Warnings[0].find(c.Warning), std::string::npos) << c.Name;
    }
  }
}

TEST(HtmlReader, ReadsALargePage) {
  std::string html = "<html><body>";
  int paragraphs = 0;
  // 5u << 20 is 5,242,880 bytes. Paragraphs are added until the page reaches that size.
  while (html.size() < 5u << 20) {
    html += "<p>Paragraph <b>" + std::to_string(paragraphs++) + "</b> of a long manual, <i>with</i> some text.</p>\n";
  }
  Loaded page(html);
  ASSERT_TRUE(page.Result.Ok);
  // Each paragraph gives five items: "Paragraph ", the bold number, " of a long manual, ", the
  // italic "with" and " some text.". So the fourth item from the end is the last paragraph's
  // number.
  EXPECT_EQ(page.Data.GetItemCount(), paragraphs * 5);
  EXPECT_EQ(Utf16ToUtf8(page.Data.GetItemTextW(page.Data.GetItemCount() - 4)), std::to_string(paragraphs - 1));
}

// ---------------------------------------------------------------- pages made to hurt

TEST(HtmlReader, BoundsDeepAndUnclosedNesting) {
  std::string deep, unclosed;
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  deep += "x";
  for (int i = 0; i < 100000; ++i) unclosed += "<span>a";
  // 100000 nested divs and 100000 unclosed spans both pass the nesting bound of 256. Each gives
  // exactly one warning, however many elements lie past the bound.
  for (const std::string* html : {&deep, &unclosed}) {
    Loaded page(*html);
    ASSERT_TRUE(page.Result.Ok);
    ASSERT_EQ(page.Result.Warnings.size(), 1u);
    EXPECT_NE(page.Result.Warnings[0].find("nested deeper than 256"), std::string::npos) << page.Result.Warnings[0];
  }
  EXPECT_EQ(Shape(Loaded(deep).Data), "x");
  // Elements past the bound are dropped, but their text stays: all 100000 "a"s are kept.
  EXPECT_EQ(Shape(Loaded(unclosed).Data), std::string(100000, 'a'));
}

TEST(HtmlBounds, KeepsWhatStaysWithinTheBound) {
  int dropped = 0;
  int droppedAttributes = 0;
  // Elements closed again, void ones, raw text and comments do not add up.
  const std::string page = "<p>a<b>b</b><br><img src=x><!-- <div><div> --><script>if (a<b) {}</script></p>";
  // The fourth argument is the depth bound, here 1. Elements that close, void elements, comments
  // and script text never deepen the nesting, so the page comes through unchanged at depth 1.
  EXPECT_EQ(BoundHtmlNesting(page, dropped, droppedAttributes, 1), page);
  EXPECT_EQ(dropped, 0);
  // At depth 1 only the outer div may be open, so the inner div, the i inside it and their two end
  // tags are dropped (4 tags). The later i, opened at depth 0, is kept.
  EXPECT_EQ(BoundHtmlNesting("<div><div><i>x</i></div></div><i>y</i>", dropped, droppedAttributes, 1), "<div>x</div><i>y</i>");
  EXPECT_EQ(dropped, 4);
}

TEST(HtmlBounds, KeepsTheFirstAttributesOfATag) {
  const struct {
    const char* Page;
    const char* Kept;
    int Dropped;
  } cases[] = {
      {"<p a=1 b='2>3'>x</p>", "<p a=1 b='2>3'>x</p>", 0},
      {"<p a=1 b=\"2 3\" c>x</p>", "<p a=1 b=\"2 3\">x</p>", 1},
      {"<img a = 'x' b c d/>", "<img a = 'x' b/>", 2},
      {"<b =a b\tc>x</b>", "<b =a b>x</b>", 1},
      {"<script a b c>if (a<b) {}</script>", "<script a b>if (a<b) {}</script>", 1},
      {"</p a b c d>", "</p a b c d>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    int dropped = 0;
    int droppedAttributes = 0;
    // Depth 8, at most 2 attributes a tag. A quoted value counts as one attribute even when it
    // holds ">" or a space, and a lone "=a" counts as one. A script's attributes are bounded but
    // its text is not. Attributes on an end tag are not counted or cut.
    EXPECT_EQ(BoundHtmlNesting(c.Page, dropped, droppedAttributes, 8, 2), c.Kept);
    EXPECT_EQ(droppedAttributes, c.Dropped);
  }
}

TEST(HtmlReader, ATagOfManyAttributesKeepsTheFirstAndSaysSo) {
  std::string page = "<p><b";
  for (int i = 0; i < 5000; ++i) page += " a" + std::to_string(i) + "=" + std::to_string(i);
  page += " style='color:red'>bold</b></p>";
  const Loaded loaded(page);
  ASSERT_TRUE(loaded.Result.Ok);
  ASSERT_EQ(loaded.Result.Warnings.size(), 1u);
  // The tag has 5001 attributes, a0 to a4999 and then style. Keeping the first 256 leaves out 5001
  // - 256 = 4745, including the style, so "bold" reads without red.
  EXPECT_EQ(loaded.Result.Warnings[0], "4745 attributes beyond the first 256 of a tag left out");
  EXPECT_EQ(Shape(loaded.Data), "bold");
}

TEST(HtmlReader, PicturesThatCannotBeShownBecomePlaceholders) {
  test::TempDir dir;
  // 24 MB of base64 decodes to 18 MB, past the 16 MB a picture's data may take.
  const std::string huge = "data:image/gif;base64," + std::string(24u << 20, 'A');
  struct Case {
    std::string Source;
    const char* Why;
  } cases[] = {
      {"http://example.org/remote.gif", "remote address, not fetched"},
      {"missing.gif", "not found"},
      {"data:image/gif;base64,R0lGOD!!", "does not decode"},
      {"data:image/gif;base64,R0lGODlhAQABAAAAACw=", "not a picture"},
      // A PNG with a byte of its image data changed (its chunk starts at byte 33).
      {"data:image/png;base64," + Base64(std::string(test::SmallPng()).replace(33 + 8 + 2, 1, "?")),
       "not a picture that can be read: the IDAT chunk at byte 33 fails its CRC check"},
      {huge, "larger than 16 MB"},
  };
  for (const Case& c : cases) {
    Loaded page("<p><img src=\"" + c.Source + "\"></p>", dir.Path().string());
    ASSERT_TRUE(page.Result.Ok);
    ASSERT_EQ(Shape(page.Data), "[img]") << c.Why;
    ASSERT_EQ(page.Result.Warnings.size(), 1u);
    EXPECT_NE(page.Result.Warnings[0].find(c.Why), std::string::npos) << page.Result.Warnings[0];
    // The placeholder's hint begins with the picture's address; the first 10 characters are
    // compared.
    EXPECT_EQ(page.Data.GetItem(0)->Hint.Get().substr(0, 10), Utf8ToUtf16(c.Source.substr(0, 10)));
  }
}

// A page's pictures decode together to no more pixels than a document may
// hold: each one's size is read from its header and taken from the budget
// before any pixel is decoded; those past it are placeholders, told of in
// one warning for the page. A PNG of a few KB may ask for 32 M pixels, so
// thirty of them, each allowed, would take 4 GB. The bound leaves room for
// the placeholders in a document of our own format.
TEST(HtmlReader, PicturesPastTheDocumentsPixelBudgetArePlaceholdersWithOneWarning) {
  const std::string& png = test::LargePng();
  const std::string& jpeg = test::LargeJpeg();
  const std::string& small = test::SmallPng();
  for (const test::TBudgetCase& c : test::BudgetCases(png, jpeg, small)) {
    SCOPED_TRACE(c.Name);
    std::string page;
    // Every picture, PNG or JPEG, is given as a base64 data: address.
    for (const std::string* picture : c.Pictures)
      page += "<img src=\"data:image/png;base64," + Base64(*picture) + "\">";
    const Loaded loaded(page);
    ASSERT_TRUE(loaded.Result.Ok);
    std::string shown;
    for (int i = 0; i < loaded.Data.GetItemCount(); ++i)
      if (const auto* item = dynamic_cast<const TRVGraphicItemInfo*>(loaded.Data.GetItem(i)))
        shown += item->Hint.empty() && item->Image->GetWidth() > 0 ? "W" : "-";
    EXPECT_EQ(shown, c.Shown);
    // An empty Warning means the page must give no warnings. Otherwise it must give exactly that
    // one.
    const std::vector<std::string> warnings = c.Warning.empty() ? std::vector<std::string>{} : std::vector{c.Warning};
    EXPECT_EQ(loaded.Result.Warnings, warnings);
    // Saved in our own format, with its placeholders, it opens again.
    EXPECT_NO_THROW(ReadRVDocument(WriteRVDocument(loaded.Data, loaded.Style)));
  }
}

// A page's pictures are files of its own folder and below: an address that
// leads anywhere else, by name or through a link, gives a placeholder, and
// the warning is the same whether anything is there or not.
TEST(HtmlReader, ReadsPicturesOnlyFromThePagesFolder) {
  test::TempDir dir;
  const std::string outside = dir.Write("outside.gif", SmallGif());
  dir.Write("page/sub/in.gif", SmallGif());
  // The page folder holds sub/in.gif, a link to the GIF outside, a link "up" to the temp folder
  // above and a FIFO. These are the ways out of the folder that the cases try.
  const std::string page = dir.File("page");
  std::filesystem::create_symlink(outside, page + "/link.gif");
  std::filesystem::create_symlink(dir.Path(), page + "/up");
  ASSERT_EQ(mkfifo((page + "/fifo.gif").c_str(), 0600), 0);
  const char* const kOutside = "not in the page's folder";
  struct Case {
    std::string Source;
    const char* Why;
  } cases[] = {
      {outside, kOutside},
      {dir.File("missing.gif"), kOutside},
      {"../outside.gif", kOutside},
      {"../missing.gif", kOutside},
      {"sub/../../outside.gif", kOutside},
      {"%2e%2e/outside.gif", kOutside},
      {"..%2Foutside.gif", kOutside},
      {"file://" + outside, kOutside},
      {"file:///etc/passwd", kOutside},
      {"link.gif", kOutside},
      {"up/outside.gif", kOutside},
      {"up/missing.gif", kOutside},
      {"/proc/self/environ", kOutside},
      {"fifo.gif", "is not a regular file"},
      {"sub/in.gif%00.png", "NUL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Source);
    Loaded loaded("<p><img src=\"" + c.Source + "\"></p>", page);
    ASSERT_EQ(Shape(loaded.Data), "[img]");
    ASSERT_EQ(loaded.Result.Warnings.size(), 1u);
    EXPECT_NE(loaded.Result.Warnings[0].find(c.Why), std::string::npos) << loaded.Result.Warnings[0];
  }
  // Below the folder, by name or through a link that stays inside, is read.
  std::filesystem::create_symlink("sub/in.gif", page + "/inner.gif");
  for (const char* source : {"sub/in.gif", "./sub/../sub/in.gif", "inner.gif"}) {
    Loaded loaded(std::string("<p><img src=\"") + source + "\"></p>", page);
    // The streamed message is evaluated only on failure, when a warning exists, so [0] has an
    // element there.
    EXPECT_TRUE(loaded.Result.Warnings.empty()) << source << ": " << loaded.Result.Warnings[0];
  }
  // Pasted pages name no folder: only data: addresses.
  EXPECT_EQ(Loaded("<p><img src=\"" + outside + "\"></p>", "").Result.Warnings.size(), 1u);
}

// A program that trusts its pages lets them name pictures anywhere; still
// only regular files are read.
TEST(HtmlReader, ATrustedPageReadsPicturesAnywhereButOnlyRegularFiles) {
  test::TempDir dir;
  const std::string outside = dir.Write("outside.gif", SmallGif());
  // Writing "page/x" only creates the page folder that serves as base.
  dir.Write("page/x", "");
  THtmlLoadOptions trusted;
  trusted.PicturesFromAnyFolder = true;
  // With PicturesFromAnyFolder set, an absolute path, a path out through "..", and a file: address
  // all read without warning.
  for (const std::string& source : {outside, std::string("../outside.gif"), "file://" + outside}) {
    Loaded loaded("<p><img src=\"" + source + "\"></p>", dir.File("page"), trusted);
    EXPECT_TRUE(loaded.Result.Warnings.empty()) << source << ": " << loaded.Result.Warnings[0];
  }
  // Even so, /proc/self/environ is refused, because it is not a regular file.
  Loaded proc("<p><img src=\"/proc/self/environ\"></p>", dir.File("page"), trusted);
  ASSERT_EQ(proc.Result.Warnings.size(), 1u);
  EXPECT_NE(proc.Result.Warnings[0].find("is not a regular file"), std::string::npos) << proc.Result.Warnings[0];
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
