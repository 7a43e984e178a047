/*
 * Turns the editor control's change events into Qt signals. Every OnChange emits textChanged, and
 * modifiedShown_ remembers the last modified state reported, so modificationChanged fires only
 * when that state flips. documentReplaced empties the undo list and clears the modified state
 * after a new document is put in.
 */
#include "richview_qt/rich_view_edit_widget.h"

#include "richview/formats/html_reader.h"
#include "richview/formats/rtf_reader.h"

namespace quorix {

namespace {

std::unique_ptr<TRichView> MakeEditor(TWinControl& host) {
  auto editor = std::make_unique<TRichViewEdit>(&host);
  editor->PasteFormats = {RtfPasteFormat(), HtmlPasteFormat()};
  return editor;
}

}  // namespace

RichViewEditWidget::RichViewEditWidget(QWidget* parent)
    : RichViewWidget(parent, std::make_unique<TRVStyle>(), &MakeEditor) {
  editor().OnChange = [this](TCustomRichView*) {
    // The editor marks itself modified before it tells of the change.
    const bool first = !modifiedShown_;
    modifiedShown_ = true;
    emit textChanged();
    if (first) emit modificationChanged(true);
  };
}

// Unhooked so that no change event from the control reaches this widget while it is being
// destroyed.
RichViewEditWidget::~RichViewEditWidget() { editor().OnChange = nullptr; }

void RichViewEditWidget::setModified(bool modified) {
  editor().SetModified(modified);
  // The editor's flag is always set; the signal goes out only when the reported state differs.
  if (modified == modifiedShown_) return;
  modifiedShown_ = modified;
  emit modificationChanged(modified);
}

void RichViewEditWidget::insertPlainText(const QString& text) { editor().InsertText(text.toStdU16String()); }

void RichViewEditWidget::documentReplaced() {
  RichViewWidget::documentReplaced();
  editor().ClearUndo();
  setModified(false);
  emit textChanged();
}

}  // namespace quorix
