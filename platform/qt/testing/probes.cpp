#include "platform/testing/probes.h"

#include <QToolTip>

namespace quorix {

UnicodeString ShownHintText() { return QToolTip::isVisible() ? QToolTip::text().toStdU16String() : UnicodeString(); }

}  // namespace quorix
