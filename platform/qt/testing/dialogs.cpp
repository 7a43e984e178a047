#include "platform/testing/dialogs.h"

#include <utility>

#include "platform/qt/folder_chooser_stand_in.h"
#include "platform/qt/page_setup_dialog_stand_in.h"

namespace quorix {

ScopedFolderChooserAnswer::ScopedFolderChooserAnswer(TAnswer answer) : saved_(std::move(FolderChooserStandIn())) {
  FolderChooserStandIn() = std::move(answer);
}

ScopedFolderChooserAnswer::~ScopedFolderChooserAnswer() { FolderChooserStandIn() = std::move(saved_); }

ScopedPageSetupAnswer::ScopedPageSetupAnswer(TAnswer answer) : saved_(std::move(PageSetupStandIn())) {
  PageSetupStandIn() = std::move(answer);
}

ScopedPageSetupAnswer::~ScopedPageSetupAnswer() { PageSetupStandIn() = std::move(saved_); }

}  // namespace quorix
