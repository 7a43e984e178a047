#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "platform/controls.h"

namespace quorix {

void SetClipboardText(const UnicodeString& text) {
  // The clipboard belongs to the toolkit's application.
  Application().Initialize(0, nullptr);
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
}

UnicodeString ClipboardText() {
  Application().Initialize(0, nullptr);
  return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdU16String();
}

}  // namespace quorix
