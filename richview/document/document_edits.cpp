#include "richview/document/document_edits.h"

#include <algorithm>

#include "richview/document/text_item.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

bool IsText(const TCustomRVData& Data, int ItemNo) { return Data.GetItemStyle(ItemNo) >= 0; }

bool IsFullWidth(const TCustomRVData& Data, int ItemNo) {
  return Data.GetItem(ItemNo)->GetBoolValue(rvbpFullWidth);
}

// The units an item takes in a paragraph's places.
int Units(const TCustomRVData& Data, int ItemNo) { return IsText(Data, ItemNo) ? Data.ItemLength(ItemNo) : 1; }

int ParaLast(const TCustomRVData& Data, int First) {
  int last = First;
  while (last + 1 < Data.GetItemCount() && !Data.IsParaStart(last + 1)) ++last;
  return last;
}

// Options with the line-start ones taken from From.
TRVItemOptions WithLineStart(TRVItemOptions Options, TRVItemOptions From) {
  for (const TRVItemOption o : {rvioSameAsPrev, rvioBR, rvioPageBreakBefore}) {
    if (From.Contains(o))
      Options.Include(o);
    else
      Options.Exclude(o);
  }
  return Options;
}

TRVItemOptions ParaStartOf(TRVItemOptions Options) { return WithLineStart(Options, {}); }
TRVItemOptions SameAsPrevOf(TRVItemOptions Options) { return WithLineStart(Options, {rvioSameAsPrev}); }
TRVItemOptions BROf(TRVItemOptions Options) { return WithLineStart(Options, {rvioBR}); }

void SetProps(TRVEditRecorder& Rec, int ItemNo, int StyleNo, int ParaNo, TRVItemOptions Options) {
  const TCustomRVItemInfo& item = *Rec.Data.GetItem(ItemNo);
  if (item.StyleNo == StyleNo && item.ParaNo == ParaNo && item.ItemOptions == Options) return;
  Rec.Do(std::make_unique<TRVSetItemPropsOp>(ItemNo, StyleNo, ParaNo, Options));
}

void SetOptions(TRVEditRecorder& Rec, int ItemNo, TRVItemOptions Options) {
  const TCustomRVItemInfo& item = *Rec.Data.GetItem(ItemNo);
  SetProps(Rec, ItemNo, item.StyleNo, item.ParaNo, Options);
}

// Gives the paragraph that starts at First the paragraph style ParaNo.
void SetParagraphStyle(TRVEditRecorder& Rec, int First, int ParaNo) {
  const int last = ParaLast(Rec.Data, First);
  for (int i = First; i <= last; ++i) {
    if (IsFullWidth(Rec.Data, i)) continue;
    const TCustomRVItemInfo& item = *Rec.Data.GetItem(i);
    SetProps(Rec, i, item.StyleNo, ParaNo, item.ItemOptions);
  }
}

bool StyleIsUnicode(const TCustomRVData& Data, int StyleNo, int ParaNo) {
  const TRVStyle* sheet = Data.GetRVStyle();
  return sheet && sheet->TextStyles[Data.GetActualStyle2(StyleNo, ParaNo)].Unicode;
}

TRVRawByteString Encode(const TCustomRVData& Data, bool Unicode, int StyleNo, int ParaNo, const UnicodeString& Text) {
  if (Unicode) return RVU_GetRawUnicode(Text);
  return RVU_UnicodeToAnsi(Data.GetStyleCodePage(Data.GetActualStyle2(StyleNo, ParaNo)), Text);
}

std::unique_ptr<TCustomRVItemInfo> MakeTextItem(TCustomRVData& Data, int StyleNo, int ParaNo,
                                                TRVItemOptions Options) {
  auto item = RichViewTextItemClass(&Data);
  item->StyleNo = StyleNo;
  item->ParaNo = ParaNo;
  item->ItemOptions = Options;
  if (StyleIsUnicode(Data, StyleNo, ParaNo))
    item->ItemOptions.Include(rvioUnicode);
  else
    item->ItemOptions.Exclude(rvioUnicode);
  return item;
}

void InsertOne(TRVEditRecorder& Rec, int Index, TRVRawByteString Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  std::vector<TRVInsertItemsOp::TEntry> entries;
  entries.push_back({std::move(Text), std::move(Item)});
  Rec.Do(std::make_unique<TRVInsertItemsOp>(Index, std::move(entries)));
}

