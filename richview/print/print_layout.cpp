#include "richview/print/print_layout.h"

#include <algorithm>
#include <climits>

#include "richview/styles/rv_style.h"

namespace quorix {

TRVPrintData::TRVPrintData(TCustomRVFormattedData& Source) : FSource(Source) { ShareItemsOf(&Source); }

TRVPrintData::~TRVPrintData() {
  ClearTemporal();
  // Back to its own (empty) list before the base destructor clears one.
  ShareItemsOf(nullptr);
}

TRVStyle* TRVPrintData::GetRVStyle() const { return FSource.GetRVStyle(); }

TRVOptions TRVPrintData::GetOptions() const {
  // What marks things on the screen does not go on paper.
  return FSource.GetOptions()
      .Exclude(rvoShowPageBreaks)
      .Exclude(rvoShowCheckpoints)
      .Exclude(rvoShowSpecialCharacters)
      .Exclude(rvoClientTextWidth);
}

TRVFlags TRVPrintData::GetFlags() const { return TRVFlags{rvflTrim, rvflRoot, rvflPrinting}; }

TRVBiDiMode TRVPrintData::GetBiDiMode() { return FSource.GetBiDiMode(); }

void TRVPrintData::Paginate(const TRVPageSetup& Setup, TCanvas& Canvas, int PageWidth, int PageHeight) {
  FSetup = Setup;
  const int dpi = Canvas.PixelsPerInchY();
  FGeometry = PageWidth > 0 && PageHeight > 0 ? TRVPageGeometry::Of(Setup, dpi, PageWidth, PageHeight)
                                              : TRVPageGeometry::Of(Setup, dpi);
  // The items keep where their drawing items begin in the one layout they
  // belong to, the screen's: this layout's places go back to it afterwards.
  const int count = GetItemCount();
  std::vector<int> screenFirst(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) screenFirst[static_cast<std::size_t>(i)] = GetItem(i)->FirstDrawItemNo;
  struct Restore {
    TRVPrintData& data;
    std::vector<int>& first;
    ~Restore() {
      for (int i = 0; i < data.GetItemCount() && i < static_cast<int>(first.size()); ++i)
        data.GetItem(i)->FirstDrawItemNo = first[static_cast<std::size_t>(i)];
      data.FCanvas = nullptr;
    }
  } restore{*this, screenFirst};
  FCanvas = &Canvas;
  Format_(false, true, true, 0, &Canvas, false, true, false);
  CutIntoPages(CollectLines());

  FSource.ClearSoftPageBreaks();
  for (std::size_t p = 1; p < Pages.size(); ++p) {
    const TRVDrawLineInfo* d = DrawItems[Pages[p].FirstDrawItem];
    FSource.SoftPageBreaks.push_back({d->ItemNo, GetItemStyle(d->ItemNo) < 0 ? 0 : d->Offs});
  }
}

std::vector<TRVPrintData::LineInfo> TRVPrintData::CollectLines() const {
  std::vector<LineInfo> lines;
  for (int d = 0; d < DrawItems.Count(); ++d) {
    const TRVDrawLineInfo* di = DrawItems[d];
    if (di->FromNewLine != 0 || lines.empty()) {
      const bool firstOfItem = d == 0 || DrawItems[d - 1]->ItemNo != di->ItemNo;
      const bool paraStart = lines.empty() || (firstOfItem && IsParaStart(di->ItemNo));
      const bool forced = !lines.empty() && firstOfItem && GetItem(di->ItemNo)->GetPageBreakBefore();
      const int line = static_cast<int>(lines.size());
      lines.push_back({d, INT_MAX, INT_MIN, paraStart ? line : lines.back().ParaLine, forced});
    }
    LineInfo& line = lines.back();
    line.Top = std::min(line.Top, di->Top - di->GetExtraSpaceAbove());
    line.Bottom = std::max(line.Bottom, di->Top + di->Height + di->GetExtraSpaceBelow());
  }
  return lines;
}

int TRVPrintData::WidowOrphanBreak(const std::vector<LineInfo>& Lines, int ParaLine, int Break) {
  constexpr int kLeast = 2;  // lines of the paragraph each page must hold
  int end = Break;
  while (end < static_cast<int>(Lines.size()) && Lines[static_cast<std::size_t>(end)].ParaLine == ParaLine) ++end;
  const int after = end - Break;
  if (after < kLeast) Break -= kLeast - after;
  return Break - ParaLine < kLeast ? ParaLine : Break;
}

void TRVPrintData::CutIntoPages(const std::vector<LineInfo>& Lines) {
  Pages.clear();
  const int n = static_cast<int>(Lines.size());
  const int room = FGeometry.Body.Height();
  const TRVStyle& style = *GetRVStyle();
  auto paraOptions = [&](int line) {
    return style.ParaStyles[GetItemPara(DrawItems[Lines[static_cast<std::size_t>(line)].FirstDrawItem]->ItemNo)]
        .Options;
  };
  auto at = [&](int line) -> const LineInfo& { return Lines[static_cast<std::size_t>(line)]; };
  int i = 0;
  while (i < n) {
    const int top = at(i).Top;
    int j = i + 1;  // the first line is placed even when it is taller than the page
    while (j < n && !at(j).ForcedBreak && at(j).Bottom - top <= room) ++j;
    if (j < n && !at(j).ForcedBreak) {
      // The break falls between lines j - 1 and j: move it up to the start
      // of a paragraph that keeps its lines together or keeps with the next,
      // or, in a paragraph with widow and orphan control, far enough that
      // neither page holds a single line of it; as long as something stays
      // on this page.
      for (bool moved = true; moved;) {
        moved = false;
        const int para = at(j - 1).ParaLine;
        const bool inside = at(j).ParaLine == para;
        const TRVParaOptions options = paraOptions(j - 1);
        int to = j;
        if ((inside && options.Contains(rvpaoKeepLinesTogether)) || (!inside && options.Contains(rvpaoKeepWithNext)))
          to = para;
        else if (inside && options.Contains(rvpaoWidowOrphanControl))
          to = WidowOrphanBreak(Lines, para, j);
        if (to > i && to < j) {
          j = to;
          moved = true;
        }
      }
    }
    Pages.push_back({at(i).FirstDrawItem, j < n ? at(j).FirstDrawItem - 1 : DrawItems.Count() - 1, top,
                     at(j - 1).Bottom});
    i = j;
  }
  if (Pages.empty()) Pages.push_back({0, -1, 0, 0});
}

void TRVPrintData::DrawPage(int PageNo, TCanvas& Canvas, const UnicodeString& Title) {
  const TRVPageInfo& page = Page(PageNo);
  const TRect& body = FGeometry.Body;
  if (PageNo > 1 || FSetup.HeaderFooterOnFirstPage) {
    DrawHeaderFooter(FSetup.HeaderText, Canvas, 0, body.Top, PageNo, Title);
    DrawHeaderFooter(FSetup.FooterText, Canvas, body.Bottom, FGeometry.PageHeight - body.Bottom, PageNo, Title);
  }
  if (page.LastDrawItem < page.FirstDrawItem) return;
  Canvas.SaveState();
  PaintDrawItemRange(Canvas, page.FirstDrawItem, page.LastDrawItem, -body.Left, page.Top - body.Top, page.Bottom);
  Canvas.RestoreState();
}

void TRVPrintData::DrawHeaderFooter(const UnicodeString& Text, TCanvas& Canvas, int Top, int Height, int PageNo,
                                    const UnicodeString& Title) {
  if (Text.empty()) return;
  const UnicodeString shown = RV_ExpandPageFields(Text, PageNo, PageCount(), Title);
  Canvas.SaveState();
  Canvas.Font = TFont{};
  Canvas.Font.PixelsPerInch = FGeometry.Dpi;
  Canvas.Font.Name = FSetup.HeaderFontName;
  Canvas.Font.SetSize(FSetup.HeaderFontSize);
  Canvas.Font.Color = clBlack;
  Canvas.Brush.Style = bsClear;
  Canvas.SetTextAlign(TA_LEFT | TA_TOP);
  Canvas.SetTextCharacterExtra(0);
  const TSize size = Canvas.TextExtent(shown);
  const TRect& body = FGeometry.Body;
  Canvas.TextOut(body.Left + (body.Width() - size.cx) / 2, Top + (Height - size.cy) / 2, shown);
  Canvas.RestoreState();
}

}  // namespace quorix
