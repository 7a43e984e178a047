#pragma once
// The system's folder chooser: a modal dialog in which the user picks a
// folder.

#include <filesystem>
#include <string>

#include "platform/controls.h"
#include "platform/text.h"

namespace quorix {

// Asks for a folder over owner, with the title given, starting in start.
// True with the folder chosen in folder (its path as the bytes the system
// names it by); false when the user cancelled.
bool ChooseFolder(TForm& owner, const UnicodeString& title, const std::filesystem::path& start, std::string& folder);

}  // namespace quorix
