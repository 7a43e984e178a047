// One long paragraph on the real raster canvas: finding where each line ends
// must read a bounded stretch of text around that end, so that a paragraph
// costs what its lines cost and not what each line's rest of the paragraph
// does. Counted by the units the search for cluster boundaries reads, never
// by a clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/testing/boundary_work.h"
#include "platform/testing/shaping_work.h"
#include "tests/richview/layout/layout_test_document.h"

namespace quorix {
namespace {

// Measures on the toolkit's canvas, in the fonts the style sheet names.
class TRealCanvasDocument : public test::TLayoutTestDocument {
 public:
  TRealCanvasDocument() : bitmap_(1, 1), canvas_(CreateBitmapCanvas(bitmap_)) {}
  TCanvas* GetFormatCanvas() override { return canvas_.get(); }

 private:
  TBitmap bitmap_;
  std::unique_ptr<TCanvas> canvas_;
};

// Length units of a pattern repeated: the same every run.
std::u16string Repeated(std::u16string_view pattern, std::size_t length) {
  std::u16string text;
  while (text.size() < length) text += pattern;
  text.resize(length);
  return text;
}

struct LongParagraphCase {
  const char* name;
  const char16_t* font;
  std::u16string pattern;
  bool showSpecialCharacters = false;
};

TEST(LongParagraphTest, EachLineReadsABoundedStretchForItsClusterBoundaries) {
  // Ideographs among characters beyond the Basic Multilingual Plane (shaped,
  // with no space to cut at), Thai (no spaces between its words), Arabic
  // words, and the same with special characters shown (fitted by the
  // extents of every prefix at once).
  const LongParagraphCase cases[] = {
      {"ideographs beyond the BMP", u"Arial", u"\u4E00\U00020000\u4E8C\U00020001\u4E09\u4E94"},
      {"Thai", u"Arial", u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E07\u0E48\u0E32\u0E22"},
      {"Arabic words", u"Arial", u"\u0643\u062A\u0627\u0628 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 "},
      {"Arabic words, special characters shown", u"Arial",
       u"\u0643\u062A\u0627\u0628 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 ", true},
  };
  constexpr std::size_t kLength = 8000;
  // A line of 200 pixels holds a few dozen units; finding its end shapes and
  // searches a few hundred around it, never the rest of the paragraph.
  constexpr long long kUnitsPerLine = 2000;
  for (const LongParagraphCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRealCanvasDocument doc;
    doc.ClientWidth = 200;
    doc.Style.TextStyles[0].FontName = c.font;
    if (c.showSpecialCharacters) doc.Options.Include(rvoShowSpecialCharacters);
    doc.AddText(Repeated(c.pattern, kLength));
    TBoundaryWorkCounter counter;
    doc.Format(true);
    const int lines = static_cast<int>(doc.LineLengths().size());
    ASSERT_GT(lines, 100);
    EXPECT_LT(counter.Units() / lines, kUnitsPerLine) << counter.Units() << " units for " << lines << " lines";
  }
}

// Length units of words of 1 to 8 letters, each a letter of one of the
// alphabets (a word's alphabet taken in turn), in the same pseudo-random
// order every run: few words repeat, so no cut word is measured twice.
std::u16string Words(const std::vector<std::u16string_view>& alphabets, std::size_t length) {
  std::u16string text;
  unsigned seed = 7;
  auto next = [&seed](unsigned n) { return ((seed = seed * 1103515245u + 12345u) >> 16) % n; };
  for (std::size_t word = 0; text.size() < length; ++word) {
    const std::u16string_view letters = alphabets[word % alphabets.size()];
    for (unsigned i = 0, n = 1 + next(8); i < n; ++i) text += letters[next(static_cast<unsigned>(letters.size()))];
    text += u' ';
  }
  text.resize(length);
  return text;
}

TEST(LongParagraphTest, EachStretchOfAParagraphIsShapedAboutOnce) {
  // Joining and syllable scripts, and the four scripts mixed, in one long
  // paragraph and in many short ones: the fit search looks at prefixes that
  // end inside words, which the stretch shaped once answers for, not each
  // cut word shaped on its own; the next line goes on with what is shaped
  // already.
  constexpr std::u16string_view kArabic = u"\u0627\u0628\u062A\u062C\u062F\u0631\u0633\u0639\u0641\u0643\u0644\u0645\u0646\u0647\u064A";
  constexpr std::u16string_view kHindi = u"\u0915\u0917\u091A\u091C\u0924\u0926\u0928\u092A\u092E\u0930\u093E\u093F\u0940\u0947";
  constexpr std::u16string_view kLatin = u"abcdefghijklmnopqrstuvwxyz";
  constexpr std::u16string_view kChinese = u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341";
  const struct {
    const char* name;
    std::vector<std::u16string_view> alphabets;
    std::size_t paragraphLength;  // the text cut into paragraphs of this many units
  } cases[] = {
      {"Arabic", {kArabic}, 8000},
      {"Hindi", {kHindi}, 8000},
      {"mixed", {kArabic, kLatin, kHindi, kChinese}, 8000},
      {"Arabic in short paragraphs", {kArabic}, 100},
      {"Hindi in short paragraphs", {kHindi}, 100},
      {"mixed in short paragraphs", {kArabic, kLatin, kHindi, kChinese}, 100},
  };
  constexpr std::size_t kLength = 8000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRealCanvasDocument doc;
    doc.ClientWidth = 200;
    doc.Style.TextStyles[0].FontName = u"Arial";
    const std::u16string text = Words(c.alphabets, kLength);
    for (std::size_t at = 0; at < text.size(); at += c.paragraphLength) doc.AddText(text.substr(at, c.paragraphLength));
    TShapingWorkCounter counter;
    doc.Format(true);
    const int lines = static_cast<int>(doc.LineLengths().size());
    ASSERT_GT(lines, 100);
    // A line holds a few dozen units, a shaped stretch a few hundred: the
    // stretches cost one shaping per hundred units at most, and the word a
    // line stops fitting in is measured on its own twice at most (the count
    // that fits and the one after it).
    // Mixed text is shaped in one layout per run of one direction, a word or
    // two: about three to a line.
    const long long bound = (c.alphabets.size() > 1 ? 4LL : 2LL) * lines + static_cast<long long>(kLength / 100);
    EXPECT_LE(counter.Shapings(), bound) << counter.Shapings() << " shapings for " << lines << " lines";
    // Each unit is shaped about once: its stretch, and now and then the
    // piece of a word a line stops fitting in once more.
    EXPECT_LE(counter.Units(), static_cast<long long>(kLength) * 4 / 3)
        << counter.Units() << " units shaped for " << kLength;
  }
}

}  // namespace
}  // namespace quorix
