/*
 * Keeps a document's item list and the chain of checkpoints attached to its items. Most settings,
 * palettes, jumps and animators are forwarded to the absolute root data, and the root answers with
 * defaults. Items come in through AddItemR and InsertItem, which decide the paragraph and
 * line-break flags, convert the text and attach a pending checkpoint. The checkpoint chain is a
 * doubly linked list in item order, headed by FChainFirst and FChainLast, plus at most one pending
 * checkpoint made by AddNamedCheckpointExTag; the next item passed to InsertItem receives it.
 * FCheckpointCount counts the chained checkpoints and the pending one, so every path that links,
 * unlinks or drops a checkpoint adjusts it.
 */
#include "richview/document/rv_data.h"

#include <algorithm>
#include <exception>

#include "richview/document/break_item.h"
#include "richview/document/bullet_items.h"
#include "richview/document/control_item.h"
#include "richview/document/item_registry.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_error.h"
#include "richview/document/text_item.h"
#include "richview/styles/rv_style.h"

namespace quorix {

// Every item operation below goes through FItemList; here it points at the list that ownItems_
// owns.
TCustomRVData::TCustomRVData() : ownItems_(std::make_unique<TRVItemList>()) { FItemList = ownItems_.get(); }

// Clear frees every item before it reports a failure, so nothing is left to
// free twice; what it reports has nobody to go to from here.
TCustomRVData::~TCustomRVData() {
  try {
    TCustomRVData::Clear();
  } catch (...) {
  }
}

// Every typed getter and setter below reaches its item through here, so an entry whose object has
// been released raises EListError with its index instead of yielding a null reference.
TCustomRVItemInfo& TCustomRVData::Item(int ItemNo) const {
  TCustomRVItemInfo* item = FItemList->GetObject(ItemNo);
  if (!item) throw EListError(ItemNo);  // an entry whose item is being freed
  return *item;
}

// A wrong item class raises errRVItemRangeError: GetPictureInfo on a text item throws. Derived
// classes pass, so a TRVHotGraphicItemInfo is accepted as a TRVGraphicItemInfo.
template <class TItem>
TItem& TCustomRVData::TypedItem(int ItemNo) const {
  auto* item = dynamic_cast<TItem*>(&Item(ItemNo));
  if (!item) throw ERichViewError(errRVItemRangeError);
  return *item;
}

// The root itself gets nullptr here, so the forwarding methods below never call themselves; on the
// root they fall back to their own defaults.
TCustomRVData* TCustomRVData::OtherRoot() {
  TCustomRVData* root = GetAbsoluteRootData();
  return root != this ? root : nullptr;
}

// The const form reuses the non-const body; OtherRoot changes nothing.
const TCustomRVData* TCustomRVData::OtherRoot() const { return const_cast<TCustomRVData*>(this)->OtherRoot(); }

// ---------------------------------------------------------------- virtual operations

bool TCustomRVData::IsWordWrapAllowed() const {
  // The pattern for the methods below: a nested data asks the root, and the root (no other root)
  // answers with the default, here true.
  const TCustomRVData* root = OtherRoot();
  return root ? root->IsWordWrapAllowed() : true;
}

TRVOptions TCustomRVData::GetOptions() const {
  const TCustomRVData* root = OtherRoot();
  return root ? root->GetOptions() : TRVOptions{};
}

void TCustomRVData::SetOptions(TRVOptions Options) {
  if (TCustomRVData* root = OtherRoot()) root->SetOptions(Options);
}

int TCustomRVData::GetMaxLength() const {
  const TCustomRVData* root = OtherRoot();
  return root ? root->GetMaxLength() : 0;
}

TRVStyle* TCustomRVData::GetRVStyle() const {
  // Unlike the others, this climbs one parent at a time. Data with no parent gets nullptr, which
  // GetActualStyle2, GetStyleCodePage and AppendEmptyTextItem check for.
  TCustomRVData* parent = GetParentData();
  return parent ? parent->GetRVStyle() : nullptr;
}

HPALETTE TCustomRVData::GetRVPalette() {
  TCustomRVData* root = OtherRoot();
  return root ? root->GetRVPalette() : 0;
}

const TRVLogPalette* TCustomRVData::GetRVLogPalette() {
  TCustomRVData* root = OtherRoot();
  return root ? root->GetRVLogPalette() : nullptr;
}

TRVPaletteAction TCustomRVData::GetDoInPaletteMode() {
  TCustomRVData* root = OtherRoot();
  return root ? root->GetDoInPaletteMode() : rvpaDoNothing;
}

TRVBiDiMode TCustomRVData::GetBiDiMode() {
  TCustomRVData* root = OtherRoot();
  return root ? root->GetBiDiMode() : rvbdUnspecified;
}

void TCustomRVData::ItemAction(TRVItemAction, TCustomRVItemInfo*, TRVRawByteString&, TCustomRVData*) {}

TControl* TCustomRVData::GetParentControl() {
  TCustomRVData* root = OtherRoot();
  return root ? root->GetParentControl() : nullptr;
}

UnicodeString TCustomRVData::GetItemHint(TCustomRVData* RVData, int ItemNo, const UnicodeString& DefaultHint) {
  // Each hint request goes to the absolute parent data with the asking RVData and ItemNo; without
  // a parent the caller's DefaultHint is returned unchanged.
  TCustomRVData* parent = GetAbsoluteParentData();
  return parent ? parent->GetItemHint(RVData, ItemNo, DefaultHint) : DefaultHint;
}

void TCustomRVData::ControlAction(TCustomRVData* RVData, TRVControlAction Action, int ItemNo,
                                  TCustomRVItemInfo* Item) {
  // Items that are not control items are ignored. The root itself receives the call as well, since
  // GetAbsoluteRootData is used here, not OtherRoot.
  auto* controlItem = dynamic_cast<TRVControlItemInfo*>(Item);
  if (!controlItem) return;
  TControl* control = controlItem->Control;
  GetAbsoluteRootData()->ControlAction2(RVData, Action, ItemNo, control);
}

void TCustomRVData::ControlAction2(TCustomRVData*, TRVControlAction, int, TControl*&) {}

void TCustomRVData::SetControlHint(const UnicodeString& Hint) {
  if (TCustomRVData* root = OtherRoot()) root->SetControlHint(Hint);
}

bool TCustomRVData::AllowAnimation() {
  TCustomRVData* root = OtherRoot();
  return root ? root->AllowAnimation() : false;
}

// The animator is taken by reference so the root can move it into its own keeping; on the root
// itself it is freed, and the caller's pointer ends null.
void TCustomRVData::InsertAnimator(std::unique_ptr<TRVItemAnimation>& Animator) {
  // Only a control's root document keeps animators; without one the picture stays still.
  if (TCustomRVData* root = OtherRoot())
    root->InsertAnimator(Animator);
  else
    Animator.reset();
}

void TCustomRVData::ResetAniBackground() {
  if (TCustomRVData* root = OtherRoot()) root->ResetAniBackground();
}

void TCustomRVData::DoJump(int JumpNo) {
  if (TCustomRVData* root = OtherRoot()) root->DoJump(JumpNo);
}

// ---------------------------------------------------------------- appending

void TCustomRVData::AppendEmptyTextItem() {
  // Style 0 with ParaNo -1, so AddItemR joins it to the preceding paragraph; it is marked Unicode
  // only when text style 0 is Unicode.
  auto item = RichViewTextItemClass(this);
  item->StyleNo = 0;
  item->ParaNo = -1;
  if (const TRVStyle* style = GetRVStyle(); style && style->TextStyles[0].Unicode)
    item->ItemOptions.Include(rvioUnicode);
  AddItemR(TRVRawByteString(), std::move(item));
}

// ParaNo -1 asks to continue the last item's paragraph. With a last item of ParaNo 3 that is not
// full width, the new item gets SameAsPrev and ParaNo 3.
void TCustomRVData::AddItemR(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  const int count = GetItemCount();
  TCustomRVItemInfo* last = count > 0 ? FItemList->GetObject(count - 1) : nullptr;
  if (Item->ParaNo == -1 && last && !last->GetBoolValue(rvbpFullWidth)) {
    Item->SetSameAsPrev(true);
    Item->ParaNo = last->ParaNo;
  } else {
    // A list marker is never the last item of its paragraph.
    if (last && GetActualStyle(*last) == rvsListMarker) AppendEmptyTextItem();
    Item->SetSameAsPrev(false);
    // In add-paragraph mode an item starts a new paragraph unless it already carries BR. Outside
    // that mode, every item starting a new line becomes a line break inside the paragraph. The
    // first item and full-width items never get BR.
    Item->SetBR((Item->GetBR() || !FAddParagraphMode) && !Item->GetBoolValue(rvbpFullWidth) && count > 0);
    if (Item->ParaNo == -1) Item->ParaNo = 0;
  }
  InsertItem(Text, std::move(Item));
}

// Unicode items are stored as raw UTF-16 bytes; others are stored as ANSI in the code page of the
// item's actual style.
void TCustomRVData::AddItem(const UnicodeString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  TRVRawByteString raw;
  if (Item->ItemOptions.Contains(rvioUnicode))
    raw = RVU_GetRawUnicode(Text);
  else
    raw = RVU_UnicodeToAnsi(GetStyleCodePage(GetActualStyle(*Item)), Text);
  AddItemR(raw, std::move(Item));
  // Numbered sequences would register the item here; they are not part of this library.
}

// The paragraph and line-break handling of AddItemR is skipped; the item's ParaNo and flags go in
// exactly as set.
void TCustomRVData::AddItemAsIsR(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  InsertItem(Text, std::move(Item));
}

void TCustomRVData::InsertItem(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  // A checkpoint record that came with the item becomes the pending
  // checkpoint unless one is pending already; the record goes either way.
  if (Item->Checkpoint) {
    std::unique_ptr<TRVCPInfo> record = std::move(Item->Checkpoint);
    if (!FPendingCheckpoint) AddNamedCheckpointExTag(record->Name, record->RaiseEvent, std::move(record->Tag));
  }
  // The pending checkpoint is already counted in FCheckpointCount, so it is only linked here. It
  // goes last in the chain because its item is appended last.
  if (FPendingCheckpoint) {
    TRVCPInfo* cp = FPendingCheckpoint.get();
    LinkCheckpointAfter(cp, FChainLast);
    // GetCheckpointItemNo finds the item through this pointer.
    cp->ItemInfo = Item.get();
    Item->Checkpoint = std::move(FPendingCheckpoint);
  }
  // The copy lets Inserting adjust the stored text without touching the caller's string.
  Item->UpdatePaletteInfo(GetDoInPaletteMode(), false, GetRVPalette(), GetRVLogPalette());
  TRVRawByteString text = Text;
  Item->Inserting(this, text, false);
  // The raw pointer is kept because Item is empty after the move into the list.
  TCustomRVItemInfo* item = Item.get();
  FItemList->AddObject(text, std::move(Item));
  item->Inserted(this, GetItemCount() - 1);
}

// ---------------------------------------------------------------- styles and text

int TCustomRVData::GetActualStyle(const TCustomRVItemInfo& Item) const { return Item.GetActualStyleNo(GetRVStyle()); }

// rvsDefStyle resolves to the paragraph's DefStyleNo, with 0 when that is negative or there is no
// style sheet. With ParaNo 2: DefStyleNo 4 gives 4, DefStyleNo -1 gives 0.
int TCustomRVData::GetActualStyle2(int StyleNo, int ParaNo) const {
  if (StyleNo != rvsDefStyle) return StyleNo;
  const TRVStyle* style = GetRVStyle();
  if (!style) return 0;
  const int def = style->ParaStyles[ParaNo].DefStyleNo;
  return def >= 0 ? def : 0;
}

int TCustomRVData::GetItemStyle(int ItemNo) const { return GetActualStyle(Item(ItemNo)); }

TRVCodePage TCustomRVData::GetDefaultCodePage() const {
  const TRVStyle* style = GetRVStyle();
  return style ? style->DefCodePage : CP_ACP;
}

// Non-text styles (negative numbers) and DEFAULT_CHARSET both use the style sheet's DefCodePage.
// Any other charset is converted to its own code page. Without a style sheet the result is CP_ACP.
TRVCodePage TCustomRVData::GetStyleCodePage(int StyleNo) const {
  const TRVStyle* style = GetRVStyle();
  if (!style) return CP_ACP;
  if (StyleNo < 0) return style->DefCodePage;
  const int charset = style->TextStyles[StyleNo].Charset;
  return charset == DEFAULT_CHARSET ? style->DefCodePage : RVU_Charset2CodePage(charset);
}

TRVCodePage TCustomRVData::GetItemCodePage(int ItemNo) const { return GetStyleCodePage(GetItemStyle(ItemNo)); }

// Only Unicode text items are read as raw UTF-16. Non-text items and ANSI items are decoded with
// the item's code page.
UnicodeString TCustomRVData::GetItemTextW(int ItemNo) const {
  const TCustomRVItemInfo& item = Item(ItemNo);
  if (GetActualStyle(item) < 0 || !item.ItemOptions.Contains(rvioUnicode))
    return RVU_AnsiToUnicode(GetItemCodePage(ItemNo), item.Text);
  return RVU_RawUnicodeToWideString(item.Text);
}

// This checks only the Unicode flag, not the style. A Unicode item is decoded and then re-encoded
// in the item's code page.
TRVAnsiString TCustomRVData::GetItemTextA(int ItemNo) const {
  const TCustomRVItemInfo& item = Item(ItemNo);
  if (!item.ItemOptions.Contains(rvioUnicode)) return item.Text;
  return RVU_UnicodeToAnsi(GetItemCodePage(ItemNo), RVU_RawUnicodeToWideString(item.Text));
}

void TCustomRVData::SetItemTextR(int ItemNo, const TRVRawByteString& Text) {
  TCustomRVItemInfo& item = Item(ItemNo);
  // Raw Unicode uses two bytes per character, so an odd length such as 3 bytes raises errRVUnicode
  // before anything is stored.
  if (item.ItemOptions.Contains(rvioUnicode) && Text.size() % 2 != 0) throw ERichViewError(errRVUnicode);
  FItemList->SetItem(ItemNo, Text);
}

void TCustomRVData::SetItemTextW(int ItemNo, const UnicodeString& s) {
  const TCustomRVItemInfo& item = Item(ItemNo);
  if (GetActualStyle(item) >= 0 && item.ItemOptions.Contains(rvioUnicode))
    FItemList->SetItem(ItemNo, RVU_GetRawUnicode(s));
  else
    FItemList->SetItem(ItemNo, RVU_UnicodeToAnsi(GetItemCodePage(ItemNo), s));
}

void TCustomRVData::SetItemTextA(int ItemNo, const TRVAnsiString& s) {
  const TCustomRVItemInfo& item = Item(ItemNo);
  if (GetActualStyle(item) >= 0 && item.ItemOptions.Contains(rvioUnicode))
    FItemList->SetItem(ItemNo, RVU_GetRawUnicode(RVU_AnsiToUnicode(GetItemCodePage(ItemNo), s)));
  else
    FItemList->SetItem(ItemNo, s);
}

// A non-text item counts as one position. A Unicode item counts half its bytes: "abc" stored in 6
// bytes gives 3.
int TCustomRVData::ItemLength(int ItemNo) const {
  const TCustomRVItemInfo& item = Item(ItemNo);
  if (GetActualStyle(item) < 0) return 1;
  const int bytes = static_cast<int>(item.Text.size());
  return item.ItemOptions.Contains(rvioUnicode) ? bytes / 2 : bytes;
}

// Text offsets run from 1 before the first character; a non-text item has only 0 (before) and 1
// (after).
int TCustomRVData::GetOffsBeforeItem(int ItemNo) const { return GetItemStyle(ItemNo) < 0 ? 0 : 1; }

// For a text item "abc" the offset after it is 4; for a non-text item it is 1.
int TCustomRVData::GetOffsAfterItem(int ItemNo) const {
  return GetItemStyle(ItemNo) < 0 ? 1 : ItemLength(ItemNo) + 1;
}

// ---------------------------------------------------------------- paragraphs and tags

int TCustomRVData::GetFirstParaItem(int ItemNo) const {
  // The call is made only for its index check, so a bad ItemNo throws before the walk. Item 0
  // always ends the walk.
  Item(ItemNo);
  while (ItemNo > 0 && !IsParaStart(ItemNo)) --ItemNo;
  return ItemNo;
}

// Like GetFirstParaItem, but it also stops at a line break inside a paragraph.
int TCustomRVData::GetFirstParaSectionItem(int ItemNo) const {
  Item(ItemNo);
  while (ItemNo > 0 && !IsFromNewLine(ItemNo)) --ItemNo;
  return ItemNo;
}

// Out-of-range indexes are clamped, and an empty document is left alone. If items 5 to 8 form one
// paragraph with ParaNo 2, 2, 3, 3, they all end with 2.
void TCustomRVData::NormalizeParas(int ItemNo) {
  const int count = GetItemCount();
  if (count == 0) return;
  ItemNo = std::clamp(ItemNo, 0, count - 1);
  while (ItemNo > 0 && !IsParaStart(ItemNo)) --ItemNo;
  const int paraNo = Item(ItemNo).ParaNo;
  for (int i = ItemNo + 1; i < count && !IsParaStart(i); ++i) Item(i).ParaNo = paraNo;
}

void TCustomRVData::SetItemTag(int ItemNo, TRVTag Tag) {
  TCustomRVItemInfo& item = Item(ItemNo);
  if (Tag.SameAs(item.Tag)) return;  // the item keeps what it has; Tag goes
  item.Tag = std::move(Tag);         // the old tag (and its string) goes
}

// ---------------------------------------------------------------- typed information

void TCustomRVData::GetPictureInfo(int ItemNo, TRVAnsiString& Name, TGraphic*& Image, TRVVAlign& VAlign,
                                   const TRVTag*& Tag) const {
  const auto& item = TypedItem<TRVGraphicItemInfo>(ItemNo);
  Name = item.Text;
  Image = item.Image.get();
  VAlign = item.VAlign;
  Tag = &item.Tag;
}

// The result is true when the shown width, height or alignment differs. A null Image keeps the
// current picture: old 32x32, no new image and the same VAlign give false.
bool TCustomRVData::SetPictureInfo(int ItemNo, const TRVAnsiString& Name, std::unique_ptr<TGraphic> Image,
                                   TRVVAlign VAlign, TRVTag Tag) {
  auto& item = TypedItem<TRVGraphicItemInfo>(ItemNo);
  const int oldWidth = item.Image ? item.Image->GetWidth() : 0;
  const int oldHeight = item.Image ? item.Image->GetHeight() : 0;
  const TGraphic* newImage = Image ? Image.get() : item.Image.get();
  const int newWidth = newImage ? newImage->GetWidth() : 0;
  const int newHeight = newImage ? newImage->GetHeight() : 0;
  const bool changed = newWidth != oldWidth || newHeight != oldHeight || VAlign != item.VAlign;
  if (Image) {
    item.Image = std::move(Image);
    // The animator is rebuilt only when the picture itself was replaced.
    item.UpdateAnimator(this);
  }
  item.VAlign = VAlign;
  SetItemTag(ItemNo, std::move(Tag));
  FItemList->SetItem(ItemNo, Name);
  // ForceRecreateCopy is true, so the palette-adjusted copy follows the new picture.
  item.UpdatePaletteInfo(GetDoInPaletteMode(), true, GetRVPalette(), GetRVLogPalette());
  return changed;
}

void TCustomRVData::GetTextInfo(int ItemNo, UnicodeString& Text, const TRVTag*& Tag) const {
  // Only text items (style 0 or above) are accepted; non-text items raise errRVItemRangeError.
  if (GetItemStyle(ItemNo) < 0) throw ERichViewError(errRVItemRangeError);
  Text = GetItemTextW(ItemNo);
  Tag = &Item(ItemNo).Tag;
}

void TCustomRVData::GetBreakInfo(int ItemNo, std::uint8_t& LineWidth, TRVBreakStyle& Style, TColor& Color,
                                 const TRVTag*& Tag) const {
  const auto& item = TypedItem<TRVBreakItemInfo>(ItemNo);
  LineWidth = item.LineWidth;
  Style = item.Style;
  Color = item.Color;
  Tag = &item.Tag;
}

void TCustomRVData::SetBreakInfo(int ItemNo, std::uint8_t LineWidth, TRVBreakStyle Style, TColor Color,
                                 TRVTag Tag) {
  auto& item = TypedItem<TRVBreakItemInfo>(ItemNo);
  item.LineWidth = LineWidth;
  item.Style = Style;
  item.Color = Color;
  SetItemTag(ItemNo, std::move(Tag));
}

void TCustomRVData::GetBulletInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, TCustomImageList*& ImageList,
                                  const TRVTag*& Tag) const {
  const auto& item = TypedItem<TRVBulletItemInfo>(ItemNo);
  Name = item.Text;
  ImageIndex = item.ImageIndex;
  ImageList = item.ImageList;
  Tag = &item.Tag;
}

