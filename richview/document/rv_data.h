#pragma once
// TCustomRVData, the document: the ordered items with their paragraph rules,
// the items' text encodings, per-item queries, freeing of items, and the
// chain of checkpoints. It knows nothing of layout or windows: the style
// sheet, options, palette and events come through virtual operations that the
// formatted and control-bound documents answer.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/image_list.h"
#include "richview/document/checkpoint.h"
#include "richview/document/item_animation.h"
#include "richview/document/item_info.h"
#include "richview/document/item_list.h"
#include "richview/document/rv_types.h"
#include "richview/document/tag.h"
#include "richview/styles/style_types.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

class TControl;
class TCustomRVFormattedData;
class TRVStyle;

/// A document: its items in order (text, pictures, breaks, bullets, controls), each with its text, style number,
/// paragraph style, options and tag, and its checkpoints. It owns its items. The style numbers refer to the style
/// sheet GetRVStyle answers. A control's document is TCustomRichView::Document; the formats' readers and writers
/// take one. Item numbers count from 0; one out of range raises EListError.
class QUORIX_RICHVIEW_EXPORT TCustomRVData {
 public:
  /// An empty document.
  TCustomRVData();
  TCustomRVData(const TCustomRVData&) = delete;
  TCustomRVData& operator=(const TCustomRVData&) = delete;
  /// Frees every item. A descendant with its own clean-up runs its Clear in its
  /// own destructor: by the time this one runs, only the base operations answer.
  virtual ~TCustomRVData();

  // --- what descendants answer; the base versions ask the root or parent ---
  /// Whether lines may wrap (the root's answer).
  virtual bool IsWordWrapAllowed() const;
  /// The control options the document follows (the root's).
  virtual TRVOptions GetOptions() const;
  /// Sets the control options (at the root).
  virtual void SetOptions(TRVOptions Options);
  /// The control flags the document follows.
  virtual TRVFlags GetFlags() const = 0;
  /// Sets the control flags.
  virtual void SetFlags(TRVFlags Flags) = 0;
  /// The most characters an editor may hold; 0: no limit.
  virtual int GetMaxLength() const;
  /// The document that holds the items (this one).
  virtual TCustomRVData* GetRVData() { return this; }
  /// The document the items come from (this one unless they are shared).
  virtual TCustomRVData* GetSourceRVData() { return this; }
  /// The style sheet the document's style numbers refer to (the root's), or nullptr.
  virtual TRVStyle* GetRVStyle() const;
  /// The document this one is inside (a table cell's), or nullptr.
  virtual TCustomRVData* GetParentData() const { return nullptr; }
  /// As GetParentData, across documents that share items.
  virtual TCustomRVData* GetAbsoluteParentData() const { return nullptr; }
  /// The outermost document.
  virtual TCustomRVData* GetRootData() { return this; }
  /// The outermost document, across documents that share items.
  virtual TCustomRVData* GetAbsoluteRootData() { return this; }
  /// The palette of a palette display, or 0.
  virtual HPALETTE GetRVPalette();
  /// The palette's entries, or nullptr.
  virtual const TRVLogPalette* GetRVLogPalette();
  /// What to do about palettes when items arrive.
  virtual TRVPaletteAction GetDoInPaletteMode();
  /// The document's text direction.
  virtual TRVBiDiMode GetBiDiMode();
  /// The item actions the control reports; nothing here.
  virtual void ItemAction(TRVItemAction Action, TCustomRVItemInfo* Item, TRVRawByteString& Text,
                          TCustomRVData* RVData);
  /// The document's background colour; clNone: the style sheet's.
  virtual TColor GetColor() const { return clNone; }
  /// Whether the items belong to another document.
  virtual bool ShareItems() const { return false; }
  /// Whether a stored layout (margins, background) may be loaded into the document.
  virtual bool CanLoadLayout() const { return false; }
  /// Whether items may carry page breaks.
  virtual bool SupportsPageBreaks() const { return true; }
  /// The control showing the document (the window control items belong to), or nullptr.
  virtual TControl* GetParentControl();
  /// Both free every item they reach even when an item's actions raise, remove
  /// the entries, and then raise the first failure.
  virtual void Clear();
  /// Removes Count items from FirstItemNo on, freeing them as Clear does.
  virtual void DeleteItems(int FirstItemNo, int Count);
  /// The hint of item ItemNo of RVData: DefaultHint unless the control changes it.
  virtual UnicodeString GetItemHint(TCustomRVData* RVData, int ItemNo, const UnicodeString& DefaultHint);
  /// For a control item: passes the action and its control to the root's ControlAction2.
  virtual void ControlAction(TCustomRVData* RVData, TRVControlAction ControlAction, int ItemNo,
                             TCustomRVItemInfo* Item);
  /// Tells the control what happens to a control item's window; the base does nothing.
  virtual void ControlAction2(TCustomRVData* RVData, TRVControlAction ControlAction, int ItemNo, TControl*& Control);
  /// Makes an editor's document ready for a change; the base does nothing.
  virtual void Edit() {}
  /// The document-properties list, if the document has one.
  virtual std::vector<UnicodeString>* GetDocProperties() { return nullptr; }
  /// The hint of the item under the pointer, for the control to show.
  virtual void SetControlHint(const UnicodeString& Hint);
  /// Non-null for a formatted document (the descendant answers itself).
  virtual TCustomRVFormattedData* AsFormattedData() { return nullptr; }
  /// Animation: answered by the control's root document.
  virtual bool AllowAnimation();
  /// Hands an animator to the control's animator list (which takes it); the base drops it.
  virtual void InsertAnimator(std::unique_ptr<TRVItemAnimation>& Animator);
  /// Makes the animations take the background again (after it changed).
  virtual void ResetAniBackground();
  /// Reports a jump by number (a formatted document raises the control's event).
  virtual void DoJump(int JumpNo);

