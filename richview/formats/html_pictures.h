#pragma once
// The picture an <img> names: a data: address decoded, or a file of the
// page's folder or below it. Remote addresses are never fetched.
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics.h"

namespace quorix {

struct THtmlPicture {
  std::unique_ptr<TGraphic> Image;  // null when it cannot be shown
  std::string Why;                  // then why not: "remote address", "not found", ...
  std::string FileName;             // the local file it was read from
};

// maxBytes bounds both a file and a data: address's decoded bytes. A file
// is read only when its name, and the path its links resolve to, stay inside
// baseFolder (no folder: no file at all), unless anyFolder: then any path
// and file: address is read. Either way only regular files are opened.
THtmlPicture LoadHtmlPicture(std::string_view source, const std::string& baseFolder, std::size_t maxBytes,
                             bool anyFolder = false);

// A picture from its bytes: GIF, JPEG, or what the platform's raster reader
// knows; null when none of them reads it.
std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes);

}  // namespace quorix
