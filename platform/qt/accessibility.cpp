// The accessibility of our controls on Qt: a factory that answers for the
// widget of every control that registered a source (platform/accessibility.h)
// with an interface reading that source, so that Qt's AT-SPI bridge (and any
// other of Qt's bridges) reports the control's role, text, caret, selection
// and parts; and the control's notifications as Qt's accessibility events.
//
// Parts (links, pictures, tabs) are interfaces without an object of their
// own, as Qt's tab bar keeps its tabs: the control's interface makes them
// when they are first asked for and deletes them when the parts are made
// anew or the control's widget goes.

#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/qt/accessibility_probe.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/control_window.h"

namespace quorix {

namespace {

// Maps each control's focus widget to the source registered for it: SetAccessibleSource fills it
// and erases entries when a source is cleared or the widget is destroyed. It is a function-local
// static, so it exists at the first lookup whatever the order of static initialisation.
std::unordered_map<const QObject*, TAccessibleSource*>& Sources() {
  static std::unordered_map<const QObject*, TAccessibleSource*> sources;
  return sources;
}

// Null for any object without a registered source, including widgets of other kinds that Qt asks
// about.
TAccessibleSource* SourceOf(const QObject* object) {
  const auto it = Sources().find(object);
  return it == Sources().end() ? nullptr : it->second;
}

// The widget that stands for the control: the one that takes its focus.
QWidget* WidgetOf(const TControl& control) {
  const TControlWindow& window = control.Window();
  // The client widget when the control's window has one, otherwise the window's own widget; null
  // when both pointers are empty, which every caller checks.
  return window.Client ? window.Client.data() : window.Widget.data();
}

// Both conversions carry whole UTF-16 strings, so an offset counted in a UnicodeString is the same
// offset in the QString.
QString ToQString(const UnicodeString& s) { return QString::fromStdU16String(s); }
UnicodeString FromQString(const QString& s) { return s.toStdU16String(); }

// Moves the rectangle's top-left corner from the widget's coordinates to the screen's and keeps
// its size. An empty rectangle gives a null QRect, which contains no point, so childAt never hits
// a part that has no area.
QRect ToScreen(const QWidget* widget, const TRect& r) {
  if (!widget || r.IsEmpty()) return QRect();
  return QRect(widget->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
}

QAccessible::Role ToQtRole(TAccessibleRole role) {
  switch (role) {
    case arClient: return QAccessible::Client;
    case arDocument: return QAccessible::Document;
    case arEditableText: return QAccessible::EditableText;
    case arPageTabList: return QAccessible::PageTabList;
    case arPageTab: return QAccessible::PageTab;
    case arLink: return QAccessible::Link;
    case arGraphic: return QAccessible::Graphic;
  }
  // A role outside the switch falls back to Client, as does a control that has no source.
  return QAccessible::Client;
}

// The stretch of Text of a kind that holds offset; an offset at the end
// belongs to the last stretch.
TAccessibleRange StretchAt(const QString& text, TAccessibleSource& source, QAccessible::TextBoundaryType type,
                           int offset) {
  const int length = static_cast<int>(text.size());
  // Out-of-range offsets are clamped, so a reader asking past the end gets the last stretch rather
  // than nothing.
  offset = std::clamp(offset, 0, length);
  if (length == 0) return {0, 0};
  if (type == QAccessible::NoBoundary) return {0, length};
  if (type == QAccessible::LineBoundary) return source.LineAt(offset);
  if (type == QAccessible::ParagraphBoundary) {
    // A paragraph keeps its line end; the end of the text ends the last one.
    const int at = offset == length ? length - 1 : offset;
    // For "ab\ncd" (length 5) at offset 4: the last newline before it is at 2 and none follows, so
    // the range is 3 to 5. At offset 2, the newline itself, there is no newline before, so the
    // range is 0 to 3.
    const qsizetype before = at == 0 ? -1 : text.lastIndexOf(u'\n', at - 1);
    const qsizetype after = text.indexOf(u'\n', at);
    return {static_cast<int>(before + 1), after < 0 ? length : static_cast<int>(after + 1)};
  }
  // Only character, word and sentence boundaries are left at this point; the last is taken for
  // anything that is neither of the first two.
  const QTextBoundaryFinder::BoundaryType kind = type == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
                                                 : type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                                     : QTextBoundaryFinder::Sentence;
  QTextBoundaryFinder finder(kind, text);
  // An offset at the end is moved onto the last character, so it falls inside the last stretch
  // instead of past it.
  finder.setPosition(offset == length ? length - 1 : offset);
  // Backs up to the boundary that opens the stretch unless the position already sits on one;
  // toPreviousBoundary may give -1, hence the max below.
  const int start = finder.isAtBoundary() ? static_cast<int>(finder.position())
                                          : static_cast<int>(finder.toPreviousBoundary());
  finder.setPosition(start);
  // toNextBoundary gives -1 when no boundary follows, and the stretch then runs to the end of the
  // text.
  const qsizetype end = finder.toNextBoundary();
  return {std::max(start, 0), end < 0 ? length : static_cast<int>(end)};
}

class ControlAccessible;

// A picture inside a part (a hot picture's own picture).
class PictureAccessible final : public QAccessibleInterface {
 public:
  // part_ is the owning part's interface, which deletes this one in its destructor. control_ and
  // index_ let it reread the source on each call, since it keeps no copy of the part's data.
  PictureAccessible(QAccessibleInterface* part, ControlAccessible* control, int index)
      : part_(part), control_(control), index_(index) {}
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return part_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  // Shares the part's rectangle, because the source gives one rectangle per part.
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    return s;
  }

 private:
  QAccessibleInterface* part_;
  ControlAccessible* control_;
  int index_;
};

// A part of the control: a link, a picture, a tab.
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds only its control and index: each answer rereads the source's child at that index through
  // Info(), so it follows the control until DropParts deletes it.
  PartAccessible(ControlAccessible* control, int index) : control_(control), index_(index) {}
  ~PartAccessible() override {
    // The picture's interface is registered by child() and owned here, so deleting the part also
    // deletes its picture.
    if (picture_) QAccessible::deleteAccessibleInterface(picture_);
  }
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  // The picture covers the part's whole rectangle, so any point inside the part hits the picture.
  QAccessibleInterface* childAt(int x, int y) const override {
    return child(0) && rect().contains(x, y) ? child(0) : nullptr;
  }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override { return Info().HasPicture ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return picture_ && QAccessible::accessibleInterface(picture_) == child ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? ToQString(Info().Name) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return ToQtRole(Info().Role); }
  QAccessible::State state() const override;
  // Only the action interface is offered; a part has no text interface.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // --- its action ---
  QStringList actionNames() const override {
    const UnicodeString action = Info().Action;
    // What can be pressed can take the focus; a plain picture does neither.
    if (action.empty()) return {};
    // Pressing runs the source's action for this part; the focus action lets a reader move the
    // control's focus onto it.
    return {ToQString(action), setFocusAction()};
  }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  TAccessibleChild Info() const;
  int Index() const { return index_; }

