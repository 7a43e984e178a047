#pragma once
// The yardstick of the viewer's cycle: a set's pictures decoded by giflib
// (DGifSlurp, every frame's indices) and libjpeg-turbo (the whole image to
// RGB), nothing else. Both libraries are benchmark-only peers.

#include <filesystem>
#include <string>
#include <vector>

namespace quorix::bench {

struct TPictureFile {
  bool Gif = false;
  std::string Bytes;
};

// The .gif and .jpg files of dir, in name order.
std::vector<TPictureFile> ReadPictures(const std::filesystem::path& dir);

// Decodes every picture; the pixels decoded, -1 when a GIF failed.
long long BareDecode(const std::vector<TPictureFile>& files);

}  // namespace quorix::bench
