#pragma once
// The program's own texts in the user's language. Each text is written in
// the code in English and looked up, by its context and that text, in the
// translation loaded for the user's locale (a file made with the toolkit's
// translation tools, one per language); a text the translation lacks, or any
// text while none is loaded, stays as written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace quorix {

// The languages the environment asks for, most wanted first, as messages
// are chosen on this system: the ":"-separated LANGUAGE list, then the first
// set of LC_ALL, LC_MESSAGES and LANG; each without its codeset or modifier
// ("ru_RU" of "ru_RU.UTF-8"). None when no locale is set or it is "C" or
// "POSIX" (LANGUAGE alone does not count then): the texts as written.
std::vector<std::string> UserLanguages();

// Loads the translation named `name` for the first of the languages that
// has one: "<name>_<language>.qm" in folder, or the file of the language
// alone ("ru" of "ru_RU"). The toolkit's own texts (those of its dialogs) in
// that language come with it where the system has them. Replaces what was
// loaded before; the application must be initialised. True when a
// translation of name was loaded.
bool LoadTranslation(const std::filesystem::path& folder, std::string_view name,
                     const std::vector<std::string>& languages);
// Back to the texts as written.
void UnloadTranslations();

// The text in the loaded translation, looked up by its context and by the
// text as written (UTF-8).
UnicodeString Translate(const char* context, const char* text);

}  // namespace quorix
