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

#include "platform/export.h"
#include "richview/document/rv_data.h"
#include "richview/styles/font_info.h"
#include "richview/styles/para_info.h"

namespace quorix {

// What a run of changes touched, for the layout to lay out again: the items
// changed or put in (numbered as after the changes), how the item count
// moved, and whether the style sheet changed.
struct QUORIX_RICHVIEW_EXPORT TRVTouchedItems {
  int First = 0;
  int Last = -1;  // Last < First: no item yet
  int CountDelta = 0;
  bool StylesChanged = false;

  bool Any() const { return Last >= First; }
  // Item ItemNo changed in place.
  void Touch(int ItemNo);
  // Count items put in at Index.
  void Inserted(int Index, int Count);
  // Count items taken out from Index: the items on both sides of the gap
  // count as touched (their paragraph or line may join).
  void Deleted(int Index, int Count);
};

class QUORIX_RICHVIEW_EXPORT TRVEditOperation {
 public:
  virtual ~TRVEditOperation() = default;
  // Makes the change; returns the change that takes it back.
  virtual std::unique_ptr<TRVEditOperation> Apply(TCustomRVData& Data) = 0;
  // Adds what Apply is about to touch (asked before it runs).
  virtual void Touches(TRVTouchedItems& Touched) const = 0;
};

using TRVEditOperationPtr = std::unique_ptr<TRVEditOperation>;

// Raw characters into text item ItemNo before character At.
class QUORIX_RICHVIEW_EXPORT TRVInsertTextOp final : public TRVEditOperation {
 public:
  TRVInsertTextOp(int ItemNo, int At, TRVRawByteString Raw) : ItemNo(ItemNo), At(At), Raw(std::move(Raw)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;
  int At;
  TRVRawByteString Raw;
};

// Count characters of text item ItemNo from character At.
class QUORIX_RICHVIEW_EXPORT TRVDeleteTextOp final : public TRVEditOperation {
 public:
  TRVDeleteTextOp(int ItemNo, int At, int Count) : ItemNo(ItemNo), At(At), Count(Count) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;
  int At;
  int Count;
};

// Whole items in at Index, in order, as they are (options and paragraphs
// are already right).
class QUORIX_RICHVIEW_EXPORT TRVInsertItemsOp final : public TRVEditOperation {
 public:
  struct TEntry {
    TRVRawByteString Text;
    std::unique_ptr<TCustomRVItemInfo> Item;
  };
  TRVInsertItemsOp(int Index, std::vector<TEntry> Items) : Index(Index), Items(std::move(Items)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override {
    Touched.Inserted(Index, static_cast<int>(Items.size()));
  }
  int Index;
  std::vector<TEntry> Items;
};

// Count whole items out from Index; the inverse keeps them.
class QUORIX_RICHVIEW_EXPORT TRVDeleteItemsOp final : public TRVEditOperation {
 public:
  TRVDeleteItemsOp(int Index, int Count) : Index(Index), Count(Count) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Deleted(Index, Count); }
  int Index;
  int Count;
};

// An item's style number, paragraph style and options (a paragraph is split
// or joined by the line-start options of its items).
class QUORIX_RICHVIEW_EXPORT TRVSetItemPropsOp final : public TRVEditOperation {
 public:
  TRVSetItemPropsOp(int ItemNo, int StyleNo, int ParaNo, TRVItemOptions Options)
      : ItemNo(ItemNo), StyleNo(StyleNo), ParaNo(ParaNo), Options(Options) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;
  int StyleNo;
  int ParaNo;
  TRVItemOptions Options;
};

// The size a picture item is shown at (ImageWidth, ImageHeight; 0 for the
// picture's own). Any other item is left as it is.
class QUORIX_RICHVIEW_EXPORT TRVSetPictureSizeOp final : public TRVEditOperation {
 public:
  TRVSetPictureSizeOp(int ItemNo, int Width, int Height) : ItemNo(ItemNo), Width(Width), Height(Height) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.Touch(ItemNo); }
  int ItemNo;
  int Width;
  int Height;
};

// A text style or paragraph style appended to the document's style sheet,
// and the removal of the last one: a style made by formatting goes when the
// formatting is undone, so the sheet is what it was.
class QUORIX_RICHVIEW_EXPORT TRVAddTextStyleOp final : public TRVEditOperation {
 public:
  explicit TRVAddTextStyleOp(std::unique_ptr<TFontInfo> Style) : Style(std::move(Style)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
  std::unique_ptr<TFontInfo> Style;
};
class QUORIX_RICHVIEW_EXPORT TRVRemoveLastTextStyleOp final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
};
class QUORIX_RICHVIEW_EXPORT TRVAddParaStyleOp final : public TRVEditOperation {
 public:
  explicit TRVAddParaStyleOp(std::unique_ptr<TParaInfo> Style) : Style(std::move(Style)) {}
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
  std::unique_ptr<TParaInfo> Style;
};
class QUORIX_RICHVIEW_EXPORT TRVRemoveLastParaStyleOp final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override { Touched.StylesChanged = true; }
};

// Several changes made as one: applied in order, undone in reverse.
class QUORIX_RICHVIEW_EXPORT TRVEditGroup final : public TRVEditOperation {
 public:
  TRVEditOperationPtr Apply(TCustomRVData& Data) override;
  void Touches(TRVTouchedItems& Touched) const override {
    for (const auto& operation : Operations) operation->Touches(Touched);
  }
  bool Empty() const { return Operations.empty(); }
  std::vector<TRVEditOperationPtr> Operations;
};

// An edit being made: each change is applied at once and its inverse kept,
// so that whatever the edit did can be taken back as one step.
class QUORIX_RICHVIEW_EXPORT TRVEditRecorder {
 public:
  explicit TRVEditRecorder(TCustomRVData& Data) : Data(Data) {}
  void Do(TRVEditOperationPtr Operation) {
    Operation->Touches(touched_);
    undo_.push_back(Operation->Apply(Data));
  }
  bool Empty() const { return undo_.empty(); }
  // What the changes so far touched.
  const TRVTouchedItems& Touched() const { return touched_; }
  // The group that undoes everything done so far, latest change first.
  std::unique_ptr<TRVEditGroup> TakeUndo();
  TCustomRVData& Data;

 private:
  std::vector<TRVEditOperationPtr> undo_;
  TRVTouchedItems touched_;
};

}  // namespace quorix