void TCustomRVData::SetBulletInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex,
                                  TCustomImageList* ImageList, TRVTag Tag) {
  // As with pictures, the Name is stored as the item's text in the list, not in the item object.
  auto& item = TypedItem<TRVBulletItemInfo>(ItemNo);
  item.ImageIndex = ImageIndex;
  item.ImageList = ImageList;
  SetItemTag(ItemNo, std::move(Tag));
  FItemList->SetItem(ItemNo, Name);
}

void TCustomRVData::GetHotspotInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, int& HotImageIndex,
                                   TCustomImageList*& ImageList, const TRVTag*& Tag) const {
  const auto& item = TypedItem<TRVHotspotItemInfo>(ItemNo);
  Name = item.Text;
  ImageIndex = item.ImageIndex;
  HotImageIndex = item.HotImageIndex;
  ImageList = item.ImageList;
  Tag = &item.Tag;
}

void TCustomRVData::SetHotspotInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex, int HotImageIndex,
                                   TCustomImageList* ImageList, TRVTag Tag) {
  auto& item = TypedItem<TRVHotspotItemInfo>(ItemNo);
  item.ImageIndex = ImageIndex;
  item.HotImageIndex = HotImageIndex;
  item.ImageList = ImageList;
  SetItemTag(ItemNo, std::move(Tag));
  FItemList->SetItem(ItemNo, Name);
}

