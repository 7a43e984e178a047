#include "app/installed_files.h"

#include "app/set_folder.h"
#include "platform/program_location.h"

namespace quorix {

std::filesystem::path InstalledDataFolder() {
  const std::filesystem::path program = ProgramDirectory();
  if (program.empty()) return {};
  // The way from the programs' folder to the data folder, as the build
  // installs them (../share/quorix-smilies for the usual layout).
  return (program / QUORIX_DATA_FROM_PROGRAM).lexically_normal();
}

std::filesystem::path InstalledSampleSet() {
  const std::filesystem::path data = InstalledDataFolder();
  if (data.empty()) return {};
  const std::filesystem::path sample = data / "samples" / "default";
  return HoldsSmiliesList(sample) ? sample : std::filesystem::path();
}

std::filesystem::path InstalledTranslations() {
  const std::filesystem::path data = InstalledDataFolder();
  return data.empty() ? data : data / "translations";
}

}  // namespace quorix
