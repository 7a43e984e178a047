/*
 * Implements the undo primitives: each Apply makes its change and builds its inverse from the
 * state just before it (the removed text, the taken items, the old properties, a copy of the
 * removed style). TRVTouchedItems keeps the span of items changed, renumbering it as inserts and
 * deletes shift the items after them. A group applies its operations in order and reverses the
 * list of inverses, and TakeUndo reverses the recorder's inverses the same way, so the latest
 * change is undone first.
 */
#include "richview/document/edit_operations.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/errors.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_error.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Bytes per character of a text item.
std::size_t CharSize(const TCustomRVItemInfo& Item) { return Item.ItemOptions.Contains(rvioUnicode) ? 2 : 1; }

// Throws when the document has no style sheet, so a style operation fails before it changes
// anything.
TRVStyle& SheetOf(TCustomRVData& Data) {
  TRVStyle* sheet = Data.GetRVStyle();
  if (!sheet) throw ERichViewError(errRVNil);
  return *sheet;
}


// Takes the sheet's last style out; the operation that puts a copy back.
template <class TAddOp, class TStyles>
TRVEditOperationPtr RemoveLastStyle(TStyles& Styles) {
  // The copy's type is the element type of Styles with the reference stripped; it must be made
  // before Delete destroys the style.
  auto copy = std::make_unique<std::remove_reference_t<decltype(Styles[0])>>();
  copy->Assign(Styles[Styles.Count() - 1]);
  Styles.Delete(Styles.Count() - 1);
  return std::make_unique<TAddOp>(std::move(copy));
}

}  // namespace

void TRVTouchedItems::Touch(int ItemNo) {
  if (!Any()) {
    First = Last = ItemNo;
    return;
  }
  First = std::min(First, ItemNo);
  Last = std::max(Last, ItemNo);
}

// CountDelta moves even for a zero or negative Count. A span at or after Index shifts by Count
// first: touched 5..7 with 2 items in at 6 gives 5..9, and touching 6 and 7 keeps it.
void TRVTouchedItems::Inserted(int Index, int Count) {
  CountDelta += Count;
  if (Count <= 0) return;
  if (Any()) {
    if (First >= Index) First += Count;
    if (Last >= Index) Last += Count;
  }
  Touch(Index);
  Touch(Index + Count - 1);
}

// CountDelta moves even for a zero or negative Count; only a positive Count renumbers the span.
void TRVTouchedItems::Deleted(int Index, int Count) {
  CountDelta -= Count;
  if (Count <= 0) return;
  if (Any()) {
    // What was touched moves up over the gap; what lay in it is gone.
    const auto moved = [&](int ItemNo, int InGap) {
      return ItemNo >= Index + Count ? ItemNo - Count : ItemNo >= Index ? InGap : ItemNo;
    };
    // An end inside the gap moves to its edge: First to Index, Last to Index-1. Touched 3..5 with
    // 2 items out at 4 gives 3..3. A span wholly inside the gap ends with Last below First and
    // becomes none.
    const int first = moved(First, Index), last = moved(Last, Index - 1);
    First = first;
    Last = last;
    if (Last < First) {
      First = 0;
      Last = -1;
    }
  }
  // Item Index is now the item that followed the gap.
  if (Index > 0) Touch(Index - 1);
  Touch(Index);
}

TRVEditOperationPtr TRVInsertTextOp::Apply(TCustomRVData& Data) {
  const TCustomRVItemInfo& item = *Data.GetItem(ItemNo);
  const std::size_t size = CharSize(item);
  TRVRawByteString text = Data.GetItemTextR(ItemNo);
  // At counts characters, so the byte offset is At times the character size; the inverse counts
  // Raw's characters the same way.
  text.insert(static_cast<std::size_t>(At) * size, Raw);
  Data.SetItemTextR(ItemNo, text);
  return std::make_unique<TRVDeleteTextOp>(ItemNo, At, static_cast<int>(Raw.size() / size));
}

TRVEditOperationPtr TRVDeleteTextOp::Apply(TCustomRVData& Data) {
  const TCustomRVItemInfo& item = *Data.GetItem(ItemNo);
  const std::size_t size = CharSize(item);
  TRVRawByteString text = Data.GetItemTextR(ItemNo);
  const std::size_t from = static_cast<std::size_t>(At) * size;
  const std::size_t count = static_cast<std::size_t>(Count) * size;
  // Checked before substr and erase; the error carries the character just past the range.
  if (from + count > text.size()) throw EListError(At + Count);
  TRVRawByteString removed = text.substr(from, count);
  text.erase(from, count);
  Data.SetItemTextR(ItemNo, text);
  return std::make_unique<TRVInsertTextOp>(ItemNo, At, std::move(removed));
}

