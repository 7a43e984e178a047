// The accessibility probe on Qt: reads a control through the interfaces Qt's
// bridges read (QAccessible::queryAccessibleInterface on its widget) and
// records the events our controls send, through the platform's probe.

#include "platform/testing/accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

#include "platform/qt/accessibility_probe.h"
#include "platform/qt/control_window.h"

namespace quorix {

namespace {

// Lets tests read one control the way accessibility bridges see it, and records the accessibility
// events sent while a probe is alive. Each query looks up the control's QAccessibleInterface
// afresh from a guarded widget pointer, so a destroyed widget gives empty views, -1 or false
// rather than stale data. Points and rects are given in the widget's coordinates and are converted
// to and from the screen coordinates Qt's interfaces use. Recording runs through two globals: this
// pointer and the platform's AccessibilityProbe hook. The constructor points both at the newest
// probe, and Record appends each event it knows to that probe's list.
std::vector<std::string>* recording = nullptr;

// Roles the controls use get readable names; any other role comes out as its enum value in
// decimal, so a test still sees a fixed string for it.
std::string RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Document: return "document";
    case QAccessible::EditableText: return "editable text";
    case QAccessible::PageTabList: return "page tab list";
    case QAccessible::PageTab: return "page tab";
    case QAccessible::Link: return "link";
    case QAccessible::Graphic: return "graphic";
    case QAccessible::Client: return "client";
    default: return std::to_string(static_cast<int>(role));
  }
}

std::string Utf8(const QString& s) { return s.toStdString(); }

// Gives "?" when the event carries no interface, else the role name and the accessible name joined
// by a space, for example "link Open".
std::string Describe(QAccessibleInterface* iface) {
  if (!iface) return "?";
  return RoleName(iface->role()) + " " + Utf8(iface->text(QAccessible::Name));
}

// Does nothing while no probe is alive. Each downcast below is chosen by event.type(), which Qt's
// matching event subclass sets, and each case yields one line such as "insert 3 abc" or "selection
// 2 5".
void Record(QAccessibleEvent& event) {
  if (!recording) return;
  std::string line;
  switch (event.type()) {
    case QAccessible::Focus: line = "focus " + Describe(event.accessibleInterface()); break;
    case QAccessible::TextCaretMoved:
      line = "caret " + std::to_string(static_cast<QAccessibleTextCursorEvent&>(event).cursorPosition());
      break;
    case QAccessible::TextInserted: {
      auto& e = static_cast<QAccessibleTextInsertEvent&>(event);
      line = "insert " + std::to_string(e.changePosition()) + " " + Utf8(e.textInserted());
      break;
    }
    case QAccessible::TextRemoved: {
      auto& e = static_cast<QAccessibleTextRemoveEvent&>(event);
      line = "remove " + std::to_string(e.changePosition()) + " " + Utf8(e.textRemoved());
      break;
    }
    case QAccessible::TextUpdated: line = "update"; break;
    case QAccessible::TextSelectionChanged: {
      auto& e = static_cast<QAccessibleTextSelectionEvent&>(event);
      line = "selection " + std::to_string(e.selectionStart()) + " " + std::to_string(e.selectionEnd());
      break;
    }
    case QAccessible::Selection: line = "selected " + Describe(event.accessibleInterface()); break;
    case QAccessible::NameChanged: line = "name"; break;
    case QAccessible::ObjectReorder: line = "reorder"; break;
    default: return;  // state changes and the like tell nothing more
  }
  recording->push_back(line);
}


}  // namespace

// The widget is held as a QPointer, so once it is destroyed every lookup below reads null.
struct TAccessibleProbe::Impl {
  QPointer<QWidget> widget;
  std::vector<std::string> events;

