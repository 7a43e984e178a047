#include "app/viewer_texts.h"

#include <initializer_list>
#include <string_view>

#include "platform/translation.h"

// Each text is written out in its call, context and all: the translation
// tools find the texts by these calls.

namespace quorix {

namespace {

// The text with "%1", "%2", ... replaced by the values, in one pass, so that
// a value that holds "%2" itself stays as it is.
UnicodeString WithArguments(std::u16string_view text, std::initializer_list<UnicodeString> values) {
  UnicodeString out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = i + 1 < text.size() && text[i] == u'%' ? static_cast<std::size_t>(text[i + 1] - u'1') : values.size();
    if (n < values.size()) {
      out += values.begin()[n];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A folder's name as the system names it, shown as text: UTF-8 where it is.
UnicodeString FolderText(const std::filesystem::path& folder) { return Utf8ToUtf16(folder.string()); }

}  // namespace

UnicodeString RefreshCaption() { return Translate("QuorixSmilies", "Refresh"); }

UnicodeString OpenCaption() { return Translate("QuorixSmilies", "Open…"); }

UnicodeString GroupTabsName() { return Translate("QuorixSmilies", "Smiley groups"); }

UnicodeString SmiliesPageName() { return Translate("QuorixSmilies", "Smilies"); }

UnicodeString WindowTitle(const std::filesystem::path& folder) {
  const UnicodeString program = Translate("QuorixSmilies", "Quorix smilies viewer");
  if (folder.empty()) return program;
  // The root has no name of its own: it is shown as its path.
  const std::filesystem::path name = folder.filename().empty() ? folder : folder.filename();
  return FolderText(name) + u" \u2014 " + program;
}

UnicodeString FolderChooserTitle() { return Translate("QuorixSmilies", "Open the folder of a smilies set"); }

UnicodeString CannotOpenFolder(const std::filesystem::path& folder, const std::string& reason) {
  return WithArguments(Translate("QuorixSmilies", "Cannot open the folder \"%1\": %2"),
                       {FolderText(folder), Utf8ToUtf16(reason)});
}

UnicodeString NoSetSentence(const std::filesystem::path& folder) {
  return WithArguments(Translate("QuorixSmilies", "There is no smilies set here: the folder \"%1\" holds no Smilies_serv.txt."),
                       {FolderText(folder)});
}

UnicodeString NoSetWhatToDo(bool withSampleSet) {
  if (!withSampleSet) return Translate("QuorixSmilies", "Choose the folder of a set, or drop one on this window.");
  return Translate("QuorixSmilies", "Choose the folder of a set, drop one on this window, or look at the sample set.");
}

UnicodeString ChooseFolderCaption() { return Translate("QuorixSmilies", "Choose a folder…"); }

UnicodeString ShowSampleSetCaption() { return Translate("QuorixSmilies", "Show the sample set"); }

}  // namespace quorix
