// richview-editor: a document editor in a Qt main window, with the
// rich-view editor widget as its central widget. Opens and saves our own
// format (.qrd), HTML pages, rich text and plain text; asks before it drops
// unsaved changes. With --screenshot FILE.png it draws its window without a
// display, writes it as PNG and exits.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "richview_qt/rich_view_edit_widget.h"

namespace {

const char* const kFilter =
    "Documents (*.qrd *.html *.htm *.rtf *.txt);;Quorix documents (*.qrd);;HTML pages (*.html *.htm);;"
    "Rich text (*.rtf);;Plain text (*.txt)";

class EditorWindow : public QMainWindow {
 public:
  EditorWindow() : editor_(new quorix::RichViewEditWidget) {
    setCentralWidget(editor_);
    BuildMenus();
    connect(editor_, &quorix::RichViewEditWidget::modificationChanged, this, &QWidget::setWindowModified);
    connect(editor_, &quorix::RichViewWidget::hintChanged, this, [this](const QString& hint) {
      statusBar()->showMessage(hint);
    });
    editor_->setPlainText("Type here, or open a document with File > Open.");
    SetFile(QString());
    resize(640, 420);
  }

  // Set for a run with nobody to answer a box: errors go to stderr.
  bool Headless = false;

  bool Open(const QString& path) {
    if (!editor_->load(path)) {
      if (Headless)
        std::fprintf(stderr, "richview-editor: %s\n", qPrintable(editor_->errorString()));
      else
        QMessageBox::warning(this, "richview-editor", editor_->errorString());
      return false;
    }
    SetFile(path);
    return true;
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (KeepOrSaveChanges())
      event->accept();
    else
      event->ignore();
  }

 private:
  void BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&New", QKeySequence::New, this, [this] {
      if (!KeepOrSaveChanges()) return;
      editor_->setPlainText(QString());
      SetFile(QString());
    });
    file->addAction("&Open...", QKeySequence::Open, this, [this] {
      if (!KeepOrSaveChanges()) return;
      const QString path = QFileDialog::getOpenFileName(this, "Open", QString(), kFilter);
      if (!path.isEmpty()) Open(path);
    });
    file->addAction("&Save", QKeySequence::Save, this, [this] { Save(); });
    file->addAction("Save &As...", QKeySequence::SaveAs, this, [this] { SaveAs(); });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->addAction("&Undo", QKeySequence::Undo, editor_, &quorix::RichViewEditWidget::undo);
    edit->addAction("&Redo", QKeySequence::Redo, editor_, &quorix::RichViewEditWidget::redo);
    edit->addSeparator();
    edit->addAction("Cu&t", QKeySequence::Cut, editor_, &quorix::RichViewEditWidget::cut);
    edit->addAction("&Copy", QKeySequence::Copy, editor_, &quorix::RichViewEditWidget::copy);
    edit->addAction("&Paste", QKeySequence::Paste, editor_, &quorix::RichViewEditWidget::paste);
    edit->addAction("Select &All", QKeySequence::SelectAll, editor_, &quorix::RichViewEditWidget::selectAll);
  }

  void SetFile(const QString& path) {
    file_ = path;
    setWindowFilePath(path.isEmpty() ? QString("Untitled.qrd") : path);
    setWindowModified(false);
  }

  bool Save() { return file_.isEmpty() ? SaveAs() : SaveTo(file_); }

  bool SaveAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, "Save As", file_.isEmpty() ? QString("Untitled.qrd") : file_, kFilter);
    return !path.isEmpty() && SaveTo(path);
  }

  bool SaveTo(const QString& path) {
    if (!editor_->save(path)) {
      QMessageBox::warning(this, "richview-editor", editor_->errorString());
      return false;
    }
    editor_->setModified(false);
    SetFile(path);
    return true;
  }

  // True when the window may drop its document: nothing changed, or the
  // user saved it or said to discard it.
  bool KeepOrSaveChanges() {
    if (!editor_->isModified()) return true;
    const auto answer = QMessageBox::question(this, "richview-editor",
                                              "Save the changes to " + QFileInfo(windowFilePath()).fileName() + "?",
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) return Save();
    return answer == QMessageBox::Discard;
  }

  quorix::RichViewEditWidget* editor_;
  QString file_;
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
  QString file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = QString::fromLocal8Bit(argv[++i]);
    } else if (argv[i][0] != '-' && file.isEmpty()) {
      file = QString::fromLocal8Bit(argv[i]);
    } else {
      std::fprintf(stderr, "Usage: richview-editor [FILE] [--screenshot FILE.png]\n");
      return 2;
    }
  }
  // A screenshot needs no display.
  if (!screenshot.isEmpty() && std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  EditorWindow window;
  window.Headless = !screenshot.isEmpty();
  if (!file.isEmpty() && !window.Open(file) && window.Headless) return 1;
  window.show();
  if (screenshot.isEmpty()) return QApplication::exec();
  QApplication::processEvents();
  QString why;
  if (!SaveScreenshot(window, screenshot, why)) {
    std::fprintf(stderr, "richview-editor: cannot write %s: %s\n", qPrintable(screenshot), qPrintable(why));
    return 1;
  }
  return 0;
}