void TCustomRVData::GetControlInfo(int ItemNo, TRVAnsiString& Name, TControl*& Control, TRVVAlign& VAlign,
                                   const TRVTag*& Tag) const {
  const auto& item = TypedItem<TRVControlItemInfo>(ItemNo);
  Name = item.Text;
  Control = item.Control;
  VAlign = item.VAlign;
  Tag = &item.Tag;
}

void TCustomRVData::SetControlInfo(int ItemNo, const TRVAnsiString& Name, TRVVAlign VAlign, TRVTag Tag) {
  auto& item = TypedItem<TRVControlItemInfo>(ItemNo);
  item.VAlign = VAlign;
  SetItemTag(ItemNo, std::move(Tag));
  FItemList->SetItem(ItemNo, Name);
}

bool TCustomRVData::GetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int& Value) const {
  return Item(ItemNo).GetExtraIntProperty(Prop, Value);
}

// The animator is rebuilt only when the item accepted a change to its width, height or animation
// interval.
bool TCustomRVData::SetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int Value) {
  TCustomRVItemInfo& item = Item(ItemNo);
  const bool done = item.SetExtraIntProperty(Prop, Value);
  if (done && (Prop == rvepImageWidth || Prop == rvepImageHeight || Prop == rvepAnimationInterval))
    item.UpdateAnimator(this);
  return done;
}

