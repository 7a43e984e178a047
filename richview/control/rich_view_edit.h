#pragma once
// TRichViewEdit, the rich-view control that edits its document: a caret,
// typing and the editing keys, undo and redo, formatting of the selection,
// pictures and breaks put in at the caret.
//
// The caret is the selection's end (SelEnd) and the selection's anchor is
// where Shift began extending it; with no selection both are the caret.
// Every change goes through the document's edits (document/document_edits.h)
// and is kept as one undo step; the document always keeps the rules those
// edits keep.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "richview/control/rich_view.h"
#include "richview/formats/paste_format.h"

namespace quorix {

class TRVCaretSteps;
class TRVEditOperation;
class TRVEditRecorder;
struct TRVTouchedItems;
class TRVStagedDocument;
class TRVUndoHistory;
struct TRVUndoStep;

/// The rich view as an editor: a caret, the editing keys, typing and input methods, text and paragraph styles
/// applied to the selection, pictures inserted and resized, cut, copy and paste (our own format, plain text, and
/// the outside formats in PasteFormats), drag and drop, and undo and redo. Every change is one undo step and raises
/// OnChange. Like TRichView it belongs to its parent window and refers to a style sheet the program owns; edits may
/// add styles to that sheet.
class QUORIX_RICHVIEW_EXPORT TRichViewEdit : public TRichView {
 public:
  /// An empty, editable editor in parent, which owns it as TRichView's parent does.
  explicit TRichViewEdit(TWinControl* parent);
  ~TRichViewEdit() override;

  /// Clearing and loading a document forget the undo steps of the one before.
  void ClearTemporal() override;

  // --- state ---
  /// Whether the editor is read-only: the caret moves and text can be selected
  /// and copied, nothing changes.
  bool ReadOnly() const { return FReadOnly; }
  /// Makes the editor read-only or editable.
  void SetReadOnly(bool Value);
  /// Whether the document differs from what it was when Modified was last
  /// set false (the program does so when it saves): undoing back to that
  /// point, or redoing forward to it, clears the mark again.
  bool Modified() const { return FModified; }
  /// Sets or clears the modified mark (a program clears it when it saves,
  /// which makes the document as it is now the saved point).
  void SetModified(bool Value);
  /// How many steps undo keeps (the oldest go first); 0 keeps none.
  int UndoLimit() const;
  /// Sets how many steps undo keeps, dropping the oldest beyond it.
  void SetUndoLimit(int Value);
  /// Typing replaces the character after the caret (Insert toggles it).
  bool OverwriteMode() const { return FOverwrite; }
  /// Switches between inserting and overwriting typed text.
  void SetOverwriteMode(bool Value) { FOverwrite = Value; }
  /// Raised after every change of the document (an edit, an undo, a redo).
  TRVNotifyEvent OnChange;

  // --- the caret ---
  /// Where the caret is: an item and an offset in it (see TRVItemPos).
  TRVItemPos CaretPos() const;
  /// Puts the caret at Pos (nothing selected) and scrolls it into view.
  void SetCaretPos(TRVItemPos Pos);
  /// Where the caret is drawn, in client coordinates (empty without a document layout).
  TRect CaretRect();
  /// Whether the caret is drawn at this moment of its blinking.
  bool CaretShown() const;
  /// The text style typed text gets: that of the text before the caret,
  /// unless a style was applied to the caret since it last moved.
  int CurTextStyleNo() const;
  /// The paragraph style of the caret's paragraph.
  int CurParaStyleNo() const;

  // --- editing (nothing happens while read-only) ---
  /// Inserts Text at the caret in the current text style, replacing the
  /// selection, as one undo step.
  void InsertText(const UnicodeString& Text);
  /// Deletes the selection, as one undo step; nothing without one.
  void DeleteSelection();
  /// Items at the caret, replacing the selection; the document takes them.
  void InsertPicture(const TRVAnsiString& Name, std::unique_ptr<TGraphic> Picture, TRVVAlign VAlign);
  /// As InsertPicture, a picture that is a jump.
  void InsertHotPicture(const TRVAnsiString& Name, std::unique_ptr<TGraphic> Picture, TRVVAlign VAlign);
  /// Inserts a horizontal line Width pixels thick in Style and Color (clNone: the text colour) at the caret.
  void InsertBreak(std::uint8_t Width, TRVBreakStyle Style, TColor Color);
  /// A text style for the selection, or for what is typed next without one.
  void ApplyTextStyle(int StyleNo);
  /// A change of text style (bold, a font, a size, colours): every style in
  /// the selection becomes the style it gives, found in the style sheet or
  /// added to it; without a selection, the style typed next.
  void ApplyStyleConversion(const std::function<void(TFontInfo&)>& Change);
  /// The same for the paragraphs the selection (the caret) touches.
  void ApplyParaStyle(int ParaNo);
  /// A change of paragraph style for the paragraphs the selection (the caret) touches: each style becomes the one
  /// Change gives, found in the style sheet or added to it.
  void ApplyParaConversion(const std::function<void(TParaInfo&)>& Change);

