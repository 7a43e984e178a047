/*
 * Resolves the reading order and stored text of items and pieces, chooses the metrics cache for a
 * pass, converts positions between items and their drawing items, finds drawing items by document
 * coordinates, and drops a layout. Text positions are 1-based item offsets, and a piece's own
 * offsets run from 1 to Length + 1; a non-text item has only 0 (before) and 1 (after). The lookups
 * by Y use binary searches that rely on drawing items being stored in item order with tops that do
 * not decrease from one line to the next.
 */
#include "richview/layout/formatted_data.h"

#include <algorithm>

#include "richview/document/picture_items.h"
#include "richview/styles/rv_settings.h"
#include "richview/styles/rv_style.h"

namespace quorix {

TCustomRVFormattedData::TCustomRVFormattedData() = default;

TCustomRVFormattedData::~TCustomRVFormattedData() = default;

void TCustomRVFormattedData::Clear() {
  // The layout and selection refer to items, so they are dropped before the base class clears the
  // items.
  ClearSoftPageBreaks();
  ClearTemporal();
  SelAnchor = SelEnd = TRVItemPos{};
  TCustomRVData::Clear();
}

// ---------------------------------------------------------------- helpers

const TCustomRVParaInfo& TCustomRVFormattedData::ParaOf(int ItemNo) const {
  return GetRVStyle()->ParaStyles[GetItemPara(ItemNo)];
}

TRVBiDiMode TCustomRVFormattedData::GetParaBiDiMode(int ParaNo) {
  const TRVBiDiMode mode = GetRVStyle()->ParaStyles[ParaNo].BiDiMode;
  // A paragraph style without its own reading order takes the document's.
  return mode != rvbdUnspecified ? mode : GetBiDiMode();
}

TRVBiDiMode TCustomRVFormattedData::DrawItemBiDiMode(int DItemNo) {
  const TRVDrawLineInfo& d = *DrawItems[DItemNo];
  const TRVBiDiMode paragraph = GetParaBiDiMode(GetItemPara(d.ItemNo));
  // Only when neither the paragraph nor the document sets an order is the piece's level ignored;
  // otherwise its parity decides, so level 1 gives right to left and level 2 left to right.
  if (paragraph == rvbdUnspecified) return paragraph;
  return d.BiDiLevel % 2 == 1 ? rvbdRightToLeft : rvbdLeftToRight;
}

bool TCustomRVFormattedData::PrevIsListMarker(int ItemNo) const {
  return ItemNo > 0 && GetItemStyle(ItemNo - 1) == rvsListMarker;
}

// Only one pair of strings is filled, wide for rvioUnicode items and ANSI otherwise; the display
// form applies the text style's processing to the stored text.
TCustomRVFormattedData::ItemTexts TCustomRVFormattedData::GetItemTexts(int ItemNo) const {
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const int style = GetActualStyle(*item);
  const TFontInfo& fontInfo = GetRVStyle()->TextStyles[style];
  ItemTexts t;
  t.Unicode = item->ItemOptions.Contains(rvioUnicode);
  t.CodePage = GetStyleCodePage(style);
  if (t.Unicode) {
    t.StoredW = RVU_RawUnicodeToWideString(item->Text);
    t.DisplayW = RV_ReturnProcessedString(t.StoredW, fontInfo, GetOptions().Contains(rvoShowSpecialCharacters));
  } else {
    t.StoredA = item->Text;
    t.DisplayA = RV_ReturnProcessedString(t.StoredA, fontInfo, t.CodePage);
  }
  return t;
}

char16_t TCustomRVFormattedData::StoredCharAt(int ItemNo, int Index) const {
  const TCustomRVItemInfo* item = GetItem(ItemNo);
  const TRVRawByteString& text = item->Text;
  // Any index outside the text, negative or past the end, gives 0 rather than throwing.
  if (Index < 0) return 0;
  const auto i = static_cast<std::size_t>(Index);
  // UTF-16 text is two bytes per character, low byte first: index 3 reads bytes 6 and 7 and needs
  // at least 8 bytes.
  if (item->ItemOptions.Contains(rvioUnicode)) {
    if (2 * i + 1 >= text.size()) return 0;
    return static_cast<char16_t>(static_cast<unsigned char>(text[2 * i]) |
                                 (static_cast<unsigned char>(text[2 * i + 1]) << 8));
  }
  return i < text.size() ? static_cast<char16_t>(static_cast<unsigned char>(text[i])) : 0;
}

bool TCustomRVFormattedData::PieceBeginsWithSpace(int DItemNo) const {
  const TRVDrawLineInfo* d = DrawItems[DItemNo];
  // A piece of no width (hidden text) is given no share of the free space.
  return GetItemStyle(d->ItemNo) >= 0 && d->Length >= 1 && d->Width > 0 &&
         StoredCharAt(d->ItemNo, d->Offs - 1) == u' ';
}

TRVJumpInfo* TCustomRVFormattedData::JumpOfDrawItem(int DItemNo) const {
  // Searching from the end and stopping at the first jump of an earlier drawing item keeps lookups
  // near the end of the list short.
  for (auto it = Jumps.rbegin(); it != Jumps.rend(); ++it) {
    if ((*it)->RVData == this && (*it)->DrawItemNo == DItemNo) return it->get();
    if ((*it)->DrawItemNo < DItemNo) break;  // jumps are appended in drawing-item order
  }
  return nullptr;
}

int TCustomRVFormattedData::LineStart(int DItemNo) const {
  while (DItemNo > 0 && DrawItems[DItemNo]->FromNewLine == 0) --DItemNo;
  return DItemNo;
}

TRVDrawLineInfoClass TCustomRVFormattedData::GetStandardDrawLineInfoClass(const TCustomRVItemInfo& Item) const {
  return quorix::GetStandardDrawLineInfoClass(Item, GetRVStyle()->ParaStyles[Item.ParaNo]);
}

// ---------------------------------------------------------------- metrics cache

void TCustomRVFormattedData::CreateFontInfoCache(TCanvas& Canvas) {
  TRVStyle& style = *GetRVStyle();
  const bool customPPI = GetFlags().Contains(rvflCanUseCustomPPI);
  if (GetOptions().Contains(rvoFastFormatting) && RVNT)
    FFontInfoCache = std::make_unique<TRVFontInfoCacheFast>(style, Canvas, customPPI);
  else
    FFontInfoCache = std::make_unique<TRVFontInfoCacheLowResource>(style, Canvas, customPPI);
}

// The canvas and document arguments are not used here; the result is whatever CreateFontInfoCache
// made, or nullptr before it or after DestroyFontInfoCache.
TRVFontInfoCache* TCustomRVFormattedData::GetFontInfoCache(TCanvas&, TCustomRVFormattedData*) {
  return FFontInfoCache.get();
}

void TCustomRVFormattedData::DestroyFontInfoCache() { FFontInfoCache.reset(); }

// ---------------------------------------------------------------- items and drawing items

void TCustomRVFormattedData::Item2FirstDrawItem(int ItemNo, int& DItemNo) const {
  DItemNo = ItemNo < 0 ? -1 : GetItem(ItemNo)->FirstDrawItemNo;
}

void TCustomRVFormattedData::Item2LastDrawItem(int ItemNo, int& DItemNo) const {
  if (ItemNo < 0) {
    DItemNo = -1;
    return;
  }
  int offs = 0;
  // The position just after the item's end maps to its last piece.
  Item2DrawItem(ItemNo, GetOffsAfterItem(ItemNo), DItemNo, offs);
}

void TCustomRVFormattedData::Item2DrawItem(int ItemNo, int ItemOffs, int& DItemNo, int& DItemOffs) const {
  DItemOffs = 0;
  if (ItemNo < 0) {
    DItemNo = -1;
    return;
  }
  DItemNo = GetItem(ItemNo)->FirstDrawItemNo;
  // A first drawing item outside the list means the item is not laid out.
  if (DItemNo < 0 || DItemNo >= DrawItems.Count()) {
    DItemNo = -1;
    return;
  }
  if (GetItemStyle(ItemNo) < 0) {
    // Offs is 0 for non-text drawing items, so the item's 0 or 1 carries over unchanged.
    DItemOffs = ItemOffs - DrawItems[DItemNo]->Offs;
    return;
  }
  const TRVDrawLineInfo* first = DrawItems[DItemNo];
  if (ItemOffs < first->Offs) {
    // A position in a space dropped before the item's first piece.
    DItemOffs = GetOffsBeforeDrawItem(DItemNo);
    return;
  }
  int last = DItemNo;
  for (int d = DItemNo; d < DrawItems.Count() && DrawItems[d]->ItemNo == ItemNo; ++d) {
    const TRVDrawLineInfo* piece = DrawItems[d];
    // A piece with Offs 5 and Length 3 covers item offsets 5 to 8; offset 7 becomes piece offset
    // 3. An offset shared by the end of one piece and the start of the next goes to the earlier
    // piece, the first one tested.
    if (piece->Offs <= ItemOffs && ItemOffs <= piece->Offs + piece->Length) {
      DItemNo = d;
      DItemOffs = ItemOffs - piece->Offs + 1;
      return;
    }
    last = d;
  }
  // Beyond every piece (after a space dropped at the end of the last one):
  // the last piece, just after its text.
  DItemNo = last;
  // The clamp keeps the result at most Length + 1, the offset after the piece's last character.
  DItemOffs = std::min(ItemOffs - DrawItems[last]->Offs + 1, GetOffsAfterDrawItem(last));
}

void TCustomRVFormattedData::DrawItem2Item(int DItemNo, int DItemOffs, int& ItemNo, int& ItemOffs) const {
  if (DItemNo < 0 || DItemNo >= DrawItems.Count()) {
    ItemNo = -1;
    ItemOffs = 0;
    return;
  }
  const TRVDrawLineInfo* d = DrawItems[DItemNo];
  ItemNo = d->ItemNo;
  // The inverse of Item2DrawItem: piece offset 3 in a piece with Offs 5 is item offset 7.
  ItemOffs = GetItemStyle(ItemNo) < 0 ? DItemOffs : DItemOffs + d->Offs - 1;
}

int TCustomRVFormattedData::GetOffsBeforeDrawItem(int DItemNo) const {
  return GetDrawItemStyle(DItemNo) < 0 ? 0 : 1;
}

int TCustomRVFormattedData::GetOffsAfterDrawItem(int DItemNo) const {
  return GetDrawItemStyle(DItemNo) < 0 ? 1 : DrawItems[DItemNo]->Length + 1;
}

int TCustomRVFormattedData::GetDrawItemStyle(int DItemNo) const { return GetItemStyle(DrawItems[DItemNo]->ItemNo); }

int TCustomRVFormattedData::FindDrawItemByItem(int ItemNo) const {
  if (ItemNo < 0) return -1;
  // A linear scan that returns the item's first drawing item, or -1 when it has none.
  for (int i = 0; i < DrawItems.Count(); ++i)
    if (DrawItems[i]->ItemNo == ItemNo) return i;
  return -1;
}

bool TCustomRVFormattedData::IsDrawItemFromNewLine(int DItemNo) const {
  const TRVDrawLineInfo* d = DrawItems[DItemNo];
  if (d->FromNewLine != 0) return true;
  // A list marker and the text after it start their line together.
  if (DItemNo == 0) return false;
  const TRVDrawLineInfo* prev = DrawItems[DItemNo - 1];
  // Besides a flagged start, an item counts as starting a line when it directly follows a list
  // marker item whose drawing item is just before it.
  return prev->ItemNo != d->ItemNo && d->ItemNo == prev->ItemNo + 1 && GetItemStyle(prev->ItemNo) == rvsListMarker;
}

void TCustomRVFormattedData::GetScreenLineBounds(int DItemNo, int& First, int& Last) const {
  First = LineStart(DItemNo);
  Last = DItemNo;
  while (Last + 1 < DrawItems.Count() && DrawItems[Last + 1]->FromNewLine == 0) ++Last;
}

// ---------------------------------------------------------------- positions

int TCustomRVFormattedData::FindDrawItemAtPos(int X, int Y) const {
  const int n = DrawItems.Count();
  auto hit = [&](int i) {
    const TRVDrawLineInfo* d = DrawItems[i];
    return d->Left <= X && X < d->Left + d->Width && d->Top - d->GetExtraSpaceAbove() <= Y && Y < d->Top + d->Height;
  };
  auto lineTop = [&](int i) { return DrawItems[i]->Top - DrawItems[i]->GetExtraSpaceAbove(); };
  // Drawing item 0 is tested on its own; the binary search below covers items 1 to n - 1 by line
  // top, the extra space above included.
  if (n == 0) return -1;
  if (hit(0)) return 0;
  if (n == 1) return -1;
  int lo = 1;
  int hi = n - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (Y < lineTop(mid))
      hi = mid;
    else
      lo = mid;
  }
  // Back over the rest of the line and over taller items before it that
  // still reach below its top.
  int i = lo;
  const int t = lineTop(i);
  while (i >= 1 && DrawItems[i - 1]->Top + DrawItems[i - 1]->Height > t) --i;
  for (; i < n; ++i)
    if (hit(i)) return i;
  return -1;
}

