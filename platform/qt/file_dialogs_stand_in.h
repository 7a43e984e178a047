#pragma once
// What answers the file dialogs and the unsaved-changes question in place of
// the user, while the testing layer has put something there
// (platform/testing/dialogs.h).

#include <functional>
#include <optional>
#include <string>

#include "platform/file_dialogs.h"

namespace quorix {

using TFileDialogAnswer = std::function<std::optional<std::string>(const TFileDialogRequest& request)>;
TFileDialogAnswer& FileDialogStandIn();
using TUnsavedQuestionAnswer = std::function<TUnsavedAnswer(const UnicodeString& text)>;
TUnsavedQuestionAnswer& UnsavedQuestionStandIn();
using TFormatLossQuestionAnswer = std::function<TFormatLossAnswer(const UnicodeString& text)>;
TFormatLossQuestionAnswer& FormatLossQuestionStandIn();

}  // namespace quorix
