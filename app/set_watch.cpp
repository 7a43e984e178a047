#include "app/set_watch.h"

#include <filesystem>

#include "smilies/list_file.h"

namespace quorix {

TSetWatch::TSetWatch(TfQuorixSmilies& form, int settleMs) : form_(form), watch_(settleMs) {
  watch_.OnChange = [this] { Refresh(); };
  form_.OnSetOpened = [this](TControl*) { WatchShownSet(); };
  WatchShownSet();
}

TSetWatch::~TSetWatch() { form_.OnSetOpened = nullptr; }

void TSetWatch::WatchShownSet() { watch_.SetPaths(PathsOf(form_.LastBuild(), form_.SetFolder())); }

std::vector<std::string> TSetWatch::PathsOf(const TSmiliesBuildReport& build, const std::filesystem::path& folder) {
  // By the folder's path, not the working directory's: when the folder is
  // gone, the working directory has no path to take relative ones from.
  // The folder tells of files that appear in it: a list or a picture that was
  // missing, or one saved by renaming a new file over it. The folder that
  // holds it tells of the set's folder itself removed, moved away or put back
  // (the set replaced by a copy), which the folder cannot tell once it is gone.
  std::vector<std::string> paths = {(folder / SmiliesListFileName).string(), folder.empty() ? "." : folder.string()};
  if (folder.has_parent_path()) paths.push_back(folder.parent_path().string());
  for (const std::string& file : build.PictureFiles) {
    // The build opened the pictures by the names the list gives, from the set's folder.
    const std::filesystem::path picture = (folder / file).lexically_normal();
    paths.push_back(picture.string());
    paths.push_back(picture.parent_path().string());
  }
  return paths;
}

void TSetWatch::Refresh() {
  form_.RefreshKeepingChosenGroup();
  WatchShownSet();
}

}  // namespace quorix
