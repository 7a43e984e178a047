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

bool TypeKey(int virtualKey, TShiftState shift) {
  QPointer<QWidget> focused = QApplication::focusWidget();
  if (!focused) return false;
  int key = QtKeyFromVirtual(virtualKey);
  if (key == Qt::Key_unknown) return false;
  const Qt::KeyboardModifiers modifiers = ToQtModifiers(shift);
  // Qt reports Shift+Tab as a key of its own.
  if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
  // The text a keyboard gives the key; none with Ctrl or Alt held.
  QString text;
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    switch (virtualKey) {
      case VK_SPACE: text = QStringLiteral(" "); break;
      case VK_RETURN: text = QStringLiteral("\r"); break;
      case VK_TAB: text = QStringLiteral("\t"); break;
      default:
        if (virtualKey >= '0' && virtualKey <= '9') text = QChar(virtualKey);
        if (virtualKey >= 'A' && virtualKey <= 'Z') {
          text = QChar((modifiers & Qt::ShiftModifier) ? virtualKey : virtualKey - 'A' + 'a');
        }
        break;
    }
  }
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(focused, &press);
  // The press may have moved the focus on; the release goes where the
  // keyboard's would: to the widget that has the focus now.
  focused = QApplication::focusWidget();
  if (focused) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(focused, &release);
  }
  Application().ProcessMessages();
  return true;
}

void ResizeAsUser(TForm& form, int width, int height) {
  if (QWidget* window = form.Window().Widget) window->resize(width, height);
  Application().ProcessMessages();
}

}  // namespace quorix
