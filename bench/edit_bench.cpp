// Editing in the middle of a long document: the rich-view control laying out
// and repainting only what an edit changed, against Qt's QTextEdit doing the
// same edits on the same text in the same run. The document is 10 MB of Latin
// text in 100000 paragraphs of about a hundred characters, shown on a page of
// 496 x 276 pixels scrolled to its middle.
//
//   - a keystroke: one character typed in the middle of the paragraph at the
//     top of the page, and taken out again by the next iteration (a
//     backspace), so that the document stays the same however many times it
//     runs; ours twice: the items changed by hand, and the editor's own
//     typing (BM_Keystroke_Editor: the character at the caret as an undo
//     step, the caret kept in view), which undo takes out;
//   - a paste of 1 MB: 1000 paragraphs of about a thousand characters put in
//     after that paragraph; the paste is taken out again untimed. Ours twice:
//     the items put in by hand, and the editor's own paste of the
//     clipboard's text (BM_Paste1MB_Editor: one insertion of items, an undo
//     step, the caret scrolled to the paste's end), which undo takes out.
//
// Each timed step is the whole of what the user waits for:
//
//   - ours: the text changed in the items, FormatAfterEdit (the touched
//     paragraphs laid out again, everything below moved, the scroll range
//     updated, the changed rectangle invalidated), then Update, which paints
//     that rectangle onto the control's window surface;
//   - Qt: QTextCursor::insertText (or deletePreviousChar), which lays out the
//     changed blocks, the document's size asked for so that no layout is left
//     for later, then the rectangle the layout reports as changed rendered
//     from the viewport into a QImage that stands in for the window surface.
//     Undo is off on Qt's side, as our items keep none yet. (Without the
//     size asked for, Qt's keystroke takes as long: its layout leaves
//     nothing of a keystroke for later.)
//
// The documents are built the same way as their items are in the control:
// the pasted paragraphs go into the item list one by one, as an editor
// without a range insertion of its own would put them.
//
// After the runs, a summary prints the median processor time of each pair and
// ours divided by Qt's.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QRectF>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_summary.h"
#include "bench/bench_text.h"
#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/qt/font_cache.h"
#include "richview/control/control_data.h"
#include "platform/clipboard.h"
#include "richview/control/rich_view.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/text_item.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;

constexpr int kPageWidth = 496;
constexpr int kPageHeight = 276;
constexpr int kParagraphs = 100000;
constexpr int kParagraphLength = 100;  // 100000 x 100 = 10 MB of text
constexpr int kPastedParagraphs = 1000;
constexpr int kPastedLength = 1000;  // 1000 x 1000 = 1 MB pasted
constexpr int kMiddle = kParagraphs / 2;

QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The item list of a document, to insert into: the control's document keeps
// it for its descendants, and the editor that will insert through it is not
// there yet.
struct ItemListAccess : TCustomRVData {
  static TRVItemList& Of(TCustomRVData& Data) { return (Data.*(&ItemListAccess::ItemList))(); }
};

// ------------------------------------------------------------------ ours

class OurEditor {
 public:
  OurEditor(const std::vector<std::u16string>& Paragraphs, const std::vector<std::u16string>& Paste)
      : paste_(Paste) {
    form_.SetBounds(0, 0, 600, 400);
    rv_ = std::make_unique<TRichView>(&form_);
    rv_->SetStyle(&style_);
    rv_->SetBorderStyle(bsNone);
    rv_->SetLeftMargin(0);
    rv_->SetRightMargin(0);
    rv_->SetTopMargin(0);
    rv_->SetBottomMargin(0);
    rv_->SetVScrollVisible(true);
    rv_->SetBounds(0, 0, kPageWidth + ScrollBarSize, kPageHeight);
    for (const std::u16string& text : Paragraphs) rv_->AddNL(text, 0, 0);
    rv_->Format();
    TRichViewRVData& data = rv_->RVData();
    rv_->ScrollTo(data.DrawItems[data.GetItem(kMiddle)->FirstDrawItemNo]->Top);
    rv_->Invalidate();
    rv_->Update();
    if (rv_->ClientWidth() != kPageWidth || rv_->ClientHeight() != kPageHeight)
      std::fprintf(stderr, "ours: client area %d x %d, not %d x %d\n", rv_->ClientWidth(), rv_->ClientHeight(),
                   kPageWidth, kPageHeight);
  }
  ~OurEditor() { rv_.reset(); }

