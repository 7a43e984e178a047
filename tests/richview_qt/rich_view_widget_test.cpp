// The rich-view widgets inside a program's own QApplication: loading and
// saving each format, the signals of the pointer, the selection and edits,
// and the widget at work in the containers Qt programs put it in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/testing/input.h"
#include "platform/testing/probes.h"
#include "richview_qt/rich_view_edit_widget.h"
#include "richview_qt/rich_view_widget.h"
#include "tests/support/out_of_memory_for_text.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

// A program's window: the widget shown at a fixed size, its events handled.
template <class W>
std::unique_ptr<W> ShownWidget(int width = 320, int height = 200) {
  auto widget = std::make_unique<W>();
  widget->resize(width, height);
  widget->show();
  QApplication::processEvents();
  return widget;
}

// Whether a part of the widget, as it shows on the screen, has ink: a pixel
// darker than the document's light background.
bool HasInk(QWidget& widget, const QRect& part) {
  const QImage image = widget.grab(part).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return true;
  return false;
}

TEST(RichViewWidgetLoading, EachFormatShowsItsText) {
  struct Case {
    const char* name;
    std::function<bool(RichViewWidget&)> load;
  };
  const Case cases[] = {
      {"html", [](RichViewWidget& w) { return w.setHtml("<html><body><p>Hello <b>there</b></p></body></html>"); }},
      {"rtf", [](RichViewWidget& w) { return w.setRtf("{\\rtf1\\ansi Hello \\b there\\b0\\par}"); }},
      {"text", [](RichViewWidget& w) { w.setPlainText("Hello there"); return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto widget = ShownWidget<RichViewWidget>();
    ASSERT_TRUE(c.load(*widget)) << widget->errorString().toStdString();
    EXPECT_EQ(widget->toPlainText().trimmed(), "Hello there");
    EXPECT_TRUE(HasInk(*widget, QRect(0, 0, 120, 40)));
  }
}

TEST(RichViewWidgetLoading, FilesRoundTripInEveryFormatByExtensionAndByContent) {
  test::TempDir dir;
  auto source = ShownWidget<RichViewWidget>();
  source->setPlainText("First line\nSecond line");
  for (const char* name : {"doc.qrd", "page.html", "text.rtf", "plain.txt"}) {
    SCOPED_TRACE(name);
    const QString path = QString::fromStdString((dir.Path() / name).string());
    ASSERT_TRUE(source->save(path)) << source->errorString().toStdString();
    auto loaded = ShownWidget<RichViewWidget>();
    ASSERT_TRUE(loaded->load(path)) << loaded->errorString().toStdString();
    EXPECT_EQ(loaded->toPlainText(), "First line\nSecond line");
    // The same bytes under a name that says nothing are known by how they begin.
    const QString bare = QString::fromStdString((dir.Path() / "no-extension").string());
    QFile::remove(bare);
    ASSERT_TRUE(QFile::copy(path, bare));
    auto byContent = ShownWidget<RichViewWidget>();
    ASSERT_TRUE(byContent->load(bare)) << byContent->errorString().toStdString();
    EXPECT_EQ(byContent->toPlainText(), "First line\nSecond line");
  }
}

// A text file opened and saved as text gives its bytes back: its tabs, its
// encoding (a code page, UTF-16, a mark) and its line ends.
TEST(RichViewWidgetLoading, ATextOpenedAndSavedGivesItsBytesBack) {
  test::TempDir dir;
  const std::string texts[] = {
      "a\tb\n\tindented\n# not a heading\n",
      "\xcf\xf0\xe8\xe2\xe5\xf2\t\xec\xe8\xf0\r\n\r\n",  // "Привет\tмир" in code page 1251, CR LF
      "\xEF\xBB\xBFmarked \xc3\xa9\r\nline",
      std::string("\xFF\xFEh\0i\0\t\0!\0", 10),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string in = (dir.Path() / "in.txt").string(), out = (dir.Path() / "out.txt").string();
    std::ofstream(in, std::ios::binary) << text;
    auto widget = ShownWidget<RichViewWidget>();
    ASSERT_TRUE(widget->load(QString::fromStdString(in))) << widget->errorString().toStdString();
    ASSERT_TRUE(widget->save(QString::fromStdString(out))) << widget->errorString().toStdString();
    std::ifstream saved(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), text);
  }
}

TEST(RichViewWidgetLoading, FailuresKeepTheDocumentAndSayWhy) {
  test::TempDir dir;
  auto widget = ShownWidget<RichViewWidget>();
  widget->setPlainText("kept");
  EXPECT_FALSE(widget->load(QString::fromStdString((dir.Path() / "missing.html").string())));
  EXPECT_TRUE(widget->errorString().contains("missing.html"));
  const std::string broken = (dir.Path() / "broken.qrd").string();
  std::ofstream(broken) << "not a document";
  EXPECT_FALSE(widget->load(QString::fromStdString(broken)));
  EXPECT_FALSE(widget->save(QString::fromStdString((dir.Path() / "out.odt").string())));
  EXPECT_TRUE(widget->errorString().contains(".qrd"));
  EXPECT_EQ(widget->toPlainText(), "kept");
}

TEST(RichViewWidgetLoading, OutOfMemorySaysSoAndKeepsTheDocument) {
  test::TempDir dir;
  const struct {
    const char* name;
    const char* bytes;
  } files[] = {{"page.html", "<p>new</p>"}, {"letter.rtf", "{\\rtf1\\ansi new\\par}"}, {"notes.txt", "new"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const QString path = QString::fromStdString((dir.Path() / f.name).string());
    std::ofstream(path.toStdString()) << f.bytes;
    auto widget = ShownWidget<RichViewEditWidget>();
    widget->setPlainText("kept");
    test::ScopedOutOfMemoryForText outOfMemory;
    EXPECT_FALSE(widget->load(path));
    EXPECT_EQ(widget->errorString(), "not enough memory to open " + path);
    EXPECT_EQ(widget->toPlainText(), "kept");
  }
}

TEST(RichViewWidgetLoading, ExportsKeepTheDocument) {
  auto widget = ShownWidget<RichViewWidget>();
  ASSERT_TRUE(widget->setHtml("<p>One <a href=\"two.html\">two</a></p>"));
  EXPECT_TRUE(widget->toHtml().contains("href=\"two.html\""));
  EXPECT_TRUE(widget->toRtf().startsWith("{\\rtf"));
  auto copy = ShownWidget<RichViewWidget>();
  ASSERT_TRUE(copy->setRtf(widget->toRtf()));
  EXPECT_EQ(copy->toPlainText(), "One two");
}

// A page whose first line is a link: the pointer at (12, 12) of the control
// is on it.
constexpr const char* kLinkPage = "<p><a href=\"next.html\">Go to the next page</a></p><p>Plain text</p>";

TEST(RichViewWidgetSignals, PointerOnALinkTellsItsTargetAndAClickJumps) {
  auto widget = ShownWidget<RichViewWidget>();
  ASSERT_TRUE(widget->setHtml(kLinkPage));
  QSignalSpy hovered(widget.get(), &RichViewWidget::linkHovered);
  QSignalSpy jumped(widget.get(), &RichViewWidget::jumpClicked);
  TRichView& view = widget->richView();
  SendMouseMove(view, 12, 12);
  ASSERT_EQ(hovered.count(), 1);
  EXPECT_EQ(hovered.at(0).at(0).toString(), "next.html");
  SendMousePress(view, mbLeft, 12, 12);
  SendMouseRelease(view, mbLeft, 12, 12);
  ASSERT_EQ(jumped.count(), 1);
  EXPECT_EQ(jumped.at(0).at(0).toInt(), 0);
  EXPECT_EQ(jumped.at(0).at(1).toString(), "next.html");
  // Off the link, the target goes.
  SendMouseMove(view, 200, 150);
  ASSERT_EQ(hovered.count(), 2);
  EXPECT_TRUE(hovered.at(1).at(0).toString().isEmpty());
}

TEST(RichViewWidgetSignals, HintsFollowThePointer) {
  auto widget = ShownWidget<RichViewWidget>();
  ASSERT_TRUE(widget->setHtml(kLinkPage));
  TRichView& view = widget->richView();
  ASSERT_TRUE(view.SetItemExtraStrProperty(0, rvespHint, u"Opens the next page"));
  QSignalSpy hints(widget.get(), &RichViewWidget::hintChanged);
  SendMouseMove(view, 12, 12);
  // The toolkit's tip shows it after its pause, with no form of ours around.
  SendHintPause(view, 12, 12);
  EXPECT_EQ(ShownHintText(), u"Opens the next page");
  SendMouseMove(view, 14, 12);  // the same item: no new hint
  SendMouseMove(view, 200, 150);
  ASSERT_EQ(hints.count(), 2);
  EXPECT_EQ(hints.at(0).at(0).toString(), "Opens the next page");
  EXPECT_TRUE(hints.at(1).at(0).toString().isEmpty());
  EXPECT_TRUE(widget->hint().isEmpty());
}

TEST(RichViewWidgetSignals, SelectionChangesAreTold) {
  auto widget = ShownWidget<RichViewWidget>();
  widget->setPlainText("Select me");
  QSignalSpy selected(widget.get(), &RichViewWidget::selectionChanged);
  widget->richView().SelectAll();
  EXPECT_GE(selected.count(), 1);
  EXPECT_TRUE(widget->hasSelection());
  EXPECT_EQ(widget->selectedText(), "Select me");
}

TEST(RichViewEditWidgetSignals, EditsTellTheChangeAndTheModificationOnce) {
  auto widget = ShownWidget<RichViewEditWidget>();
  widget->setPlainText("Text");
  EXPECT_FALSE(widget->isModified());
  QSignalSpy changed(widget.get(), &RichViewEditWidget::textChanged);
  QSignalSpy modified(widget.get(), &RichViewEditWidget::modificationChanged);
  widget->setFocus();
  SendKey(widget->richView(), VK_END);
  SendText(widget->richView(), u"s");
  widget->insertPlainText(" here");
  EXPECT_EQ(widget->toPlainText(), "Texts here");
  EXPECT_EQ(changed.count(), 2);
  ASSERT_EQ(modified.count(), 1);
  EXPECT_TRUE(modified.at(0).at(0).toBool());
  EXPECT_TRUE(widget->property("modified").toBool());
  EXPECT_TRUE(widget->property("undoAvailable").toBool());
  widget->setModified(false);
  ASSERT_EQ(modified.count(), 2);
  EXPECT_FALSE(modified.at(1).at(0).toBool());
  // The clipboard is the program's.
  widget->selectAll();
  widget->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "Texts here");
  // Read-only, typing changes nothing.
  widget->setProperty("readOnly", true);
  SendText(widget->richView(), u"x");
  EXPECT_EQ(widget->toPlainText(), "Texts here");
}

TEST(RichViewEditWidgetSignals, TakesTheFocusByTabAndByClick) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit;
  auto* editor = new RichViewEditWidget;
  layout->addWidget(field);
  layout->addWidget(editor);
  window.resize(300, 300);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(editor->focusPolicy(), Qt::StrongFocus);
  editor->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(editor->richView().Focused());
  field->setFocus();
  EXPECT_FALSE(editor->richView().Focused());
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_TRUE(editor->richView().Focused());
  field->setFocus();
  SendMousePress(editor->richView(), mbLeft, 10, 10);
  SendMouseRelease(editor->richView(), mbLeft, 10, 10);
  EXPECT_TRUE(editor->richView().Focused());
}

