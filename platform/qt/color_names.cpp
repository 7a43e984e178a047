// Colour names, as the toolkit reads them.

#include <QColor>

#include "platform/types.h"

namespace quorix {

bool TryColorFromName(std::string_view name, TColor& color) {
  const QColor parsed = QColor::fromString(QAnyStringView(name.data(), static_cast<qsizetype>(name.size())));
  if (!parsed.isValid() || parsed.alpha() != 255) return false;
  color = RGB(parsed.red(), parsed.green(), parsed.blue());
  return true;
}

}  // namespace quorix
