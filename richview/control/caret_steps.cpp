/*
 * Moves a caret position through a document's items by one grapheme cluster, by a word, or back to
 * a cluster start. In a text item Offs is one more than the 0-based index of the character after
 * the caret, and ClusterStarts flags each cluster start. A non-text item has only offsets 0 and 1.
 * CharAfter and CharBefore read across the items of a line and give 0 at a line or paragraph edge
 * or at a non-text item, which the word steps treat as a word of its own.
 */
#include "richview/control/caret_steps.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace quorix {

// Walks back from the character after the caret to the nearest cluster start. With a cluster
// starting at index 1 and Offs 3, at goes from 2 to 1, giving Offs 2.
TRVItemPos TRVCaretSteps::ClusterBoundary(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0 || Pos.ItemNo >= data_.GetItemCount() || data_.GetItemStyle(Pos.ItemNo) < 0) return Pos;
  const UnicodeString text = data_.GetItemTextW(Pos.ItemNo);
  std::vector<bool> starts;
  ClusterStarts(text, starts);
  int at = std::clamp(Pos.Offs - 1, 0, static_cast<int>(text.size()));
  while (at > 0 && !starts[static_cast<std::size_t>(at)]) --at;
  return {Pos.ItemNo, at + 1};
}

char16_t TRVCaretSteps::CharAfter(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0 || data_.GetItemStyle(Pos.ItemNo) < 0) return 0;
  const UnicodeString text = data_.GetItemTextW(Pos.ItemNo);
  const int at = Pos.Offs - 1;
  if (at < static_cast<int>(text.size())) return text[static_cast<std::size_t>(at)];
  const int next = Pos.ItemNo + 1;
  // At the item's end, the next item on the same line supplies the character from its first
  // offset.
  if (next < data_.GetItemCount() && !data_.IsFromNewLine(next)) return CharAfter({next, data_.GetOffsBeforeItem(next)});
  return 0;
}

char16_t TRVCaretSteps::CharBefore(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0 || data_.GetItemStyle(Pos.ItemNo) < 0) return 0;
  const int at = Pos.Offs - 1;
  if (at > 0) return data_.GetItemTextW(Pos.ItemNo)[static_cast<std::size_t>(at - 1)];
  if (Pos.ItemNo > 0 && !data_.IsFromNewLine(Pos.ItemNo))
    return CharBefore({Pos.ItemNo - 1, data_.GetOffsAfterItem(Pos.ItemNo - 1)});
  return 0;
}

TRVItemPos TRVCaretSteps::Next(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0) return Pos;
  if (Pos.Offs < data_.GetOffsAfterItem(Pos.ItemNo)) {
    if (data_.GetItemStyle(Pos.ItemNo) < 0) return {Pos.ItemNo, 1};
    const UnicodeString text = data_.GetItemTextW(Pos.ItemNo);
    std::vector<bool> starts;
    ClusterStarts(text, starts);
    int p = Pos.Offs;  // the 0-based position after the caret's character
    while (p < static_cast<int>(text.size()) && !starts[static_cast<std::size_t>(p)]) ++p;
    return {Pos.ItemNo, p + 1};
  }
  const int next = Pos.ItemNo + 1;
  if (next >= data_.GetItemCount()) return Pos;
  const TRVItemPos start{next, data_.GetOffsBeforeItem(next)};
  // The end of one item of a line is the start of the next: one more step.
  return data_.IsFromNewLine(next) ? start : Next(start);
}

TRVItemPos TRVCaretSteps::Prev(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0) return Pos;
  if (Pos.Offs > data_.GetOffsBeforeItem(Pos.ItemNo)) {
    if (data_.GetItemStyle(Pos.ItemNo) < 0) return {Pos.ItemNo, 0};
    const UnicodeString text = data_.GetItemTextW(Pos.ItemNo);
    return {Pos.ItemNo, CharPrevPos(text, Pos.Offs - 1) + 1};
  }
  const int prev = Pos.ItemNo - 1;
  if (prev < 0) return Pos;
  const TRVItemPos end{prev, data_.GetOffsAfterItem(prev)};
  // Within a line, this item's start equals the previous item's end, so one more step is taken.
  return data_.IsFromNewLine(Pos.ItemNo) ? end : Prev(end);
}

TRVItemPos TRVCaretSteps::NextWord(const TRVItemPos& Pos) const {
  TRVItemPos p = Pos;
  bool moved = false;
  while (true) {
    const char16_t c = CharAfter(p);
    // A boundary met after moving ends the word before it.
    if (c == 0 && moved) return p;
    const TRVItemPos n = Next(p);
    if (n == p) return p;
    p = n;
    moved = true;
    if (c == 0) return p;  // a paragraph boundary or an item is a word of its own
    if (isDelimiter_(c) && CharAfter(p) != 0 && !isDelimiter_(CharAfter(p))) return p;
  }
}

TRVItemPos TRVCaretSteps::PrevWord(const TRVItemPos& Pos) const {
  TRVItemPos p = Pos;
  while (CharBefore(p) != 0 && isDelimiter_(CharBefore(p))) p = Prev(p);
  // If no delimiter was skipped, the step goes over the boundary; otherwise it stops before it.
  if (CharBefore(p) == 0) {
    const TRVItemPos n = Prev(p);
    return p == Pos ? n : p;
  }
  while (CharBefore(p) != 0 && !isDelimiter_(CharBefore(p))) {
    const TRVItemPos n = Prev(p);
    if (n == p) break;
    p = n;
  }
  return p;
}

}  // namespace quorix
