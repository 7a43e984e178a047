#pragma once
// The hint tip. Qt shows one tip at a time for the whole application; we
// remember which control's client widget it tells about, so that a control
// can tell whether the tip that is up is its own.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/text.h"

namespace quorix {

// What the tip shows of a hint: its part before the first "|", or the whole
// hint.
QString HintTipText(const UnicodeString& hint, bool whole);

// Whether the tip that is up is client's. The tip may vanish without telling
// anyone (a click, the wheel, its time running out), so Qt is asked each time.
bool HintTipShownFor(const QWidget* client);

// Shows text at screenPos as client's tip, in place of whatever tip is up,
// as plain text: what Qt's tip would read as rich text ("<b>x</b>", "<br>")
// shows as the characters it is. With an area (in client's coordinates), the
// tip goes when the pointer leaves it.
void ShowHintTip(QWidget* client, QPoint screenPos, const QString& text, const QRect& area = QRect());

// Hides the tip at once and forgets whose it was, so the next tip comes only
// after the ordinary pause.
void CancelHintTip();

// The pointer left client: Qt hides the tip itself, and from now on a new
// hint of client's waits for the pause again.
void ForgetHintTip(const QWidget* client);

}  // namespace quorix
