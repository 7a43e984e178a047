#include "platform/testing/dialogs.h"

#include <utility>

#include "platform/qt/folder_chooser_stand_in.h"

namespace quorix {

ScopedFolderChooserAnswer::ScopedFolderChooserAnswer(TAnswer answer) : saved_(std::move(FolderChooserStandIn())) {
  FolderChooserStandIn() = std::move(answer);
}

ScopedFolderChooserAnswer::~ScopedFolderChooserAnswer() { FolderChooserStandIn() = std::move(saved_); }

}  // namespace quorix