int TCustomRVFormattedData::GetDrawItemNo(int Y, int Mode) const {
  const int n = DrawItems.Count();
  // An empty list also gives 0, which callers clamp or check against the count.
  if (n == 0 || Y <= DrawItems[0]->Top) return 0;
  if (Mode == 3 && Y > DrawItems[n - 1]->Top) return n - 1;
  int lo = 1;
  int hi = n - 1;
  int mid = 1;
  // Ends with mid at the first drawing item whose Top is at or below Y; with three or fewer items
  // the loop never runs and mid stays 1.
  while (hi - lo > 1) {
    mid = (lo + hi) / 2;
    if (Y > DrawItems[mid]->Top)
      lo = mid;
    else if (Y > DrawItems[mid - 1]->Top)
      break;
    else
      hi = mid;
  }
  mid = std::min(mid, n - 1);
  if (Mode == 1) {
    // Two lines up, so that a tall item that begins above the view is painted.
    mid = LineStart(mid);
    if (mid > 0) mid = LineStart(mid - 1);
    if (mid > 0) --mid;
    return mid;
  }
  while (mid < n - 1 && Y > DrawItems[mid]->Top) ++mid;
  return mid;
}

int TCustomRVFormattedData::GetFirstItemVisible() const {
  if (DrawItems.Count() == 0) return -1;
  const int d = std::min(GetDrawItemNo(GetVOffs(), 1), DrawItems.Count() - 1);
  return DrawItems[d]->ItemNo;
}

