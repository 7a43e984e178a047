#pragma once
// The rich-view editor as a QWidget: the viewer widget (rich_view_widget.h)
// whose control is the editor, with the editing state as Qt properties and
// its changes as Qt signals. It takes the keyboard focus by Tab and by a
// click (Qt::StrongFocus); the clipboard pastes our own format, rich text
// and HTML.

#include <QWidget>

#include "richview/control/rich_view_edit.h"
#include "richview_qt/rich_view_widget.h"

namespace quorix {

class RichViewEditWidget : public RichViewWidget {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
  Q_PROPERTY(bool modified READ isModified WRITE setModified NOTIFY modificationChanged)
  Q_PROPERTY(bool undoAvailable READ isUndoAvailable NOTIFY textChanged)
  Q_PROPERTY(bool redoAvailable READ isRedoAvailable NOTIFY textChanged)

 public:
  explicit RichViewEditWidget(QWidget* parent = nullptr);
  ~RichViewEditWidget() override;

  TRichViewEdit& editor() { return static_cast<TRichViewEdit&>(richView()); }
  const TRichViewEdit& editor() const { return static_cast<const TRichViewEdit&>(richView()); }

  bool isReadOnly() const { return editor().ReadOnly(); }
  void setReadOnly(bool readOnly) { editor().SetReadOnly(readOnly); }
  // Whether the document changed since it was loaded or modified was last
  // set false (a program does so when it saves).
  bool isModified() const { return editor().Modified(); }
  void setModified(bool modified);
  bool isUndoAvailable() const { return editor().CanUndo(); }
  bool isRedoAvailable() const { return editor().CanRedo(); }

 public slots:
  void undo() { editor().Undo(); }
  void redo() { editor().Redo(); }
  void cut() { editor().CutToClipboard(); }
  void copy() { editor().CopyToClipboard(); }
  void paste() { editor().PasteFromClipboard(); }
  void selectAll() { editor().SelectAll(); }
  // Text at the caret, in place of the selection, as typing puts it.
  void insertPlainText(const QString& text);

 signals:
  // After every change of the document (an edit, an undo, a redo).
  void textChanged();
  void modificationChanged(bool modified);

 protected:
  // A document put in is unmodified and has nothing to undo.
  void documentReplaced() override;

 private:
  // What modificationChanged last told.
  bool modifiedShown_ = false;
};

}  // namespace quorix