// Cuts a text item in two at Pos when Pos is inside it; returns the number
// of the first item after Pos (the item count at the document's end).
int SplitAt(TRVEditRecorder& Rec, const TRVItemPos& Pos) {
  TCustomRVData& data = Rec.Data;
  if (!IsText(data, Pos.ItemNo)) return Pos.ItemNo + (Pos.Offs > 0 ? 1 : 0);
  const int length = data.ItemLength(Pos.ItemNo);
  const int at = Pos.Offs - 1;
  if (at <= 0) return Pos.ItemNo;
  if (at >= length) return Pos.ItemNo + 1;
  const TCustomRVItemInfo& item = *data.GetItem(Pos.ItemNo);
  const std::size_t size = item.ItemOptions.Contains(rvioUnicode) ? 2 : 1;
  TRVRawByteString tail = item.Text.substr(static_cast<std::size_t>(at) * size);
  auto second = item.ClassType()(&data);
  second->Assign(item);
  second->SetSameAsPrev(true);
  second->Tag = item.Tag.Clone();
  Rec.Do(std::make_unique<TRVDeleteTextOp>(Pos.ItemNo, at, length - at));
  InsertOne(Rec, Pos.ItemNo + 1, std::move(tail), std::move(second));
  return Pos.ItemNo + 1;
}

bool Mergeable(const TCustomRVData& Data, int A, int B) {
  if (!IsText(Data, A) || !IsText(Data, B)) return false;
  const TCustomRVItemInfo& a = *Data.GetItem(A);
  const TCustomRVItemInfo& b = *Data.GetItem(B);
  return a.ClassType() == b.ClassType() && b.GetSameAsPrev() && a.StyleNo == b.StyleNo && a.ParaNo == b.ParaNo &&
         a.ItemOptions.Contains(rvioUnicode) == b.ItemOptions.Contains(rvioUnicode) && a.Tag.SameAs(b.Tag) &&
         !b.Checkpoint && a.Hint == b.Hint;
}

// Whether an empty text item at ItemNo may stay: it is alone on its line.
bool AloneOnLine(const TCustomRVData& Data, int ItemNo) {
  return Data.IsFromNewLine(ItemNo) && (ItemNo + 1 >= Data.GetItemCount() || Data.IsFromNewLine(ItemNo + 1));
}

// Merges the paragraph's mergeable neighbours and removes its empty text
// items that are not alone on their line.
void NormalizeParagraph(TRVEditRecorder& Rec, int First) {
  TCustomRVData& data = Rec.Data;
  for (bool changed = true; changed;) {
    changed = false;
    const int last = ParaLast(data, First);
    for (int i = First; i <= last && !changed; ++i) {
      if (IsText(data, i) && data.ItemLength(i) == 0 && !AloneOnLine(data, i)) {
        if (data.IsFromNewLine(i)) {
          // The next item of the line starts it now.
          const TCustomRVItemInfo& next = *data.GetItem(i + 1);
          SetProps(Rec, i + 1, next.StyleNo, data.GetItemPara(i),
                   WithLineStart(next.ItemOptions, data.GetItemOptions(i)));
        }
        Rec.Do(std::make_unique<TRVDeleteItemsOp>(i, 1));
        changed = true;
      } else if (i < last && Mergeable(data, i, i + 1)) {
        Rec.Do(std::make_unique<TRVInsertTextOp>(i, data.ItemLength(i), data.GetItemTextR(i + 1)));
        Rec.Do(std::make_unique<TRVDeleteItemsOp>(i + 1, 1));
        changed = true;
      }
    }
  }
}

int ParaFirstByNumber(const TCustomRVData& Data, int Para) {
  int p = -1;
  for (int i = 0; i < Data.GetItemCount(); ++i) {
    if (Data.IsParaStart(i) && ++p == Para) return i;
  }
  return -1;
}

void NormalizeParagraphs(TRVEditRecorder& Rec, int FromPara, int ToPara) {
  for (int p = FromPara; p <= ToPara; ++p) {
    const int first = ParaFirstByNumber(Rec.Data, p);
    if (first < 0) return;
    NormalizeParagraph(Rec, first);
  }
}

