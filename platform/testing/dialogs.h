#pragma once
// The user's answers to the system's dialogs, given by a test instead of a
// person.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include <functional>
#include <optional>
#include <string>

#include "platform/page_setup_dialog.h"
#include "platform/text.h"

namespace quorix {

// For its scope, the folder chooser (platform/folder_chooser.h) asks this
// function instead of the user, shows no dialog, and gives what it returns:
// a folder, or nothing for a chooser cancelled. The function sees the
// chooser's title.
class ScopedFolderChooserAnswer {
 public:
  using TAnswer = std::function<std::optional<std::string>(const UnicodeString& title)>;
  explicit ScopedFolderChooserAnswer(TAnswer answer);
  ~ScopedFolderChooserAnswer();
  ScopedFolderChooserAnswer(const ScopedFolderChooserAnswer&) = delete;
  ScopedFolderChooserAnswer& operator=(const ScopedFolderChooserAnswer&) = delete;

 private:
  TAnswer saved_;
};

// For its scope, the page setup dialog (platform/page_setup_dialog.h) asks
// this function instead of the user and shows no dialog: it gets the values
// the dialog would open with, may change them, and returns whether the
// dialog was accepted.
class ScopedPageSetupAnswer {
 public:
  using TAnswer = std::function<bool(TPageSetupValues& values)>;
  explicit ScopedPageSetupAnswer(TAnswer answer);
  ~ScopedPageSetupAnswer();
  ScopedPageSetupAnswer(const ScopedPageSetupAnswer&) = delete;
  ScopedPageSetupAnswer& operator=(const ScopedPageSetupAnswer&) = delete;

 private:
  TAnswer saved_;
};

}  // namespace quorix
