#pragma once
// What answers the folder chooser in place of the user, while the testing
// layer has put something there (platform/testing/dialogs.h): it gets the
// chooser's title and gives the folder, or nothing for a chooser cancelled.

#include <functional>
#include <optional>
#include <string>

#include "platform/text.h"

namespace quorix {

using TFolderChooserAnswer = std::function<std::optional<std::string>(const UnicodeString& title)>;
TFolderChooserAnswer& FolderChooserStandIn();

}  // namespace quorix