// Puts Item in at gap Gap (before item Gap). AtNextStart: the place was the
// start of item Gap rather than the end of the item before it, which
// decides which line and paragraph the new item joins.
void InsertAtGap(TRVEditRecorder& Rec, int Gap, bool AtNextStart, TRVRawByteString Text,
                 std::unique_ptr<TCustomRVItemInfo> Item) {
  TCustomRVData& data = Rec.Data;
  const int count = data.GetItemCount();
  const bool fullWidth = Item->GetBoolValue(rvbpFullWidth);
  if (fullWidth) {
    // A paragraph of its own: the item after it starts one too.
    Item->ItemOptions = ParaStartOf(Item->ItemOptions);
    Item->ParaNo = 0;
    if (Gap < count && !data.IsParaStart(Gap)) SetOptions(Rec, Gap, ParaStartOf(data.GetItemOptions(Gap)));
    InsertOne(Rec, Gap, std::move(Text), std::move(Item));
    return;
  }
  const bool before = Gap == 0 || (AtNextStart && Gap < count) || IsFullWidth(data, Gap - 1);
  if (before && Gap < count) {
    // It begins the line item Gap began (or follows a full-width item).
    const TCustomRVItemInfo& next = *data.GetItem(Gap);
    const bool nextBegins = data.IsFromNewLine(Gap);
    Item->ParaNo = IsFullWidth(data, Gap) ? (Gap > 0 && !IsFullWidth(data, Gap - 1) ? data.GetItemPara(Gap - 1) : 0)
                                          : next.ParaNo;
    if (IsFullWidth(data, Gap)) {
      Item->ItemOptions = Gap > 0 && !IsFullWidth(data, Gap - 1) ? SameAsPrevOf(Item->ItemOptions)
                                                                  : ParaStartOf(Item->ItemOptions);
    } else {
      Item->ItemOptions = nextBegins ? WithLineStart(Item->ItemOptions, next.ItemOptions)
                                     : SameAsPrevOf(Item->ItemOptions);
      if (nextBegins) SetOptions(Rec, Gap, SameAsPrevOf(next.ItemOptions));
    }
  } else if (before) {
    // After a full-width item at the document's end, or in an empty document.
    Item->ParaNo = 0;
    Item->ItemOptions = ParaStartOf(Item->ItemOptions);
  } else {
    Item->ParaNo = data.GetItemPara(Gap - 1);
    Item->ItemOptions = SameAsPrevOf(Item->ItemOptions);
  }
  InsertOne(Rec, Gap, std::move(Text), std::move(Item));
}

// A position before a full-width item is the end of the paragraph before
// it, when there is one: what goes in there joins that paragraph.
TRVItemPos BeforeFullWidth(const TCustomRVData& Data, const TRVItemPos& Pos) {
  if (Pos.ItemNo > 0 && Pos.Offs == 0 && !IsText(Data, Pos.ItemNo) && IsFullWidth(Data, Pos.ItemNo) &&
      !IsFullWidth(Data, Pos.ItemNo - 1))
    return {Pos.ItemNo - 1, Data.GetOffsAfterItem(Pos.ItemNo - 1)};
  return Pos;
}

}  // namespace

// ---------------------------------------------------------------- places

TRVParaPlace RV_PlaceOf(const TCustomRVData& Data, const TRVItemPos& Pos) {
  TRVParaPlace place;
  if (Pos.ItemNo < 0 || Data.GetItemCount() == 0) return place;
  place.Para = -1;
  int first = 0;
  for (int i = 0; i <= Pos.ItemNo; ++i) {
    if (Data.IsParaStart(i)) {
      ++place.Para;
      first = i;
    }
  }
  for (int i = first; i < Pos.ItemNo; ++i) place.Offset += Units(Data, i);
  for (int i = first + 1; i <= Pos.ItemNo; ++i)
    if (Data.GetItem(i)->GetBR()) ++place.Offset;
  place.Offset += IsText(Data, Pos.ItemNo) ? Pos.Offs - 1 : Pos.Offs;
  return place;
}

TRVItemPos RV_PosOfPlace(const TCustomRVData& Data, const TRVParaPlace& Place) {
  if (Data.GetItemCount() == 0) return {};
  int first = ParaFirstByNumber(Data, Place.Para);
  if (first < 0) {
    const int last = Data.GetItemCount() - 1;
    return {last, Data.GetOffsAfterItem(last)};
  }
  const int last = ParaLast(Data, first);
  int off = 0;
  for (int i = first; i <= last; ++i) {
    const bool br = i > first && Data.GetItem(i)->GetBR();
    if (br) {
      if (Place.Offset <= off) return {i - 1, Data.GetOffsAfterItem(i - 1)};
      ++off;
    }
    const int start = off;
    const int end = off + Units(Data, i);
    if (Place.Offset <= end) {
      const int at = std::max(Place.Offset, start);
      if (IsText(Data, i)) return {i, at - start + 1};
      if (at == start) {
        if (i > first && !br && IsText(Data, i - 1)) return {i - 1, Data.GetOffsAfterItem(i - 1)};
        return {i, 0};
      }
      if (i < last && !Data.GetItem(i + 1)->GetBR() && IsText(Data, i + 1)) return {i + 1, 1};
      return {i, 1};
    }
    off = end;
  }
  return {last, Data.GetOffsAfterItem(last)};
}

// ---------------------------------------------------------------- edits

