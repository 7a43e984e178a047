#include "richview_qt/rich_view_widget.h"

#include <QEvent>
#include <QFile>
#include <QResizeEvent>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/qt/widget_host.h"
#include "richview/control/control_data.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/rtf_writer.h"
#include "richview_qt/document_files.h"

namespace quorix {

namespace {

// A file larger than this is not a document to show.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

QString FromUnicode(const UnicodeString& text) { return QString::fromStdU16String(text); }

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::unique_ptr<TRichView> MakeViewer(TWinControl& host) { return std::make_unique<TRichView>(&host); }

// What a document too big for the memory there is says.
QString NotEnoughMemoryFor(const QString& Source) {
  return QStringLiteral("not enough memory to open %1").arg(Source.isEmpty() ? QStringLiteral("the document") : Source);
}

// Reads the bytes, of the kind given, into the control's document (and the
// form a text came in into TextForm); why they could not be read, or empty
// (the document is then the new one). Source
// names what is read in the reason ("cannot read SOURCE: ..."); empty for
// bytes the program handed over, whose reason is then said alone.
QString ReadInto(TRichView& View, TRVFileKind Kind, std::string_view Bytes, const std::string& Folder,
                 TRVTextForm& TextForm, const QString& Source = QString()) {
  try {
    TextForm = ReadDocument(View, Kind, Bytes, Folder);
  } catch (const Exception& e) {
    const QString why = QString::fromStdString(e.what());
    return Source.isEmpty() ? why : QStringLiteral("cannot read %1: %2").arg(Source, why);
  } catch (const std::bad_alloc&) {
    // A document too big for the memory there is: the reader built it
    // aside, so what the control held is still there to show.
    return NotEnoughMemoryFor(Source);
  }
  return {};
}

}  // namespace

RichViewWidget::RichViewWidget(QWidget* parent)
    : RichViewWidget(parent, std::make_unique<TRVStyle>(), &MakeViewer) {}

RichViewWidget::RichViewWidget(QWidget* parent, std::unique_ptr<TRVStyle> style,
                               std::unique_ptr<TRichView> (*makeView)(TWinControl& host))
    : QWidget(parent), style_(std::move(style)) {
  host_ = std::make_unique<TWidgetHost>(*this);
  view_ = makeView(*host_);
  TRichView& view = *view_;
  view.SetStyle(style_.get());
  view.SetFrame(cfSunken);
  // Hints of items (a picture's name, a link's address) show as the
  // control's tips and go out as hintChanged.
  view.SetOptions(view.Options() + rvoShowItemHints);
  view.ShowHint = true;
  view.OnHintChange = [this](TCustomRichView* sender) { emit hintChanged(FromUnicode(sender->Hint())); };
  view.OnJump = [this](TCustomRichView*, int id) {
    const int itemNo = jumpItem(id);
    emit jumpClicked(itemNo, itemNo >= 0 ? itemTarget(itemNo) : QString());
  };
  view.OnRVMouseMove = [this](TCustomRichView*, int id) {
    const int itemNo = id >= 0 ? jumpItem(id) : -1;
    const QString target = itemNo >= 0 ? itemTarget(itemNo) : QString();
    if (target == hoveredLink_) return;
    hoveredLink_ = target;
    emit linkHovered(target);
  };
  view.OnSelect = [this](TCustomRichView*) { emit selectionChanged(); };
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(FocusWidgetOf(view));
  view.Format();
}

RichViewWidget::~RichViewWidget() {
  // The control goes first, while the host it sits in and its style sheet
  // are still there; nothing of it may reach the widget's signals meanwhile.
  view_->OnHintChange = nullptr;
  view_->OnJump = nullptr;
  view_->OnRVMouseMove = nullptr;
  view_->OnSelect = nullptr;
  view_.reset();
  host_.reset();
}

// --- loading and saving ---

bool RichViewWidget::setHtml(const QString& html, const QString& baseFolder) {
  // The page's bytes are UTF-8; the mark says so over any charset the page
  // declares, which described the bytes it was read from, not these.
  const std::string bytes = "\xEF\xBB\xBF" + html.toStdString();
  std::string folder = baseFolder.isEmpty() ? std::string("./") : LocalPath(baseFolder);
  if (folder.back() != '/') folder += '/';
  const QString why = ReadInto(*view_, TRVFileKind::Html, bytes, folder, textForm_);
  if (!why.isEmpty()) {
    setError(why);
    return false;
  }
  return showReplaced(QString());
}

bool RichViewWidget::setRtf(const QByteArray& rtf) {
  const QString why =
      ReadInto(*view_, TRVFileKind::Rtf, std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), "./",
               textForm_);
  if (!why.isEmpty()) {
    setError(why);
    return false;
  }
  return showReplaced(QString());
}

