/*
 * Tests the text measurement helpers on a fixed-metrics canvas. Display strings are derived from
 * stored text by replacing hyphens and applying capitals, then measured with zero-width characters
 * counted as nothing. Caret positions step over surrogate pairs and combining marks. The fit
 * search finds how many UTF-16 units of a run fit an available width, and a misguessing canvas
 * checks each of its strategies on its own. The font info cache, in both its fast and low-resource
 * forms, holds per-style metrics, script sizes and vertical offsets.
 */
#include "richview/layout/text_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "richview/layout/font_info_cache.h"
#include "richview/layout/text_fit.h"
#include "richview/layout/layout_settings.h"
#include "richview/styles/rv_style.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

using test::TFixedMetricsCanvas;

// With the last argument false, a soft hyphen becomes a zero-width space and a non-breaking hyphen
// becomes "-". With it true, the soft hyphen becomes U+00AC instead. All-caps upper-cases the
// Cyrillic letter too, and works on 8-bit strings, where digits stay as they are.
TEST(DisplayTextTest, HyphensAndCapitals) {
  TFontInfo style;
  EXPECT_EQ(RV_ReturnProcessedString(u"a\u00ADb\u2011c", style, false), u"a\u200Bb-c");
  EXPECT_EQ(RV_ReturnProcessedString(u"a\u00ADb", style, true), u"a\u00ACb");
  style.StyleEx.Include(rvfsAllCaps);
  EXPECT_EQ(RV_ReturnProcessedString(u"abc\u0451", style, false), u"ABC\u0401");
  EXPECT_EQ(RV_ReturnProcessedString(std::string_view("ab1"), style, CP_ACP), "AB1");
}

// Six units "a b ZWSP c WJ d" hold four letters, so 4 × 8 = 32. A count of 2 measures only "ab",
// giving 16. The height is ascent 10 plus descent 3.
TEST(TextExtentTest, ZeroWidthCharactersMeasureNothing) {
  TFixedMetricsCanvas canvas;  // every character 8 pixels
  EXPECT_EQ(RVU_GetTextExtentPoint32W(canvas, u"ab\u200Bc\u2060d", 6).cx, 32);
  EXPECT_EQ(RVU_GetTextExtentPoint32W(canvas, u"ab\u200Bc", 2).cx, 16);
  EXPECT_EQ(RVU_GetTextExtentPoint32W(canvas, u"ab", 2).cy, 13);
}

// The indices are 0 'a', 1–2 the pair, 3 'e', 4–5 the marks and 6 'b'. Stepping back from 6 skips
// both marks to reach 3, and stepping back from 3 lands at the start of the pair.
TEST(ClusterTest, PreviousCharacterSkipsPairsAndMarks) {
  const std::u16string text = u"a\U0001F600e\u0301\u0302b";  // a, pair, e + two marks, b
  EXPECT_EQ(RVU_PrevCharPos(text, 0), 0);
  EXPECT_EQ(RVU_PrevCharPos(text, 1), 0);
  EXPECT_EQ(RVU_PrevCharPos(text, 3), 1);
  EXPECT_EQ(RVU_PrevCharPos(text, 2), 1);  // a lone high surrogate stands alone
  EXPECT_EQ(RVU_PrevCharPos(text, 6), 3);
  EXPECT_EQ(RVU_PrevCharPos(text, 7), 6);
  // Extending from inside the pair (2) moves past it to 3, and from the first mark (4) past both
  // marks to 6. Position 3 is already a boundary, so it stays.
  EXPECT_EQ(RVU_ExtendToClusterEnd(text, 2), 3);
  EXPECT_EQ(RVU_ExtendToClusterEnd(text, 4), 6);
  EXPECT_EQ(RVU_ExtendToClusterEnd(text, 3), 3);
}

struct FitCase {
  const char* name;
  std::u16string text;
  // Pixels available for the run; the result is a count of UTF-16 units, not pixels.
  int avail;
  int expected;
  // Zero imposes no limit in these cases; "everything fits" with 0 still returns all 8.
  int maxLength = 0;
  bool noWrap = false;
  // The extent-with-fit call knows nothing of the hyphen a line end shows.
  bool searchOnly = false;
};

// The display run carries the processed text, where the soft hyphen is already a zero-width space,
// and the source run carries the stored text. Both have the same length, so one count serves for
// both.
int Fit(TCanvas& canvas, const std::u16string& text, int avail, TRVFitParams params) {
  TFontInfo style;
  const UnicodeString display = RV_ReturnProcessedString(text, style, false);
  const TRVTextRun d{true, display, {}, CP_ACP};
  const TRVTextRun s{true, text, {}, CP_ACP};
  return RVU_FindFitCount(canvas, d, s, static_cast<int>(text.size()), avail, params);
}