TEST(RichViewWidgetPalette, TheColoursLeftToTheSystemAreTheWidgetsPalette) {
  auto widget = ShownWidget<RichViewWidget>(200, 100);
  auto beside = ShownWidget<RichViewWidget>(200, 100);
  widget->setPlainText("Night");
  beside->setPlainText("Day");
  QPalette night = widget->palette();
  night.setColor(QPalette::Base, QColor(20, 30, 40));
  widget->setPalette(night);
  QApplication::processEvents();
  // A corner far from the text shows the window colour, clWindow.
  auto corner = [](RichViewWidget& w) {
    const TBitmap& surface = w.richView().Surface();
    return surface.PixelColor(surface.GetWidth() - 5, surface.GetHeight() - 5);
  };
  EXPECT_EQ(corner(*widget), RGB(20, 30, 40));
  EXPECT_EQ(corner(*beside), ColorToRGB(clWindow));
  // Back to the application's palette.
  widget->setPalette(QPalette());
  QApplication::processEvents();
  EXPECT_EQ(corner(*widget), ColorToRGB(clWindow));
}

// --- inside the containers of a Qt program ---

// The control fills the widget, whatever sizes the container gives it, and
// shows its document there.
void ExpectFillsAndShows(RichViewWidget& widget) {
  QApplication::processEvents();
  const TRichView& view = widget.richView();
  EXPECT_EQ(view.Width(), widget.width());
  EXPECT_EQ(view.Height(), widget.height());
  EXPECT_GT(view.ClientWidth(), 0);
  EXPECT_TRUE(HasInk(widget, QRect(0, 0, std::min(widget.width(), 120), 30)));
}

