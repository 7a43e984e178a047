// The rich-view widgets in a Qt program that knows nothing of the project's
// own classes: a viewer beside a QTextEdit in a QSplitter and an editor
// below, a page with a link loaded, the pointer and the keyboard driven
// through Qt's test events, the signals caught with QSignalSpy. Prints what
// went wrong and exits 1, or exits 0.

#include <QApplication>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>

#include "richview_qt/rich_view_edit_widget.h"
#include "richview_qt/rich_view_widget.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "richview-widget-check: %s\n", what);
  ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);

  QSplitter splitter(Qt::Vertical);
  QSplitter* top = new QSplitter;
  top->addWidget(new QTextEdit("A text edit of Qt's own"));
  auto* viewer = new quorix::RichViewWidget;
  top->addWidget(viewer);
  splitter.addWidget(top);
  auto* editor = new quorix::RichViewEditWidget;
  splitter.addWidget(editor);
  splitter.resize(640, 400);
  splitter.show();
  QApplication::processEvents();

  Check(viewer->setHtml("<p><a href=\"next.html\">The next page</a></p><p>and some text</p>"),
        "the page was not loaded");
  Check(viewer->toPlainText() == "The next page\nand some text", "the page's text is not the document's");
  Check(viewer->width() > 0 && viewer->height() > 0, "the splitter gave the viewer no room");

  // The link is the first line: its text starts at the document's margin.
  QWidget* client = viewer->focusProxy();
  Check(client != nullptr, "the viewer has no focus proxy");
  QSignalSpy hovered(viewer, &quorix::RichViewWidget::linkHovered);
  QSignalSpy jumped(viewer, &quorix::RichViewWidget::jumpClicked);
  QTest::mouseMove(client, QPoint(12, 12));
  QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
  Check(hovered.count() >= 1 && hovered.first().at(0).toString() == "next.html", "no linkHovered for the link");
  Check(jumped.count() == 1 && jumped.first().at(1).toString() == "next.html", "no jumpClicked for the link");

  QSignalSpy selected(viewer, &quorix::RichViewWidget::selectionChanged);
  viewer->richView().SelectAll();
  Check(selected.count() >= 1 && viewer->hasSelection(), "no selectionChanged for Select All");

  editor->setPlainText("Edit me");
  QSignalSpy changed(editor, &quorix::RichViewEditWidget::textChanged);
  QSignalSpy modified(editor, &quorix::RichViewEditWidget::modificationChanged);
  editor->setFocus();
  QTest::keyClick(editor->focusProxy(), Qt::Key_End);
  QTest::keyClicks(editor->focusProxy(), "!");
  Check(editor->toPlainText() == "Edit me!", "typing did not reach the editor");
  Check(changed.count() == 1, "no textChanged for the typing");
  Check(modified.count() == 1 && modified.first().at(0).toBool(), "no modificationChanged(true)");

  if (failures == 0) std::printf("richview-widget-check: ok\n");
  return failures == 0 ? 0 : 1;
}
