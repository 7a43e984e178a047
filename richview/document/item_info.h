#pragma once
// TCustomRVItemInfo, the root of the document item classes, with the style
// numbers that name item kinds, and the two abstract bases of the non-text
// kinds (TRVNonTextItemInfo, TRVFullLineItemInfo).

#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/types.h"
#include "richview/document/checkpoint.h"
#include "richview/document/rv_types.h"
#include "richview/document/tag.h"
#include "richview/styles/screen_and_device.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

class TCustomRVData;
class TCustomRVItemInfo;
class TRVDrawLineInfo;
class TRVStyle;

/// Style numbers: 0 or more is a text style; rvsDefStyle is text in the
/// paragraph's default style; negative numbers are the non-text kinds.
constexpr int rvsDefStyle = INT_MAX;
constexpr int rvsBreak = -1;  ///< A break: a horizontal line across the page.
constexpr int rvsPicture = -3;  ///< A picture.
constexpr int rvsHotspot = -4;  ///< A hotspot: an image of an image list that is a jump.
constexpr int rvsControl = -5;  ///< A control: a window inside the document.
constexpr int rvsBullet = -6;  ///< A bullet: an image of an image list.
constexpr int rvsHotPicture = -10;  ///< A picture that is a jump.
constexpr int rvsListMarker = -11;  ///< The marker of a list paragraph.
constexpr int rvsTab = -12;  ///< A tab.
constexpr int rvsTable = -60;  ///< A table.
constexpr int rvsLabel = -200;  ///< A label: text that is not edited as text.
constexpr int rvsSequence = -202;  ///< A numbered sequence field.
constexpr int rvsFootnote = -203;  ///< A footnote.
constexpr int rvsEndnote = -204;  ///< An endnote.
constexpr int rvsNoteReference = -205;  ///< A reference to a note.

/// An item class, as the registry and copying use it: its virtual
/// constructor Create(RVData). Two classes are the same class exactly when
/// their references are equal.
using TRVItemInfoClass = std::unique_ptr<TCustomRVItemInfo> (*)(TCustomRVData* RVData);

/// Makes an item of class TItem for a document: the TRVItemInfoClass of TItem.
template <class TItem>
std::unique_ptr<TCustomRVItemInfo> RVCreateItemOfClass(TCustomRVData* RVData) {
  return std::make_unique<TItem>(RVData);
}

/// Marks drawn over words by live spelling (which this library does not run).
class QUORIX_RICHVIEW_EXPORT TRVWordPainterList {
 public:
  virtual ~TRVWordPainterList() = default;
};

/// One colour of a logical palette.
struct QUORIX_RICHVIEW_EXPORT TRVPaletteEntry {
  /// The red component.
  std::uint8_t Red = 0;
  /// The green component.
  std::uint8_t Green = 0;
  /// The blue component.
  std::uint8_t Blue = 0;
  /// The entry's flags.
  std::uint8_t Flags = 0;
};

/// The control's palette in its logical form: present only on palette displays.
struct QUORIX_RICHVIEW_EXPORT TRVLogPalette {
  /// The palette format's version.
  int Version = 0x300;
  /// The number of entries.
  int Count = 0;
  /// The colours.
  std::vector<TRVPaletteEntry> Entries;
};

/// A UTF-16 string that costs one pointer while it is empty: what few of a
/// document's items have (their hint), kept beside what every item has. It
/// reads as the UnicodeString it holds and takes one in assignment.
class TRVRareString {
 public:
  /// No string.
  TRVRareString() = default;
  /// Value (an empty one is none).
  explicit TRVRareString(const UnicodeString& Value) { Set(Value); }
  /// Value (an empty one is none).
  explicit TRVRareString(const char16_t* Value) { Set(UnicodeString(Value)); }
  /// A copy of Other's string.
  TRVRareString(const TRVRareString& Other) { Set(Other.Get()); }
  /// Other's string, Other left with none.
  TRVRareString(TRVRareString&& Other) noexcept = default;
  /// Takes a copy of Other's string.
  TRVRareString& operator=(const TRVRareString& Other) {
    if (this != &Other) Set(Other.Get());
    return *this;
  }
  /// Takes Other's string, Other left with none.
  TRVRareString& operator=(TRVRareString&& Other) noexcept = default;
  /// Takes Value (an empty one is none).
  TRVRareString& operator=(UnicodeString Value) {
    Set(std::move(Value));
    return *this;
  }
  /// Takes Value (an empty one is none).
  TRVRareString& operator=(const char16_t* Value) { return *this = UnicodeString(Value); }

