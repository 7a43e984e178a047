#pragma once
// The viewer's own texts, each in the user's language (platform/translation.h):
// the window's title and buttons, the folder chooser's title and the page
// shown where there is no set. They are written here in English; their
// Russian is in app/translations/quorix-smilies_ru.ts.
//
// The damaged-set line is not among them: it is the chat server's own text
// and reads the same in every language.

#include <filesystem>
#include <string>

#include "platform/text.h"

namespace quorix {

UnicodeString RefreshCaption();
UnicodeString OpenCaption();

// The window's title for a set in folder: the folder's name before the
// program's ("smileys — Quorix smilies viewer"), so that two windows can
// be told apart; the program's alone without a folder.
UnicodeString WindowTitle(const std::filesystem::path& folder);

UnicodeString FolderChooserTitle();
// A folder chosen or dropped that cannot be entered, and the system's reason.
UnicodeString CannotOpenFolder(const std::filesystem::path& folder, const std::string& reason);

// The page shown where a folder holds no list: what is missing and where,
// what the user can do, and its buttons.
UnicodeString NoSetSentence(const std::filesystem::path& folder);
UnicodeString NoSetWhatToDo(bool withSampleSet);
UnicodeString ChooseFolderCaption();

// What screen readers call the strip of group tabs and the page of smilies.
UnicodeString GroupTabsName();
UnicodeString SmiliesPageName();
UnicodeString ShowSampleSetCaption();

// The hint of the damaged-set line goes here, as one more function whose
// text goes through Translate("QuorixSmilies", "..."), with its Russian added
// to the translation file (scripts/update-translations.sh).

}  // namespace quorix