bool TCustomRVData::GetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, UnicodeString& Value) const {
  return Item(ItemNo).GetExtraStrProperty(Prop, Value);
}

bool TCustomRVData::SetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, const UnicodeString& Value) {
  return Item(ItemNo).SetExtraStrProperty(Prop, Value);
}

// ---------------------------------------------------------------- removing

namespace {

// Runs steps that must all run even when one fails, keeping the first failure
// to raise once they are done.
class FirstFailure {
 public:
  // Any exception from a step is caught. Only the first one is kept; later ones are dropped.
  template <class Step>
  void Run(Step&& step) {
    try {
      step();
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
    }
  }
  // Does nothing when every step succeeded.
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::exception_ptr failure_;
};

// Restores one flag of a state set when it goes, whatever way the scope ends.
class StateFlagRestorer {
 public:
  // The state at construction is what the destructor puts back, even when the scope ends by an
  // exception.
  StateFlagRestorer(TRVStates& states, TRVState flag) : states_(states), flag_(flag), was_(states.Contains(flag)) {}
  ~StateFlagRestorer() {
    if (was_)
      states_.Include(flag_);
    else
      states_.Exclude(flag_);
  }
  StateFlagRestorer(const StateFlagRestorer&) = delete;
  StateFlagRestorer& operator=(const StateFlagRestorer&) = delete;

