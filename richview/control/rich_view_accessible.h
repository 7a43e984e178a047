#pragma once
// What the rich view tells screen readers (platform/accessibility.h): its
// document as one text (paragraphs ended by a line feed, every item that is
// not text one U+FFFC object character, a tab item a tab), where the caret,
// the selection and each character are on the laid-out page, and the parts a
// reader can move to: jumps and hot pictures as links named by their hints,
// with a hot picture's own picture inside, and plain pictures as graphics.
// Private to the library: the control makes and owns it.

#include <vector>

#include "platform/accessibility.h"
#include "richview/document/item_range.h"

namespace quorix {

class TCustomRichView;
class TRichViewEdit;

class TRVAccessibleText : public TAccessibleSource {
 public:
  explicit TRVAccessibleText(TCustomRichView& View);
  ~TRVAccessibleText() override;
  TRVAccessibleText(const TRVAccessibleText&) = delete;
  TRVAccessibleText& operator=(const TRVAccessibleText&) = delete;

  TAccessibleRole Role() const override { return arDocument; }
  UnicodeString Name() const override;
  bool HasText() const override { return true; }
  UnicodeString Text() const override;
  int CaretOffset() const override;
  void SetCaretOffset(int Offset) override;
  std::vector<TAccessibleRange> Selections() const override;
  void SetSelection(TAccessibleRange Range) override;
  TRect CharacterRect(int Offset) const override;
  int OffsetAtPoint(TPoint Point) const override;
  TAccessibleRange LineAt(int Offset) const override;
  void ScrollToText(TAccessibleRange Range) override;
  int ChildCount() const override;
  TAccessibleChild Child(int Index) const override;
  bool DoChildAction(int Index) override;
  void FocusChild(int Index) override;

  // --- what the control tells it ---
  // The document may have changed (formatted, edited): readers hear what
  // text went and came, and that the parts are new when they are.
  void DocumentChanged();
  // The document was emptied to be built anew: whatever its next text, its
  // parts are new ones.
  void DocumentCleared() { FCleared = true; }
  // The selection or the caret moved.
  void SelectionChanged();
  // The keyboard focus came to the control (Gained) or to one of its items.
  void FocusChanged(bool Gained);
  void FocusedItemChanged();

  // Offsets and positions of the document as it is now.
  int OffsetOf(const TRVItemPos& Pos) const;
  TRVItemPos PositionOf(int Offset) const;

 protected:
  // Where the caret is; an invalid position (-1 item) when there is none.
  virtual TRVItemPos CaretPosition() const;
  TCustomRichView& View() const { return FView; }

 private:
  // The text and where each item's part of it begins, made when first asked
  // for after a change.
  struct TPiece {
    int ItemNo;
    int Start;
    int Length;
  };
  struct TMap {
    UnicodeString Text;
    std::vector<TPiece> Pieces;  // one per item, in order
    std::vector<int> Parts;      // the items that are parts, in order
  };
  const TMap& Map() const;
  void BuildMap(TMap& Map) const;
  int PartIndexOfItem(int ItemNo) const;

  TCustomRichView& FView;
  mutable TMap FMap;
  mutable bool FMapValid = false;
  // The text readers were last told of; kept only while some reader listens.
  mutable UnicodeString FToldText;
  mutable bool FToldValid = false;
  mutable int FToldParts = 0;
  std::vector<TAccessibleRange> FToldSelections;
  bool FCleared = false;
};

// The editor's: an editable text whose caret is the editor's, changed as
// typing would change it.
class TRVEditAccessibleText final : public TRVAccessibleText {
 public:
  explicit TRVEditAccessibleText(TRichViewEdit& Edit);
  TAccessibleRole Role() const override { return arEditableText; }
  bool ReadOnly() const override;
  void SetCaretOffset(int Offset) override;
  void ReplaceText(TAccessibleRange Range, const UnicodeString& Text) override;

 protected:
  TRVItemPos CaretPosition() const override;

 private:
  TRichViewEdit& FEdit;
};

}  // namespace quorix
