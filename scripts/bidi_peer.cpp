// The peer that scripts/bidi-peer-check.sh compares the editor with: a plain
// QTextEdit showing a text file in the editor's font, and two helpers that
// read the screen. Built by the script, never part of the product.
//   bidi_peer edit FILE       the QTextEdit; Ctrl+S writes its text back to FILE
//   bidi_peer grab OUT.png    the whole screen as a picture
//   bidi_peer ink PNG X Y W H the first and last column and row in the
//                             rectangle holding anything darker than mid grey
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace {

int Edit(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const QString text = QString::fromUtf8(in.readAll()).trimmed();
  QTextEdit edit;
  edit.setWindowTitle("bidi peer");
  edit.setFrameStyle(0);
  edit.document()->setDocumentMargin(0);
  // The editor's default text style: Arial (Liberation Sans here), 10 points.
  QFont font("Arial");
  font.setPointSize(10);
  edit.setFont(font);
  edit.setPlainText(text);
  QShortcut save(QKeySequence::Save, &edit);
  QObject::connect(&save, &QShortcut::activated, [&] {
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(edit.toPlainText().toUtf8() + "\n");
  });
  edit.resize(460, 120);
  edit.show();
  return QApplication::exec();
}

int Grab(const QString& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->grabWindow(0).save(path) ? 0 : 1;
}

int Ink(const QString& path, int x, int y, int w, int h) {
  const QImage image(path);
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int cy = y; cy < y + h && cy < image.height(); ++cy)
    for (int cx = x; cx < x + w && cx < image.width(); ++cx)
      if (qGray(image.pixel(cx, cy)) < 128) {
        left = left < 0 ? cx : std::min(left, cx);
        right = std::max(right, cx);
        top = top < 0 ? cy : top;
        bottom = cy;
      }
  std::printf("%d %d %d %d\n", left, right, top, bottom);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() == 3 && args[1] == "edit") return Edit(args[2]);
  if (args.size() == 3 && args[1] == "grab") return Grab(args[2]);
  if (args.size() == 7 && args[1] == "ink")
    return Ink(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt());
  std::fprintf(stderr, "usage: bidi_peer edit FILE | grab OUT.png | ink PNG X Y W H\n");
  return 2;
}
