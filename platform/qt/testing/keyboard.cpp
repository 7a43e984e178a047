#include "platform/testing/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/qt/control_window.h"
#include "platform/qt/input_conversions.h"

namespace quorix {

bool ActivateForm(TForm& form) {
  form.Show();
  QWidget* window = form.Window().Widget;
  if (!window) return false;
  window->activateWindow();
  for (int i = 0; i < 400 && !window->isActiveWindow(); ++i) Application().RunFor(5);
  return window->isActiveWindow();
}

bool TypeKey(int virtualKey) {
  QPointer<QWidget> focused = QApplication::focusWidget();
  if (!focused) return false;
  // The keys a user presses on a button, with the text a keyboard gives them.
  QString text;
  switch (virtualKey) {
    case VK_SPACE: text = QStringLiteral(" "); break;
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_TAB: text = QStringLiteral("\t"); break;
    default: return false;
  }
  const int key = QtKeyFromVirtual(virtualKey);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(focused, &press);
  // The press may have moved the focus on; the release goes where the
  // keyboard's would: to the widget that has the focus now.
  focused = QApplication::focusWidget();
  if (focused) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(focused, &release);
  }
  Application().ProcessMessages();
  return true;
}

}  // namespace quorix