TEST(RichViewWidgetContainers, BesideATextEditInASplitter) {
  QSplitter splitter;
  auto* widget = new RichViewWidget;
  widget->setPlainText("In a splitter");
  splitter.addWidget(new QTextEdit);
  splitter.addWidget(widget);
  splitter.resize(500, 200);
  splitter.show();
  ExpectFillsAndShows(*widget);
  const int before = widget->width();
  splitter.setSizes({100, 400});
  ExpectFillsAndShows(*widget);
  EXPECT_GT(widget->width(), before);
}

TEST(RichViewWidgetContainers, InAScrollArea) {
  QScrollArea area;
  auto* widget = new RichViewWidget;
  widget->setPlainText("In a scroll area");
  widget->resize(600, 400);
  area.setWidget(widget);
  area.resize(300, 200);
  area.show();
  ExpectFillsAndShows(*widget);
  EXPECT_EQ(widget->width(), 600);
}

TEST(RichViewWidgetContainers, OnTheTabsOfATabWidget) {
  QTabWidget tabs;
  auto* first = new RichViewWidget;
  auto* second = new RichViewEditWidget;
  first->setPlainText("First tab");
  second->setPlainText("Second tab");
  tabs.addTab(first, "one");
  tabs.addTab(second, "two");
  tabs.resize(400, 300);
  tabs.show();
  ExpectFillsAndShows(*first);
  EXPECT_FALSE(second->richView().Viewable());
  tabs.setCurrentIndex(1);
  ExpectFillsAndShows(*second);
  EXPECT_TRUE(second->richView().Viewable());
  EXPECT_FALSE(first->richView().Viewable());
}