TRVItemPos RV_DeleteRange(TRVEditRecorder& Rec, TRVItemRange Range) {
  TCustomRVData& data = Rec.Data;
  if (Range.To < Range.From) std::swap(Range.From, Range.To);
  if (Range.From.ItemNo < 0 || Range.From == Range.To) return Range.From;
  const TRVParaPlace place = RV_PlaceOf(data, Range.From);

  // Cut at both ends (the later first, so that the earlier keeps its number).
  int gTo = SplitAt(Rec, Range.To);
  const bool toAtStartOfNext = Range.To.ItemNo == gTo;
  const int countBefore = data.GetItemCount();
  const int gFrom = SplitAt(Rec, Range.From);
  if (data.GetItemCount() != countBefore) ++gTo;
  const bool fromAtStart = Range.From.ItemNo == gFrom;
  if (gFrom == gTo && (fromAtStart || !toAtStartOfNext)) return RV_PosOfPlace(data, place);

  // What the range's first item began: a paragraph or a line, kept when the
  // range began there.
  const bool fromLineStart = fromAtStart && gFrom < data.GetItemCount() && data.IsFromNewLine(gFrom);
  const TRVItemOptions firstOptions = gFrom < data.GetItemCount() ? data.GetItemOptions(gFrom) : TRVItemOptions{};
  const int firstPara = gFrom < data.GetItemCount() ? data.GetItemPara(gFrom) : 0;
  const int firstStyle = gFrom < data.GetItemCount() && IsText(data, gFrom) ? data.GetItem(gFrom)->StyleNo : 0;
  // Whether the break before the item after the range goes with it.
  const bool breakAfterCovered = toAtStartOfNext;

  if (gTo > gFrom) Rec.Do(std::make_unique<TRVDeleteItemsOp>(gFrom, gTo - gFrom));
  const int count = data.GetItemCount();
  const int f = gFrom;  // the first item after the range, if any
  const bool fExists = f < count;

  if (fromLineStart) {
    if (fExists && (breakAfterCovered || !data.IsFromNewLine(f))) {
      // The item after the range begins the line (paragraph) now.
      if (!IsFullWidth(data, f)) {
        const bool wasParaStart = data.IsParaStart(f);
        SetOptions(Rec, f, WithLineStart(data.GetItemOptions(f), firstOptions));
        if (data.IsParaStart(f) && !wasParaStart) {
          SetParagraphStyle(Rec, f, firstPara);
        } else if (wasParaStart && !data.IsParaStart(f)) {
          const int first = data.GetFirstParaItem(f);
          SetParagraphStyle(Rec, first, data.GetItemPara(first));
        }
      }
    } else {
      // The line's whole content went: it stays, empty.
      auto empty = MakeTextItem(data, firstStyle, firstPara, WithLineStart({}, firstOptions));
      InsertOne(Rec, f, {}, std::move(empty));
    }
  } else if (fExists && breakAfterCovered && data.IsFromNewLine(f) && f > 0) {
    // The two lines (paragraphs) become one.
    const int l = f - 1;
    if (!IsFullWidth(data, f) && !IsFullWidth(data, l)) {
      const bool wasParaStart = data.IsParaStart(f);
      SetOptions(Rec, f, SameAsPrevOf(data.GetItemOptions(f)));
      if (wasParaStart) {
        const int first = data.GetFirstParaItem(l);
        SetParagraphStyle(Rec, first, data.GetItemPara(first));
      }
    }
  }
  // Nothing continues a full-width item.
  if (f > 0 && f < data.GetItemCount() && IsFullWidth(data, f - 1) && !data.IsParaStart(f))
    SetOptions(Rec, f, ParaStartOf(data.GetItemOptions(f)));
  // The items after the range may have come from a paragraph whose start
  // went with it: the paragraph they are in now gives them its style.
  if (data.GetItemCount() > 0) {
    const int first = data.GetFirstParaItem(std::min(f, data.GetItemCount() - 1));
    if (!IsFullWidth(data, first)) SetParagraphStyle(Rec, first, data.GetItemPara(first));
  }
  if (data.GetItemCount() > 0) NormalizeParagraphs(Rec, place.Para, place.Para + 1);
  return RV_PosOfPlace(data, place);
}