  // Types a character in the middle of the paragraph, or takes it out again.
  void Keystroke(bool Type) {
    TRichViewRVData& data = rv_->RVData();
    UnicodeString text = data.GetItemTextW(kMiddle);
    const std::size_t at = text.size() / 2;
    if (Type)
      text.insert(at, 1, u'x');
    else
      text.erase(at - 1, 1);
    data.SetItemTextW(kMiddle, text);
    rv_->FormatAfterEdit(kMiddle, kMiddle, 0);
    rv_->Update();
  }

  void Paste() {
    TRichViewRVData& data = rv_->RVData();
    TRVItemList& items = ItemListAccess::Of(data);
    for (std::size_t k = 0; k < paste_.size(); ++k) {
      const int at = kMiddle + 1 + static_cast<int>(k);
      auto item = std::make_unique<TRVTextItemInfo>(&data);
      item->StyleNo = 0;
      item->ParaNo = 0;
      item->ItemOptions.Include(rvioUnicode);
      items.InsertObject(at, TRVRawByteString(), std::move(item));
      data.SetItemTextW(at, paste_[k]);
    }
    const int count = static_cast<int>(paste_.size());
    rv_->FormatAfterEdit(kMiddle + 1, kMiddle + count, count);
    rv_->Update();
  }
  void Unpaste() {
    const int count = static_cast<int>(paste_.size());
    rv_->RVData().DeleteItems(kMiddle + 1, count);
    rv_->FormatAfterEdit(kMiddle + 1, kMiddle, -count);
    rv_->Update();
  }

 private:
  const std::vector<std::u16string>& paste_;
  TForm form_;
  TRVStyle style_;
  std::unique_ptr<TRichView> rv_;
};

// ------------------------------------------------------------------ ours, the editor itself

// The edits as the editor makes them. A keystroke: the character typed at
// the caret in the middle of the paragraph, kept as an undo step, laid out,
// the caret kept in view and painted; taken out again by undo. The paste:
// the clipboard's text read into items, put in at the end of the middle
// paragraph with one insertion, kept as an undo step, laid out, the caret
// scrolled into view and painted; taken out again by undo.
class OurEdit {
 public:
  OurEdit(const std::vector<std::u16string>& Paragraphs, const std::vector<std::u16string>& Paste) {
    form_.SetBounds(0, 0, 600, 400);
    rv_ = std::make_unique<TRichViewEdit>(&form_);
    rv_->SetStyle(&style_);
    rv_->SetBorderStyle(bsNone);
    rv_->SetVScrollVisible(true);
    rv_->SetBounds(0, 0, kPageWidth + ScrollBarSize, kPageHeight);
    for (const std::u16string& text : Paragraphs) rv_->AddNL(text, 0, 0);
    rv_->Format();
    for (const std::u16string& text : Paste) text_ += text + u"\n";
  }
  ~OurEdit() { rv_.reset(); }

  void Keystroke(bool Type) {
    if (Type) {
      rv_->SetCaretPos({kMiddle, static_cast<int>(rv_->GetItemTextW(kMiddle).size()) / 2 + 1});
      rv_->InsertText(u"x");
    } else {
      rv_->Undo();
    }
    rv_->Update();
  }

  void Paste() {
    rv_->SetCaretPos({kMiddle, static_cast<int>(rv_->GetItemTextW(kMiddle).size()) + 1});
    SetClipboardText(text_);
    rv_->PastePlainText();
    rv_->Update();
  }
  void Unpaste() {
    rv_->Undo();
    rv_->Update();
  }

 private:
  UnicodeString text_;
  TForm form_;
  TRVStyle style_;
  std::unique_ptr<TRichViewEdit> rv_;
};

// ------------------------------------------------------------------ Qt

