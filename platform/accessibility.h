#pragma once
// What a control tells screen readers and other assistive technology about
// itself: a role and a name, its text (with the caret, the selection and
// where each character is), and the parts it shows (links, pictures, tabs).
// A control hands the platform a source that answers these questions from
// its own state, and tells the platform when something a reader follows has
// changed. The toolkit's accessibility (AT-SPI on Linux) asks the source
// whenever a reader asks; nothing is copied or kept.
//
// Offsets count UTF-16 units of the source's text from 0; a picture or any
// other object in running text is one U+FFFC character. Rectangles are in
// the control's client coordinates.

#include <vector>

#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

class TControl;

enum TAccessibleRole {
  arClient,         // a plain area, nothing more to say
  arDocument,       // a read-only document with text
  arEditableText,   // a document the user edits
  arPageTabList,    // a strip of tabs, one of them chosen
  arPageTab,
  arLink,           // a jump: pressing it goes somewhere
  arGraphic,        // a picture
};

// The kinds of stretch of text a reader moves by.
enum TAccessibleBoundary { abCharacter, abWord, abSentence, abParagraph, abLine, abWhole };

// A stretch of text, [Start, End).
struct TAccessibleRange {
  int Start = 0;
  int End = 0;
  friend bool operator==(const TAccessibleRange&, const TAccessibleRange&) = default;
};

// A part of the control that a reader sees as an object of its own.
struct TAccessibleChild {
  TAccessibleRole Role = arGraphic;
  UnicodeString Name;
  TRect Rect;                  // client coordinates; empty when not laid out
  UnicodeString Action;        // the name of what pressing does ("jump", "Press"); empty: nothing
  bool Selected = false;       // the chosen tab
  bool Focused = false;        // the part with the keyboard focus (while the control has it)
  int TextOffset = -1;         // its object character in the control's text; -1 for none
  // A picture inside the part (a hot picture's own picture): named, same rect.
  bool HasPicture = false;
  UnicodeString PictureName;
};

class TAccessibleSource {
 public:
  virtual ~TAccessibleSource() = default;

  virtual TAccessibleRole Role() const = 0;
  virtual UnicodeString Name() const { return {}; }

  // --- text (documents and editable text) ---
  virtual bool HasText() const { return false; }
  virtual UnicodeString Text() const { return {}; }
  // -1 when there is no caret.
  virtual int CaretOffset() const { return -1; }
  virtual void SetCaretOffset(int Offset) { (void)Offset; }
  // The selected stretches (none, or one).
  virtual std::vector<TAccessibleRange> Selections() const { return {}; }
  virtual void SetSelection(TAccessibleRange Range) { (void)Range; }
  // The box of the character at Offset as laid out; empty when it is not.
  virtual TRect CharacterRect(int Offset) const {
    (void)Offset;
    return {};
  }
  // The offset of the character at a client point, -1 for none.
  virtual int OffsetAtPoint(TPoint Point) const {
    (void)Point;
    return -1;
  }
  // The laid-out line that holds Offset (an offset at the very end belongs
  // to the last line).
  virtual TAccessibleRange LineAt(int Offset) const {
    (void)Offset;
    return {};
  }
  virtual void ScrollToText(TAccessibleRange Range) { (void)Range; }

  // --- editing (arEditableText) ---
  virtual bool ReadOnly() const { return true; }
  // Replaces [Range) with Text as the user's typing would.
  virtual void ReplaceText(TAccessibleRange Range, const UnicodeString& Text) { (void)Range, (void)Text; }

  // --- parts ---
  virtual int ChildCount() const { return 0; }
  virtual TAccessibleChild Child(int Index) const {
    (void)Index;
    return {};
  }
  // Does a part's action; false when it has none.
  virtual bool DoChildAction(int Index) {
    (void)Index;
    return false;
  }
  // Gives a part the keyboard focus (within the control).
  virtual void FocusChild(int Index) { (void)Index; }
};

// What changed, for the readers that follow the control.
enum TAccessibleEventKind {
  aeFocus,             // the control, or its part Child, has the keyboard focus now
  aeCaretMoved,        // the caret is at Offset
  aeTextInserted,      // Text was put in at Offset
  aeTextRemoved,       // Text, which was at Offset, is gone
  aeTextUpdated,       // the whole text may have changed (a new document)
  aeSelectionChanged,  // the text's selection, or the chosen part (Child)
  aeNameChanged,
  aeChildrenChanged,   // the parts were made anew: none kept from before
};

struct TAccessibleEvent {
  TAccessibleEventKind Kind = aeFocus;
  int Child = -1;
  int Offset = 0;
  UnicodeString Text;
};

// Makes Source what the toolkit's accessibility reports for the control's
// window (the part that takes the focus); null ends that. The source must
// outlive the registration: its owner ends it before going.
void SetAccessibleSource(TControl& Control, TAccessibleSource* Source);

// Whether some reader (or a test) follows the accessibility events: a control
// need not work out what changed while nobody listens.
bool AccessibilityActive();

// Tells the readers that follow the control what changed.
void NotifyAccessible(TControl& Control, const TAccessibleEvent& Event);

}  // namespace quorix
