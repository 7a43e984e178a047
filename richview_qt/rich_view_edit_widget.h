#pragma once
// The rich-view editor as a QWidget: the viewer widget (rich_view_widget.h)
// whose control is the editor, with the editing state as Qt properties and
// its changes as Qt signals. It takes the keyboard focus by Tab and by a
// click (Qt::StrongFocus); the clipboard pastes our own format, rich text
// and HTML.

#include <QWidget>

#include "platform/export.h"
#include "richview/control/rich_view_edit.h"
#include "richview_qt/rich_view_widget.h"

namespace quorix {

/// The rich-view editor as a QWidget: a RichViewWidget whose document the
/// user edits (typing, formatting keys, undo, the clipboard, drag and drop).
class QUORIX_RICHVIEW_EXPORT RichViewEditWidget : public RichViewWidget {
  Q_OBJECT
  /// Whether the editor only shows, selects and copies.
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
  /// Whether the document changed since it was put in or last marked unmodified.
  Q_PROPERTY(bool modified READ isModified WRITE setModified NOTIFY modificationChanged)
  /// Whether there is a step to undo.
  Q_PROPERTY(bool undoAvailable READ isUndoAvailable NOTIFY textChanged)
  /// Whether there is a step to redo.
  Q_PROPERTY(bool redoAvailable READ isRedoAvailable NOTIFY textChanged)

 public:
  /// An editor with an empty document, a child of parent (which owns it, as Qt's parents do).
  explicit RichViewEditWidget(QWidget* parent = nullptr);
  ~RichViewEditWidget() override;

  /// The editor control inside (the widget owns it), for what the widget does not offer itself.
  TRichViewEdit& editor() { return static_cast<TRichViewEdit&>(richView()); }
  /// The editor control inside.
  const TRichViewEdit& editor() const { return static_cast<const TRichViewEdit&>(richView()); }

  /// Whether the editor only shows, selects and copies.
  bool isReadOnly() const { return editor().ReadOnly(); }
  /// Makes the editor read-only or editable.
  void setReadOnly(bool readOnly) { editor().SetReadOnly(readOnly); }
  /// Whether the document changed since it was loaded or modified was last
  /// set false (a program does so when it saves).
  bool isModified() const { return editor().Modified(); }
  /// Marks the document modified or not (raising modificationChanged when that changes).
  void setModified(bool modified);
  /// Whether there is a step to undo.
  bool isUndoAvailable() const { return editor().CanUndo(); }
  /// Whether there is a step to redo.
  bool isRedoAvailable() const { return editor().CanRedo(); }

 public slots:
  /// Takes back the last step.
  void undo() { editor().Undo(); }
  /// Does the last step undone again.
  void redo() { editor().Redo(); }
  /// Moves the selection to the clipboard.
  void cut() { editor().CutToClipboard(); }
  /// Copies the selection to the clipboard.
  void copy() { editor().CopyToClipboard(); }
  /// Pastes the richest content of the clipboard the editor reads, in place of the selection.
  void paste() { editor().PasteFromClipboard(); }
  /// Selects the whole document.
  void selectAll() { editor().SelectAll(); }
  /// Text at the caret, in place of the selection, as typing puts it.
  void insertPlainText(const QString& text);

 signals:
  /// After every change of the document (an edit, an undo, a redo).
  void textChanged();
  /// The document became modified, or unmodified.
  void modificationChanged(bool modified);

 protected:
  /// A document put in is unmodified and has nothing to undo.
  void documentReplaced() override;

 private:
  /// What modificationChanged last told.
  bool modifiedShown_ = false;
};

}  // namespace quorix
