/*
 * Finds how many leading characters of a text run fit into a pixel width, for the line formatter.
 * RVU_FindFitCount first applies the per-line character limit. It then either lets the canvas's
 * fit call answer on doubling prefixes, or builds a TRVFitBracket (from the canvas's guess for
 * UTF-16, from doubling prefixes for 8-bit text) that RVU_NarrowByInterpolation narrows by
 * measuring TRVPrefixWidth counts. A bracket's Lo is a count measured to fit and its Hi one
 * measured not to, so narrowing only ever answers a measured count or 0; RVU_KeepClustersWhole
 * then adjusts it.
 */
#include "richview/layout/text_fit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "richview/layout/layout_settings.h"
#include "richview/layout/line_break.h"
#include "richview/styles/rv_settings.h"

namespace quorix {

namespace {

// Runs longer than this are bracketed before the search.
constexpr int kProbeChars = 256;
// How far the text after a place can change the widths before it: a word's
// joining and ligatures, a cluster's marks.
constexpr int kShapingReach = 64;

bool IsZeroWidth(char16_t c) { return c == kZeroWidthSpace || c == kWordJoiner; }

// The extent-with-fit call, with zero-width characters measuring 0: how many
// leading characters of Text fit into Avail.
int ExtentExFit(TCanvas& Canvas, const TRVTextRun& Run, int N, int Avail) {
  int fit = 0;
  std::vector<int> dx;
  if (Run.Unicode) {
    const std::u16string_view text = Run.W.substr(0, static_cast<std::size_t>(N));
    Canvas.TextExtentFit(text, Avail, fit, &dx);
    int zeroWidth = -1;
    int removed = 0;
    // The widths in dx are taken as running totals: every entry from a zero-width character on is
    // lowered by all zero-width widths so far, the font's width of the first such character
    // standing for each.
    for (int i = 0; i < N && i < static_cast<int>(dx.size()); ++i) {
      if (IsZeroWidth(text[static_cast<std::size_t>(i)])) {
        if (zeroWidth < 0) zeroWidth = Canvas.TextExtent(std::u16string_view(&text[static_cast<std::size_t>(i)], 1)).cx;
        removed += zeroWidth;
      }
      dx[static_cast<std::size_t>(i)] -= removed;
    }
  } else {
    const UnicodeString text = RVU_AnsiToUnicode(Run.CodePage, Run.A.substr(0, static_cast<std::size_t>(N)));
    Canvas.TextExtentFit(text, Avail, fit, &dx);
  }
  // The count is taken again from the lowered widths, so zero-width characters no longer push
  // later characters past Avail.
  fit = 0;
  while (fit < static_cast<int>(dx.size()) && fit < N && dx[static_cast<std::size_t>(fit)] <= Avail) ++fit;
  return fit;
}

bool Fits(int Width, int Avail) { return Width >= 0 && Width <= Avail; }

}  // namespace

int RVU_ExtendToClusterEnd(std::u16string_view Text, int Count) {
  const int length = static_cast<int>(Text.size());
  while (Count != 0 && Count < length && RVU_PrevCharPos(Text, Count + 1) != Count) ++Count;
  return Count;
}

int TRVPrefixWidth::operator()(int Count) const {
  const int raw = display_.Extent(canvas_, 0, Count).cx;
  if (Count == length_) return raw;
  // A line ending right after a stored soft hyphen whose display form is a zero width space shows
  // a hyphen, so its width is added; the whole run (Count == length_) never gets one.
  const bool hyphen = display_.Unicode && Count > 0 && stored_.At(Count - 1) == kSoftHyphen &&
                      display_.At(Count - 1) == kZeroWidthSpace;
  return hyphen ? raw + hyphenWidth_ : raw;
}

int RVU_FitInDoublingPrefixes(TCanvas& Canvas, const TRVTextRun& Display, int Length, int Avail) {
  int fit = 0;
  for (int probe = kProbeChars;; probe *= 2) {
    const int m = std::min(Length, probe);
    fit = ExtentExFit(Canvas, Display, m, Avail);
    // Prefixes go 256, 512, 1024 characters; with Length 1000 and 300 fitting, 256 gives 256 (not
    // 64 short of its end), 512 gives 300 and 300 + 64 < 512 returns it.
    if (m == Length || fit + kShapingReach < m) return fit;
  }
}

TRVFitBracket RVU_BracketFromGuess(TCanvas& Canvas, const TRVTextRun& Display, const TRVPrefixWidth& Width,
                                   int Avail) {
  const int n = Width.Length();
  TRVFitBracket b;
  b.Hi = n;
  int guess = 0;
  for (int probe = kProbeChars;; probe *= 2) {
    const int m = std::min(n, probe);
    guess = std::clamp(Canvas.TextFitGuess(Display.W.substr(0, static_cast<std::size_t>(m)), Avail), 0, m);
    // The guess is trusted once it ends inside its prefix; a guess equal to the prefix length asks
    // for a longer prefix.
    if (m == n || guess < m) break;
  }
  bool over = false;  // the guess was measured and did not fit
  if (guess > 0) {
    if (const int w = Width(guess); Fits(w, Avail)) {
      if (guess == n) {
        b.Whole = true;
        return b;
      }
      b.Lo = guess;
      b.LoW = w;
      // With Lo == Hi neither doubling loop below runs.
      if (w == Avail) b.Hi = guess;  // a line filled to the pixel is taken as found
    } else {
      b.Hi = guess;
      b.HiW = w;
      over = true;
    }
  }
  if (over) {
    // Down from a guess that did not fit, in doubling steps.
    for (int step = 1; b.Lo == 0 && b.Hi > 1; step *= 2) {
      // For example, a guess of 100 that does not fit measures 99, then 97, then 93; if 93 fits
      // the bracket is 93..97. If even 1 does not fit, Lo stays 0 and 0 is the answer.
      const int at = std::max(1, b.Hi - step);
      const int w = Width(at);
      if (Fits(w, Avail)) {
        b.Lo = at;
        b.LoW = w;
      } else {
        b.Hi = at;
        b.HiW = w;
      }
    }
  } else if (b.Hi > b.Lo) {
    // Up from a guess that fit (or from nothing), in doubling steps.
    for (int step = 1;; step *= 2) {
      // From Lo = 0 (no guess) the steps measure 1, 2, 4, ... characters, capped at n.
      const int at = std::min(n, b.Lo + step);
      const int w = Width(at);
      if (!Fits(w, Avail)) {
        b.Hi = at;
        b.HiW = w;
        break;
      }
      if (at == n) {
        b.Whole = true;
        return b;
      }
      b.Lo = at;
      b.LoW = w;
      if (w == Avail) {
        b.Hi = at;
        break;
      }
    }
  }
  return b;
}

TRVFitBracket RVU_BracketByPrefixes(const TRVPrefixWidth& Width, int Avail) {
  const int n = Width.Length();
  TRVFitBracket b;
  b.Hi = n;
  // With widths that grow with the count the answer is the one the whole
  // run would give.
  for (int probe = kProbeChars; probe < n; probe *= 2) {
    const int w = Width(probe);
    if (!Fits(w, Avail)) {
      b.Hi = probe;
      b.HiW = w;
      return b;
    }
    b.Lo = probe;
    b.LoW = w;
  }
  // Every probe fitted: Lo is the last of them (or 0) and Hi the whole run.
  b.HiW = Width(n);
  b.Whole = Fits(b.HiW, Avail);
  return b;
}

int RVU_NarrowByInterpolation(TRVFitBracket Bracket, const TRVPrefixWidth& Width, int Avail) {
  int lo = Bracket.Lo, loW = Bracket.LoW, hi = Bracket.Hi, hiW = Bracket.HiW;
  while (lo + 1 < hi) {
    // Equal widths would divide by zero; one extra pixel keeps the step defined.
    if (hiW == loW) ++hiW;
    // The product is taken in 64 bits. For example, lo 0 at 0 px, hi 100 at 1000 px, Avail 450
    // gives mid 45.
    int mid = lo + static_cast<int>(static_cast<std::int64_t>(hi - lo) * (Avail - loW) / (hiW - loW));
    // Keeping mid strictly between lo and hi makes each measurement shrink the bracket.
    if (mid <= lo) mid = lo + 1;
    if (mid >= hi) mid = hi - 1;
    const int w = Width(mid);
    if (w == Avail) {
      lo = hi = mid;
    } else if (w >= 0 && w < Avail) {
      // A prefix of zero-width characters (w = 0) fits as well as any other.
      lo = mid;
      loW = w;
    } else {
      // A negative width (cannot be measured) counts as not fitting.
      hi = mid;
      hiW = w;
    }
  }
  return lo;
}

int RVU_KeepClustersWhole(TCanvas& Canvas, const TRVTextRun& Display, const TRVTextRun& Stored, int Remaining,
                          int Avail, int Count) {
  if (!Display.Unicode) return Count;
  // A count stopping right before a stored soft hyphen gives back one character.
  if (Count > 0 && Count < Remaining && Stored.At(Count) == kSoftHyphen) --Count;
  if (RVNT) {
    const std::u16string_view text = Display.W.substr(0, static_cast<std::size_t>(Remaining));
    const int before = Count;
    Count = RVU_ExtendToClusterEnd(text, Count);
    // Extending to the cluster's end is measured; if that no longer fits, the count goes back to
    // the start of that cluster.
    if (Count != before && Display.Extent(Canvas, 0, Count).cx > Avail) Count = RVU_PrevCharPos(text, Count);
  }
  return Count;
}

int RVU_FindFitCount(TCanvas& Canvas, const TRVTextRun& Display, const TRVTextRun& Stored, int Remaining, int Avail,
                     const TRVFitParams& Params) {
  const bool wraps = !Params.NoWrap && Params.WordWrap;
  int n = Remaining;
  // The limit counts the characters already on the line: MaxLength 80, CharsOnLine 70, Remaining
  // 30 gives n = 10.
  if (Params.MaxLength > 0 && n > Params.MaxLength - Params.CharsOnLine && wraps)
    n = std::max(0, Params.MaxLength - Params.CharsOnLine);
  if (n <= 0) return 0;
  // Without wrapping, every allowed character is taken unmeasured.
  if (!wraps) return n;

  int count = 0;
  const bool special = Params.ShowSpecialCharacters && (Display.Unicode || !RVNT);
  if (RichViewSafeFormatting || special) {
    count = RVU_FitInDoublingPrefixes(Canvas, Display, n, Avail);
  } else {
    const TRVPrefixWidth width(Canvas, Display, Stored, n, Params.HyphenWidth);
    const TRVFitBracket bracket =
        Display.Unicode ? RVU_BracketFromGuess(Canvas, Display, width, Avail) : RVU_BracketByPrefixes(width, Avail);
    if (bracket.Whole) return n;
    count = RVU_NarrowByInterpolation(bracket, width, Avail);
  }
  // Clusters are checked against all Remaining characters, not only the n searched.
  return RVU_KeepClustersWhole(Canvas, Display, Stored, Remaining, Avail, count);
}

}  // namespace quorix
