// quorix-richview-demo as a developer meets it: a text of a few thousand
// lines shown headless, with its heading, wrapped paragraphs and scroll bar,
// and the view moved by --scroll-to.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/temp_dir.h"

namespace quorix::test {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kBar = 17;

int RunDemo(const std::string& arguments) {
  const std::string command =
      std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A Markdown heading, a paragraph long enough to wrap, an empty line, then
// thousands of short lines.
std::string SampleText() {
  std::string text = "# The demo heading\n";
  for (int i = 0; i < 40; ++i) text += "wrapping ";
  text += "\n\n";
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TBitmap Screenshot(const TempDir& dir, const std::string& file, const std::string& extra) {
  const std::string shot = dir.File("shot.png");
  EXPECT_EQ(RunDemo("'" + file + "' --width 400 --height 300 --screenshot '" + shot + "' " + extra), 0);
  std::string png;
  TBitmap bitmap;
  if (ReadWholeFile(shot, png) == ReadFileResult::Ok) LoadRasterImage(png, bitmap);
  return bitmap;
}

// The runs of pixel rows of area that hold some pixel of colour.
std::vector<std::pair<int, int>> RowBands(const TBitmap& bitmap, const TRect& area, bool (*ink)(TColor)) {
  std::vector<std::pair<int, int>> bands;
  for (int y = area.Top; y < area.Bottom; ++y) {
    bool any = false;
    for (int x = area.Left; x < area.Right && !any; ++x) any = ink(bitmap.PixelColor(x, y));
    if (!any) continue;
    if (!bands.empty() && bands.back().second == y)
      bands.back().second = y + 1;
    else
      bands.emplace_back(y, y + 1);
  }
  return bands;
}

bool IsBlue(TColor c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }
bool IsDark(TColor c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

TEST(RichViewDemoTest, ShowsHeadingWrappedParagraphAndScrollBar) {
  TempDir dir;
  const std::string file = dir.Write("text.md", SampleText());
  const TBitmap shot = Screenshot(dir, file, "");
  ASSERT_EQ(shot.GetWidth(), kWidth);
  ASSERT_EQ(shot.GetHeight(), kHeight);
  const TRect text = Rect(0, 0, kWidth - kBar, kHeight);
  // The heading is the only blue text, on the first line.
  const auto heading = RowBands(shot, text, IsBlue);
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_LT(heading[0].first, 20);
  // Below it the long paragraph wraps into several lines of black text, then
  // the short lines follow to the bottom of the window.
  const auto lines = RowBands(shot, Rect(0, heading[0].second, kWidth - kBar, kHeight), IsDark);
  EXPECT_GE(lines.size(), 10u);
  // The scroll bar stands at the right edge: not the window's white.
  EXPECT_LT(CountPixels(shot, clWhite, Rect(kWidth - kBar, 0, kWidth, kHeight)), kBar * kHeight / 2);
  EXPECT_GT(CountPixels(shot, clWhite, text), (kWidth - kBar) * kHeight / 2);
}

TEST(RichViewDemoTest, ScrollToShowsTheLinesFurtherDown) {
  TempDir dir;
  const std::string file = dir.Write("text.md", SampleText());
  const TBitmap top = Screenshot(dir, file, "");
  const TBitmap scrolled = Screenshot(dir, file, "--scroll-to 100");
  ASSERT_EQ(scrolled.GetWidth(), kWidth);
  // What was 100 pixels down is now at the top.
  for (int y = 0; y < kHeight - 100; y += 7) {
    for (int x = 0; x < kWidth - kBar; x += 3) {
      ASSERT_EQ(scrolled.PixelColor(x, y), top.PixelColor(x, y + 100)) << "at " << x << ", " << y;
    }
  }
  EXPECT_EQ(RowBands(scrolled, Rect(0, 0, kWidth - kBar, kHeight), IsBlue).size(), 0u);
}

// The same text saved as UTF-8 (with and without a mark) and as UTF-16 in
// either byte order with its mark shows the same (as Markdown, so that its
// heading shows).
TEST(RichViewDemoTest, ReadsUtf16FilesByTheirByteOrderMark) {
  TempDir dir;
  const std::u16string text = u"# Заголовок\nThe first paragraph, Ελληνικά, שלום\n\nmore text\n";
  auto utf16 = [&](bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      bytes += littleEndian ? lo : hi;
      bytes += littleEndian ? hi : lo;
    }
    return bytes;
  };
  const std::string utf8 = Utf16ToUtf8(text);
  const TBitmap expected = Screenshot(dir, dir.Write("utf8.md", utf8), "");
  ASSERT_EQ(expected.GetWidth(), kWidth);
  ASSERT_GT(RowBands(expected, Rect(0, 0, kWidth, kHeight), IsBlue).size(), 0u);
  const std::pair<const char*, std::string> files[] = {
      {"utf8-bom.md", "\xEF\xBB\xBF" + utf8}, {"utf16le.md", utf16(true)}, {"utf16be.md", utf16(false)}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const TBitmap shot = Screenshot(dir, dir.Write(name, bytes), "");
    ASSERT_EQ(shot.GetWidth(), kWidth);
    int different = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) different += shot.PixelColor(x, y) != expected.PixelColor(x, y);
    EXPECT_EQ(different, 0);
  }
}

// A window whose surface would take more memory than a picture may is a usage
// error, said in one line, before anything is read or drawn.
TEST(RichViewDemoTest, RefusesAWindowLargerThanTheBound) {
  TempDir dir;
  const std::string file = dir.Write("text.txt", "one line\n");
  const std::string err = dir.File("err.txt");
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + file +
                              "' --width 10000 --height 10000 --screenshot '" + dir.File("shot.png") + "' 2>'" + err +
                              "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  std::string message;
  ReadWholeFile(err, message);
  EXPECT_EQ(message,
            "quorix-richview-demo: a window of 10000 x 10000 pixels is larger than the 33554432 pixels allowed\n");
}

// Without a display and without --screenshot: one line, status 1.
TEST(RichViewDemoTest, WithoutADisplayOneLineSaysSo) {
  TempDir dir;
  const std::string file = dir.Write("text.txt", "one line\n");
  const std::string err = dir.File("err.txt");
  const std::string command = std::string("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE '") +
                              QUORIX_RICHVIEW_DEMO + "' '" + file + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  std::string message;
  ReadWholeFile(err, message);
  EXPECT_EQ(message,
            "quorix-richview-demo: cannot open a window: no display (DISPLAY is not set); use --screenshot FILE.png to "
            "draw without one\n");
}

TEST(RichViewDemoTest, BadArgumentsAreUsageErrors) {
  TempDir dir;
  const std::string file = dir.Write("text.txt", "one line\n");
  EXPECT_EQ(RunDemo("--convert '" + dir.File("out.txt") + "'"), 2);
  EXPECT_EQ(RunDemo("'" + file + "' --width wide"), 2);
  EXPECT_EQ(RunDemo("'" + file + "' --frobnicate"), 2);
  EXPECT_EQ(RunDemo("'" + file + "' --codepage 12345 --convert '" + dir.File("out.txt") + "'"), 2);
  EXPECT_EQ(RunDemo("'" + dir.File("missing.txt") + "' --screenshot x.png"), 1);
  EXPECT_EQ(RunDemo("--help"), 0);
}

// Editing, a file that cannot be read leaves the editor open on an empty
// document, the reason said; a run that only shows it ends (above).
TEST(RichViewDemoTest, TheEditorOpensEmptyOnAFileThatCannotBeRead) {
  TempDir dir;
  const std::string bad = dir.File("bad.rtf");
  const std::string shot = dir.File("shot.png");
  const std::string err = dir.File("err.txt");
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + bad +
                              "' --edit --screenshot '" + shot + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string message;
  ReadWholeFile(err, message);
  EXPECT_EQ(message, "quorix-richview-demo: cannot read " + bad + ": not found\n");
  std::string png;
  EXPECT_EQ(ReadWholeFile(shot, png), ReadFileResult::Ok);
}

// --convert writes the format the output's extension names; a document
// with another name is known by its signature.
TEST(RichViewDemoTest, ConvertsBetweenDocumentsAndTextByTheirNames) {
  TempDir dir;
  const std::string text = dir.Write("notes.txt", "# A heading\nbody text\n\nlast line");
  EXPECT_EQ(RunDemo("'" + text + "' --convert '" + dir.File("notes.qrd") + "'"), 0);
  EXPECT_EQ(RunDemo("'" + dir.File("notes.qrd") + "' --convert '" + dir.File("back.txt") + "'"), 0);
  std::string back;
  ReadWholeFile(dir.File("back.txt"), back);
  EXPECT_EQ(back, "# A heading\nbody text\n\nlast line");

  std::string document;
  ReadWholeFile(dir.File("notes.qrd"), document);
  const std::string unnamed = dir.Write("unnamed", document);
  EXPECT_EQ(RunDemo("'" + unnamed + "' --convert '" + dir.File("again.qrd") + "'"), 0);
  std::string again;
  ReadWholeFile(dir.File("again.qrd"), again);
  EXPECT_EQ(again, document);
}

// A text opened and saved as text gives its bytes back: nothing in it is
// markup, its tabs, encoding, byte-order mark and line ends stay. Bytes that
// do not decode are said. A Markdown text's headings lose their "# ".
TEST(RichViewDemoTest, ConvertsATextBackToTheSameBytes) {
  TempDir dir;
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Options;
    std::string Saved;    // "" for the same bytes
    std::string Message;  // on standard error, after the file's name
  };
  const std::vector<Case> cases = {
      {"tabs.txt", "a\tb\n\tindented\n", "", "", ""},
      {"script.txt", "#!/bin/sh\n# a comment\necho hi\n", "", "", ""},
      {"crlf.txt", "one\r\n\ttwo\r\n", "", "", ""},
      {"cyrillic.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\n", "", "", ""},
      {"latin.txt", "caf\xE9\n", "--codepage 1252", "", ""},
      {"bom.txt", "\xEF\xBB\xBF# \xD0\x96\r\n", "", "", ""},
      {"utf16.txt", std::string("\xFF\xFE#\0\t\0\x16\x04", 8), "", "", ""},
      {"undecodable.txt", "a\x98\n", "", "a?\n",
       ": the text is not all code page 1251: 1 character cannot be decoded (shown as U+FFFD); saving it will not "
       "give its bytes back\n"},
      {"notes.md", "# Title\nbody\n", "", "Title\nbody\n", ""},
  };
  const std::string err = dir.File("err.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string in = dir.Write(c.Name, c.Bytes);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + in +
                                "' --convert '" + dir.File("out.txt") + "' " + c.Options + " 2>'" + err + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string out, message;
    ReadWholeFile(dir.File("out.txt"), out);
    EXPECT_EQ(out, c.Saved.empty() ? c.Bytes : c.Saved);
    ReadWholeFile(err, message);
    EXPECT_EQ(message, c.Message.empty() ? std::string() : "quorix-richview-demo: " + in + c.Message);
  }
}

TEST(RichViewDemoTest, ConvertsPagesAndKnowsAPageByItsStart) {
  TempDir dir;
  const std::string page = "\xEF\xBB\xBF  <!DOCTYPE HTML><p>a <a href=\"https://example.org/\">link</a></p><p>next</p>";
  const std::string err = dir.File("err.txt");
  for (const char* name : {"page.html", "page.HTM", "unnamed"}) {
    SCOPED_TRACE(name);
    const std::string in = dir.Write(name, page);
    // Through our own format and back to a page: the link keeps its address.
    ASSERT_EQ(RunDemo("'" + in + "' --convert '" + dir.File("page.qrd") + "'"), 0);
    ASSERT_EQ(RunDemo("'" + dir.File("page.qrd") + "' --convert '" + dir.File("back.html") + "'"), 0);
    ASSERT_EQ(RunDemo("'" + dir.File("back.html") + "' --convert '" + dir.File("back.txt") + "'"), 0);
    std::string html, text;
    ReadWholeFile(dir.File("back.html"), html);
    EXPECT_NE(html.find("href=\"https://example.org/\""), std::string::npos);
    ReadWholeFile(dir.File("back.txt"), text);
    EXPECT_EQ(text, "a link\nnext");
  }
  // What a page could not give (a picture not found) is said, and the rest is converted.
  const std::string missing = dir.Write("missing.html", "<p>x<img src=\"nowhere.png\"></p>");
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + missing +
                              "' --convert '" + dir.File("m.txt") + "' 2>'" + err + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::string message;
  ReadWholeFile(err, message);
  EXPECT_EQ(message, "quorix-richview-demo: " + missing + ": picture \"nowhere.png\": not found\n");
}

// A page takes no picture from outside its folder, whether it is known by its
// name or only by its start.
TEST(RichViewDemoTest, APageReadsNoPictureFromOutsideItsFolder) {
  TempDir dir;
  dir.Write("secret.gif", "GIF89a not for the page");
  const std::string err = dir.File("err.txt");
  for (const char* name : {"pages/page.html", "pages/unnamed"}) {
    SCOPED_TRACE(name);
    const std::string page = dir.Write(name, "<!DOCTYPE html><p>x<img src=\"../secret.gif\"></p>");
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + page +
                                "' --convert '" + dir.File("out.txt") + "' 2>'" + err + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string message;
    ReadWholeFile(err, message);
    EXPECT_EQ(message, "quorix-richview-demo: " + page + ": picture \"../secret.gif\": not in the page's folder\n");
  }
}

TEST(RichViewDemoTest, ConvertsRichTextAndKnowsItByItsStart) {
  TempDir dir;
  const std::string page = dir.Write("page.html", "<p>a <b>bold</b> <a href=\"https://example.org/\">link</a></p><p>\xD0\x96</p>");
  ASSERT_EQ(RunDemo("'" + page + "' --convert '" + dir.File("out.rtf") + "'"), 0);
  std::string rtf;
  ReadWholeFile(dir.File("out.rtf"), rtf);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("HYPERLINK \"https://example.org/\""), std::string::npos);
  for (const char* name : {"out.rtf", "unnamed"}) {
    SCOPED_TRACE(name);
    const std::string in = dir.Write(name, rtf);
    ASSERT_EQ(RunDemo("'" + in + "' --convert '" + dir.File("back.txt") + "'"), 0);
    std::string text;
    ReadWholeFile(dir.File("back.txt"), text);
    EXPECT_EQ(text, "a bold link\n\xD0\x96");
  }
  const std::string cut = dir.Write("cut.rtf", "{\\rtf1 {\\pict\\bin900 x}}");
  const std::string err = dir.File("err.txt");
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' '" + cut +
                              "' --convert '" + dir.File("c.txt") + "' 2>'" + err + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  std::string message;
  ReadWholeFile(err, message);
  EXPECT_EQ(message, "quorix-richview-demo: cannot read " + cut + ": at byte 13: \\bin data longer than the rest of the input\n");
}

