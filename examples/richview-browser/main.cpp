// richview-browser: an HTML page shown read-only in the rich-view widget,
// with its links followed. A link to another local page (a relative address
// or a file: one) opens that page in the same window, and Back returns; any
// other address goes to the desktop's own browser. The status bar shows
// where the link under the pointer leads. With --screenshot FILE.png it
// draws its window without a display, writes it as PNG and exits.

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "richview_qt/rich_view_widget.h"

namespace {

class BrowserWindow : public QMainWindow {
 public:
  BrowserWindow() : page_(new quorix::RichViewWidget) {
    setCentralWidget(page_);
    QMenu* go = menuBar()->addMenu("&Go");
    back_ = go->addAction("&Back", QKeySequence::Back, this, [this] { Back(); });
    back_->setEnabled(false);
    go->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);
    connect(page_, &quorix::RichViewWidget::linkHovered, this, [this](const QString& target) {
      statusBar()->showMessage(target);
    });
    connect(page_, &quorix::RichViewWidget::jumpClicked, this,
            [this](int, const QString& target) { Follow(target); });
    resize(640, 480);
  }

  // Shows the page at path; false, with the reason on stderr, when it cannot.
  bool Show(const QString& path) {
    if (!page_->load(path)) {
      std::fprintf(stderr, "richview-browser: %s\n", qPrintable(page_->errorString()));
      statusBar()->showMessage(page_->errorString());
      return false;
    }
    current_ = QFileInfo(path).absoluteFilePath();
    setWindowTitle(QFileInfo(current_).fileName() + " - richview-browser");
    return true;
  }

 private:
  // A link's target: a page beside this one opens here, anything else
  // outside.
  void Follow(const QString& target) {
    if (target.isEmpty() || target.startsWith('#')) return;  // a place in this page
    const QUrl url(target);
    if (url.isRelative() || url.isLocalFile()) {
      const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
      const QString file = QFileInfo(path).isAbsolute() ? path : QFileInfo(current_).dir().filePath(path);
      const QString previous = current_;
      if (Show(file)) {
        history_.append(previous);
        back_->setEnabled(true);
      }
      return;
    }
    QDesktopServices::openUrl(url);
  }

  void Back() {
    if (history_.isEmpty()) return;
    Show(history_.takeLast());
    back_->setEnabled(!history_.isEmpty());
  }

  quorix::RichViewWidget* page_;
  QAction* back_;
  QString current_;
  QStringList history_;
};

// Writes the window's picture to path whole or not at all. Only a regular
// file, or a new one, takes it: a FIFO without a reader would block the
// write for ever, and a device would swallow it.
bool SaveScreenshot(QWidget& window, const QString& path, QString& why) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    why = info.isDir() ? "is a directory" : "is not a regular file";
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !window.grab().save(&file, "PNG") || !file.commit()) {
    why = file.errorString();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QString screenshot;
  QString page;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = QString::fromLocal8Bit(argv[++i]);
    } else if (argv[i][0] != '-' && page.isEmpty()) {
      page = QString::fromLocal8Bit(argv[i]);
    } else {
      page.clear();
      break;
    }
  }
  if (page.isEmpty()) {
    std::fprintf(stderr, "Usage: richview-browser PAGE.html [--screenshot FILE.png]\n");
    return 2;
  }
  // A screenshot needs no display.
  if (!screenshot.isEmpty() && std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  BrowserWindow window;
  if (!window.Show(page) && !screenshot.isEmpty()) return 1;
  window.show();
  if (screenshot.isEmpty()) return QApplication::exec();
  QApplication::processEvents();
  QString why;
  if (!SaveScreenshot(window, screenshot, why)) {
    std::fprintf(stderr, "richview-browser: cannot write %s: %s\n", qPrintable(screenshot), qPrintable(why));
    return 1;
  }
  return 0;
}
