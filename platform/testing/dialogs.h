#pragma once
// The user's answers to the system's dialogs, given by a test instead of a
// person.
//
// Part of the platform's testing layer (its own target, platform_testing).

#include <functional>
#include <optional>
#include <string>

#include "platform/file_dialogs.h"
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

// For its scope, the file dialogs (platform/file_dialogs.h) ask this
// function instead of the user and show nothing: it sees what the dialog
// asks for and gives a file, or nothing for a dialog cancelled.
class ScopedFileDialogAnswer {
 public:
  using TAnswer = std::function<std::optional<std::string>(const TFileDialogRequest& request)>;
  explicit ScopedFileDialogAnswer(TAnswer answer);
  ~ScopedFileDialogAnswer();
  ScopedFileDialogAnswer(const ScopedFileDialogAnswer&) = delete;
  ScopedFileDialogAnswer& operator=(const ScopedFileDialogAnswer&) = delete;

 private:
  TAnswer saved_;
};

// For its scope, the unsaved-changes question answers what this function
// returns; it sees the question's text.
class ScopedUnsavedAnswer {
 public:
  using TAnswer = std::function<TUnsavedAnswer(const UnicodeString& text)>;
  explicit ScopedUnsavedAnswer(TAnswer answer);
  ~ScopedUnsavedAnswer();
  ScopedUnsavedAnswer(const ScopedUnsavedAnswer&) = delete;
  ScopedUnsavedAnswer& operator=(const ScopedUnsavedAnswer&) = delete;

 private:
  TAnswer saved_;
};

// For its scope, the question before a save that loses part of the document
// answers what this function returns; it sees the question's text.
class ScopedFormatLossAnswer {
 public:
  using TAnswer = std::function<TFormatLossAnswer(const UnicodeString& text)>;
  explicit ScopedFormatLossAnswer(TAnswer answer);
  ~ScopedFormatLossAnswer();
  ScopedFormatLossAnswer(const ScopedFormatLossAnswer&) = delete;
  ScopedFormatLossAnswer& operator=(const ScopedFormatLossAnswer&) = delete;

 private:
  TAnswer saved_;
};

}  // namespace quorix