 private:
  TRVStates& states_;
  TRVState flag_;
  bool was_;
};

}  // namespace

// The item is freed even when an action on it fails: left in its entry, it
// would be handed to the same actions again by the next Clear or the
// destructor.
void TCustomRVData::FreeItem(int ItemNo, bool Clearing) {
  // An entry whose object is already released is skipped.
  TCustomRVItemInfo* item = FItemList->GetObject(ItemNo);
  if (!item) return;
  FirstFailure failure;
  failure.Run([&] {
    // ItemAction takes the text by non-const reference, so it gets a copy and the stored text is
    // not changed.
    TRVRawByteString text = item->Text;
    ItemAction(rviaDestroying, item, text, this);
  });
  // The control of a control item is let go of whatever the item action did.
  failure.Run([&] { ControlAction(this, rvcaDestroy, ItemNo, item); });
  // ReleaseObject leaves an entry with no object in the list; Item then raises EListError for it
  // until Clear or DeleteRange removes the entry.
  failure.Run([&] { InternalFreeItem(FItemList->ReleaseObject(ItemNo), Clearing); });
  failure.Rethrow();
}

// The Clearing flag is not used here. An item with a checkpoint leaves the chain and the count.
void TCustomRVData::InternalFreeItem(std::unique_ptr<TCustomRVItemInfo> Item, bool) {
  if (!Item) return;
  // Numbered sequences and list markers would drop the item here; this
  // library keeps no registries of them.
  if (Item->Checkpoint) {
    UnlinkCheckpoint(Item->Checkpoint.get());
    Item->Checkpoint.reset();
    --FCheckpointCount;
  }
  Item.reset();  // with its picture, animator and tag
}