class QtEditor {
 public:
  QtEditor(const std::vector<std::u16string>& Paragraphs, const std::vector<std::u16string>& Paste)
      : image_(kPageWidth, kPageHeight, QImage::Format_RGB32) {
    edit_.setFrameShape(QFrame::NoFrame);
    edit_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_.document()->setDocumentMargin(0);
    edit_.document()->setUndoRedoEnabled(false);
    edit_.setFont(NormalTextFont());
    edit_.resize(kPageWidth + edit_.verticalScrollBar()->sizeHint().width(), kPageHeight);
    QString text;
    text.reserve(kParagraphs * (kParagraphLength + 1));
    for (const std::u16string& p : Paragraphs) {
      if (!text.isEmpty()) text += QLatin1Char('\n');
      text += ToQString(p);
    }
    edit_.setPlainText(text);
    for (const std::u16string& p : Paste) paste_ += QLatin1Char('\n') + ToQString(p);
    edit_.show();
    QApplication::processEvents();
    QAbstractTextDocumentLayout* layout = edit_.document()->documentLayout();
    layout->documentSize();  // the whole document laid out before anything is timed
    QObject::connect(layout, &QAbstractTextDocumentLayout::update, [this](const QRectF& r) { changed_ |= r; });
    const QTextBlock block = edit_.document()->findBlockByNumber(kMiddle);
    edit_.verticalScrollBar()->setValue(static_cast<int>(layout->blockBoundingRect(block).top()));
    cursor_ = QTextCursor(block);
    cursor_.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, block.length() / 2);
    end_ = QTextCursor(block);
    end_.movePosition(QTextCursor::EndOfBlock);
    edit_.viewport()->render(&image_);
    if (edit_.viewport()->width() != kPageWidth || edit_.viewport()->height() != kPageHeight)
      std::fprintf(stderr, "Qt: viewport %d x %d, not %d x %d\n", edit_.viewport()->width(),
                   edit_.viewport()->height(), kPageWidth, kPageHeight);
    // Hidden while timed, so that its updates paint nothing but what is rendered here.
    edit_.hide();
  }

  void Keystroke(bool Type) {
    if (Type)
      cursor_.insertText(QStringLiteral("x"));
    else
      cursor_.deletePreviousChar();
    Repaint();
  }
  void Paste() {
    end_.insertText(paste_);
    Repaint();
  }
  void Unpaste() {
    end_.setPosition(end_.position() - static_cast<int>(paste_.size()), QTextCursor::KeepAnchor);
    end_.removeSelectedText();
    Repaint();
  }

 private:
  static QFont NormalTextFont() {
    TRVStyle style;
    TFont font;
    style.TextStyles[0].AssignTo(font);
    font.Height = -MulDiv(style.TextStyles[0].Size, 96, 72);
    return qt::FindFont(font)->Font();
  }

  // What the layout reported as changed, where the viewport shows it.
  void Repaint() {
    edit_.document()->documentLayout()->documentSize();
    QRect r = changed_.toAlignedRect().translated(-edit_.horizontalScrollBar()->value(),
                                                  -edit_.verticalScrollBar()->value());
    r &= QRect(0, 0, kPageWidth, kPageHeight);
    changed_ = QRectF();
    if (!r.isEmpty()) edit_.viewport()->render(&image_, r.topLeft(), QRegion(r));
  }

  QTextEdit edit_;
  QImage image_;
  QTextCursor cursor_;
  QTextCursor end_;
  QString paste_;
  QRectF changed_;
};

// ------------------------------------------------------------------ the editors, made once

struct Editors {
  std::vector<std::u16string> paragraphs = bench::MakeParagraphs(kParagraphs, kParagraphLength);
  std::vector<std::u16string> paste = bench::MakeParagraphs(kPastedParagraphs, kPastedLength);
  OurEditor ours{paragraphs, paste};
  OurEdit ourEdit{paragraphs, paste};
  QtEditor qt{paragraphs, paste};
};

std::unique_ptr<Editors> editors;

template <class Editor>
void Type(benchmark::State& state, Editor& editor) {
  bool type = true;
  for (auto _ : state) {
    editor.Keystroke(type);
    type = !type;
  }
  if (!type) editor.Keystroke(false);  // the document as it was
}

template <class Editor>
void Paste(benchmark::State& state, Editor& editor) {
  for (auto _ : state) {
    editor.Paste();
    state.PauseTiming();
    editor.Unpaste();
    state.ResumeTiming();
  }
}

void BM_Keystroke_Ours(benchmark::State& state) { Type(state, editors->ours); }
void BM_Keystroke_Qt(benchmark::State& state) { Type(state, editors->qt); }
void BM_Paste1MB_Ours(benchmark::State& state) { Paste(state, editors->ours); }
void BM_Paste1MB_Qt(benchmark::State& state) { Paste(state, editors->qt); }
void BM_Keystroke_Editor(benchmark::State& state) { Type(state, editors->ourEdit); }
void BM_Paste1MB_Editor(benchmark::State& state) { Paste(state, editors->ourEdit); }

BENCHMARK(BM_Keystroke_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Qt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Editor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste1MB_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Paste1MB_Qt)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Paste1MB_Editor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  quorix::Application().Initialize(argc, argv);
  editors = std::make_unique<Editors>();
  bench::SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary({
      {"BM_Keystroke", "a keystroke in 10 MB of text"},
      {"BM_Paste1MB", "pasting 1 MB in its middle"},
  });
  editors.reset();
  benchmark::Shutdown();
  return 0;
}