TEST(RichViewWidgetContainers, TheProgramDeletesTheParentFirst) {
  auto parent = std::make_unique<QWidget>();
  auto* widget = new RichViewEditWidget(parent.get());
  widget->setPlainText("goes with its parent");
  parent->show();
  QApplication::processEvents();
  parent.reset();  // Qt deletes the widget with its parent: nothing may be left behind
  SUCCEED();
}

// --- screens of more device pixels than logical ones ---
// These run at the screen's density as it is (1), and again with
// QT_SCALE_FACTOR=2 (tests/richview_qt/CMakeLists.txt).

// The density the run was started for: QT_SCALE_FACTOR, else 1.
int ExpectedDensity() {
  const int factor = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
  return factor > 0 ? factor : 1;
}

TEST(RichViewWidgetDensity, TheSurfaceHasTheScreensDevicePixelsAndIsShownAsItIs) {
  const int s = ExpectedDensity();
  auto widget = ShownWidget<RichViewWidget>(240, 120);
  widget->setPlainText("Sharp text at every density");
  QApplication::processEvents();
  const TRichView& view = widget->richView();
  ASSERT_EQ(view.SurfaceScale(), s);
  const TBitmap& surface = view.Surface();
  ASSERT_EQ(surface.GetWidth(), view.ClientWidth() * s);
  ASSERT_EQ(surface.GetHeight(), view.ClientHeight() * s);
  // The window shows the surface pixel for pixel: nothing enlarged it.
  const QImage shown = widget->focusProxy()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), surface.GetWidth());
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFFu) != (surface.Scanline(y)[x] & 0xFFFFFFu)) ++differing;
  EXPECT_EQ(differing, 0);
  // Text drawn at the device resolution has edges inside a client pixel's
  // block, which no enlarged picture of 1x text has.
  if (s > 1) {
    int split = 0;
    for (int y = 0; y + s <= surface.GetHeight(); y += s)
      for (int x = 0; x + s <= surface.GetWidth(); x += s)
        for (int k = 1; k < s * s; ++k)
          if (surface.Scanline(y + k / s)[x + k % s] != surface.Scanline(y)[x]) {
            ++split;
            break;
          }
    EXPECT_GT(split, 10);
  }
}

