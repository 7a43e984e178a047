// quorix-scripts-reference FILE.md --width N --height N --screenshot FILE.png:
// the toolkit's own rendering of a text file as quorix-richview-demo shows it,
// to set beside the demo's screenshot. Each line is a paragraph laid out by
// QTextLayout in the font of the demo's text style (a line starting with "# "
// in the heading style), read right to left and aligned right when its first
// letter is of a right-to-left script, within the demo's margins. Only the
// placement across a line is meant to match: lines stack by the toolkit's own
// line heights.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/qt/font_cache.h"
#include "platform/text.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;

// The demo's view: margins of the rich view, text styles of the default sheet.
constexpr int kMargin = 5;
constexpr int kBodyStyle = 0;
constexpr int kHeadingStyle = 1;

QColor ToQColor(TColor color) {
  const TColor c = ColorToRGB(color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, shot;
  int width = 640, height = 480;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--width" && hasValue)
      width = std::atoi(argv[++i]);
    else if (arg == "--height" && hasValue)
      height = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && hasValue)
      shot = argv[++i];
    else
      file = arg;
  }
  if (file.empty() || shot.empty() || width < 50 || height < 50) {
    std::fputs("Usage: quorix-scripts-reference FILE.md --width N --height N --screenshot FILE.png\n", stderr);
    return 2;
  }
  std::string bytes;
  if (ReadWholeFile(file, bytes) != ReadFileResult::Ok) {
    std::fprintf(stderr, "quorix-scripts-reference: cannot read %s\n", file.c_str());
    return 1;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  const std::vector<UnicodeString> lines = SplitLines(Utf8ToUtf16(bytes));

  // The fonts exactly as the demo's canvas gets them from its style sheet.
  TRVStyle style;
  TBitmap probe(1, 1);
  auto fontOf = [&](int styleNo) {
    style.ApplyStyle(probe.Canvas(), styleNo, rvbdUnspecified, true);
    return qt::FindFont(probe.Canvas().Font);
  };
  const std::shared_ptr<qt::FontEntry> body = fontOf(kBodyStyle);
  const std::shared_ptr<qt::FontEntry> heading = fontOf(kHeadingStyle);

  QImage image(width, height, QImage::Format_RGB32);
  image.fill(ToQColor(style.Color));
  QPainter painter(&image);
  const qreal lineWidth = width - 2 * kMargin;
  qreal y = kMargin;
  for (const UnicodeString& line : lines) {
    const bool isHeading = line.starts_with(u"# ");
    const std::u16string_view text = isHeading ? std::u16string_view(line).substr(2) : std::u16string_view(line);
    const qt::FontEntry& font = isHeading ? *heading : *body;
    const bool rightToLeft = StrongDirection(text) == TTextDirection::RightToLeft;
    QTextLayout layout(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())),
                       font.ShapingFont());
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(lineWidth);
      l.setPosition(QPointF(0, top));
      top += std::max<qreal>(l.height(), font.TextMetric().tmHeight);
    }
    layout.endLayout();
    painter.setPen(ToQColor(style.TextStyles[isHeading ? kHeadingStyle : kBodyStyle].Color));
    layout.draw(&painter, QPointF(kMargin, y));
    y += std::max<qreal>(top, body->TextMetric().tmHeight);
  }
  painter.end();
  if (!image.save(QString::fromStdString(shot), "PNG")) {
    std::fprintf(stderr, "quorix-scripts-reference: cannot write %s\n", shot.c_str());
    return 1;
  }
  return 0;
}
