#pragma once
// The changes an editor makes to a document, as a handful of primitives.
// Each one makes its change and hands back the change that takes it back,
// so undo and redo are the same thing run the other way: an undo step is a
// group of inverses, and applying it gives the group that redoes it.
//
// Primitives see the document as it is stored: text in the item's own
// encoding (UTF-16LE bytes for a Unicode item, 8-bit bytes otherwise),
// character offsets 0-based, paragraphs and lines as the items' options.
// Keeping the document's rules (one item per run of one style, no empty
// text items) is the composite edits' business (document_edits.h).

#include <memory>
#include <vector>

#include "richview/document/rv_data.h"
#include "richview/styles/font_info.h"
#include "richview/styles/para_info.h"

namespace quorix {

/// What a run of changes touched, for the layout to lay out again: the items
/// changed or put in (numbered as after the changes), how the item count
/// moved, and whether the style sheet changed.
struct TRVTouchedItems {
  int First = 0;   ///< The first item touched.
  int Last = -1;  ///< Last < First: no item yet
  int CountDelta = 0;          ///< How many items were put in, less those taken out.
  bool StylesChanged = false;  ///< Whether a style was added to or removed from the sheet.

  /// Whether any item was touched.
  bool Any() const { return Last >= First; }
  /// Item ItemNo changed in place.
  void Touch(int ItemNo);
  /// Count items put in at Index.
  void Inserted(int Index, int Count);
  /// Count items taken out from Index: the items on both sides of the gap
  /// count as touched (their paragraph or line may join).
  void Deleted(int Index, int Count);
};

/// One reversible change of a document, the unit of undo: applying it makes
/// the change and gives the change that takes it back.
class TRVEditOperation {
 public:
  virtual ~TRVEditOperation() = default;
  /// Makes the change; returns the change that takes it back.
  virtual std::unique_ptr<TRVEditOperation> Apply(TCustomRVData& Data) = 0;
  /// Adds what Apply is about to touch (asked before it runs).
  virtual void Touches(TRVTouchedItems& Touched) const = 0;
};

/// An edit operation, owned.
using TRVEditOperationPtr = std::unique_ptr<TRVEditOperation>;

/// Raw characters into text item ItemNo before character At.
class TRVInsertTextOp final : public TRVEditOperation {
 public:
  /// Raw (stored bytes of the item's encoding) into item ItemNo before character At (UTF-16 code units for a
  /// Unicode item).
  TRVInsertTextOp(int ItemNo, int At, TRVRawByteString Raw) : ItemNo(ItemNo), At(At), Raw(std::move(Raw)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;            ///< The text item.
  int At;                ///< The character the text goes before (0-based).
  TRVRawByteString Raw;  ///< The characters, as the item stores them.
};

/// Count characters of text item ItemNo from character At.
class TRVDeleteTextOp final : public TRVEditOperation {
 public:
  /// Count characters of item ItemNo from character At.
  TRVDeleteTextOp(int ItemNo, int At, int Count) : ItemNo(ItemNo), At(At), Count(Count) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;  ///< The text item.
  int At;      ///< The first character taken out (0-based).
  int Count;   ///< How many characters.
};

/// Whole items in at Index, in order, as they are (options and paragraphs
/// are already right).
class TRVInsertItemsOp final : public TRVEditOperation {
 public:
  /// An item with its text.
  struct TEntry {
    TRVRawByteString Text;                    ///< The item's text as stored.
    std::unique_ptr<TCustomRVItemInfo> Item;  ///< The item, owned until the document takes it.
  };
  /// Items in at Index; the operation owns them until it is applied.
  TRVInsertItemsOp(int Index, std::vector<TEntry> Items) : Index(Index), Items(std::move(Items)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override {
    Touched.Inserted(Index, static_cast<int>(Items.size()));
  }
  int Index;                 ///< Where the items go.
  std::vector<TEntry> Items;  ///< The items, in order.
};

/// Count whole items out from Index; the inverse keeps them.
class TRVDeleteItemsOp final : public TRVEditOperation {
 public:
  /// Count items out from Index.
  TRVDeleteItemsOp(int Index, int Count) : Index(Index), Count(Count) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Deleted(Index, Count); }
  int Index;  ///< The first item taken out.
  int Count;  ///< How many items.
};

/// An item's style number, paragraph style and options (a paragraph is split
/// or joined by the line-start options of its items).
class TRVSetItemPropsOp final : public TRVEditOperation {
 public:
  /// Gives item ItemNo the style StyleNo, paragraph style ParaNo and Options.
  TRVSetItemPropsOp(int ItemNo, int StyleNo, int ParaNo, TRVItemOptions Options)
      : ItemNo(ItemNo), StyleNo(StyleNo), ParaNo(ParaNo), Options(Options) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;              ///< The item.
  int StyleNo;             ///< Its new style number.
  int ParaNo;              ///< Its new paragraph style.
  TRVItemOptions Options;  ///< Its new options.
};

/// The text style an item that is not text takes its font from (a tab's
/// leader and width); an item without one is left as it is.
class TRVSetAssociatedStyleOp final : public TRVEditOperation {
 public:
  /// Gives item ItemNo text style StyleNo (an index into the sheet's text styles).
  TRVSetAssociatedStyleOp(int ItemNo, int StyleNo) : ItemNo(ItemNo), StyleNo(StyleNo) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;   ///< The item.
  int StyleNo;  ///< Its associated text style.
};

/// The size a picture item is shown at (ImageWidth, ImageHeight; 0 for the
/// picture's own). Any other item is left as it is.
class TRVSetPictureSizeOp final : public TRVEditOperation {
 public:
  /// Shows picture item ItemNo at Width by Height pixels (0: its own).
  TRVSetPictureSizeOp(int ItemNo, int Width, int Height) : ItemNo(ItemNo), Width(Width), Height(Height) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;  ///< The picture item.
  int Width;   ///< The width shown, pixels (0: the picture's own).
  int Height;  ///< The height shown, pixels (0: the picture's own).
};

/// A text style or paragraph style appended to the document's style sheet,
/// and the removal of the last one: a style made by formatting goes when the
/// formatting is undone, so the sheet is what it was.
class TRVAddTextStyleOp final : public TRVEditOperation {
 public:
  /// Appends Style, owned by the operation until then.
  explicit TRVAddTextStyleOp(std::unique_ptr<TFontInfo> Style) : Style(std::move(Style)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
  std::unique_ptr<TFontInfo> Style;  ///< The text style to append.
};
/// Removes the style sheet's last text style (the inverse of TRVAddTextStyleOp).
class TRVRemoveLastTextStyleOp final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
};
/// Appends a paragraph style to the document's style sheet.
class TRVAddParaStyleOp final : public TRVEditOperation {
 public:
  /// Appends Style, owned by the operation until then.
  explicit TRVAddParaStyleOp(std::unique_ptr<TParaInfo> Style) : Style(std::move(Style)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
  std::unique_ptr<TParaInfo> Style;  ///< The paragraph style to append.
};
/// Removes the style sheet's last paragraph style (the inverse of TRVAddParaStyleOp).
class TRVRemoveLastParaStyleOp final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
};

/// Several changes made as one: applied in order, undone in reverse.
class TRVEditGroup final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override {
    for (const auto& operation : Operations) operation->Touches(Touched);
  }
  /// Whether the group holds no change.
  bool Empty() const { return Operations.empty(); }
  std::vector<TRVEditOperationPtr> Operations;  ///< The changes, in the order they are applied.
};

/// An edit being made: each change is applied at once and its inverse kept,
/// so that whatever the edit did can be taken back as one step.
class TRVEditRecorder {
 public:
  /// Records changes of Data, which the caller keeps alive while recording.
  explicit TRVEditRecorder(TCustomRVData& Data) : Data(Data) {}
  /// Applies Operation to the document and keeps its inverse.
  void Do(TRVEditOperationPtr Operation) {
    Operation->Touches(touched_);
    undo_.push_back(Operation->Apply(Data));
  }
  /// Whether no change was made yet.
  bool Empty() const { return undo_.empty(); }
  /// What the changes so far touched.
  const TRVTouchedItems& Touched() const { return touched_; }
  /// The group that undoes everything done so far, latest change first.
  std::unique_ptr<TRVEditGroup> TakeUndo();
  TCustomRVData& Data;  ///< The document being changed.

 private:
  std::vector<TRVEditOperationPtr> undo_;
  TRVTouchedItems touched_;
};

}  // namespace quorix