 private:
  ControlAccessible* control_;
  int index_;
  // Zero until child() first registers the picture; mutable because Qt's child accessor is const.
  mutable QAccessible::Id picture_ = 0;
};

// The control itself.
class ControlAccessible final : public QAccessibleInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface,
                                public QAccessibleActionInterface {
 public:
  // widget_ is a QPointer, so once Qt deletes the widget it reads null and every method answers as
  // invalid or empty.
  explicit ControlAccessible(QWidget* widget) : widget_(widget) {}
  // Parts are known to Qt only by id; deleting them here keeps none alive after the control's
  // interface.
  ~ControlAccessible() override { DropParts(); }

  // Looked up on each call rather than kept, so a source set, replaced or cleared after this
  // interface was made is seen at once.
  TAccessibleSource* Source() const { return widget_ ? SourceOf(widget_) : nullptr; }
  QWidget* Widget() const { return widget_; }

  // The parts' interfaces are made anew when next asked for.
  void DropParts() {
    for (const QAccessible::Id id : parts_) {
      // A zero id is a slot that Part() grew the vector by but never filled.
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
    parts_.clear();
  }

  // Makes a part's interface on first request and registers it with Qt for an id. An index outside
  // the source's child count gives null, which NotifyAccessible uses to fall back to the control.
  // Example: first asking for index 2 grows parts_ from 0 to 3 slots; slots 0 and 1 stay zero and
  // only slot 2 gets an interface.
  PartAccessible* Part(int index) const {
    TAccessibleSource* source = Source();
    if (!source || index < 0 || index >= source->ChildCount()) return nullptr;
    if (parts_.size() <= static_cast<std::size_t>(index)) parts_.resize(static_cast<std::size_t>(index) + 1, 0);
    QAccessible::Id& id = parts_[static_cast<std::size_t>(index)];
    if (!id) id = QAccessible::registerAccessibleInterface(new PartAccessible(const_cast<ControlAccessible*>(this), index));
    return static_cast<PartAccessible*>(QAccessible::accessibleInterface(id));
  }

  // --- QAccessibleInterface ---
  bool isValid() const override { return widget_ != nullptr; }
  QObject* object() const override { return widget_; }
  QWindow* window() const override {
    return widget_ && widget_->window() ? widget_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    TAccessibleSource* source = Source();
    if (!source) return nullptr;
    for (int i = 0; i < source->ChildCount(); ++i) {
      // The first part the source marks focused is reported; with none, there is no focused child.
      if (source->Child(i).Focused) return Part(i);
    }
    return nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    TAccessibleSource* source = Source();
    if (!source || !widget_) return nullptr;
    for (int i = 0; i < source->ChildCount(); ++i) {
      // Parts are tried in the source's order and the first whose screen rectangle holds the point
      // wins; x and y arrive in screen coordinates.
      if (ToScreen(widget_, source->Child(i).Rect).contains(x, y)) return Part(i);
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    return widget_ ? QAccessible::queryAccessibleInterface(widget_->parentWidget()) : nullptr;
  }
  QAccessibleInterface* child(int index) const override { return Part(index); }
  int childCount() const override { return Source() ? Source()->ChildCount() : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only parts already made can match, since an interface never handed out cannot be asked
    // about.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i] && QAccessible::accessibleInterface(parts_[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    TAccessibleSource* source = Source();
    if (!source) return {};
    if (t == QAccessible::Name) return ToQString(source->Name());
    // Value carries the whole text, and only for a source that has text.
    if (t == QAccessible::Value && source->HasText()) return ToQString(source->Text());
    return {};
  }
  void setText(QAccessible::Text t, const QString& text) override {
    TAccessibleSource* source = Source();
    if (t != QAccessible::Value || !source || source->ReadOnly()) return;
    // Replaces the whole text, 0 to its current length, in one edit; any other text kind, or a
    // read-only source, is ignored.
    source->ReplaceText({0, static_cast<int>(source->Text().size())}, FromQString(text));
  }
  QRect rect() const override {
    if (!widget_) return {};
    return QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
  }
  QAccessible::Role role() const override { return Source() ? ToQtRole(Source()->Role()) : QAccessible::Client; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!widget_) {
      s.invalid = true;
      return s;
    }
    s.invisible = !widget_->isVisible();
    s.disabled = !widget_->isEnabled();
    s.focusable = widget_->focusPolicy() != Qt::NoFocus;
    s.focused = widget_->hasFocus();
    // A source with text is reported multi-line with selectable text whether or not it can be
    // edited; editable and readOnly always take opposite values.
    if (TAccessibleSource* source = Source(); source && source->HasText()) {
      s.multiLine = true;
      s.selectableText = true;
      s.readOnly = source->ReadOnly();
      s.editable = !source->ReadOnly();
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    TAccessibleSource* source = Source();
    // A reader may give the control the focus, as a click would.
    if (t == QAccessible::ActionInterface && widget_ && widget_->focusPolicy() != Qt::NoFocus)
      return static_cast<QAccessibleActionInterface*>(this);
    // The text interfaces exist only while the source has text, and the editable one only while it
    // is writable, so a reader learns editability by asking for the interface.
    if (!source || !source->HasText()) return nullptr;
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface && !source->ReadOnly())
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return nullptr;
  }

  // --- QAccessibleTextInterface ---
  void selection(int index, int* start, int* end) const override {
    // A copy of the selections; an index past its end leaves start and end at 0.
    const std::vector<TAccessibleRange> all = Source() ? Source()->Selections() : std::vector<TAccessibleRange>{};
    *start = *end = 0;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
    *start = all[static_cast<std::size_t>(index)].Start;
    *end = all[static_cast<std::size_t>(index)].End;
  }
  int selectionCount() const override { return Source() ? static_cast<int>(Source()->Selections().size()) : 0; }
  // One selection only, as the control has.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override {
    if (TAccessibleSource* source = Source()) {
      // Collapses the selection onto the caret; a negative caret offset is taken as 0.
      const int caret = std::max(source->CaretOffset(), 0);
      source->SetSelection({caret, caret});
    }
  }
  void setSelection(int, int start, int end) override {
    if (TAccessibleSource* source = Source()) source->SetSelection({start, end});
  }
  // A negative caret offset from the source is reported as 0.
  int cursorPosition() const override { return Source() ? std::max(Source()->CaretOffset(), 0) : 0; }
  void setCursorPosition(int position) override {
    if (TAccessibleSource* source = Source()) source->SetCaretOffset(position);
  }
  QString text(int start, int end) const override {
    const QString all = Whole();
    // With five characters, text(3, 10) clamps end to 5 and gives two characters; text(4, 2)
    // raises end to start and gives none.
    start = std::clamp(start, 0, static_cast<int>(all.size()));
    end = std::clamp(end, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const QString all = Whole();
    // Finds the stretch that holds offset, then the one holding the character just before it. With
    // character boundaries on "abcde", offset 3 lies in 3 to 4, so the stretch holding 2, from 2
    // to 3, is returned.
    const TAccessibleRange at = StretchAt(all, *Source(), type, offset);
    // The first stretch has nothing before it, and both ends become -1.
    if (at.Start <= 0) return Nothing(start, end);
    return Stretch(all, StretchAt(all, *Source(), type, at.Start - 1), start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const QString all = Whole();
    const TAccessibleRange at = StretchAt(all, *Source(), type, offset);
    // A stretch reaching the end of the text has nothing after it.
    if (at.End >= all.size()) return Nothing(start, end);
    // The next stretch is the one holding the first character after the current one.
    return Stretch(all, StretchAt(all, *Source(), type, at.End), start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const QString all = Whole();
    if (!Source()) return Nothing(start, end);
    return Stretch(all, StretchAt(all, *Source(), type, offset), start, end);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }
  QRect characterRect(int offset) const override {
    return Source() ? ToScreen(widget_, Source()->CharacterRect(offset)) : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    if (!Source() || !widget_) return -1;
    // The point arrives in screen coordinates and is mapped into the widget's before the source is
    // asked.
    const QPoint p = widget_->mapFromGlobal(point);
    return Source()->OffsetAtPoint(TPoint{p.x(), p.y()});
  }
  void scrollToSubstring(int start, int end) override {
    if (TAccessibleSource* source = Source()) source->ScrollToText({start, end});
  }
  QString attributes(int offset, int* start, int* end) const override {
    // No attributes are told: the whole text is one run.
    (void)offset;
    *start = 0;
    *end = characterCount();
    return {};
  }

  // --- QAccessibleActionInterface ---
  QStringList actionNames() const override { return {setFocusAction()}; }
  void doAction(const QString& name) override {
    if (name == setFocusAction() && widget_) widget_->setFocus(Qt::OtherFocusReason);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // --- QAccessibleEditableTextInterface ---
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    TAccessibleSource* source = Source();
    if (!source || source->ReadOnly()) return;
    // The ends are put in order, so a reversed range from a reader edits the same text.
    source->ReplaceText({std::min(start, end), std::max(start, end)}, FromQString(text));
  }

 private:
  // Each text query converts the whole text anew, and all offsets count its UTF-16 units.
  QString Whole() const { return Source() ? ToQString(Source()->Text()) : QString(); }
  static QString Nothing(int* start, int* end) {
    *start = *end = -1;
    return {};
  }
  static QString Stretch(const QString& all, TAccessibleRange r, int* start, int* end) {
    *start = r.Start;
    *end = r.End;
    return all.mid(r.Start, r.End - r.Start);
  }

  QPointer<QWidget> widget_;
  // Slot i holds the id of part i's interface, or zero when none is made yet; mutable because
  // const accessors make parts.
  mutable std::vector<QAccessible::Id> parts_;
};

bool PartAccessible::isValid() const {
  TAccessibleSource* source = control_->Source();
  // A part turns invalid as soon as the source loses its index or goes, even before DropParts
  // deletes it.
  return source && index_ < source->ChildCount();
}

// Parts have no widget of their own and share the control's window.
QWindow* PartAccessible::window() const { return control_->window(); }

QAccessibleInterface* PartAccessible::parent() const { return control_; }

QAccessibleInterface* PartAccessible::child(int index) const {
  // Only index 0 exists, and only while the part has a picture; its interface is made once and
  // reused.
  if (index != 0 || !Info().HasPicture) return nullptr;
  if (!picture_)
    picture_ = QAccessible::registerAccessibleInterface(
        new PictureAccessible(const_cast<PartAccessible*>(this), control_, index_));
  return QAccessible::accessibleInterface(picture_);
}

TAccessibleChild PartAccessible::Info() const {
  TAccessibleSource* source = control_->Source();
  // A default child when the source is gone or the index is past its count, so callers read an
  // empty name, rectangle and action instead of failing.
  if (!source || index_ >= source->ChildCount()) return {};
  return source->Child(index_);
}

QRect PartAccessible::rect() const { return ToScreen(control_->Widget(), Info().Rect); }

QAccessible::State PartAccessible::state() const {
  const TAccessibleChild info = Info();
  QAccessible::State s;
  s.focusable = true;
  // Focused only when the source marks the part and the control's widget really holds the focus,
  // so a part in a window without focus is not reported focused.
  s.focused = info.Focused && control_->Widget() && control_->Widget()->hasFocus();
  s.selectable = info.Role == arPageTab;
  s.selected = info.Selected;
  s.linked = info.Role == arLink;
  // An empty rectangle marks the part invisible, matching the null rectangle ToScreen gives it.
  s.invisible = info.Rect.IsEmpty();
  return s;
}

void PartAccessible::doAction(const QString& name) {
  // A name not offered by actionNames is ignored, so a part without an action accepts no action at
  // all.
  if (!actionNames().contains(name)) return;
  TAccessibleSource* source = control_->Source();
  if (!source) return;
  if (name != setFocusAction()) {
    // The source's handler runs through DeliverEvent as input, so an exception from it is reported
    // by the application instead of crossing Qt's call into this interface.
    DeliverEvent([&] { source->DoChildAction(index_); }, ekInput);
    return;
  }
  // The control takes the focus, and the part the control's focus.
  if (QWidget* widget = control_->Widget()) widget->setFocus(Qt::OtherFocusReason);
  DeliverEvent([&] { source->FocusChild(index_); }, ekInput);
}

bool PictureAccessible::isValid() const {
  TAccessibleSource* source = control_->Source();
  return source && index_ < source->ChildCount() && source->Child(index_).HasPicture;
}

QString PictureAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return {};
  return ToQString(control_->Source()->Child(index_).PictureName);
}

QRect PictureAccessible::rect() const { return part_->rect(); }

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // Every control's client widget answers through us, with a source or
  // without one yet: Qt keeps the first interface made for a widget.
  if (!SourceOf(object) && !dynamic_cast<ClientWidget*>(object)) return nullptr;
  // Qt keeps the interface made here for the widget from now on.
  return new ControlAccessible(static_cast<QWidget*>(object));
}

// Qt asks the factory installed last first, and QApplication installs the
// widgets' own after it starts: ours goes (again) to the end of the list.
void InstallFactory() {
  // Removing first keeps the factory from being listed twice when SetAccessibleSource calls this
  // again.
  QAccessible::removeFactory(Factory);
  QAccessible::installFactory(Factory);
}

void Send(QAccessibleEvent& event) {
  // With a probe set, events go only to the probe and never to Qt.
  if (AccessibilityProbe) {
    AccessibilityProbe(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace

void SetAccessibleSource(TControl& Control, TAccessibleSource* Source) {
  // Runs on every registration, not once, so the factory is put back at the end whenever it is
  // called.
  InstallFactory();
  QWidget* widget = WidgetOf(Control);
  if (!widget) return;
  if (!Source) {
    // A null source only forgets the widget's entry.
    Sources().erase(widget);
    return;
  }
  const bool watched = Sources().count(widget) != 0;
  Sources()[widget] = Source;
  // Qt may delete the widget before its control goes (with a parent's
  // window): no later widget at the same address may find this source.
  if (!watched) QObject::connect(widget, &QObject::destroyed, [widget] { Sources().erase(widget); });
}

bool AccessibilityActive() { return QAccessible::isActive() || AccessibilityProbe; }

void NotifyAccessible(TControl& Control, const TAccessibleEvent& Event) {
  // Without a bridge or a probe nothing listens, and the events are not built.
  if (!AccessibilityActive()) return;
  QWidget* widget = WidgetOf(Control);
  if (!widget) return;
  // The interface comes through the factories; a widget whose interface is not ours gets no
  // events.
  auto* control = dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(widget));
  if (!control) return;
  const QString text = ToQString(Event.Text);
  switch (Event.Kind) {
    case aeFocus: {
      // Event.Child names a part; an index with no part, such as a negative one, sends the focus
      // event for the control itself.
      if (QAccessibleInterface* part = control->Part(Event.Child)) {
        QAccessibleEvent event(part, QAccessible::Focus);
        Send(event);
      } else {
        QAccessibleEvent event(widget, QAccessible::Focus);
        Send(event);
      }
      break;
    }
    case aeCaretMoved: {
      QAccessibleTextCursorEvent event(widget, Event.Offset);
      Send(event);
      break;
    }
    case aeTextInserted: {
      QAccessibleTextInsertEvent event(widget, Event.Offset, text);
      Send(event);
      break;
    }
    case aeTextRemoved: {
      QAccessibleTextRemoveEvent event(widget, Event.Offset, text);
      Send(event);
      break;
    }
    case aeTextUpdated: {
      // Updated text can change the parts, so their interfaces go before the event and are remade
      // when next asked for.
      control->DropParts();
      const QString now = control->text(QAccessible::Value);
      // The event reads as a replacement from offset 0 of the old text in Event.Text by the
      // control's current text.
      QAccessibleTextUpdateEvent event(widget, 0, text, now);
      Send(event);
      break;
    }
    case aeSelectionChanged: {
      // A part's selection is sent as a Selection event followed by a change of its selected
      // state; without a part, the control's first text selection is sent.
      if (QAccessibleInterface* part = control->Part(Event.Child)) {
        QAccessibleEvent event(part, QAccessible::Selection);
        Send(event);
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent stateEvent(part, changed);
        Send(stateEvent);
        break;
      }
      int start = 0;
      int end = 0;
      control->selection(0, &start, &end);
      QAccessibleTextSelectionEvent event(widget, start, end);
      Send(event);
      break;
    }
    case aeNameChanged: {
      QAccessibleEvent event(widget, QAccessible::NameChanged);
      Send(event);
      break;
    }
    case aeChildrenChanged: {
      // The parts' interfaces go before the reorder event, so readers asking afterwards get
      // interfaces built from the new children.
      control->DropParts();
      QAccessibleEvent event(widget, QAccessible::ObjectReorder);
      Send(event);
      break;
    }
  }
}

}  // namespace quorix
