/*
 * Sets or clears only the minimized flag of the form widget's window state and keeps its other
 * flags. A form without a widget is left alone.
 */
#include "platform/testing/window_state.h"

#include <QWidget>

#include "platform/qt/control_window.h"

namespace quorix {

void SetFormMinimized(TForm& form, bool minimized) {
  QWidget* widget = form.Window().Widget;
  if (!widget) return;
  widget->setWindowState(minimized ? widget->windowState() | Qt::WindowMinimized
                                   : widget->windowState() & ~Qt::WindowMinimized);
}

}  // namespace quorix