TRVEditOperationPtr TRVInsertItemsOp::Apply(TCustomRVData& Data) {
  const int count = static_cast<int>(Items.size());
  for (int i = 0; i < count; ++i) {
    TEntry& entry = Items[static_cast<std::size_t>(i)];
    // Each entry goes in after the one before it, so the items keep their order; the entries are
    // moved out, and clearing them leaves the operation holding nothing.
    Data.InsertItemAt(Index + i, entry.Text, std::move(entry.Item));
  }
  Items.clear();
  return std::make_unique<TRVDeleteItemsOp>(Index, count);
}

TRVEditOperationPtr TRVDeleteItemsOp::Apply(TCustomRVData& Data) {
  std::vector<TRVInsertItemsOp::TEntry> taken;
  taken.reserve(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    // Always Index: taking an item moves the next one up into its place. The text is read before
    // TakeItem removes the item.
    TRVRawByteString text = Data.GetItemTextR(Index);
    taken.push_back({std::move(text), Data.TakeItem(Index)});
  }
  return std::make_unique<TRVInsertItemsOp>(Index, std::move(taken));
}

TRVEditOperationPtr TRVSetItemPropsOp::Apply(TCustomRVData& Data) {
  TCustomRVItemInfo& item = *Data.GetItem(ItemNo);
  auto inverse = std::make_unique<TRVSetItemPropsOp>(ItemNo, item.StyleNo, item.ParaNo, item.ItemOptions);
  item.StyleNo = StyleNo;
  item.ParaNo = ParaNo;
  item.ItemOptions = Options;
  return inverse;
}

TRVEditOperationPtr TRVSetAssociatedStyleOp::Apply(TCustomRVData& Data) {
  TCustomRVItemInfo& item = *Data.GetItem(ItemNo);
  auto inverse = std::make_unique<TRVSetAssociatedStyleOp>(ItemNo, item.GetAssociatedTextStyleNo());
  item.SetAssociatedTextStyleNo(StyleNo);
  return inverse;
}

TRVEditOperationPtr TRVSetPictureSizeOp::Apply(TCustomRVData& Data) {
  auto* picture = dynamic_cast<TRVGraphicItemInfo*>(Data.GetItem(ItemNo));
  // Any other item gets back an operation with the same values, so undoing it changes nothing
  // either.
  if (!picture) return std::make_unique<TRVSetPictureSizeOp>(ItemNo, Width, Height);
  auto inverse = std::make_unique<TRVSetPictureSizeOp>(ItemNo, picture->ImageWidth, picture->ImageHeight);
  picture->ImageWidth = Width;
  picture->ImageHeight = Height;
  return inverse;
}

TRVEditOperationPtr TRVAddTextStyleOp::Apply(TCustomRVData& Data) {
  // The inverse removes the sheet's last style, so it undoes this append only while no later style
  // follows it.
  SheetOf(Data).TextStyles.Add().Assign(*Style);
  return std::make_unique<TRVRemoveLastTextStyleOp>();
}

TRVEditOperationPtr TRVRemoveLastTextStyleOp::Apply(TCustomRVData& Data) {
  return RemoveLastStyle<TRVAddTextStyleOp>(SheetOf(Data).TextStyles);
}

TRVEditOperationPtr TRVAddParaStyleOp::Apply(TCustomRVData& Data) {
  SheetOf(Data).ParaStyles.Add().Assign(*Style);
  return std::make_unique<TRVRemoveLastParaStyleOp>();
}

TRVEditOperationPtr TRVRemoveLastParaStyleOp::Apply(TCustomRVData& Data) {
  return RemoveLastStyle<TRVAddParaStyleOp>(SheetOf(Data).ParaStyles);
}

TRVEditOperationPtr TRVEditGroup::Apply(TCustomRVData& Data) {
  auto inverse = std::make_unique<TRVEditGroup>();
  for (auto& operation : Operations) inverse->Operations.push_back(operation->Apply(Data));
  // The inverses come back in reverse order, so the latest change is undone first.
  std::reverse(inverse->Operations.begin(), inverse->Operations.end());
  return inverse;
}

std::unique_ptr<TRVEditGroup> TRVEditRecorder::TakeUndo() {
  auto group = std::make_unique<TRVEditGroup>();
  group->Operations = std::move(undo_);
  // A moved-from vector is valid but unspecified; clearing it leaves the recorder empty.
  undo_.clear();
  // undo_ holds the inverses in the order the changes were made.
  std::reverse(group->Operations.begin(), group->Operations.end());
  return group;
}

}  // namespace quorix
