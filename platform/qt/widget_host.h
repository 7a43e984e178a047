#pragma once
// A window of ours inside a widget tree of another program's making: the
// platform's controls made with a host as their parent live in any QWidget
// (a layout, a splitter, a scroll area, a tab, a dock) of a program that runs
// its own QApplication and has no application or form classes of ours.
//
// The program's QApplication is the toolkit. The first host made starts our
// application object on it (Initialize adopts a QApplication that exists,
// and never ends it); timers, hints, cursors, the clipboard and drag and
// drop then work as in our own programs, since they stand on the control's
// widgets alone. What a form gives our programs is not there: no form sees
// a key before the control with the focus does, and the control is sized
// by its host's owner (SetBounds), not by a form. An exception that escapes
// a control's handler goes to the application's error handler, as
// everywhere: the standard error box unless the program sets
// Application().OnException.
//
// Qt-side: for code whose job is to be Qt (richview_qt/), like the rest of
// platform/qt/.

#include <QWidget>

#include "platform/controls.h"

namespace quorix {

class TWidgetHost final : public TWinControl {
 public:
  // A host whose window is a new child of parent, shown, at parent's top-left
  // corner with no size until SetBounds gives it one. The host's window is
  // ours (it goes with the host, or with parent when Qt deletes parent's
  // children first); parent stays the program's.
  explicit TWidgetHost(QWidget& parent);
  ~TWidgetHost() override;
};

// The widget that takes control's keyboard focus (its client area when it
// has one): the focus proxy of a widget that wraps the control.
QWidget* FocusWidgetOf(const TWinControl& control);

}  // namespace quorix
