/*
 * Each Scoped…Answer object puts the answer it is given into the slot that its accessor function
 * returns by reference, and keeps the slot's earlier contents in saved_. Its destructor moves
 * saved_ back into the slot. Nested scopes therefore restore correctly only when they end in the
 * reverse order of their creation.
 */
#include "platform/testing/dialogs.h"

#include <utility>

#include "platform/qt/file_dialogs_stand_in.h"
#include "platform/qt/folder_chooser_stand_in.h"
#include "platform/qt/page_setup_dialog_stand_in.h"

namespace quorix {

// saved_ must take the slot's contents before the body assigns answer, or the earlier answer would
// be lost. The other four constructors follow the same order.
ScopedFolderChooserAnswer::ScopedFolderChooserAnswer(TAnswer answer) : saved_(std::move(FolderChooserStandIn())) {
  FolderChooserStandIn() = std::move(answer);
}

ScopedFolderChooserAnswer::~ScopedFolderChooserAnswer() { FolderChooserStandIn() = std::move(saved_); }

ScopedPageSetupAnswer::ScopedPageSetupAnswer(TAnswer answer) : saved_(std::move(PageSetupStandIn())) {
  PageSetupStandIn() = std::move(answer);
}

ScopedPageSetupAnswer::~ScopedPageSetupAnswer() { PageSetupStandIn() = std::move(saved_); }

ScopedFileDialogAnswer::ScopedFileDialogAnswer(TAnswer answer) : saved_(std::move(FileDialogStandIn())) {
  FileDialogStandIn() = std::move(answer);
}

ScopedFileDialogAnswer::~ScopedFileDialogAnswer() { FileDialogStandIn() = std::move(saved_); }

ScopedUnsavedAnswer::ScopedUnsavedAnswer(TAnswer answer) : saved_(std::move(UnsavedQuestionStandIn())) {
  UnsavedQuestionStandIn() = std::move(answer);
}

ScopedUnsavedAnswer::~ScopedUnsavedAnswer() { UnsavedQuestionStandIn() = std::move(saved_); }

ScopedFormatLossAnswer::ScopedFormatLossAnswer(TAnswer answer) : saved_(std::move(FormatLossQuestionStandIn())) {
  FormatLossQuestionStandIn() = std::move(answer);
}

ScopedFormatLossAnswer::~ScopedFormatLossAnswer() { FormatLossQuestionStandIn() = std::move(saved_); }

}  // namespace quorix