TRVItemPos RV_InsertText(TRVEditRecorder& Rec, TRVItemPos Pos, const UnicodeString& Text, int StyleNo) {
  TCustomRVData& data = Rec.Data;
  if (Text.empty()) return Pos;
  if (data.GetItemCount() == 0) {
    auto item = MakeTextItem(data, StyleNo, 0, {});
    TRVRawByteString raw = Encode(data, item->ItemOptions.Contains(rvioUnicode), StyleNo, 0, Text);
    const int length = static_cast<int>(item->ItemOptions.Contains(rvioUnicode) ? raw.size() / 2 : raw.size());
    InsertOne(Rec, 0, std::move(raw), std::move(item));
    return {0, length + 1};
  }
  Pos = BeforeFullWidth(data, Pos);
  const TRVParaPlace place = RV_PlaceOf(data, Pos);
  int units = 0;
  if (IsText(data, Pos.ItemNo) && (data.GetItem(Pos.ItemNo)->StyleNo == StyleNo || data.ItemLength(Pos.ItemNo) == 0)) {
    const TCustomRVItemInfo& item = *data.GetItem(Pos.ItemNo);
    if (item.StyleNo != StyleNo) {
      // An empty line's item takes the style typed in.
      TRVItemOptions options = item.ItemOptions;
      if (StyleIsUnicode(data, StyleNo, item.ParaNo))
        options.Include(rvioUnicode);
      else
        options.Exclude(rvioUnicode);
      SetProps(Rec, Pos.ItemNo, StyleNo, item.ParaNo, options);
    }
    const bool unicode = data.GetItemOptions(Pos.ItemNo).Contains(rvioUnicode);
    TRVRawByteString raw = Encode(data, unicode, StyleNo, data.GetItemPara(Pos.ItemNo), Text);
    units = static_cast<int>(unicode ? raw.size() / 2 : raw.size());
    Rec.Do(std::make_unique<TRVInsertTextOp>(Pos.ItemNo, Pos.Offs - 1, std::move(raw)));
  } else {
    const int gap = SplitAt(Rec, Pos);
    const bool atNextStart = Pos.ItemNo == gap;
    const int para = gap < data.GetItemCount() && atNextStart ? data.GetItemPara(gap) : data.GetItemPara(gap - 1);
    auto item = MakeTextItem(data, StyleNo, para, {});
    const bool unicode = item->ItemOptions.Contains(rvioUnicode);
    TRVRawByteString raw = Encode(data, unicode, StyleNo, para, Text);
    units = static_cast<int>(unicode ? raw.size() / 2 : raw.size());
    InsertAtGap(Rec, gap, atNextStart, std::move(raw), std::move(item));
    if (gap > 0 && IsFullWidth(data, gap - 1) && !atNextStart) {
      // Typed after a full-width item: a paragraph of its own.
      const int p = RV_PlaceOf(data, {gap, 1}).Para;
      NormalizeParagraphs(Rec, p, p);
      return RV_PosOfPlace(data, {p, units});
    }
  }
  NormalizeParagraphs(Rec, place.Para, place.Para + 1);
  return RV_PosOfPlace(data, {place.Para, place.Offset + units});
}

TRVItemPos RV_InsertItem(TRVEditRecorder& Rec, TRVItemPos Pos, const TRVRawByteString& Text,
                         std::unique_ptr<TCustomRVItemInfo> Item) {
  TCustomRVData& data = Rec.Data;
  const bool fullWidth = Item->GetBoolValue(rvbpFullWidth);
  if (data.GetItemCount() == 0) {
    Item->ParaNo = 0;
    Item->ItemOptions = ParaStartOf(Item->ItemOptions);
    InsertOne(Rec, 0, Text, std::move(Item));
    return {0, 1};
  }
  if (!fullWidth) Pos = BeforeFullWidth(data, Pos);
  const TRVParaPlace place = RV_PlaceOf(data, Pos);
  const int gap = SplitAt(Rec, Pos);
  const bool atNextStart = Pos.ItemNo == gap;
  TCustomRVItemInfo* inserted = Item.get();
  InsertAtGap(Rec, gap, atNextStart, Text, std::move(Item));
  if (fullWidth) {
    const int at = data.GetItemNo(inserted);
    const int p = RV_PlaceOf(data, {at, 0}).Para;
    NormalizeParagraphs(Rec, std::max(p - 1, 0), p + 1);
    const int now = data.GetItemNo(inserted);
    return {now, 1};
  }
  if (gap > 0 && IsFullWidth(data, gap - 1) && !atNextStart) {
    const int p = RV_PlaceOf(data, {gap, 0}).Para;
    NormalizeParagraphs(Rec, p, p);
    return RV_PosOfPlace(data, {p, 1});
  }
  NormalizeParagraphs(Rec, place.Para, place.Para + 1);
  return RV_PosOfPlace(data, {place.Para, place.Offset + 1});
}