  // --- appending ---
  /// Appends Item with Text (stored bytes, unconverted) under the paragraph
  /// rules; the document owns Item from here on.
  void AddItemR(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  /// The same with UTF-16 text, converted to the item's encoding.
  void AddItem(const UnicodeString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  /// Appends without the paragraph rules (ParaNo and options are the caller's).
  void AddItemAsIsR(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  /// Whether appended items may start paragraphs (false: everything joins the current paragraph).
  void SetAddParagraphMode(bool AllowNewPara) { FAddParagraphMode = AllowNewPara; }
  /// Whether appended items may start paragraphs.
  bool GetAddParagraphMode() const { return FAddParagraphMode; }

  // --- items (an item number out of range raises the list error) ---
  /// The number of items.
  int GetItemCount() const { return FItemList->Count(); }
  /// Item ItemNo (the document owns it).
  TCustomRVItemInfo* GetItem(int ItemNo) const { return FItemList->GetObject(ItemNo); }
  /// The number of Item, or -1 when it is not in the document.
  int GetItemNo(const TCustomRVItemInfo* Item) const { return FItemList->IndexOfObject(Item); }
  /// The text style Item is drawn in (for text whose style number is negative, the paragraph's default).
  int GetActualStyle(const TCustomRVItemInfo& Item) const;
  /// The text style StyleNo stands for in a paragraph of style ParaNo.
  int GetActualStyle2(int StyleNo, int ParaNo) const;
  /// Item ItemNo's style: a text style number (0 or more) or the kind of a non-text item (rvsPicture, rvsBreak,
  /// ...).
  int GetItemStyle(int ItemNo) const;
  /// Item ItemNo's paragraph style.
  int GetItemPara(int ItemNo) const { return Item(ItemNo).ParaNo; }
  /// Item ItemNo's tag (the document keeps it).
  const TRVTag& GetItemTag(int ItemNo) const { return Item(ItemNo).Tag; }
  /// Replaces the tag and releases the old one, unless Tag has the same value:
  /// then the old tag stays and Tag is dropped.
  void SetItemTag(int ItemNo, TRVTag Tag);
  /// Item ItemNo's options.
  TRVItemOptions GetItemOptions(int ItemNo) const { return Item(ItemNo).ItemOptions; }
  /// Whether item ItemNo starts a line (a paragraph, or a line after a break).
  bool IsFromNewLine(int ItemNo) const { return !Item(ItemNo).ItemOptions.Contains(rvioSameAsPrev); }
  /// Whether item ItemNo starts a paragraph.
  bool IsParaStart(int ItemNo) const { return Item(ItemNo).ParaStart(false); }
  /// The first item of the paragraph holding item ItemNo.
  int GetFirstParaItem(int ItemNo) const;
  /// The first item of the line (paragraph or part after a line break) holding item ItemNo.
  int GetFirstParaSectionItem(int ItemNo) const;
  /// Item ItemNo's text as stored (UTF-16LE bytes for Unicode text).
  const TRVRawByteString& GetItemTextR(int ItemNo) const { return Item(ItemNo).Text; }
  /// Item ItemNo's text as UTF-16.
  UnicodeString GetItemTextW(int ItemNo) const;
  /// As GetItemTextW.
  UnicodeString GetItemText(int ItemNo) const { return GetItemTextW(ItemNo); }
  /// Item ItemNo's text as 8-bit text in its code page.
  TRVAnsiString GetItemTextA(int ItemNo) const;
  /// Replaces item ItemNo's stored text as it is.
  void SetItemTextR(int ItemNo, const TRVRawByteString& Text);
  /// Replaces item ItemNo's text with s, converted to the item's encoding.
  void SetItemTextW(int ItemNo, const UnicodeString& s);
  /// As SetItemTextW.
  void SetItemText(int ItemNo, const UnicodeString& s) { SetItemTextW(ItemNo, s); }
  /// Replaces item ItemNo's text with 8-bit text s, converted to the item's encoding.
  void SetItemTextA(int ItemNo, const TRVAnsiString& s);
  /// The length of item ItemNo: characters (UTF-16 code units) of text, 1 for another item.
  int ItemLength(int ItemNo) const;
  /// The offset of the place before item ItemNo: 1 for text (offsets in text count from 1), 0 for another item.
  int GetOffsBeforeItem(int ItemNo) const;
  /// The offset of the place after item ItemNo: its length + 1 for text, 1 for another item.
  int GetOffsAfterItem(int ItemNo) const;
  /// The code page of 8-bit text in text style StyleNo.
  TRVCodePage GetStyleCodePage(int StyleNo) const;
  /// The code page of item ItemNo's 8-bit text.
  TRVCodePage GetItemCodePage(int ItemNo) const;
  /// The code page of 8-bit text whose style names none.
  TRVCodePage GetDefaultCodePage() const;
  /// Gives every item of the paragraph holding ItemNo the first item's ParaNo.
  void NormalizeParas(int ItemNo);

  // --- typed item information (another kind of item raises ERichViewError) ---
  /// The name, picture, vertical alignment and tag of picture item ItemNo; the
  /// picture and tag stay the document's.
  void GetPictureInfo(int ItemNo, TRVAnsiString& Name, TGraphic*& Image, TRVVAlign& VAlign,
                      const TRVTag*& Tag) const;
  /// Image, when given, replaces (and frees) the item's picture; without one
  /// the picture stays. True when the size or alignment changes.
  bool SetPictureInfo(int ItemNo, const TRVAnsiString& Name, std::unique_ptr<TGraphic> Image, TRVVAlign VAlign,
                      TRVTag Tag);
  /// The text and tag of text item ItemNo.
  void GetTextInfo(int ItemNo, UnicodeString& Text, const TRVTag*& Tag) const;
  /// The line width (pixels), style, colour and tag of break item ItemNo.
  void GetBreakInfo(int ItemNo, std::uint8_t& LineWidth, TRVBreakStyle& Style, TColor& Color,
                    const TRVTag*& Tag) const;
  /// Changes break item ItemNo.
  void SetBreakInfo(int ItemNo, std::uint8_t LineWidth, TRVBreakStyle Style, TColor Color, TRVTag Tag);
  /// The name, image and tag of bullet item ItemNo.
  void GetBulletInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, TCustomImageList*& ImageList,
                     const TRVTag*& Tag) const;
  /// Changes bullet item ItemNo (the image list stays the caller's).
  void SetBulletInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex, TCustomImageList* ImageList,
                     TRVTag Tag);
  /// The name, images and tag of hotspot item ItemNo.
  void GetHotspotInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, int& HotImageIndex,
                      TCustomImageList*& ImageList, const TRVTag*& Tag) const;
  /// Changes hotspot item ItemNo.
  void SetHotspotInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex, int HotImageIndex,
                      TCustomImageList* ImageList, TRVTag Tag);
  /// The name, window control, alignment and tag of control item ItemNo.
  void GetControlInfo(int ItemNo, TRVAnsiString& Name, TControl*& Control, TRVVAlign& VAlign,
                      const TRVTag*& Tag) const;
  /// Changes control item ItemNo.
  void SetControlInfo(int ItemNo, const TRVAnsiString& Name, TRVVAlign VAlign, TRVTag Tag);
  /// Reads integer property Prop of item ItemNo; false when the item has no such property.
  bool GetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int& Value) const;
  /// Sets integer property Prop of item ItemNo; false when the item has no such property.
  bool SetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int Value);
  /// Reads string property Prop of item ItemNo; false when the item has no such property.
  bool GetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, UnicodeString& Value) const;
  /// Sets string property Prop of item ItemNo; false when the item has no such property.
  bool SetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, const UnicodeString& Value);

  // --- removing ---
  /// Frees the item of an entry (the entry stays, empty); an empty entry is left
  /// alone. The item is freed even when its destroying actions raise; the first
  /// failure is raised afterwards.
  void FreeItem(int ItemNo, bool Clearing);

  // --- checkpoints ---
  /// Adds a pending checkpoint that attaches to the next item appended; returns its number.
  int AddNamedCheckpointExTag(const UnicodeString& Name, bool RaiseEvent, TRVTag Tag);
  /// The first checkpoint in the document, or nullptr.
  TRVCPInfo* GetFirstCheckpoint() const;
  /// The last checkpoint in the document, or nullptr.
  TRVCPInfo* GetLastCheckpoint() const;
  /// The checkpoint after CP, or nullptr.
  TRVCPInfo* GetNextCheckpoint(const TRVCPInfo* CP) const;
  /// The checkpoint before CP, or nullptr.
  TRVCPInfo* GetPrevCheckpoint(const TRVCPInfo* CP) const;
  /// Checkpoint number No (from 0, in document order); raises ERichViewError for a number out of range.
  TRVCPInfo* GetCheckpointByNo(int No) const;
  /// The checkpoint before item ItemNo, or nullptr.
  TRVCPInfo* GetItemCheckpoint(int ItemNo) const { return Item(ItemNo).Checkpoint.get(); }
  /// The item CP stands before, or -1 for the document's end.
  int GetCheckpointItemNo(const TRVCPInfo* CP) const;
  /// CP's number in document order.
  int GetCheckpointNo(const TRVCPInfo* CP) const;
  /// The first checkpoint named Name, or nullptr.
  TRVCPInfo* FindCheckpointByName(const UnicodeString& Name) const;
  /// The first checkpoint whose tag has Tag's value, or nullptr.
  TRVCPInfo* FindCheckpointByTag(const TRVTag& Tag) const;
  /// CP's tag (still the document's), name and event flag.
  void GetCheckpointInfo(const TRVCPInfo* CP, const TRVTag*& Tag, UnicodeString& Name, bool& RaiseEvent) const;
  /// Gives the item a checkpoint with these values (a new one when it has none).
  void SetCheckpointInfo(int ItemNo, TRVTag Tag, const UnicodeString& Name, bool RaiseEvent);
  /// Removes the item's checkpoint; false when it has none.
  bool RemoveCheckpoint(int ItemNo);
  /// The number of checkpoints.
  int GetCheckpointCount() const { return FCheckpointCount; }

  // --- editing (edit_operations.h makes its changes through these two) ---
  /// Puts Item in at Index as it is: its paragraph and line-start options are
  /// the caller's. A checkpoint the item carries goes back into the chain at
  /// its place. The document owns the item from here on.
  void InsertItemAt(int Index, const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  /// Takes the item at Index out of the document whole, checkpoint and all,
  /// for the caller to keep (an undo step) or to put back with InsertItemAt.
  std::unique_ptr<TCustomRVItemInfo> TakeItem(int Index);

  // --- copying ---
  /// Appends copies of Source's items (and checkpoints).
  void AppendFrom(TCustomRVData& Source);

  /// The document's transient states.
  TRVStates GetState() const { return FState; }

  /// The number the document's first jump gets; the others follow in document order.
  int FirstJumpNo = 0;

 protected:
  /// Removes an item from the document's registries, unlinks and frees its
  /// checkpoint, then destroys it (with its picture and tag).
  virtual void InternalFreeItem(std::unique_ptr<TCustomRVItemInfo> Item, bool Clearing);
  /// The item list the document reads (its own, or the one it shares).
  TRVItemList& ItemList() { return *FItemList; }
  /// Reads Source's items instead of its own (null: its own again). A
  /// document that does so answers ShareItems, so that its Clear leaves them
  /// alone, and goes back to its own before it is destroyed.
  void ShareItemsOf(TCustomRVData* Source) { FItemList = Source ? Source->FItemList : ownItems_.get(); }

  /// The item list the document reads.
  TRVItemList* FItemList = nullptr;
  /// Whether appended items may start paragraphs.
  bool FAddParagraphMode = true;
  /// The first checkpoint of the chain.
  TRVCPInfo* FChainFirst = nullptr;
  /// The last checkpoint of the chain.
  TRVCPInfo* FChainLast = nullptr;
  /// A checkpoint waiting for the next item appended.
  std::unique_ptr<TRVCPInfo> FPendingCheckpoint;
  /// The transient states.
  TRVStates FState;
  /// The list a continued numbering follows.
  int FContinuedListNo = 0;
  /// The level of that list.
  int FContinuedListLevel = 0;
  /// The number of checkpoints.
  int FCheckpointCount = 0;

 private:
  TCustomRVItemInfo& Item(int ItemNo) const;
  /// The root document when this one is not it, else nullptr.
  TCustomRVData* OtherRoot();
  const TCustomRVData* OtherRoot() const;
  /// Paragraph-rule-free tail of appending: checkpoint, palette, item actions.
  void InsertItem(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  void AppendEmptyTextItem();
  void UnlinkCheckpoint(TRVCPInfo* CP);
  void LinkCheckpointAfter(TRVCPInfo* CP, TRVCPInfo* After);
  void CheckCheckpoint(const TRVCPInfo* CP) const;
  template <class TItem>
  TItem& TypedItem(int ItemNo) const;

  std::unique_ptr<TRVItemList> ownItems_;
};

}  // namespace quorix