void RichViewWidget::setPlainText(const QString& text) {
  // Marked as UTF-8, so that no text is taken for one in a code page.
  // Text always reads; only the memory can run out, which errorString() then tells.
  const QString why = ReadInto(*view_, TRVFileKind::Text, "\xEF\xBB\xBF" + text.toStdString(), "./", textForm_);
  if (!why.isEmpty()) {
    setError(why);
    return;
  }
  textForm_ = {};  // saved as text, it is UTF-8 without a mark
  showReplaced(QString());
}

bool RichViewWidget::load(const QString& path) {
  const std::string file = LocalPath(path);
  std::string bytes;
  ReadFileResult read = ReadFileResult::Ok;
  try {
    read = ReadWholeFile(file, bytes, kMaxFileBytes);
  } catch (const std::bad_alloc&) {
    setError(NotEnoughMemoryFor(path));
    return false;
  }
  if (read != ReadFileResult::Ok) {
    setError(QStringLiteral("cannot read %1: %2")
                 .arg(path, QString::fromStdString(read == ReadFileResult::TooLarge ? WhyFileIsTooLarge(kMaxFileBytes)
                                                                                     : WhyFileCannotBeRead(file))));
    return false;
  }
  const QString why = ReadInto(*view_, RVInputFileKind(file, bytes), bytes, FolderOf(file), textForm_, path);
  if (!why.isEmpty()) {
    setError(why);
    return false;
  }
  return showReplaced(path);
}

bool RichViewWidget::save(const QString& path) {
  const std::string file = LocalPath(path);
  try {
    WriteDocument(*view_, RVOutputFileKind(file), file, textForm_);
  } catch (const Exception& e) {
    setError(QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

QString RichViewWidget::toHtml() const {
  THtmlSaveOptions options;
  options.InlinePictures = true;
  std::vector<THtmlPictureFile> none;
  return QString::fromStdString(WriteHtml(view_->RVData(), options, std::string(), none));
}

QByteArray RichViewWidget::toRtf() const { return QByteArray::fromStdString(WriteRtf(view_->RVData())); }

QString RichViewWidget::toPlainText() const { return QString::fromStdString(WritePlainText(view_->RVData())); }

bool RichViewWidget::showReplaced(const QString& source) {
  try {
    documentReplaced();
    return true;
  } catch (const std::bad_alloc&) {
    // Read, but too big to lay out: the old document is gone by now, so the
    // control shows an empty one rather than half a layout.
    view_->Clear();
    documentReplaced();
    setError(NotEnoughMemoryFor(source));
    return false;
  }
}

void RichViewWidget::documentReplaced() {
  error_.clear();
  view_->Format();
  hoveredLink_.clear();
  emit selectionChanged();
}

// --- state ---

QString RichViewWidget::hint() const { return FromUnicode(view_->Hint()); }

bool RichViewWidget::hasSelection() const { return view_->SelectionExists(); }

QString RichViewWidget::selectedText() const { return FromUnicode(view_->GetSelText()); }

bool RichViewWidget::isFrameVisible() const { return view_->Frame() != cfNone; }

void RichViewWidget::setFrameVisible(bool visible) { view_->SetFrame(visible ? cfSunken : cfNone); }

QSize RichViewWidget::sizeHint() const {
  // About a paragraph of text at the style sheet's size, as a text field
  // of the toolkit asks for.
  const int line = fontMetrics().height();
  return QSize(std::max(256, 36 * fontMetrics().averageCharWidth()), std::max(192, 12 * line));
}

QSize RichViewWidget::minimumSizeHint() const {
  // The frame, a scroll bar and a few characters beside it.
  const int edge = 2 * view_->FrameWidth() + ScrollBarSize;
  return QSize(edge + 6 * fontMetrics().averageCharWidth(), edge + 2 * fontMetrics().height());
}

int RichViewWidget::jumpItem(int jumpId) const {
  const int index = jumpId - view_->GetFirstJumpNo();
  const TRichViewRVData& data = view_->RVData();
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = data.GetItem(i);
    if (item->JumpIndex == index && item->GetBoolValueEx(rvbpJump, view_->Style())) return i;
  }
  return -1;
}

QString RichViewWidget::itemTarget(int itemNo) const {
  const char* target = view_->GetItemTag(itemNo).String();
  return target ? QString::fromUtf8(target) : QString();
}

// --- events ---

void RichViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  host_->SetBounds(0, 0, width(), height());
  view_->SetBounds(0, 0, width(), height());
}

void RichViewWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
      // System colours are read from the palette at each paint.
      view_->Invalidate();
      break;
    case QEvent::EnabledChange:
      view_->SetEnabled(isEnabled());
      break;
    default:
      break;
  }
}

}  // namespace quorix