namespace {

// Makes a fragment keep the document's rules on its own, without touching
// the document: it starts a paragraph, full-width items stand alone, each
// paragraph has one style, empty text items only where a line is empty,
// neighbouring text of one style is one item.
std::vector<TRVInsertItemsOp::TEntry> TidyFragment(const TCustomRVData& Data,
                                                   std::vector<TRVInsertItemsOp::TEntry> Items) {
  auto isText = [](const TRVInsertItemsOp::TEntry& e) { return e.Item->StyleNo >= 0; };
  auto fullWidth = [](const TRVInsertItemsOp::TEntry& e) { return e.Item->GetBoolValue(rvbpFullWidth); };
  auto length = [](const TRVInsertItemsOp::TEntry& e) {
    return static_cast<int>(e.Item->ItemOptions.Contains(rvioUnicode) ? e.Text.size() / 2 : e.Text.size());
  };
  std::vector<TRVInsertItemsOp::TEntry> out;
  out.reserve(Items.size());
  int para = 0;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    TRVInsertItemsOp::TEntry& e = Items[i];
    TCustomRVItemInfo& item = *e.Item;
    if (isText(e) && StyleIsUnicode(Data, item.StyleNo, item.ParaNo) != item.ItemOptions.Contains(rvioUnicode)) {
      // Text in the encoding its style keeps here.
      const UnicodeString text = item.ItemOptions.Contains(rvioUnicode)
                                     ? RVU_RawUnicodeToWideString(e.Text)
                                     : RVU_AnsiToUnicode(Data.GetStyleCodePage(item.StyleNo), e.Text);
      const bool unicode = !item.ItemOptions.Contains(rvioUnicode);
      if (unicode)
        item.ItemOptions.Include(rvioUnicode);
      else
        item.ItemOptions.Exclude(rvioUnicode);
      e.Text = Encode(Data, unicode, item.StyleNo, item.ParaNo, text);
    }
    if (out.empty() || fullWidth(e) || fullWidth(out.back())) item.ItemOptions = ParaStartOf(item.ItemOptions);
    if (fullWidth(e)) item.ParaNo = 0;
    const bool lineStart = !item.ItemOptions.Contains(rvioSameAsPrev);
    if (item.ParaStart(false)) para = item.ParaNo;
    else if (!fullWidth(e)) item.ParaNo = para;
    const bool nextStartsLine = i + 1 >= Items.size() || !Items[i + 1].Item->ItemOptions.Contains(rvioSameAsPrev) ||
                                fullWidth(Items[i + 1]);
    if (isText(e) && length(e) == 0 && !(lineStart && nextStartsLine)) {
      // An empty piece of a line: the next item of the line takes its place.
      if (lineStart) Items[i + 1].Item->ItemOptions = WithLineStart(Items[i + 1].Item->ItemOptions, item.ItemOptions);
      continue;
    }
    if (!out.empty() && !lineStart && isText(e) && isText(out.back())) {
      const TCustomRVItemInfo& prev = *out.back().Item;
      if (prev.ClassType() == item.ClassType() && prev.StyleNo == item.StyleNo && prev.ParaNo == item.ParaNo &&
          prev.ItemOptions.Contains(rvioUnicode) == item.ItemOptions.Contains(rvioUnicode) &&
          prev.Tag.SameAs(item.Tag) && !item.Checkpoint && prev.Hint == item.Hint) {
        out.back().Text += e.Text;
        continue;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

// A break goes into an empty document as into an empty paragraph: one empty
// text item in StyleNo is put in first; where the break goes then.
TRVItemPos EmptyItemInEmptyDocument(TRVEditRecorder& Rec, TRVItemPos Pos, int StyleNo) {
  TCustomRVData& data = Rec.Data;
  if (data.GetItemCount() > 0) return Pos;
  InsertOne(Rec, 0, {}, MakeTextItem(data, StyleNo, 0, {}));
  return {0, 1};
}

}  // namespace

TRVItemPos RV_InsertItems(TRVEditRecorder& Rec, TRVItemPos Pos, std::vector<TRVInsertItemsOp::TEntry> Items) {
  TCustomRVData& data = Rec.Data;
  Items = TidyFragment(data, std::move(Items));
  if (Items.empty()) return Pos;
  const int n = static_cast<int>(Items.size());
  const bool firstFullWidth = Items.front().Item->GetBoolValue(rvbpFullWidth);
  const bool lastFullWidth = Items.back().Item->GetBoolValue(rvbpFullWidth);
  bool severalParas = false;
  for (int i = 1; i < n && !severalParas; ++i) severalParas = Items[static_cast<std::size_t>(i)].Item->ParaStart(false);
  const int lastPara = Items.back().Item->ParaNo;
  if (data.GetItemCount() == 0) {
    Rec.Do(std::make_unique<TRVInsertItemsOp>(0, std::move(Items)));
    return {n - 1, data.GetOffsAfterItem(n - 1)};
  }
  if (!firstFullWidth) Pos = BeforeFullWidth(data, Pos);
  const int gap = SplitAt(Rec, Pos);
  const bool atNextStart = Pos.ItemNo == gap;
  const int count = data.GetItemCount();
  // Whether the fragment begins a line: the one item Gap began, or one after
  // a full-width item.
  const bool beginsLine = gap == 0 || (atNextStart && gap < count && data.IsFromNewLine(gap)) ||
                          IsFullWidth(data, gap - 1);
  bool nextJoins = false;  // item Gap began its line and now continues the fragment's last
  TCustomRVItemInfo& first = *Items.front().Item;
  int targetPara = -1;
  if (firstFullWidth) {
    first.ItemOptions = ParaStartOf(first.ItemOptions);
  } else if (beginsLine) {
    if (gap < count && !IsFullWidth(data, gap)) {
      first.ItemOptions = WithLineStart(first.ItemOptions, data.GetItemOptions(gap));
      targetPara = data.GetItemPara(gap);
      nextJoins = true;
    } else {
      first.ItemOptions = ParaStartOf(first.ItemOptions);
    }
  } else {
    first.ItemOptions = SameAsPrevOf(first.ItemOptions);
    targetPara = data.GetItemPara(gap - 1);
  }
  if (targetPara >= 0) {
    // The fragment's first paragraph joins the document's.
    for (int i = 0; i < n; ++i) {
      TCustomRVItemInfo& item = *Items[static_cast<std::size_t>(i)].Item;
      if (i > 0 && item.ParaStart(false)) break;
      if (!item.GetBoolValue(rvbpFullWidth)) item.ParaNo = targetPara;
    }
  }
  Rec.Do(std::make_unique<TRVInsertItemsOp>(gap, std::move(Items)));
  const int after = gap + n;
  if (after < data.GetItemCount()) {
    if (lastFullWidth || IsFullWidth(data, after)) {
      if (!data.IsParaStart(after)) SetOptions(Rec, after, ParaStartOf(data.GetItemOptions(after)));
    } else if (nextJoins) {
      // What followed the caret continues the fragment's last paragraph.
      SetOptions(Rec, after, SameAsPrevOf(data.GetItemOptions(after)));
    }
    if (!data.IsParaStart(after) && severalParas) {
      const int last = ParaLast(data, after);
      for (int i = after; i <= last; ++i) {
        const TCustomRVItemInfo& item = *data.GetItem(i);
        SetProps(Rec, i, item.StyleNo, lastPara, item.ItemOptions);
      }
    }
  }
  const TRVParaPlace end = RV_PlaceOf(data, {after - 1, data.GetOffsAfterItem(after - 1)});
  // The joins at both ends, the later first so that the earlier keeps its number.
  if (after < data.GetItemCount()) NormalizeParagraph(Rec, data.GetFirstParaItem(after));
  NormalizeParagraph(Rec, data.GetFirstParaItem(std::min(after - 1, data.GetItemCount() - 1)));
  NormalizeParagraph(Rec, data.GetFirstParaItem(std::min(std::max(gap - 1, 0), data.GetItemCount() - 1)));
  return RV_PosOfPlace(data, end);
}

TRVItemPos RV_SplitParagraph(TRVEditRecorder& Rec, TRVItemPos Pos, int StyleNo) {
  TCustomRVData& data = Rec.Data;
  Pos = EmptyItemInEmptyDocument(Rec, Pos, StyleNo);
  const TRVParaPlace place = RV_PlaceOf(data, Pos);
  const int gap = SplitAt(Rec, Pos);
  const bool atNextStart = Pos.ItemNo == gap;
  const int count = data.GetItemCount();
  if (atNextStart && data.IsParaStart(gap)) {
    // At a paragraph's start: an empty paragraph before it.
    const TCustomRVItemInfo& next = *data.GetItem(gap);
    const int para = IsFullWidth(data, gap) ? 0 : next.ParaNo;
    InsertOne(Rec, gap, {}, MakeTextItem(data, StyleNo, para, ParaStartOf(next.ItemOptions)));
  } else if (gap < count && !data.IsParaStart(gap)) {
    SetOptions(Rec, gap, ParaStartOf(data.GetItemOptions(gap)));
  } else {
    // At a paragraph's end: an empty paragraph after it.
    const int para = IsFullWidth(data, gap - 1) ? 0 : data.GetItemPara(gap - 1);
    InsertOne(Rec, gap, {}, MakeTextItem(data, StyleNo, para, {}));
  }
  NormalizeParagraphs(Rec, place.Para, place.Para + 1);
  return RV_PosOfPlace(data, {place.Para + 1, 0});
}

TRVItemPos RV_InsertLineBreak(TRVEditRecorder& Rec, TRVItemPos Pos, int StyleNo) {
  TCustomRVData& data = Rec.Data;
  Pos = EmptyItemInEmptyDocument(Rec, Pos, StyleNo);
  // Beside a full-width item a line break is a new paragraph.
  if ((!IsText(data, Pos.ItemNo) && IsFullWidth(data, Pos.ItemNo))) return RV_SplitParagraph(Rec, Pos, StyleNo);
  const TRVParaPlace place = RV_PlaceOf(data, Pos);
  const int gap = SplitAt(Rec, Pos);
  const bool atNextStart = Pos.ItemNo == gap;
  const int count = data.GetItemCount();
  if (atNextStart && data.IsFromNewLine(gap)) {
    // At a line's start: an empty line before it.
    const TCustomRVItemInfo& next = *data.GetItem(gap);
    InsertOne(Rec, gap, {}, MakeTextItem(data, StyleNo, next.ParaNo, WithLineStart({}, next.ItemOptions)));
    SetOptions(Rec, gap + 1, BROf(data.GetItemOptions(gap + 1)));
  } else if (gap < count && !data.IsFromNewLine(gap)) {
    SetOptions(Rec, gap, BROf(data.GetItemOptions(gap)));
  } else {
    // At a line's end: an empty line after it.
    InsertOne(Rec, gap, {}, MakeTextItem(data, StyleNo, data.GetItemPara(gap - 1), BROf({})));
  }
  NormalizeParagraphs(Rec, place.Para, place.Para);
  return RV_PosOfPlace(data, {place.Para, place.Offset + 1});
}

TRVItemRange RV_ApplyTextStyle(TRVEditRecorder& Rec, TRVItemRange Range, const std::function<int(int)>& Map) {
  TCustomRVData& data = Rec.Data;
  if (Range.To < Range.From) std::swap(Range.From, Range.To);
  if (Range.From.ItemNo < 0 || Range.From == Range.To) return Range;
  const TRVParaPlace from = RV_PlaceOf(data, Range.From);
  const TRVParaPlace to = RV_PlaceOf(data, Range.To);
  int gTo = SplitAt(Rec, Range.To);
  const int countBefore = data.GetItemCount();
  const int gFrom = SplitAt(Rec, Range.From);
  if (data.GetItemCount() != countBefore) ++gTo;
  for (int i = gFrom; i < gTo; ++i) {
    if (!IsText(data, i)) {
      // A tab takes the style too: its leader is drawn in it.
      const int associated = data.GetItem(i)->GetAssociatedTextStyleNo();
      if (associated < 0) continue;
      const int style = Map(associated);
      if (style != associated) Rec.Do(std::make_unique<TRVSetAssociatedStyleOp>(i, style));
      continue;
    }
    const TCustomRVItemInfo& item = *data.GetItem(i);
    const int style = Map(item.StyleNo);
    if (style == item.StyleNo) continue;
    const bool unicode = StyleIsUnicode(data, style, item.ParaNo);
    TRVItemOptions options = item.ItemOptions;
    if (unicode == options.Contains(rvioUnicode)) {
      SetProps(Rec, i, style, item.ParaNo, options);
      continue;
    }
    // Another encoding: the text goes out in the old and comes back in the new.
    const UnicodeString text = data.GetItemTextW(i);
    const int length = data.ItemLength(i);
    if (length > 0) Rec.Do(std::make_unique<TRVDeleteTextOp>(i, 0, length));
    if (unicode)
      options.Include(rvioUnicode);
    else
      options.Exclude(rvioUnicode);
    SetProps(Rec, i, style, data.GetItemPara(i), options);
    if (!text.empty()) Rec.Do(std::make_unique<TRVInsertTextOp>(i, 0, Encode(data, unicode, style, data.GetItemPara(i), text)));
  }
  NormalizeParagraphs(Rec, from.Para, to.Para);
  return {RV_PosOfPlace(data, from), RV_PosOfPlace(data, to)};
}

void RV_ApplyParaStyle(TRVEditRecorder& Rec, const TRVItemRange& Range, const std::function<int(int)>& Map) {
  TCustomRVData& data = Rec.Data;
  if (Range.From.ItemNo < 0 || data.GetItemCount() == 0) return;
  const TRVItemRange r = TRVItemRange::Ordered(Range.From, Range.To);
  int first = data.GetFirstParaItem(std::min(r.From.ItemNo, data.GetItemCount() - 1));
  while (first < data.GetItemCount() && first <= r.To.ItemNo) {
    if (!IsFullWidth(data, first)) SetParagraphStyle(Rec, first, Map(data.GetItemPara(first)));
    first = ParaLast(data, first) + 1;
  }
}

// ---------------------------------------------------------------- the rules

std::string RV_CheckDocumentRules(const TCustomRVData& Data) {
  const int count = Data.GetItemCount();
  if (count == 0) return {};
  if (!Data.IsParaStart(0)) return "the first item does not start a paragraph";
  for (int i = 0; i < count; ++i) {
    const std::string at = " at item " + std::to_string(i);
    if (IsFullWidth(Data, i) && !Data.IsParaStart(i)) return "a full-width item inside a paragraph" + at;
    if (i > 0 && IsFullWidth(Data, i - 1) && !Data.IsParaStart(i)) return "an item continues a full-width item" + at;
    if (i > 0 && !Data.IsParaStart(i) && !IsFullWidth(Data, i) && Data.GetItemPara(i) != Data.GetItemPara(i - 1))
      return "two paragraph styles in one paragraph" + at;
    if (IsText(Data, i) && Data.ItemLength(i) == 0 && !AloneOnLine(Data, i)) return "an empty text item" + at;
    if (i + 1 < count && Mergeable(Data, i, i + 1)) return "two text items that are one" + at;
  }
  return {};
}

}  // namespace quorix
