// PDF files written from documents, read back with poppler's tools: the page
// count and size (pdfinfo), each page's text in order (pdftotext), the fonts
// embedded (pdffonts) and the pictures at their own pixel size (pdfimages).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/graphics.h"
#include "richview/print/printing.h"
#include "tests/richview/layout/layout_test_document.h"

namespace quorix::test {
namespace {

bool HaveTool(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The text of page n, its runs of white space made one space.
std::string PageText(const std::string& pdf, int n) {
  const std::string raw =
      Output("pdftotext -layout -f " + std::to_string(n) + " -l " + std::to_string(n) + " '" + pdf + "' -");
  std::string text;
  for (char c : raw) {
    const bool space = c == ' ' || c == '\n' || c == '\f' || c == '\r';
    if (space && (text.empty() || text.back() == ' ')) continue;
    text += space ? ' ' : c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class PdfOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages", "pdffonts"}) {
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed: the PDF is not checked";
    }
    path_ = (std::filesystem::temp_directory_path() /
             ("quorix-pdf-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf"))
                .string();
  }
  void TearDown() override {
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  std::string path_;
};

TEST_F(PdfOutputTest, PagesTextFontsAndPicturesAsTheLayoutHasThem) {
  TLayoutTestDocument doc;
  doc.AddText(u"First page, searchable", 0);
  doc.AddText(u"Second page", 0).SetPageBreakBefore(true);
  TRVGraphicItemInfo& picture = doc.AddPicture(64, 48, 0);
  static_cast<TBitmap*>(picture.Image.get())->Fill(0x00336699);
  doc.AddText(u"Third page", 0).SetPageBreakBefore(true);

  TRVPageSetup setup;
  ASSERT_TRUE(RV_ParsePaper("A5", setup));
  setup.FooterText = u"{title} {page} of {pages}";
  ASSERT_TRUE(RV_SaveAsPdf(doc, setup, path_, u"Sample"));

  const std::string info = Output("pdfinfo '" + path_ + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  // The writer gives the page in whole points.
  EXPECT_NE(info.find("Page size:       420 x 595 pts (A5)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Sample"), std::string::npos) << info;

  EXPECT_EQ(PageText(path_, 1), "First page, searchable Sample 1 of 3");
  EXPECT_EQ(PageText(path_, 2), "Second page Sample 2 of 3");
  EXPECT_EQ(PageText(path_, 3), "Third page Sample 3 of 3");

  // Every font embedded: the "emb" column of each font's row says "yes".
  const std::string fonts = Output("pdffonts '" + path_ + "' | tail -n +3");
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  const std::string notEmbedded = Output("pdffonts '" + path_ + "' | tail -n +3 | awk '$(NF-4) != \"yes\"'");
  EXPECT_EQ(notEmbedded, "") << fonts;

  // One picture, on page 2, at its own 64 x 48 pixels.
  const std::string images = Output("pdfimages -list '" + path_ + "' | tail -n +3");
  int page = 0, num = 0, width = 0, height = 0;
  char type[16] = {};
  ASSERT_EQ(std::sscanf(images.c_str(), "%d %d %15s %d %d", &page, &num, type, &width, &height), 5) << images;
  EXPECT_EQ(page, 2);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 48);
  EXPECT_EQ(images.find('\n'), images.size() - 1) << "one picture only:\n" << images;
}

TEST_F(PdfOutputTest, LandscapeAndCustomPaper) {
  TLayoutTestDocument doc;
  doc.AddText(u"Turned", 0);
  TRVPageSetup setup;
  ASSERT_TRUE(RV_ParsePaper("100x150mm", setup));
  setup.Landscape = true;
  ASSERT_TRUE(RV_SaveAsPdf(doc, setup, path_, u""));
  const std::string info = Output("pdfinfo '" + path_ + "'");
  // 150 x 100 mm is 425.2 x 283.46 points, written whole.
  EXPECT_NE(info.find("Page size:       425 x 283 pts"), std::string::npos) << info;
  EXPECT_EQ(PageText(path_, 1), "Turned");
}

TEST_F(PdfOutputTest, BracketsInRightToLeftTextShowTheirMirrorImages) {
  TLayoutTestDocument doc;
  doc.AddPara(rvaRight).BiDiMode = rvbdRightToLeft;
  // The brackets take the paragraph's level (their content is the other
  // way): read right to left they open before "abc" and close after it,
  // which shows, left to right, as "(abc)".
  doc.AddText(u"\u05E9\u05DC\u05D5\u05DD 123 (abc)", doc.LastParaNo());
  ASSERT_TRUE(RV_SaveAsPdf(doc, TRVPageSetup{}, path_, u""));
  const std::string text = PageText(path_, 1);
  EXPECT_NE(text.find("(abc) 123"), std::string::npos) << text;
}

TEST_F(PdfOutputTest, AFileThatCannotBeWrittenFails) {
  TLayoutTestDocument doc;
  doc.AddText(u"x", 0);
  EXPECT_FALSE(RV_SaveAsPdf(doc, TRVPageSetup{}, "/nonexistent-folder/out.pdf", u""));
}

}  // namespace
}  // namespace quorix::test
