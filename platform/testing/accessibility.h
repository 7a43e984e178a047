#pragma once
// What screen readers get from a control, read the way they read it: through
// the toolkit's accessibility interfaces (the same ones its AT-SPI bridge
// serves), and the accessibility events controls send, recorded while a
// probe lives. Offscreen, no bridge is up; the probe stands in for one, so
// controls send their events as they would to a reader.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include <memory>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

// One object as a reader sees it.
struct TAccessibleView {
  bool Exists = false;
  // "document", "editable text", "page tab list", "page tab", "link",
  // "graphic", "client", or the toolkit's role number for others.
  std::string Role;
  UnicodeString Name;
  bool Focused = false;
  bool Selected = false;
  bool ReadOnly = false;
  bool Editable = false;
  TRect Rect;  // in the control's client coordinates
  std::vector<std::string> Actions;
  int ChildCount = 0;
};

// A stretch of text a reader asked for, [Start, End); -1 when there is none.
struct TAccessibleStretch {
  UnicodeString Text;
  int Start = -1;
  int End = -1;
};

class TAccessibleProbe {
 public:
  // Reads control; records the events of every control while it lives.
  explicit TAccessibleProbe(TControl& control);
  ~TAccessibleProbe();
  TAccessibleProbe(const TAccessibleProbe&) = delete;
  TAccessibleProbe& operator=(const TAccessibleProbe&) = delete;

  TAccessibleView Control() const;
  // Part index of the control; a picture inside part index.
  TAccessibleView Part(int index) const;
  TAccessibleView PartPicture(int index) const;
  // The part the toolkit reports as the control's focused child; -1: none.
  int FocusedPart() const;
  // The part at a client point, as a reader finds it; -1: none.
  int PartAt(TPoint point) const;
  // Does a part's action by its name; false when it has none of that name.
  bool DoPartAction(int index, const std::string& action);

  // --- the text interface (empty answers without one) ---
  bool HasText() const;
  UnicodeString Text() const;
  int CaretOffset() const;
  void SetCaretOffset(int offset);
  std::vector<TAccessibleRange> Selections() const;
  void SetSelection(int start, int end);
  TRect CharacterRect(int offset) const;  // client coordinates
  int OffsetAtPoint(TPoint point) const;   // client coordinates
  TAccessibleStretch TextAt(int offset, TAccessibleBoundary boundary) const;
  TAccessibleStretch TextBefore(int offset, TAccessibleBoundary boundary) const;
  TAccessibleStretch TextAfter(int offset, TAccessibleBoundary boundary) const;

  // --- the editable text interface; false without one ---
  bool InsertText(int offset, const UnicodeString& text);
  bool DeleteText(int start, int end);

  // The events sent since the probe was made or last cleared, each as a
  // line: "focus ROLE NAME", "caret OFFSET", "insert OFFSET TEXT",
  // "remove OFFSET TEXT", "update", "selection START END" (text),
  // "selected ROLE NAME" (a part), "name", "reorder"; TEXT in UTF-8.
  const std::vector<std::string>& Events() const;
  void ClearEvents();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorix
