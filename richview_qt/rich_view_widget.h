#pragma once
// The rich-view control as a QWidget, for Qt programs: put it in any layout,
// splitter, scroll area, tab or dock of a program that runs its own
// QApplication, with no application or form classes of ours. It shows one
// document: loaded from our own format, HTML, RTF or plain text, built
// through the control (richView()), and saved again.
//
// - Colours: what the document leaves to the system (the window and its
//   text, the selection) follows the widget's palette, which is the
//   application's unless the program sets one; a palette change repaints.
//   Colours the document sets stay as set.
// - High-density screens: the control paints its surface at the screen's
//   device pixels, so text is drawn at that resolution and pictures are
//   enlarged pixel for pixel, never smoothed.
// - The control's events are the widget's: it sets OnJump, OnSelect,
//   OnHintChange and OnRVMouseMove (and the editor OnChange) to raise its
//   signals. A program that sets them itself takes the signals away.
// - An exception that escapes a control's handler goes to
//   Application().OnException (platform/controls.h), by default the
//   standard error box.

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/export.h"
#include "richview/control/rich_view.h"
#include "richview/formats/plain_text.h"
#include "richview/styles/rv_style.h"

namespace quorix {

class TWidgetHost;

/// The rich-view control as a QWidget, showing one document read-only with
/// its links, hints and selection (see the notes at the top of this header).
class QUORIX_RICHVIEW_EXPORT RichViewWidget : public QWidget {
  Q_OBJECT
  /// The hint of the item under the pointer or the keyboard focus.
  Q_PROPERTY(QString hint READ hint NOTIFY hintChanged)
  /// Whether something is selected.
  Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
  /// The selection as plain text.
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
  /// Whether the sunken frame around the control shows.
  Q_PROPERTY(bool frameVisible READ isFrameVisible WRITE setFrameVisible)

 public:
  /// A widget with an empty document, a child of parent (which owns it, as Qt's parents do).
  explicit RichViewWidget(QWidget* parent = nullptr);
  ~RichViewWidget() override;

  // --- the document interface ---
  /// The control inside (the widget owns it), for what the widget does not offer itself.
  TRichView& richView() { return *view_; }
  /// The control inside.
  const TRichView& richView() const { return *view_; }
  /// The control's style sheet (the widget owns it).
  TRVStyle& style() { return *style_; }

  // --- loading (each replaces the document, formats it and scrolls to the
  // top; false, with errorString(), when nothing could be read) ---
  /// An HTML page; its local pictures are found relative to baseFolder.
  bool setHtml(const QString& html, const QString& baseFolder = QString());
  /// Rich text, as its bytes.
  bool setRtf(const QByteArray& rtf);
  /// Plain text: one paragraph per line (errorString() says so when there
  /// was not the memory for it; the document is then as it was).
  void setPlainText(const QString& text);
  /// A file in any of the formats: by its extension (.qrd, .html, .htm, .rtf,
  /// .txt), else by how it begins (richview/formats/file_kind.h).
  bool load(const QString& path);

  // --- saving ---
  /// Writes the document in the format the extension names (.qrd, .html,
  /// .htm with its pictures in NAME_files/ beside it, .rtf, .txt), whole or
  /// not at all; false, with errorString(), when it cannot.
  bool save(const QString& path);
  /// The document as a page (pictures inline as data: addresses).
  QString toHtml() const;
  /// The document as rich text.
  QByteArray toRtf() const;
  /// The document as plain text, paragraphs joined by line feeds.
  QString toPlainText() const;
  /// Why the last load or save failed.
  QString errorString() const { return error_; }

  // --- state ---
  /// The hint of the item under the pointer or the keyboard focus (empty for none).
  QString hint() const;
  /// Whether something is selected.
  bool hasSelection() const;
  /// The selection as plain text.
  QString selectedText() const;
  /// The sunken frame around the control (shown at first).
  bool isFrameVisible() const;
  /// Shows or hides the sunken frame around the control.
  void setFrameVisible(bool visible);

  /// About a paragraph of text at the widget's font, in device-independent pixels.
  QSize sizeHint() const override;
  /// The frame, a scroll bar and a few characters of two lines beside it.
  QSize minimumSizeHint() const override;

 signals:
  /// The hint of what the pointer (or the keyboard focus) is on changed;
  /// empty when it left every item with a hint.
  void hintChanged(const QString& hint);
  /// A link was clicked: its item and its target (the item's tag: a page's
  /// address; empty for a link without a string tag).
  void jumpClicked(int itemNo, const QString& target);
  /// The pointer came onto a link (its target) or left it (empty).
  void linkHovered(const QString& target);
  /// The selection changed.
  void selectionChanged();

 protected:
  /// For the editor: the widget around a control of the derived class's making.
  RichViewWidget(QWidget* parent, std::unique_ptr<TRVStyle> style,
                 std::unique_ptr<TRichView> (*makeView)(TWinControl& host));
  /// After a document was put in: formats, scrolls to the top, tells.
  virtual void documentReplaced();
  /// Sets what errorString() tells.
  void setError(const QString& error) { error_ = error; }

  /// The control follows the widget's size.
  void resizeEvent(QResizeEvent* event) override;
  /// A palette or style change repaints the control; an enabled-state change reaches it.
  void changeEvent(QEvent* event) override;

 private:
  /// documentReplaced(), true; or, when there is not the memory to lay the
  /// document out, an empty document and false, with errorString() naming source.
  bool showReplaced(const QString& source);
  /// The item a jump of the control belongs to (-1 for none), and the target
  /// of a link item.
  int jumpItem(int jumpId) const;
  QString itemTarget(int itemNo) const;

  /// Declared in this order: the control goes first, then its host, then the
  /// style sheet it was drawn with.
  std::unique_ptr<TRVStyle> style_;
  std::unique_ptr<TWidgetHost> host_;
  std::unique_ptr<TRichView> view_;
  QString error_;
  QString hoveredLink_;
  /// The encoding, mark and line ends of the text file last loaded, which
  /// saving as text keeps, so that a text opened and saved gives its bytes back.
  TRVTextForm textForm_;
};

}  // namespace quorix