TEST(RichViewDemoTest, ConversionFailuresSayWhyAndExitByKind) {
  TempDir dir;
  const std::string text = dir.Write("notes.txt", "text\n");
  const std::string cut = dir.Write("cut.qrd", std::string("QRDOC\r\n\x1A\x01\0\0\0QHDR", 16));
  const std::string err = dir.File("err.txt");
  // Past the most the demo reads (a sparse file: it takes no room).
  const std::string big = dir.Write("big.txt", "");
  std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
  struct Case {
    std::string Arguments;
    int Status;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"'" + big + "' --convert '" + dir.File("out.txt") + "'", 1,
       "quorix-richview-demo: cannot read " + big + ": too large: more than 64 MB, the most that is read\n"},
      {"'" + text + "' --convert out.doc", 2,
       "quorix-richview-demo: cannot write out.doc: the formats are .qrd, .html, .htm, .rtf, .txt\n"},
      {"'" + text + "' --convert a.qrd --screenshot a.png", 2,
       "quorix-richview-demo: --convert and --screenshot do not go together\n"},
      {"'" + cut + "' --convert '" + dir.File("out.txt") + "'", 1,
       "quorix-richview-demo: cannot read " + cut + ": at byte 12: the file ends inside a chunk's id and length\n"},
      {"'" + text + "' --convert '" + dir.File("no/such/out.qrd") + "'", 1,
       "quorix-richview-demo: cannot write " + dir.File("no/such/out.qrd") + ": no such file or directory\n"},
      {"'" + text + "' --convert '" + dir.File("no/such/out.rtf") + "'", 1,
       "quorix-richview-demo: cannot write " + dir.File("no/such/out.rtf") + ": no such file or directory\n"},
      {"'" + text + "' --convert '" + dir.File("no/such/out.html") + "'", 1,
       "quorix-richview-demo: cannot write " + dir.File("no/such/out.html") + ": no such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' " + c.Arguments +
                                " 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.Status);
    std::string message;
    ReadWholeFile(err, message);
    EXPECT_EQ(message, c.Message);
  }
  std::string none;
  EXPECT_EQ(ReadWholeFile(dir.File("out.txt"), none), ReadFileResult::CannotOpen);
}

