#pragma once
// What answers the page setup dialog in place of the user, while the testing
// layer has put something there (platform/testing/dialogs.h): it gets the
// values the dialog would show, changes them as the user would, and says
// whether the dialog was accepted.

#include <functional>

#include "platform/page_setup_dialog.h"

namespace quorix {

using TPageSetupAnswer = std::function<bool(TPageSetupValues& values)>;
TPageSetupAnswer& PageSetupStandIn();

}  // namespace quorix