void TCustomRVData::Clear() {
  // Clearing is set only while this runs; the earlier state is restored afterwards, even if a
  // failure is raised.
  StateFlagRestorer restore(FState, rvstClearing);
  FState.Include(rvstClearing).Exclude(rvstFirstParaAborted).Exclude(rvstLastParaAborted);
  FContinuedListNo = -1;
  FContinuedListLevel = -1;
  // Every item goes and the list ends empty before a failure of one item's
  // actions is raised.
  FirstFailure failure;
  // Items shared with other data are neither freed nor removed from the list.
  if (!ShareItems()) {
    for (int i = 0; i < GetItemCount(); ++i) failure.Run([&] { FreeItem(i, true); });
    FItemList->Clear();
  }
  // The pending checkpoint is counted too, so dropping it lowers the count; the items freed above
  // have already lowered it for their own checkpoints.
  if (FPendingCheckpoint) {
    FPendingCheckpoint.reset();
    --FCheckpointCount;
  }
  // The chain is reset even when items are shared.
  FChainFirst = nullptr;
  FChainLast = nullptr;
  if (auto* properties = GetDocProperties()) properties->clear();
  failure.Rethrow();
}

// Count is clamped to the items that exist: with 10 items, FirstItemNo 8 and Count 5, only 2 go.
void TCustomRVData::DeleteItems(int FirstItemNo, int Count) {
  if (ShareItems() || FirstItemNo >= GetItemCount() || Count <= 0) return;
  Count = std::min(Count, GetItemCount() - FirstItemNo);
  // As in Clear: the whole range goes before a failure is raised.
  FirstFailure failure;
  for (int i = FirstItemNo; i < FirstItemNo + Count; ++i) failure.Run([&] { FreeItem(i, false); });
  FItemList->DeleteRange(FirstItemNo, Count);
  failure.Rethrow();
}

