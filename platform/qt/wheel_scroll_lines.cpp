/*
 * WheelScrollLines prefers an override when one is set. Otherwise it uses QApplication's value
 * once a widget application exists, where a bare QCoreApplication does not count, and 3 before
 * then.
 */
#include "platform/qt/wheel_scroll_lines.h"

#include <QApplication>
#include <QCoreApplication>

#include "platform/custom_control.h"

namespace quorix {

std::optional<int>& WheelLinesOverride() {
  static std::optional<int> lines;
  return lines;
}

bool ToolkitStarted() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

int WheelScrollLines() {
  if (const std::optional<int>& lines = WheelLinesOverride()) return *lines;
  return ToolkitStarted() ? QApplication::wheelScrollLines() : 3;
}

}  // namespace quorix
