// The yardstick of the viewer's start-up: a bare Qt Widgets program that does
// what `quorix-smilies --screenshot` does around the set itself. It starts
// the application, shows an empty window of the viewer's client size off the
// screen, runs the message loop once, grabs the window and writes it as a PNG
// file with the same PNG encoder as the viewer's screenshot (compiled in:
// nothing else of ours is linked, so it loads only the toolkit's libraries).
// Timed side by side with the viewer, e.g. (one command line)
//
//   hyperfine -N --warmup 3 'build/release/bench/bare_window bare.png'
//     'build/release/app/quorix-smilies --dir samples/default --screenshot viewer.png'
//
// (QT_QPA_PLATFORM=offscreen in the environment, or taken as here when unset.)
//
// With --text the window also shows one line of text in a QLabel: the floor
// of any window that shows text, which the bare window does not pay: the
// toolkit loads its font list, opens a face and shapes the line.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/qt/png_encoder.h"

int main(int argc, char** argv) {
  const bool text = argc == 3 && std::string(argv[1]) == "--text";
  if (argc != 2 && !text) {
    std::fprintf(stderr, "usage: bare_window [--text] FILE.png\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen, true);
  window.resize(614, 412);  // the viewer's client area
  if (text) (new QLabel(QStringLiteral("Smilies of the set"), &window))->move(8, 8);  // owned by the window
  window.show();
  QApplication::processEvents();
  const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const std::string png =
      quorix::qt::EncodePng(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
                            static_cast<std::size_t>(image.bytesPerLine()) / 4, false);
  std::FILE* file = std::fopen(path, "wb");
  const bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "bare_window: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
