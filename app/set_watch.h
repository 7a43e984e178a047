#pragma once
// The live preview (quorix-smilies --watch): the window refreshes itself when
// the list file, a picture it names or a folder that holds them changes, once
// the changes have settled, and keeps showing the group the user chose.

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/file_watch.h"

namespace quorix {

class TSetWatch {
 public:
  // Long enough for an editor's save (write, rename, touch) or a picture
  // written in a few pieces to count as one change; short enough to feel at
  // once.
  static constexpr int SettleMs = 300;

  // Watches the set the form shows now, and each set opened in it later.
  explicit TSetWatch(TfQuorixSmilies& form, int settleMs = SettleMs);
  ~TSetWatch();
  TSetWatch(const TSetWatch&) = delete;
  TSetWatch& operator=(const TSetWatch&) = delete;

  // The paths a set in this folder is watched by, absolute: the list file,
  // the folder and the folder that holds it, every picture file the build
  // went to read and each one's folder.
  static std::vector<std::string> PathsOf(const TSmiliesBuildReport& build, const std::filesystem::path& folder);

 private:
  // The refresh cycle keeping the user's group, then the new set's files.
  void Refresh();
  // Watches the files of the set the form showed last.
  void WatchShownSet();

  TfQuorixSmilies& form_;
  TFileWatch watch_;
};

}  // namespace quorix