  /// The string (an empty one when there is none).
  const UnicodeString& Get() const {
    static const UnicodeString kNone;
    return text_ ? *text_ : kNone;
  }
  /// The string, as Get gives it.
  operator const UnicodeString&() const { return Get(); }
  /// The string, as Get gives it.
  operator std::u16string_view() const { return Get(); }
  /// Whether there is no string (or an empty one).
  bool empty() const { return !text_; }
  /// The string's length in UTF-16 units.
  std::size_t size() const { return text_ ? text_->size() : 0; }
  /// Whether both hold the same string.
  friend bool operator==(const TRVRareString& A, const TRVRareString& B) { return A.Get() == B.Get(); }
  /// Whether A holds B.
  friend bool operator==(const TRVRareString& A, std::u16string_view B) { return std::u16string_view(A.Get()) == B; }

 private:
  // An empty string is none at all.
  void Set(UnicodeString Value) {
    if (Value.empty())
      text_.reset();
    else if (text_)
      *text_ = std::move(Value);
    else
      text_ = std::make_unique<UnicodeString>(std::move(Value));
  }
  std::unique_ptr<UnicodeString> text_;
};

/// An item of a document: a run of text in one style, or a non-text item (picture, break, bullet, control) whose
/// kind its StyleNo names. An item belongs to one document, which owns it; its text is held by the document beside
/// it (Text here while it travels). Derive from it, or from TRVNonTextItemInfo, for items of your own.
class QUORIX_RICHVIEW_EXPORT TCustomRVItemInfo {
 public:
  /// An item for document RVData (which is not told; adding the item to it does that).
  explicit TCustomRVItemInfo(TCustomRVData* RVData);
  TCustomRVItemInfo(const TCustomRVItemInfo&) = delete;
  TCustomRVItemInfo& operator=(const TCustomRVItemInfo&) = delete;
  virtual ~TCustomRVItemInfo();

  /// The item's class, which makes new items of the same class.
  virtual TRVItemInfoClass ClassType() const { return &RVCreateItemOfClass<TCustomRVItemInfo>; }

  // --- options ---
  /// Whether the item continues the line of the item before (the three
  /// line-start options exclude each other; the accessors keep it so).
  bool GetSameAsPrev() const { return ItemOptions.Contains(rvioSameAsPrev); }
  /// Makes the item continue the line of the item before (true) or start a paragraph.
  void SetSameAsPrev(bool value);
  /// Whether the item starts a new line inside its paragraph (after a line break).
  bool GetBR() const { return ItemOptions.Contains(rvioBR); }
  /// Makes the item start a new line inside its paragraph.
  void SetBR(bool value);
  /// Whether a page break comes before the item.
  bool GetPageBreakBefore() const { return ItemOptions.Contains(rvioPageBreakBefore); }
  /// Sets whether a page break comes before the item.
  void SetPageBreakBefore(bool value);
  /// Whether the item starts a paragraph (or, with CountBR, a line after a line break).
  bool ParaStart(bool CountBR) const;
  /// Whether a paragraph border may begin at the item.
  bool CanBeBorderStart() const;
  /// The style number, with rvsDefStyle resolved through the paragraph style's
  /// DefStyleNo (text style 0 when that is negative or there is no sheet).
  int GetActualStyleNo(const TRVStyle* RVStyle) const;

