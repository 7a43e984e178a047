#include "app/set_watch.h"

#include <filesystem>

#include "smilies/list_file.h"

namespace quorix {

TSetWatch::TSetWatch(TfQuorixSmilies& form, int settleMs) : form_(form), watch_(settleMs) {
  watch_.OnChange = [this] { Refresh(); };
  watch_.SetPaths(PathsOf(form_.LastBuild()));
}

std::vector<std::string> TSetWatch::PathsOf(const TSmiliesBuildReport& build) {
  // The folder tells of files that appear in it: a list or a picture that was
  // missing, or one saved by renaming a new file over it.
  std::vector<std::string> paths = {SmiliesListFileName, "."};
  for (const std::string& file : build.PictureFiles) {
    paths.push_back(file);
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) paths.push_back(folder.string());
  }
  return paths;
}

void TSetWatch::Refresh() {
  form_.RefreshKeepingChosenGroup();
  watch_.SetPaths(PathsOf(form_.LastBuild()));
}

}  // namespace quorix