  QAccessibleInterface* Control() const { return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr; }
  // A negative index or one at or past childCount gives null, which View turns into a view whose
  // Exists stays false.
  QAccessibleInterface* Part(int index) const {
    QAccessibleInterface* control = Control();
    return control && index >= 0 && index < control->childCount() ? control->child(index) : nullptr;
  }
  QAccessibleTextInterface* Text() const { return Control() ? Control()->textInterface() : nullptr; }
  QAccessibleEditableTextInterface* EditableText() const {
    return Control() ? Control()->editableTextInterface() : nullptr;
  }
  // Qt reports rects in screen coordinates; only the top-left is mapped into the widget, and the
  // size is kept. For example, with the widget's origin at screen (100, 50), a rect at (110, 60)
  // of 20 by 10 becomes Bounds(10, 10, 20, 10). An empty rect or no widget gives a default TRect.
  TRect ToClient(const QRect& r) const {
    if (!widget || r.isEmpty()) return {};
    const QPoint p = widget->mapFromGlobal(r.topLeft());
    return Bounds(p.x(), p.y(), r.width(), r.height());
  }
  // The inverse of ToClient for a point; with no widget it gives QPoint(), the screen origin.
  QPoint ToScreen(TPoint p) const { return widget ? widget->mapToGlobal(QPoint(p.X, p.Y)) : QPoint(); }

  // A null or invalid interface gives the default view, so callers check Exists rather than null.
  TAccessibleView View(QAccessibleInterface* iface) const {
    TAccessibleView view;
    if (!iface || !iface->isValid()) return view;
    view.Exists = true;
    view.Role = RoleName(iface->role());
    view.Name = iface->text(QAccessible::Name).toStdU16String();
    const QAccessible::State state = iface->state();
    view.Focused = state.focused;
    view.Selected = state.selected;
    view.ReadOnly = state.readOnly;
    view.Editable = state.editable;
    view.Rect = ToClient(iface->rect());
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
      for (const QString& name : actions->actionNames()) view.Actions.push_back(Utf8(name));
    }
    view.ChildCount = iface->childCount();
    return view;
  }

  // which picks the text before the offset (below 0), after it (above 0) or at it (0). kTypes is
  // indexed by the boundary's enumerator value, so TAccessibleBoundary must keep this order:
  // character, word, sentence, paragraph, line, none. Qt writes Start and End through the
  // pointers.
  TAccessibleStretch Stretch(int offset, TAccessibleBoundary boundary, int which) const {
    QAccessibleTextInterface* text = Text();
    if (!text) return {};
    static constexpr QAccessible::TextBoundaryType kTypes[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const QAccessible::TextBoundaryType type = kTypes[boundary];
    TAccessibleStretch s;
    const QString found = which < 0   ? text->textBeforeOffset(offset, type, &s.Start, &s.End)
                          : which > 0 ? text->textAfterOffset(offset, type, &s.Start, &s.End)
                                      : text->textAtOffset(offset, type, &s.Start, &s.End);
    s.Text = found.toStdU16String();
    return s;
  }
};

// Reads the window's client widget when it has one, else its outer widget. It then takes over
// recording from any earlier probe, whose list stops growing.
TAccessibleProbe::TAccessibleProbe(TControl& control) : impl_(std::make_unique<Impl>()) {
  const TControlWindow& window = control.Window();
  impl_->widget = window.Client ? window.Client.data() : window.Widget.data();
  recording = &impl_->events;
  AccessibilityProbe = &Record;
}

// Clears the globals only when they still point at this probe's list. Destroying an older probe
// after a newer one was made therefore leaves the newer one recording.
TAccessibleProbe::~TAccessibleProbe() {
  if (recording == &impl_->events) {
    recording = nullptr;
    AccessibilityProbe = nullptr;
  }
}

TAccessibleView TAccessibleProbe::Control() const { return impl_->View(impl_->Control()); }
TAccessibleView TAccessibleProbe::Part(int index) const { return impl_->View(impl_->Part(index)); }

// The first child of the part, or the default view when the part is missing or has no children.
TAccessibleView TAccessibleProbe::PartPicture(int index) const {
  QAccessibleInterface* part = impl_->Part(index);
  return impl_->View(part && part->childCount() > 0 ? part->child(0) : nullptr);
}

int TAccessibleProbe::FocusedPart() const {
  QAccessibleInterface* control = impl_->Control();
  if (!control) return -1;
  QAccessibleInterface* focused = control->focusChild();
  return focused ? control->indexOfChild(focused) : -1;
}