// ---------------------------------------------------------------- editing

void TCustomRVData::InsertItemAt(int Index, const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  // Index may equal the item count, which appends.
  if (Index < 0 || Index > GetItemCount()) throw EListError(Index);
  // A checkpoint the item brings is linked and counted here, and the pending checkpoint is not
  // attached. This matches TakeItem, which unlinks and uncounts it.
  if (TRVCPInfo* cp = Item->Checkpoint.get()) {
    // After the nearest checkpoint of the items before it.
    TRVCPInfo* after = nullptr;
    for (int i = Index - 1; i >= 0 && !after; --i) after = FItemList->GetObject(i)->Checkpoint.get();
    LinkCheckpointAfter(cp, after);
    cp->ItemInfo = Item.get();
    ++FCheckpointCount;
  }
  Item->UpdatePaletteInfo(GetDoInPaletteMode(), false, GetRVPalette(), GetRVLogPalette());
  TCustomRVItemInfo* item = Item.get();
  FItemList->InsertObject(Index, Text, std::move(Item));
  // MovingFromUndoList runs before Inserted, the reverse of TakeItem's MovingToUndoList.
  item->MovingFromUndoList(Index, this);
  item->Inserted(this, Index);
}

// The caller receives the item with its checkpoint still attached but unlinked and uncounted. The
// list entry is removed, so later indexes shift down by one.
std::unique_ptr<TCustomRVItemInfo> TCustomRVData::TakeItem(int Index) {
  TCustomRVItemInfo& item = Item(Index);
  item.MovingToUndoList(Index, this);
  if (item.Checkpoint) {
    UnlinkCheckpoint(item.Checkpoint.get());
    --FCheckpointCount;
  }
  std::unique_ptr<TCustomRVItemInfo> taken = FItemList->ReleaseObject(Index);
  FItemList->Delete(Index);
  return taken;
}

// ---------------------------------------------------------------- checkpoints

void TCustomRVData::LinkCheckpointAfter(TRVCPInfo* CP, TRVCPInfo* After) {
  CP->Prev = After;
  CP->Next = After ? After->Next : FChainFirst;
  if (CP->Next)
    CP->Next->Prev = CP;
  else
    FChainLast = CP;
  if (After)
    After->Next = CP;
  else
    FChainFirst = CP;
}

// The checks against FChainFirst and FChainLast leave the head and tail alone when CP was not
// linked. CP ends with no neighbours.
void TCustomRVData::UnlinkCheckpoint(TRVCPInfo* CP) {
  if (CP->Prev)
    CP->Prev->Next = CP->Next;
  else if (FChainFirst == CP)
    FChainFirst = CP->Next;
  if (CP->Next)
    CP->Next->Prev = CP->Prev;
  else if (FChainLast == CP)
    FChainLast = CP->Prev;
  CP->Next = nullptr;
  CP->Prev = nullptr;
}

void TCustomRVData::CheckCheckpoint(const TRVCPInfo* CP) const {
  if (!CP) throw ERichViewError(errRVNil);
}

// Only one checkpoint can be pending. A second call keeps the first one and its name and tag, and
// returns its number. The pending checkpoint is numbered after every chained one.
int TCustomRVData::AddNamedCheckpointExTag(const UnicodeString& Name, bool RaiseEvent, TRVTag Tag) {
  if (FPendingCheckpoint) return FCheckpointCount - 1;
  FPendingCheckpoint = std::make_unique<TRVCPInfo>();
  FPendingCheckpoint->Name = Name;
  FPendingCheckpoint->RaiseEvent = RaiseEvent;
  FPendingCheckpoint->Tag = std::move(Tag);
  return FCheckpointCount++;
}

// The pending checkpoint follows every chained one, so it comes first only when the chain is
// empty.
TRVCPInfo* TCustomRVData::GetFirstCheckpoint() const { return FChainFirst ? FChainFirst : FPendingCheckpoint.get(); }

TRVCPInfo* TCustomRVData::GetLastCheckpoint() const { return FPendingCheckpoint ? FPendingCheckpoint.get() : FChainLast; }

// Iteration order is the chain, then the pending checkpoint, then nullptr.
TRVCPInfo* TCustomRVData::GetNextCheckpoint(const TRVCPInfo* CP) const {
  CheckCheckpoint(CP);
  if (CP == FPendingCheckpoint.get()) return nullptr;
  if (CP == FChainLast) return FPendingCheckpoint.get();
  return CP->Next;
}

TRVCPInfo* TCustomRVData::GetPrevCheckpoint(const TRVCPInfo* CP) const {
  CheckCheckpoint(CP);
  if (CP == FPendingCheckpoint.get()) return FChainLast;
  return CP->Prev;
}