  // --- drag and drop, pictures resized by their handles ---
  // Formats dropped from other programs are read as pastes are: our own,
  // then PasteFormats (below), pictures and picture files, plain text.
  /// Shows picture item ItemNo at Width by Height pixels (0, 0: its own size),
  /// as one undo step.
  void ResizePicture(int ItemNo, int Width, int Height);
  /// The picture item selected alone (its handles show), or -1.
  int SelectedPicture() const;

  // --- the clipboard (rich_view_edit_clipboard.cpp) ---
  /// Copies the selection to the clipboard and deletes it, as one undo step.
  void CutToClipboard();
  /// Copies the selection to the clipboard in our own format, rich text, HTML and plain text (a picture selected
  /// alone also as a picture).
  void CopyToClipboard() { Copy(); }
  /// Pastes the richest content the clipboard holds that the editor reads:
  /// our own format, then PasteFormats in their order, a picture, plain
  /// text; in place of the selection, as one undo step.
  void PasteFromClipboard();
  /// The clipboard's plain text, in the current text and paragraph style.
  void PastePlainText();
  /// Whether the clipboard holds something the editor can paste.
  bool CanPaste() const;
  /// The outside formats pasted, by preference (RtfPasteFormat of
  /// rtf_reader.h, HtmlPasteFormat of html_reader.h): a program adds those
  /// of the libraries it links.
  std::vector<TRVPasteFormat> PasteFormats;
  /// The items of Source (a document on the style sheet Sheet) at the caret
  /// in place of the selection, as one undo step; Source is empty afterwards.
  /// The styles they use are found in the editor's sheet or added to it.
  void InsertDocument(TCustomRVData& Source, const TRVStyle& Sheet);

  // --- undo and redo ---
  /// Whether there is a step to undo.
  bool CanUndo() const;
  /// Whether there is an undone step to redo.
  bool CanRedo() const;
  /// Undoes the last step (the caret and selection go back to where they were before it).
  void Undo();
  /// Redoes the last undone step.
  void Redo();
  /// Forgets every undo and redo step.
  void ClearUndo();

  /// Lays the document out again after a change: only the paragraphs of the
  /// items it touched where the layout can (the rest moved by the change in
  /// height), else the whole document, keeping the scroll position.
  void ReformatAfterEdit(const TRVTouchedItems& Touched);

 protected:
  void KeyDown(int& Key, TShiftState Shift) override;
  bool KeyPress(const UnicodeString& Text) override;
  void InputMethodText(const UnicodeString& Commit, const UnicodeString& Preedit) override;
  void Paint() override;
  void FocusChanged(bool Gained) override;
  void Timer(int Id) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  TDropAction DragOver(const TDragData& Data, TShiftState Shift, int X, int Y) override;
  void DragLeave() override;
  TDropAction DragDrop(const TDragData& Data, TShiftState Shift, int X, int Y) override;