// With 8-pixel letters the answer is avail / 8 rounded down, e.g. 40 → 5 and 63 → 7, unless a
// cluster or hyphen rule moves the cut back.
TEST(FitSearchTest, LongestPrefixThatFits) {
  const FitCase cases[] = {
      {"everything fits", u"abcdefgh", 64, 8},
      {"one pixel short", u"abcdefgh", 63, 7},
      {"five of eight", u"abcdefgh", 40, 5},
      {"nothing fits", u"abcdefgh", 7, 0},
      {"no room at all", u"abcdefgh", 0, 0},
      {"a paragraph that does not wrap takes everything", u"abcdefgh", 10, 8, 0, true},
      {"MaxLength limits the run", u"abcdefgh", 640, 5, 5},
      {"a soft hyphen inside measures nothing", u"abc\u00ADdef", 48, 7},
      {"stopping right after a soft hyphen counts its hyphen", u"abc\u00ADdef", 32, 4, 0, false, true},
      {"never just before a soft hyphen", u"abc\u00ADdef", 31, 2, 0, false, true},
      {"a surrogate pair is not split", u"abc\U0001F600d", 32, 3},
      {"a surrogate pair that fits whole", u"abc\U0001F600d", 40, 5},
      {"a base and its mark are not parted", u"abe\u0301c", 24, 2},
      {"a base with its mark", u"abe\u0301c", 32, 4},
      {"an Arabic letter keeps its mark", u"ab\u0628\u0656c", 24, 2},
      {"a conjunct is not parted", u"ab\u0915\u094D\u0937c", 32, 2},
      {"a conjunct that fits whole", u"ab\u0915\u094D\u0937c", 40, 5},
      {"a joined sequence is not parted", u"ab\U0001F469\u200D\U0001F4BBc", 48, 2},
  };
  // Every case runs with the global safe-formatting flag off and then on; the scoped value
  // restores the flag afterwards.
  for (bool safe : {false, true}) {
    const test::ScopedValue safeFormatting(RichViewSafeFormatting, safe);
    for (const FitCase& c : cases) {
      TFixedMetricsCanvas canvas;
      TRVFitParams params;
      params.MaxLength = c.maxLength;
      params.NoWrap = c.noWrap;
      params.HyphenWidth = 8;
      // Cases that count the line-end hyphen are checked only without safe formatting.
      if (safe && c.searchOnly) continue;
      EXPECT_EQ(Fit(canvas, c.text, c.avail, params), c.expected) << c.name << (safe ? " (safe formatting)" : "");
    }
  }
}

TEST(FitSearchTest, UnevenWidthsAndLongRuns) {
  TFixedMetricsCanvas canvas;
  // 'W' is 20, 'i' is 2, anything else 8.
  canvas.CharWidthOf = [](char16_t c) { return c == u'W' ? 20 : c == u'i' ? 2 : 8; };
  TRVFitParams params;
  // Eight 'i' make 16 and two 'W' make 40, totalling 56 ≤ 57; a third 'W' would need 76.
  EXPECT_EQ(Fit(canvas, u"iiiiiiiiWWWWW", 57, params), 10);  // 16 + 40 = 56
  EXPECT_EQ(Fit(canvas, u"WWWWWiiiiiiii", 57, params), 2);   // two capitals are 40, three 60
  // A run much longer than a line is bracketed first; the answer is the same.
  const std::u16string longRun(5000, u'x');
  canvas.CharWidthOf = nullptr;
  // 600 / 8 = 75 and 24000 / 8 = 3000, found in a run of 5000.
  EXPECT_EQ(Fit(canvas, longRun, 600, params), 75);
  EXPECT_EQ(Fit(canvas, longRun, 8 * 3000, params), 3000);
}

// One style is appended as subscript and one with a vertical shift, so the last two indices are
// theirs.
TEST(FontInfoCacheTest, EntriesPerStyleAndVariant) {
  TRVStyle style;
  TFontInfo& sub = style.TextStyles.Add();
  sub.SubSuperScriptType = rvsssSubscript;
  TFontInfo& raised = style.TextStyles.Add();
  raised.VShift = 50;
  TFixedMetricsCanvas canvas;  // ascent 10, descent 3
  for (bool fast : {true, false}) {
    std::unique_ptr<TRVFontInfoCache> cache;
    if (fast)
      cache = std::make_unique<TRVFontInfoCacheFast>(style, canvas, true);
    else
      cache = std::make_unique<TRVFontInfoCacheLowResource>(style, canvas, true);
    const TRVFontInfoCacheItem& normal = cache->GetItems(0);
    // Ascent 10 plus descent 3.
    EXPECT_EQ(normal.TextMetric.tmHeight, 13);
    EXPECT_EQ(normal.EmptyLineHeight, 13);
    EXPECT_EQ(normal.HyphenWidth, 8);
    EXPECT_EQ(normal.VerticalOffset, 0);
    // The fast cache keeps a canvas of its own per entry, while the low-resource cache points at
    // the canvas it was given.
    EXPECT_EQ(normal.Canvas == &canvas, !fast);
    // Subscript: the script height and offset from the outline metrics (two
    // thirds of the cell, a descent lower).
    const TRVFontInfoCacheItem& s = cache->GetItems(style.TextStyles.Count() - 2);
    EXPECT_EQ(s.ScriptHeight, 8);
    EXPECT_EQ(s.VerticalOffset, -3);
    // 50 % of 13 is 6.5, which becomes 7.
    EXPECT_EQ(cache->GetItems(style.TextStyles.Count() - 1).VerticalOffset, 7);  // 50 % of 13, rounded
    // Style numbers that do not exist share one entry.
    EXPECT_EQ(&cache->GetItems(99), &cache->GetItems(100));
    EXPECT_EQ(&cache->GetItems(0), &normal);
  }
}