  // --- layout and painting ---
  /// The text style the item's text (a label's) is drawn in; -1: none.
  virtual int GetAssociatedTextStyleNo() const { return -1; }
  /// Sets the text style the item's text is drawn in.
  virtual void SetAssociatedTextStyleNo(int) {}
  /// The narrowest the item can be laid out, in pixels (device pixels with sad).
  virtual int GetMinWidth(const TRVScreenAndDevice* sad, TCanvas* Canvas, TCustomRVData* RVData) const;
  /// The item's picture, or nullptr (the item keeps it).
  virtual TGraphic* AsImage() const { return nullptr; }
  /// The item's answer to a yes-or-no question about itself.
  virtual bool GetBoolValue(TRVItemBoolProperty Prop) const;
  /// The item's answer to a yes-or-no question that may depend on its style.
  virtual bool GetBoolValueEx(TRVItemBoolPropertyEx Prop, const TRVStyle* RVStyle) const;
  /// Paints an item that takes a whole line between Left and Right at Top (pixels).
  virtual void PaintFullWidth(int Left, int Right, int Top, TCanvas& Canvas, TRVItemDrawStates State,
                              const TRVStyle& RVStyle, const TRect& ClipRect, TRVDrawLineInfo* DrawItem);
  /// Paints the item with its top-left corner at x, y (pixels) in draw state State.
  virtual void Paint(int x, int y, TCanvas& Canvas, TRVItemDrawStates State, const TRVStyle& RVStyle,
                     TRVDrawLineInfo* DrawItem);
  /// Draws the item into Bitmap for printing; false when it prints otherwise.
  virtual bool PrintToBitmap(TBitmap& Bitmap, bool Preview, const TRVStyle& RVStyle) const;
  /// Prints the item at x, y (device pixels) on a page canvas.
  virtual void Print(TCanvas& Canvas, int x, int y, int x2, bool Preview, bool Correction,
                     const TRVScreenAndDevice& sad, const TRVStyle& RVStyle, TRVDrawLineInfo* DrawItem);
  /// The width of the item's image in pixels, without spacing.
  virtual int GetImageWidth(const TRVStyle* RVStyle) const;
  /// The height of the item's image in pixels, without spacing.
  virtual int GetImageHeight(const TRVStyle* RVStyle) const;
  /// The free pixels left and right of the image.
  virtual int GetBorderWidth() const { return 0; }
  /// The free pixels above and below the image.
  virtual int GetBorderHeight() const { return 0; }
  /// Text is the item's text on its way into the list; an item action may change it.
  virtual void Inserting(TCustomRVData* RVData, TRVRawByteString& Text, bool Safe);
  /// Called once the item is in document RVData as item ItemNo.
  virtual void Inserted(TCustomRVData* RVData, int ItemNo);
  /// Lets an item whose size follows the document's width (DocWidth, pixels) take its size during formatting.
  virtual void OnDocWidthChange(int DocWidth, TRVDrawLineInfo* DrawItem, bool Printing, TCanvas* Canvas,
                                TCustomRVData* RVData, const TRVScreenAndDevice* sad, int& HShift, int& Desc,
                                bool NoCaching, bool Reformatting);