TEST(RichViewDemoTest, VersionAsTheOtherPrograms) {
  TempDir dir;
  const std::string out = dir.File("out.txt");
  const int status = std::system((std::string("'") + QUORIX_RICHVIEW_DEMO + "' --version >'" + out + "'").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string text;
  ReadWholeFile(out, text);
  EXPECT_EQ(text, std::string("quorix-richview-demo ") + QUORIX_VERSION + "\n");
}

// --pdf prints the document to a PDF file: 0 written, 1 with the reason, 2
// for arguments that make no sense.
TEST(RichViewDemoTest, PrintsToPdfAndExitsByKind) {
  TempDir dir;
  const std::string text = dir.Write("notes.txt", "# Heading\nA first paragraph.\n");
  const std::string err = dir.File("err.txt");
  // A FIFO without a reader is refused, not waited on.
  const std::string fifo = dir.File("fifo.pdf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string Arguments;
    int Status;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"'" + text + "' --pdf '" + dir.File("a.pdf") + "' --paper Letter --landscape --margins 10", 0, ""},
      {"'" + text + "' --pdf '" + dir.File("no/such/a.pdf") + "'", 1,
       "quorix-richview-demo: cannot write " + dir.File("no/such/a.pdf") + ": no such file or directory\n"},
      {"'" + text + "' --pdf /dev/full", 1, "quorix-richview-demo: cannot write /dev/full: is not a regular file\n"},
      {"'" + text + "' --pdf '" + fifo + "'", 1,
       "quorix-richview-demo: cannot write " + fifo + ": is not a regular file\n"},
      {"'" + text + "' --pdf a.pdf --paper B7", 2,
       "quorix-richview-demo: --paper needs A4, Letter, Legal, A5 or WIDTHxHEIGHTmm (10 to 5000)\n"},
      {"'" + text + "' --pdf a.pdf --margins 300", 2, "quorix-richview-demo: --margins needs a number from 0 to 200\n"},
      {"'" + text + "' --landscape", 2,
       "quorix-richview-demo: --paper, --landscape and --margins go with --pdf or --preview-screenshot\n"},
      {"'" + text + "' --pdf a.pdf --convert b.txt", 2,
       "quorix-richview-demo: --pdf, --print and --preview-screenshot go with no other output\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + QUORIX_RICHVIEW_DEMO + "' " + c.Arguments +
                                " 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.Status);
    std::string message;
    ReadWholeFile(err, message);
    EXPECT_EQ(message, c.Message);
  }
  std::string pdf;
  ASSERT_EQ(ReadWholeFile(dir.File("a.pdf"), pdf), ReadFileResult::Ok);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
}

// Past the file size limit the write fails with the system's reason: the
// earlier file stays whole and no new file is left beside it.
TEST(RichViewDemoTest, OutputPastTheFileSizeLimitKeepsTheEarlierFile) {
  TempDir dir;
  const std::string text = dir.Write("notes.txt", "# Heading\nA first paragraph.\n");
  const std::string err = dir.File("err.txt");
  const std::string earlier(100, 'e');
  for (const char* name : {"out.pdf", "out.txt"}) {
    SCOPED_TRACE(name);
    const std::string out = dir.Write(name, earlier);
    const std::string option = std::string(name) == "out.pdf" ? "--pdf" : "--convert";
    // A kilobyte: the PDF is larger, and so is the text made long below.
    const std::string input = std::string(name) == "out.pdf" ? text : dir.Write("long.txt", std::string(4000, 'x'));
    const std::string command = "ulimit -f 1; QT_QPA_PLATFORM=offscreen '" + std::string(QUORIX_RICHVIEW_DEMO) +
                                "' '" + input + "' " + option + " '" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::string message;
    ReadWholeFile(err, message);
    EXPECT_EQ(message, "quorix-richview-demo: cannot write " + out + ": file too large\n");
    std::string kept;
    ASSERT_EQ(ReadWholeFile(out, kept), ReadFileResult::Ok);
    EXPECT_EQ(kept, earlier);
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

}  // namespace
}  // namespace quorix::test
