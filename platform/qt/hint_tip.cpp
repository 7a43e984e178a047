#include "platform/qt/hint_tip.h"

#include <QApplication>
#include <QLatin1String>
#include <QPointer>
#include <QToolTip>

namespace quorix {

namespace {

// The client widget whose tip Qt shows (or last showed).
QPointer<QWidget>& HintClient() {
  static QPointer<QWidget> client;
  return client;
}

}  // namespace

QString ShortHint(const UnicodeString& hint) { return QString::fromStdU16String(hint.substr(0, hint.find(u'|'))); }

bool HintTipShownFor(const QWidget* client) { return client && HintClient() == client && QToolTip::isVisible(); }

void ShowHintTip(QWidget* client, QPoint screenPos, const QString& text, const QRect& area) {
  QToolTip::showText(screenPos, text, client, area);
  HintClient() = client;
}

// Qt's own hiding lets the tip linger a moment longer (its fade); a cancelled
// hint goes at once, so the tip's window is hidden as well. Qt replaces a
// hidden tip with a new one when it shows the next.
void CancelHintTip() {
  HintClient() = nullptr;
  QToolTip::hideText();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("qtooltip_label")) window->hide();
  }
}

void ForgetHintTip(const QWidget* client) {
  if (HintClient() == client) HintClient() = nullptr;
}

}  // namespace quorix