  // --- copying, palettes, pointer, jumps, properties ---
  /// Copies StyleNo (only between items of one class), ParaNo, ItemOptions and Hint.
  virtual void Assign(const TCustomRVItemInfo& Source);
  /// Takes over what Source holds beyond Assign (an animation in progress) when it replaces Source.
  virtual void TransferProperties(TCustomRVItemInfo& Source, TCustomRVData* RVData);
  /// Makes or drops palette copies of the item's pictures.
  virtual void UpdatePaletteInfo(TRVPaletteAction PaletteAction, bool ForceRecreateCopy, HPALETTE Palette,
                                 const TRVLogPalette* LogPalette);
  /// Called when the item leaves the document for an undo step.
  virtual void MovingToUndoList(int ItemNo, TCustomRVData* RVData);
  /// Called when the item comes back from an undo step.
  virtual void MovingFromUndoList(int ItemNo, TCustomRVData* RVData);
  /// The pointer moved over the item at X, Y (document pixels); true when the item handled it.
  virtual bool MouseMove(TShiftState Shift, int X, int Y, int ItemNo, TCustomRVData* RVData);
  /// A button went down over the item; true when the item handled it.
  virtual bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, int ItemNo, TCustomRVData* RVData);
  /// A button went up over the item; true when the item handled it.
  virtual bool MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, int ItemNo, TCustomRVData* RVData);
  /// A key went down while the item had the focus.
  virtual void KeyDown(int Key, TShiftState Shift);
  /// The pointer's cursor over the item when it is a jump (the style sheet's JumpCursor).
  virtual TCursor GetHypertextCursor(const TRVStyle& RVStyle) const;
  /// Acts on a click or Enter: a jump reports itself to the control.
  virtual void Execute(TCustomRVData* RVData);
  /// Extra properties: true when this class knows the property.
  virtual bool SetExtraIntProperty(TRVExtraItemProperty Prop, int Value);
  /// Reads integer property Prop; false when the class does not know it.
  virtual bool GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const;
  /// Sets string property Prop; false when the class does not know it.
  virtual bool SetExtraStrProperty(TRVExtraItemStrProperty Prop, const UnicodeString& Value);
  /// Reads string property Prop; false when the class does not know it.
  virtual bool GetExtraStrProperty(TRVExtraItemStrProperty Prop, UnicodeString& Value) const;
  /// Makes, keeps or drops the item's animator for document RVData.
  virtual void UpdateAnimator(TCustomRVData* RVData);

  // The fields in this order leave the options in the tail, where the fields
  // of the derived kinds start; what few items have (word marks, a
  // checkpoint, a hint) costs a pointer each.
  /// The item's text while it is not in a document (the document keeps it otherwise).
  TRVRawByteString Text;
  /// The item's tag.
  TRVTag Tag;
  /// Marks drawn over words, owned by the item; nullptr: none.
  std::unique_ptr<TRVWordPainterList> WordPainters;
  /// The checkpoint attached to the item. Documents create and chain
  /// checkpoints; the item keeps the one attached to it, and the document
  /// unlinks it from the chain before the item goes.
  std::unique_ptr<TRVCPInfo> Checkpoint;
  /// The item's hint, shown under the pointer.
  TRVRareString Hint;
  /// A text style number (0 or more), rvsDefStyle, or the item's kind (rvsPicture, ...).
  int StyleNo = 0;
  /// The paragraph style of the item's paragraph.
  int ParaNo = 0;
  int FirstDrawItemNo = -1;  ///< The first drawing item in the layout; -1: not laid out.
  /// The item's jump number less the document's FirstJumpNo, set by formatting.
  int JumpIndex = 0;
  /// The item's options (where it starts, page break, Unicode).
  TRVItemOptions ItemOptions;
  /// The item's transient states.
  TRVItemStates ItemState;
};

/// The base of every non-text kind.
class QUORIX_RICHVIEW_EXPORT TRVNonTextItemInfo : public TCustomRVItemInfo {
 public:
  using TCustomRVItemInfo::TCustomRVItemInfo;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<TRVNonTextItemInfo>; }

  /// The item's height in pixels, spacing included.
  virtual int GetHeight() const { return 0; }
  /// The item's width in pixels, spacing included.
  virtual int GetWidth() const { return 0; }
  /// How far the item reaches left of its place, in pixels.
  virtual int GetLeftOverhang() const { return 0; }
  /// Moves a control item's window to x, y (client pixels) after layout.
  virtual void AdjustInserted(int x, int y, bool Adjusting);

  void Assign(const TCustomRVItemInfo& Source) override;
  bool SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) override;
  bool GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const override;

  /// Whether editing may not delete the item.
  bool DeleteProtect = false;
};

/// Items that occupy a whole line.
class QUORIX_RICHVIEW_EXPORT TRVFullLineItemInfo : public TRVNonTextItemInfo {
 public:
  using TRVNonTextItemInfo::TRVNonTextItemInfo;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<TRVFullLineItemInfo>; }
  bool GetBoolValue(TRVItemBoolProperty Prop) const override;
};

}  // namespace quorix
