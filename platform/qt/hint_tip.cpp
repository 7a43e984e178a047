#include "platform/qt/hint_tip.h"

#include <QApplication>
#include <QLatin1String>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace quorix {

namespace {

// The client widget whose tip Qt shows (or last showed).
QPointer<QWidget>& HintClient() {
  static QPointer<QWidget> client;
  return client;
}

}  // namespace

QString HintTipText(const UnicodeString& hint, bool whole) {
  return QString::fromStdU16String(whole ? hint : hint.substr(0, hint.find(u'|')));
}

bool HintTipShownFor(const QWidget* client) { return client && HintClient() == client && QToolTip::isVisible(); }

void ShowHintTip(QWidget* client, QPoint screenPos, const QString& text, const QRect& area) {
  // The tip's label takes text that looks like markup for rich text and would
  // show "<b>x</b>" bold and "<br>" as an empty box. Such text goes as markup
  // that shows the characters themselves, spaces and line breaks kept; any
  // other text is shown as plain text already and goes as it is.
  const QString shown = Qt::mightBeRichText(text)
                            ? QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
                                  QStringLiteral("</p>")
                            : text;
  QToolTip::showText(screenPos, shown, client, area);
  HintClient() = client;
}

// Qt's own hiding lets the tip linger a moment longer (its fade); a cancelled
// hint goes at once, so the tip's window is hidden as well. Qt replaces a
// hidden tip with a new one when it shows the next.
void CancelHintTip() {
  HintClient() = nullptr;
  // The search for the tip's window walks every widget of the application,
  // and the pointer's moves over a page without hints cancel all the time:
  // with no tip up there is nothing to hide.
  if (!QToolTip::isVisible()) return;
  QToolTip::hideText();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("qtooltip_label")) window->hide();
  }
}

void ForgetHintTip(const QWidget* client) {
  if (HintClient() == client) HintClient() = nullptr;
}

}  // namespace quorix
