#pragma once
// The fit search of the line formatter: how many characters of a run fit
// into the width left on a line. Every count it answers was measured to fit
// (or is 0); guesses only pick what to measure. The search is made of named
// strategies, each usable alone: fitting doubling prefixes with the
// canvas's own fit call, bracketing from the canvas's guess (shaped text),
// bracketing by doubling prefixes (8-bit text), narrowing a bracket by
// interpolation, and keeping clusters and soft hyphens whole at the end.

#include "platform/canvas.h"
#include "richview/layout/text_measure.h"

namespace quorix {

// What the fit search needs to know besides the text.
struct TRVFitParams {
  int MaxLength = 0;    // characters per line, 0 = no limit
  int CharsOnLine = 0;  // already on the line
  bool WordWrap = true;
  bool NoWrap = false;  // the paragraph's rvpaoNoWrap
  int HyphenWidth = 0;  // the style's width of "-"
  bool ShowSpecialCharacters = false;
};

// The number of characters of Display (the display form) that fit into Avail
// pixels, Remaining characters at most; Stored is the same run as stored.
// Every count returned was measured to fit, or is 0. A surrogate pair or a
// base character with its marks is never split.
int RVU_FindFitCount(TCanvas& Canvas, const TRVTextRun& Display, const TRVTextRun& Stored, int Remaining, int Avail,
                     const TRVFitParams& Params);

// Moves Count forward to the end of the cluster it falls into (UTF-16 only).
int RVU_ExtendToClusterEnd(std::u16string_view Text, int Count);

// --- the strategies ---

// The width of the first Count characters of a run of Length as a line
// ending there shows them: a line ending right after a soft hyphen shows a
// hyphen; the whole run is measured as it stands. Negative: cannot be
// measured (the canvas's answer for text too long to measure).
class TRVPrefixWidth {
 public:
  TRVPrefixWidth(TCanvas& Canvas, const TRVTextRun& Display, const TRVTextRun& Stored, int Length, int HyphenWidth)
      : canvas_(Canvas), display_(Display), stored_(Stored), length_(Length), hyphenWidth_(HyphenWidth) {}
  int operator()(int Count) const;
  int Length() const { return length_; }

 private:
  TCanvas& canvas_;
  const TRVTextRun& display_;
  const TRVTextRun& stored_;
  int length_;
  int hyphenWidth_;
};

// Where a search stands: Lo characters measured to fit in LoW pixels, Hi
// measured not to (HiW); Lo == Hi when the count is found. Whole: the whole
// run fits, and that is the answer.
struct TRVFitBracket {
  int Lo = 0;
  int LoW = 0;
  int Hi = 0;
  int HiW = 0;
  bool Whole = false;
};

// The canvas's own fit call on doubling prefixes of the first Length
// characters: a prefix whose fitting part ends well before its end (further
// than shaping reaches across) answers for the whole run. For safe
// formatting and shown special characters, where widths are taken one
// character at a time.
int RVU_FitInDoublingPrefixes(TCanvas& Canvas, const TRVTextRun& Display, int Length, int Avail);

// Shaped text: the canvas guesses where the line ends without measuring a
// prefix (from where the characters stand in the text shaped whole), in
// doubling prefixes; the counts beside the guess are then measured in
// doubling steps until one fits and a longer one does not.
TRVFitBracket RVU_BracketFromGuess(TCanvas& Canvas, const TRVTextRun& Display, const TRVPrefixWidth& Width,
                                   int Avail);

// 8-bit text: doubling prefixes are measured until one does not fit, so that
// a line costs what its own characters cost and not what the rest of the
// paragraph does.
TRVFitBracket RVU_BracketByPrefixes(const TRVPrefixWidth& Width, int Avail);

// Interpolation inside a bracket: the count guessed from the widths measured
// so far is measured and narrows the bracket, until it holds one count.
int RVU_NarrowByInterpolation(TRVFitBracket Bracket, const TRVPrefixWidth& Width, int Avail);

// The count found, moved so that a line never ends just before a soft
// hyphen (its hyphen would not fit) nor inside a cluster.
int RVU_KeepClustersWhole(TCanvas& Canvas, const TRVTextRun& Display, const TRVTextRun& Stored, int Remaining,
                          int Avail, int Count);

}  // namespace quorix