TEST(RichViewWidgetDensity, DrawingOutsideAPaintReachesTheWindowAtItsDensity) {
  auto widget = ShownWidget<RichViewWidget>(240, 120);
  ASSERT_TRUE(widget->setHtml(kLinkPage));
  TRichView& view = widget->richView();
  QApplication::processEvents();
  // As an animation tick draws: on the canvas, within an event of the
  // control's, the rectangle presented at its end.
  view.OnRVMouseMove = [](TCustomRichView* sender, int) {
    TCanvas& canvas = sender->Canvas();
    canvas.Brush.Color = clRed;
    canvas.FillRect(Rect(100, 60, 130, 80));
    sender->Present(Rect(100, 60, 130, 80));
  };
  SendMouseMove(view, 12, 12);
  const TBitmap window = WindowPixels(view);
  const TBitmap& surface = view.Surface();
  ASSERT_EQ(window.GetWidth(), surface.GetWidth());
  const int s = view.SurfaceScale();
  for (int y = 60 * s; y < 80 * s; ++y)
    for (int x = 100 * s; x < 130 * s; ++x) ASSERT_EQ(window.PixelColor(x, y), clRed) << x << "," << y;
  EXPECT_EQ(window.PixelColor(99 * s, 60 * s), surface.PixelColor(99 * s, 60 * s));
}

TEST(RichViewWidgetDensity, PicturesAreEnlargedPixelForPixel) {
  const int s = ExpectedDensity();
  auto widget = ShownWidget<RichViewWidget>(240, 120);
  // A checkerboard of red and blue single pixels.
  constexpr int kCells = 8;
  auto board = std::make_unique<TBitmap>(kCells, kCells);
  auto cell = [](int i, int j) { return (i + j) % 2 == 0 ? clRed : clBlue; };
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) board->Scanline(j)[i] = PixelFromColor(cell(i, j));
  TRichView& view = widget->richView();
  view.Clear();
  view.AddPictureEx("board", std::move(board), 0, rvvaBaseline);
  view.Format();
  view.Invalidate();
  QApplication::processEvents();
  const TBitmap& surface = view.Surface();
  // The board's top-left corner: the first red pixel.
  int x0 = -1, y0 = -1;
  for (int y = 0; y < surface.GetHeight() && x0 < 0; ++y)
    for (int x = 0; x < surface.GetWidth() && x0 < 0; ++x)
      if (ColorFromPixel(surface.Scanline(y)[x]) == clRed) x0 = x, y0 = y;
  ASSERT_GE(x0, 0);
  for (int y = 0; y < kCells * s; ++y)
    for (int x = 0; x < kCells * s; ++x)
      ASSERT_EQ(ColorFromPixel(surface.Scanline(y0 + y)[x0 + x]), cell(x / s, y / s)) << x << "," << y;
}

}  // namespace
}  // namespace quorix

int main(int argc, char** argv) {
  // The program's own application, as a Qt program has it before it makes
  // any widget; the platform adopts it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
