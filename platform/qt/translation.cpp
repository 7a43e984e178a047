// Translations on QTranslator, installed into the application; the language
// is the environment's (platform/translation.h), not the toolkit's own idea of
// the system locale, so that one rule picks it everywhere.

#include "platform/translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace quorix {

namespace {

// The translators installed now; they must outlive their installation.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "ru_RU" of "ru_RU.UTF-8" or "ru_RU@latin".
std::string WithoutCodeset(const std::string& locale) { return locale.substr(0, locale.find_first_of(".@")); }

// The language alone: "ru" of "ru_RU".
std::string LanguageOnly(const std::string& language) { return language.substr(0, language.find('_')); }

// Loads folder/file.qm, that file only: the toolkit's own search would go
// on to "<name>.qm" when it is missing.
bool Install(const QString& file, const QString& folder) {
  const QString path = folder + QStringLiteral("/") + file + QStringLiteral(".qm");
  if (!QFileInfo::exists(path)) return false;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(path)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
  return true;
}

}  // namespace

std::vector<std::string> UserLanguages() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Variable(name);
    if (!locale.empty()) break;
  }
  locale = WithoutCodeset(locale);
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> languages;
  const std::string list = Variable("LANGUAGE");
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    const std::string language = WithoutCodeset(list.substr(start, end - start));
    if (!language.empty()) languages.push_back(language);
    start = end + 1;
  }
  if (languages.empty()) languages.push_back(locale);
  return languages;
}

bool LoadTranslation(const std::filesystem::path& folder, std::string_view name,
                     const std::vector<std::string>& languages) {
  UnloadTranslations();
  if (QCoreApplication::instance() == nullptr) return false;
  const QString where = QString::fromStdString(folder.string());
  for (const std::string& language : languages) {
    for (const std::string& tried : {language, LanguageOnly(language)}) {
      const QString file = QString::fromStdString(std::string(name) + "_" + tried);
      if (!Install(file, where)) continue;
      Install(QStringLiteral("qtbase_") + QString::fromStdString(tried),
              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
      return true;
    }
    // English is the texts as written: a language asked for before Russian
    // wins even without a file.
    if (LanguageOnly(language) == "en") return false;
  }
  return false;
}

void UnloadTranslations() {
  for (const std::unique_ptr<QTranslator>& translator : Installed()) {
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(translator.get());
  }
  Installed().clear();
}

UnicodeString Translate(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdU16String();
}

}  // namespace quorix