// Without outline metrics the script size comes from the font height: −16 × 2/3 = −10.67 gives 11,
// and −16 × 0.45 = −7.2 gives 7.
TEST(FontInfoCacheTest, ScriptsWithoutOutlineMetrics) {
  TRVStyle style;
  TFontInfo& super = style.TextStyles.Add();
  super.SubSuperScriptType = rvsssSuperScript;
  super.Size = 12;  // font height -16
  TFixedMetricsCanvas canvas;
  canvas.HasOutlineMetrics = false;
  TRVFontInfoCacheLowResource cache(style, canvas, true);
  const TRVFontInfoCacheItem& e = cache.GetItems(style.TextStyles.Count() - 1);
  EXPECT_EQ(e.ScriptHeight, 11);     // |round(-16 * 2 / 3)|
  EXPECT_EQ(e.VerticalOffset, 7);    // |round(-16 * 0.45)|
  // Building the entry leaves the canvas font at the script height.
  EXPECT_EQ(canvas.Font.Height, -11);  // selected at the script height
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// A canvas whose guess at the fit is off by a set number of characters, as
// a guess from the text shaped whole may be.
class TMisguessingCanvas : public test::TFixedMetricsCanvas {
 public:
  // Added to the base guess; a negative value makes the guess too short.
  int Off = 0;
  int TextFitGuess(std::u16string_view text, int maxExtent) override {
    return TFixedMetricsCanvas::TextFitGuess(text, maxExtent) + Off;
  }
};

// Each strategy of the fit search, alone, finds the longest prefix whose
// measured width fits: from a guess too short, too long or right, and by
// doubling prefixes for 8-bit text, over uneven widths and long runs.
TEST(FitSearchTest, EachStrategyAloneFindsTheLongestPrefixThatFits) {
  // Every 7th character is 'W', otherwise every 3rd is 'i', else 'x', so widths vary along the
  // whole run. Index 0 is 'W'.
  std::u16string text;
  for (int i = 0; i < 3000; ++i) text += (i % 7 == 0) ? u'W' : (i % 3 == 0) ? u'i' : u'x';
  // All characters are ASCII, so narrowing each unit to a byte keeps the same text.
  const std::string bytes(text.begin(), text.end());
  const int n = static_cast<int>(text.size());
  auto widthOf = [](char16_t c) { return c == u'W' ? 20 : c == u'i' ? 2 : 8; };
  // Since the text starts with a 20-pixel 'W', avail 19 fits nothing and 20 fits exactly one
  // character.
  for (const int avail : {0, 1, 19, 20, 57, 600, 4000, 100000}) {
    int expected = 0;
    // Reference answer: add widths left to right while the next character still fits.
    for (int width = 0; expected < n && width + widthOf(text[static_cast<std::size_t>(expected)]) <= avail;)
      width += widthOf(text[static_cast<std::size_t>(expected++)]);
    // The guess is far too short, one short, exact, one long, or far too long.
    for (const int off : {-40, -1, 0, 1, 300}) {
      SCOPED_TRACE("avail " + std::to_string(avail) + ", guess off by " + std::to_string(off));
      TMisguessingCanvas canvas;
      canvas.CharWidthOf = widthOf;
      canvas.Off = off;
      const TRVTextRun wide{true, text, {}, CP_ACP};
      const TRVPrefixWidth width(canvas, wide, wide, n, 8);
      const TRVFitBracket guessed = RVU_BracketFromGuess(canvas, wide, width, avail);
      // A bracket marked Whole means the entire run fits, so no narrowing is done.
      EXPECT_EQ(guessed.Whole ? n : RVU_NarrowByInterpolation(guessed, width, avail), expected);
      // This path does not use the guess, so the offset makes no difference to it.
      EXPECT_EQ(RVU_FitInDoublingPrefixes(canvas, wide, n, avail), expected);
      // The same text as an 8-bit run in code page 1252 is bracketed by prefix widths rather than
      // a guess.
      const TRVTextRun narrow{false, {}, bytes, 1252};
      const TRVPrefixWidth byteWidth(canvas, narrow, narrow, n, 8);
      const TRVFitBracket bracketed = RVU_BracketByPrefixes(byteWidth, avail);
      EXPECT_EQ(bracketed.Whole ? n : RVU_NarrowByInterpolation(bracketed, byteWidth, avail), expected);
    }
  }
}

}  // namespace
}  // namespace quorix
