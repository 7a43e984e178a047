// The viewer's texts in the user's language: the language the environment
// asks for, and the translation installed with the viewer.

#include "app/viewer_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/installed_files.h"
#include "platform/controls.h"
#include "platform/translation.h"
#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

using test::ScopedEnvironmentVariable;

TEST(ViewerTextsTest, TheLanguageIsTheEnvironments) {
  const struct {
    const char* language;  // LANGUAGE
    const char* all;       // LC_ALL
    const char* messages;  // LC_MESSAGES
    const char* lang;      // LANG
    std::vector<std::string> languages;
  } cases[] = {
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", {"ru_RU"}},
      {nullptr, nullptr, nullptr, "ru_RU@latin", {"ru_RU"}},
      {nullptr, nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", {"ru_RU"}},
      {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "en_GB.UTF-8", {"de_DE"}},
      {"uk:ru", nullptr, nullptr, "en_US.UTF-8", {"uk", "ru"}},
      // The texts as written: no locale, or C (LANGUAGE alone does not count).
      {nullptr, nullptr, nullptr, nullptr, {}},
      {nullptr, nullptr, nullptr, "C.UTF-8", {}},
      {"ru", nullptr, nullptr, "POSIX", {}},
      {"ru", nullptr, nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang ? c.lang : "(no LANG)");
    ScopedEnvironmentVariable language("LANGUAGE", c.language);
    ScopedEnvironmentVariable all("LC_ALL", c.all);
    ScopedEnvironmentVariable messages("LC_MESSAGES", c.messages);
    ScopedEnvironmentVariable lang("LANG", c.lang);
    EXPECT_EQ(UserLanguages(), c.languages);
  }
}

TEST(ViewerTextsTest, TheTextsAreRussianWhereRussianIsAskedFor) {
  Application().Initialize(0, nullptr);
  const std::filesystem::path translations = InstalledTranslations();
  struct TUnload {
    ~TUnload() { UnloadTranslations(); }
  } unload;
  const struct {
    std::vector<std::string> languages;
    bool russian;
  } cases[] = {
      {{"ru_RU"}, true},
      {{"ru_UA"}, true},  // the language's own file, without the country
      {{"uk", "ru"}, true},
      {{"de_DE"}, false},
      {{"en_US", "ru_RU"}, false},  // English first: the texts as written
      {{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.languages));
    EXPECT_EQ(LoadTranslation(translations, "quorix-smilies", c.languages), c.russian);
    if (c.russian) {
      EXPECT_EQ(RefreshCaption(), u"Обновить");
      EXPECT_EQ(OpenCaption(), u"Открыть…");
      EXPECT_EQ(WindowTitle("/home/me/smileys"), u"smileys \u2014 Просмотр смайлов Quorix");
      EXPECT_EQ(NoSetSentence("/home/me"), u"Здесь нет набора смайлов: в папке «/home/me» нет файла Smilies_serv.txt.");
    } else {
      EXPECT_EQ(RefreshCaption(), u"Refresh");
      EXPECT_EQ(WindowTitle("/home/me/smileys"), u"smileys \u2014 Quorix smilies viewer");
    }
  }
}

}  // namespace
}  // namespace quorix