// With two chained checkpoints and a pending one (count 3), No 2 walks off the chain and returns
// the pending one.
TRVCPInfo* TCustomRVData::GetCheckpointByNo(int No) const {
  if (No < 0 || No >= FCheckpointCount) throw ERichViewError(errRVNoSuchCP(No));
  TRVCPInfo* cp = FChainFirst;
  for (int i = 0; i < No && cp; ++i) cp = cp->Next;
  return cp ? cp : FPendingCheckpoint.get();
}

int TCustomRVData::GetCheckpointItemNo(const TRVCPInfo* CP) const {
  CheckCheckpoint(CP);
  // The pending checkpoint has no item yet, so its item number is -1. A checkpoint whose item is
  // not in the list raises errRVCPByCP.
  if (CP == FPendingCheckpoint.get()) return -1;
  const int itemNo = GetItemNo(CP->ItemInfo);
  if (itemNo < 0) throw ERichViewError(errRVCPByCP);
  return itemNo;
}

// The number is the position in the chain. The pending checkpoint gets the chain length, and an
// unknown one raises errRVCPByCP.
int TCustomRVData::GetCheckpointNo(const TRVCPInfo* CP) const {
  CheckCheckpoint(CP);
  int no = 0;
  for (const TRVCPInfo* cp = FChainFirst; cp; cp = cp->Next, ++no)
    if (cp == CP) return no;
  if (CP == FPendingCheckpoint.get()) return no;
  throw ERichViewError(errRVCPByCP);
}

TRVCPInfo* TCustomRVData::FindCheckpointByName(const UnicodeString& Name) const {
  for (TRVCPInfo* cp = GetFirstCheckpoint(); cp; cp = GetNextCheckpoint(cp))
    if (cp->Name == Name) return cp;
  return nullptr;
}

TRVCPInfo* TCustomRVData::FindCheckpointByTag(const TRVTag& Tag) const {
  for (TRVCPInfo* cp = GetFirstCheckpoint(); cp; cp = GetNextCheckpoint(cp))
    if (cp->Tag.SameAs(Tag)) return cp;
  return nullptr;
}

void TCustomRVData::GetCheckpointInfo(const TRVCPInfo* CP, const TRVTag*& Tag, UnicodeString& Name,
                                      bool& RaiseEvent) const {
  CheckCheckpoint(CP);
  Tag = &CP->Tag;
  Name = CP->Name;
  RaiseEvent = CP->RaiseEvent;
}

void TCustomRVData::SetCheckpointInfo(int ItemNo, TRVTag Tag, const UnicodeString& Name, bool RaiseEvent) {
  TCustomRVItemInfo& item = Item(ItemNo);
  // An item without a checkpoint gets a new one, linked in item order and counted; an existing one
  // is only updated.
  if (!item.Checkpoint) {
    auto cp = std::make_unique<TRVCPInfo>();
    cp->ItemInfo = &item;
    // The chain is in item order: the new one follows the nearest earlier checkpoint.
    TRVCPInfo* after = nullptr;
    for (int i = ItemNo - 1; i >= 0 && !after; --i)
      if (TCustomRVItemInfo* earlier = FItemList->GetObject(i)) after = earlier->Checkpoint.get();
    LinkCheckpointAfter(cp.get(), after);
    item.Checkpoint = std::move(cp);
    ++FCheckpointCount;
  }
  TRVCPInfo& cp = *item.Checkpoint;
  if (!Tag.SameAs(cp.Tag)) cp.Tag = std::move(Tag);
  cp.Name = Name;
  cp.RaiseEvent = RaiseEvent;
}

// Returns false when the item has no checkpoint.
bool TCustomRVData::RemoveCheckpoint(int ItemNo) {
  TCustomRVItemInfo& item = Item(ItemNo);
  if (!item.Checkpoint) return false;
  UnlinkCheckpoint(item.Checkpoint.get());
  item.Checkpoint.reset();
  --FCheckpointCount;
  return true;
}

// ---------------------------------------------------------------- copying

void TCustomRVData::AppendFrom(TCustomRVData& Source) {
  // Tags are stored differently under rvoTagsArePChars, so both documents must agree on it.
  if (GetOptions().Contains(rvoTagsArePChars) != Source.GetOptions().Contains(rvoTagsArePChars))
    throw ERichViewError(errRVTagsTypesMismatch);
  const int count = Source.GetItemCount();  // fixed first: a document may append itself
  for (int i = 0; i < count; ++i) {
    const TCustomRVItemInfo& source = Source.Item(i);
    auto item = RV_DuplicateItem(source, this, true);
    // Duplicates not reported valid are skipped.
    if (!item->GetBoolValue(rvbpValid)) continue;
    // An item that continued a paragraph in Source continues the last paragraph here through
    // AddItemR. The others keep their ParaNo.
    if (item->GetSameAsPrev()) item->ParaNo = -1;
    AddItemR(source.Text, std::move(item));
  }
}

}  // namespace quorix