 private:
  /// Runs an edit as one undo step: Edit makes its changes through the
  /// recorder and answers where the caret goes.
  void Edit(const std::function<TRVItemPos(TRVEditRecorder&)>& Edit, bool Typing = false, bool EndsInSpace = false);
  /// HandlesBefore: where the handles were before the change; the picture
  /// may have shrunk or moved from under them.
  void AfterChange(const TRVItemPos& Anchor, const TRVItemPos& End, const TRVTouchedItems& Touched,
                   const TRect& HandlesBefore);
  /// Applies Step's change, which leaves the change that takes it back in
  /// its place (undo becomes redo and back); what it touched.
  TRVTouchedItems Reverse(TRVUndoStep& Step);
  void DeleteKey(bool Forward, bool Word);
  /// Cut, copy and paste by their keys; false for another key.
  bool ClipboardKey(int Key, TShiftState Shift);
  void TypeText(const UnicodeString& Text);
  // The composition an input method has under way stands in the document,
  // underlined, as text outside the undo steps: each new state of it
  // replaces the last, and any other change takes it out first.
  void ShowPreedit(const UnicodeString& Preedit);
  void DropPreedit();
  void PaintPreeditUnderline();
  void InsertItem(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  int FindOrAddTextStyle(TRVEditRecorder& Rec, int BaseStyle, const std::function<void(TFontInfo&)>& Change);
  int FindOrAddParaStyle(TRVEditRecorder& Rec, int BaseStyle, const std::function<void(TParaInfo&)>& Change);

  // --- moving ---
  /// The caret's steps in this document, words parted by the delimiters.
  TRVCaretSteps Steps() const;
  /// The position a key moves the caret to; false for a key that does not move it.
  bool MoveTarget(int Key, TShiftState Shift, TRVItemPos& Target);
  /// The drawing item (-1 without a layout) and the offset in it where a
  /// caret at Pos stands.
  void CaretPlace(const TRVItemPos& Pos, int& DItemNo, int& DItemOffs) const;
  // Moves a caret place at a meeting of two text pieces of a line to the
  // side of the piece with the lower level.
  void TakeLowerLevelSide(int& DItemNo, int& DItemOffs) const;
  /// The drawing item the caret stands in, or -1 without a layout.
  int CaretDrawItem() const;
  // Whether the caret's paragraph reads right to left.
  bool CaretInRightToLeft() const;
  /// The caret's box in document coordinates.
  TRect CaretBox(const TRVItemPos& Pos);
  /// AtLineEnd: where a line breaks inside a word, End shows at the end of
  /// the first line rather than at the start of the next.
  void MoveCaret(const TRVItemPos& Anchor, const TRVItemPos& End, bool KeepColumn = false, bool AtLineEnd = false);
  /// After the pointer or Up/Down put the caret on the line at document
  /// height Y: shown on that line where its position ends one line and
  /// begins the next. True when that moved where it shows.
  bool KeepCaretOnLineAt(int Y);
  /// The caret shows at once, blinks from now, and is repainted where it was and is.
  void RestartCaret();
  /// The pointer may select to any character; the selection's ends go to
  /// the clusters' boundaries.
  void SnapSelectionToClusters();

  // --- dragging (rich_view_edit_drag.cpp) ---
  // A press in the selection (or on a picture) that may become a drag.
  bool DragMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool DragMouseMove(TShiftState Shift, int X, int Y);
  bool DragMouseUp(TMouseButton Button, int X, int Y);
  bool IsOwnDrag(const TDragData& Data) const;
  TRVItemPos DropPosAt(int X, int Y);
  void ShowDropCaret(const TRVItemPos& Pos);
  void MoveSelectionTo(const TRVItemPos& At, bool Copy);
  /// Puts Source's items in at At (a drop's place) and selects them.
  void InsertDropped(const TRVItemPos& At, TCustomRVData& Source, const TRVStyle& Sheet);
  /// Source's items (of a document on style sheet Sheet), taken out of it
  /// and put in at Pos, their styles found in the editor's sheet or added to
  /// it; the position after them.
  TRVItemPos PutItems(TRVEditRecorder& Rec, TRVItemPos Pos, TCustomRVData& Source, const TRVStyle& Sheet);
  /// The drop caret, the picture's handles and the resizing outline, over the page.
  void PaintEditMarks();
  // --- resizing (rich_view_edit_resize.cpp) ---
  // The picture's box in client coordinates (empty when it is not laid out).
  TRect PictureBox(int ItemNo);
  /// The handle at a client point: 0..7 clockwise from the top-left corner, or -1.
  int HandleAt(int X, int Y);
  /// Where the selected picture's handles are drawn (empty when none are).
  TRect HandlesArea();
  bool ResizeMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool ResizeMouseMove(TShiftState Shift, int X, int Y);
  bool ResizeMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

  bool FDragPending = false;
  TPoint FDragFrom{};
  /// A press on a picture selected it: a release without a drag keeps it.
  bool FDragOnPicture = false;
  /// What our own drags carry, to know them when they come back.
  std::string FDragToken;
  int FDragCount = 0;
  TRect FDropCaret{};
  /// Where a drag over the control last was, and which way the page follows
  /// it near an edge (-1 up, 1 down, 0 still) on the drop scroll timer.
  TPoint FDropPoint{};
  int FDropScroll = 0;
  void DropScrollTick();
  int FResizeItem = -1;
  int FResizeHandle = -1;
  TPoint FResizeFrom{};
  TRect FResizeStart{};
  TRect FResizeOutline{};

  bool FReadOnly = false;
  bool FModified = false;
  bool FOverwrite = false;
  std::unique_ptr<TRVUndoHistory> FHistory;
  bool FCaretOn = true;
  TRect FCaretDrawn{};
  /// Where a line breaks without a space, the position that ends it also
  /// begins the next line: the caret shows at the next line's start unless
  /// this is set (by End, or by the pointer or Up/Down at the line's end).
  bool FCaretAtLineEnd = false;
  /// The height Up, Down, PageUp or PageDown looked for the caret's new place at.
  int FTargetLineY = 0;
  /// The x the caret keeps while it moves up and down; -1 for none.
  int FCaretColumn = -1;
  /// A text style applied to the caret, which typing uses until the caret moves.
  int FPendingTextStyle = -1;
  TRVItemPos FPendingAt;
  // What takes the composition shown out of the document, and where it stands.
  std::unique_ptr<TRVEditOperation> FPreeditRemoval;
  TRVItemPos FPreeditStart, FPreeditEnd;
};

/// The editor's caret blink timer (a window timer id beside the view's).
constexpr int kRVCaretTimer = 3;
/// The timer that scrolls the page while a drag rests near its top or bottom edge.
constexpr int kRVDropScrollTimer = 4;

}  // namespace quorix
