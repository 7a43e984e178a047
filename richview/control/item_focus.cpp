#include "richview/control/item_focus_p.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "richview/document/item_info.h"

namespace quorix {

namespace {

// A focusable item as the page shows it: its box and the line it is on.
struct TFocusCell {
  int ItemNo;
  int Line;  // the formatted line, counted from 0
  TRect Box;
  int Centre() const { return (Box.Left + Box.Right) / 2; }
};

// The focusable items in document order, each by its first drawing item.
std::vector<TFocusCell> FocusCells(const TCustomRVFormattedData& Data) {
  std::vector<TFocusCell> cells;
  int line = -1;
  for (int d = 0; d < Data.DrawItems.Count(); ++d) {
    const TRVDrawLineInfo* di = Data.DrawItems[d];
    if (!di) continue;
    if (di->FromNewLine != 0 || line < 0) ++line;
    if (Data.GetItem(di->ItemNo)->FirstDrawItemNo != d || !RVItemAllowsFocus(Data, di->ItemNo)) continue;
    cells.push_back({di->ItemNo, line, Bounds(di->Left, di->Top, di->Width, di->Height)});
  }
  return cells;
}

// The lines that hold focusable items, in order, each as the index of its
// first cell.
std::vector<std::size_t> LineStarts(const std::vector<TFocusCell>& cells) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i == 0 || cells[i].Line != cells[i - 1].Line) starts.push_back(i);
  }
  return starts;
}

}  // namespace

bool RVItemAllowsFocus(const TCustomRVFormattedData& Data, int ItemNo) {
  if (ItemNo < 0 || ItemNo >= Data.GetItemCount()) return false;
  return Data.GetItem(ItemNo)->GetBoolValueEx(rvbpAllowsFocus, Data.GetRVStyle());
}

int FirstFocusableItem(const TCustomRVFormattedData& Data) {
  for (int i = 0; i < Data.GetItemCount(); ++i) {
    if (RVItemAllowsFocus(Data, i)) return i;
  }
  return -1;
}

int FindFocusTarget(const TCustomRVFormattedData& Data, int From, TRVFocusMove Move, int PageHeight) {
  const std::vector<TFocusCell> cells = FocusCells(Data);
  if (cells.empty()) return -1;
  const auto at = std::find_if(cells.begin(), cells.end(), [From](const TFocusCell& c) { return c.ItemNo == From; });
  if (at == cells.end()) return cells.front().ItemNo;
  const std::size_t current = static_cast<std::size_t>(at - cells.begin());
  const std::vector<std::size_t> starts = LineStarts(cells);
  // The line of the current cell, as an index into starts.
  std::size_t line = 0;
  while (line + 1 < starts.size() && starts[line + 1] <= current) ++line;

  // The cell of line l nearest the current cell's horizontal centre; the
  // leftmost of two as near.
  auto nearestIn = [&](std::size_t l) {
    const std::size_t end = l + 1 < starts.size() ? starts[l + 1] : cells.size();
    std::size_t best = starts[l];
    for (std::size_t i = starts[l]; i < end; ++i) {
      if (std::abs(cells[i].Centre() - at->Centre()) < std::abs(cells[best].Centre() - at->Centre())) best = i;
    }
    return cells[best].ItemNo;
  };
  // The line a page away: as many lines as fit whole on a page that begins
  // (Page Down) or ends (Page Up) with the current line, at least one.
  auto pageAway = [&](bool down) {
    const int top = cells[starts[line]].Box.Top;
    const int bottom = cells[starts[line]].Box.Bottom;
    std::size_t l = line;
    if (down) {
      while (l + 1 < starts.size() && cells[starts[l + 1]].Box.Bottom <= top + PageHeight) ++l;
      return std::min(std::max(l, line + 1), starts.size() - 1);
    }
    while (l > 0 && cells[starts[l - 1]].Box.Top >= bottom - PageHeight) --l;
    return l == line && line > 0 ? line - 1 : l;
  };

  switch (Move) {
    case rvfmPrevious: return cells[current == 0 ? 0 : current - 1].ItemNo;
    case rvfmNext: return cells[std::min(current + 1, cells.size() - 1)].ItemNo;
    case rvfmFirst: return cells.front().ItemNo;
    case rvfmLast: return cells.back().ItemNo;
    case rvfmLineUp: return line == 0 ? From : nearestIn(line - 1);
    case rvfmLineDown: return line + 1 == starts.size() ? From : nearestIn(line + 1);
    case rvfmPageUp: return line == 0 ? From : nearestIn(pageAway(false));
    case rvfmPageDown: return line + 1 == starts.size() ? From : nearestIn(pageAway(true));
  }
  return From;
}

TRect RVItemBox(const TCustomRVFormattedData& Data, int ItemNo) {
  if (ItemNo < 0 || ItemNo >= Data.GetItemCount()) return TRect{};
  const int d = Data.GetItem(ItemNo)->FirstDrawItemNo;
  if (d < 0 || d >= Data.DrawItems.Count() || !Data.DrawItems[d]) return TRect{};
  const TRVDrawLineInfo& di = *Data.DrawItems[d];
  return Bounds(di.Left, di.Top, di.Width, di.Height);
}

}  // namespace quorix