// childAt takes screen coordinates, so the point is converted first; -1 when nothing lies there or
// no control exists.
int TAccessibleProbe::PartAt(TPoint point) const {
  QAccessibleInterface* control = impl_->Control();
  if (!control) return -1;
  const QPoint at = impl_->ToScreen(point);
  QAccessibleInterface* part = control->childAt(at.x(), at.y());
  return part ? control->indexOfChild(part) : -1;
}

// Returns false when the part is missing, has no action interface, or does not list that action
// name. True only means the action was requested.
bool TAccessibleProbe::DoPartAction(int index, const std::string& action) {
  QAccessibleInterface* part = impl_->Part(index);
  QAccessibleActionInterface* actions = part ? part->actionInterface() : nullptr;
  const QString name = QString::fromStdString(action);
  if (!actions || !actions->actionNames().contains(name)) return false;
  actions->doAction(name);
  return true;
}

bool TAccessibleProbe::HasText() const { return impl_->Text() != nullptr; }

// The whole text, asked for as the range from 0 to characterCount.
UnicodeString TAccessibleProbe::Text() const {
  QAccessibleTextInterface* text = impl_->Text();
  return text ? text->text(0, text->characterCount()).toStdU16String() : UnicodeString();
}

int TAccessibleProbe::CaretOffset() const { return impl_->Text() ? impl_->Text()->cursorPosition() : -1; }

void TAccessibleProbe::SetCaretOffset(int offset) {
  if (QAccessibleTextInterface* text = impl_->Text()) text->setCursorPosition(offset);
}

// One range per selection Qt reports, in its order; empty when the control has no text interface.
std::vector<TAccessibleRange> TAccessibleProbe::Selections() const {
  std::vector<TAccessibleRange> all;
  QAccessibleTextInterface* text = impl_->Text();
  for (int i = 0; text && i < text->selectionCount(); ++i) {
    TAccessibleRange r;
    text->selection(i, &r.Start, &r.End);
    all.push_back(r);
  }
  return all;
}

// Sets selection 0 only; other selections are left as Qt keeps them.
void TAccessibleProbe::SetSelection(int start, int end) {
  if (QAccessibleTextInterface* text = impl_->Text()) text->setSelection(0, start, end);
}

TRect TAccessibleProbe::CharacterRect(int offset) const {
  return impl_->Text() ? impl_->ToClient(impl_->Text()->characterRect(offset)) : TRect{};
}

// The point is converted to screen coordinates first; -1 when the control has no text interface.
int TAccessibleProbe::OffsetAtPoint(TPoint point) const {
  return impl_->Text() ? impl_->Text()->offsetAtPoint(impl_->ToScreen(point)) : -1;
}

TAccessibleStretch TAccessibleProbe::TextAt(int offset, TAccessibleBoundary boundary) const {
  return impl_->Stretch(offset, boundary, 0);
}
TAccessibleStretch TAccessibleProbe::TextBefore(int offset, TAccessibleBoundary boundary) const {
  return impl_->Stretch(offset, boundary, -1);
}
TAccessibleStretch TAccessibleProbe::TextAfter(int offset, TAccessibleBoundary boundary) const {
  return impl_->Stretch(offset, boundary, 1);
}

// True when the control is editable and the insertion was passed on, not proof that the text
// changed.
bool TAccessibleProbe::InsertText(int offset, const UnicodeString& text) {
  QAccessibleEditableTextInterface* edit = impl_->EditableText();
  if (!edit) return false;
  edit->insertText(offset, QString::fromStdU16String(text));
  return true;
}

bool TAccessibleProbe::DeleteText(int start, int end) {
  QAccessibleEditableTextInterface* edit = impl_->EditableText();
  if (!edit) return false;
  edit->deleteText(start, end);
  return true;
}

// The lines in the order Record received them, kept until ClearEvents or the probe's destruction.
const std::vector<std::string>& TAccessibleProbe::Events() const { return impl_->events; }
void TAccessibleProbe::ClearEvents() { impl_->events.clear(); }

}  // namespace quorix
