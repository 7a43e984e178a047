#include "platform/testing/settings.h"

#include <QApplication>

#include "platform/qt/wheel_scroll_lines.h"
#include "platform/system_code_page.h"

namespace quorix {

void SetSystemCodePage(int codePage) { SystemCodePageSetting() = codePage; }

void SetWheelScrollLines(int lines) {
  if (ToolkitStarted()) {
    QApplication::setWheelScrollLines(lines);
    if (QApplication::wheelScrollLines() == lines) {
      // The toolkit keeps it, so the rest of the toolkit scrolls alike.
      WheelLinesOverride().reset();
      return;
    }
  }
  WheelLinesOverride() = lines;
}

}  // namespace quorix
