#pragma once
// Where the files installed with the viewer are found: under the prefix the
// program itself lies in (<prefix>/share/quorix-smilies beside
// <prefix>/bin/quorix-smilies), whatever the prefix is. A build tree has the
// same folder beside the program's, so a viewer run from it finds them too.

#include <filesystem>

namespace quorix {

// <prefix>/share/quorix-smilies, found from the program's own folder; empty
// when the program's folder cannot be told.
std::filesystem::path InstalledDataFolder();

// The sample set installed with the viewer; empty when no list is there.
std::filesystem::path InstalledSampleSet();

// The folder of the viewer's translations.
std::filesystem::path InstalledTranslations();

}  // namespace quorix