int TCustomRVFormattedData::GetLastItemVisible() const {
  if (DrawItems.Count() == 0) return -1;
  const int d = std::min(GetDrawItemNo(GetVOffs() + GetHeight(), 3), DrawItems.Count() - 1);
  return DrawItems[d]->ItemNo;
}

void TCustomRVFormattedData::AdjustJumpsCoords() {
  for (const auto& jump : Jumps) {
    int x = 0;
    int y = 0;
    // A jump may belong to a nested document, so its drawing item is offset by that document's
    // origin and raised by its vertical alignment shift.
    jump->RVData->GetOrigin(x, y);
    y -= jump->RVData->GetRVDataExtraVOffs();
    const TRVDrawLineInfo* d = jump->RVData->DrawItems[jump->DrawItemNo];
    jump->Left = d->Left + x;
    jump->Top = d->Top + y;
  }
}

void TCustomRVFormattedData::ClearTemporal() {
  // The cached texts are dropped with the layout, since they are tied to how the item was last
  // laid out.
  FRangeTexts = {};
  DrawItems.Clear();
  Jumps.clear();
  ParaStarts.clear();
  NextJumpIndex = 0;
  LastFormattedItemNo = -1;
  ForgetDrawItemReferences();
  // With no lines, the height is just the two margins.
  DocumentHeight = GetTopMargin() + GetBottomMargin();
}

}  // namespace quorix
