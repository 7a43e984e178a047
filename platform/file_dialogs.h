#pragma once
// The system's file dialogs, for opening a file and for saving one, and the
// question asked before unsaved changes are lost.

#include <string>

#include "platform/controls.h"
#include "platform/text.h"

namespace quorix {

// What a file dialog asks for: its title, the filter of the files it lists
// ("Documents (*.qrd *.html);;All files (*)"), and the file it starts with.
struct TFileDialogRequest {
  UnicodeString Title;
  UnicodeString Filter;
  std::string Start;
  bool Save = false;  // a file to write, which may not exist yet
};

// Asks over owner for a file; true with its path in file, false when the
// user cancelled. A save dialog asks before a file is overwritten.
bool ChooseFile(TForm& owner, const TFileDialogRequest& request, std::string& file);

enum class TUnsavedAnswer { Save, Discard, Cancel };

// Asks over owner whether the unsaved changes (of the document Text names)
// are saved, dropped, or the step is not taken.
TUnsavedAnswer AskUnsavedChanges(TForm& owner, const UnicodeString& title, const UnicodeString& text);

enum class TFormatLossAnswer { Keep, Cancel };

// Asks over owner, before a save in a format that cannot hold all of the
// document (Text says what goes), whether it is saved in that format all the
// same (Keep) or not saved (Cancel).
TFormatLossAnswer AskFormatLoss(TForm& owner, const UnicodeString& title, const UnicodeString& text);

}  // namespace quorix
