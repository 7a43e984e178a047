#pragma once
// The picture an <img> names: a data: address decoded, or a file found
// relative to the page's folder. Remote addresses are never fetched.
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

// maxBytes bounds both a file and a data: address's decoded bytes.
THtmlPicture LoadHtmlPicture(std::string_view source, const std::string& baseFolder, std::size_t maxBytes);

// A picture from its bytes: GIF, JPEG, or what the platform's raster reader
// knows; null when none of them reads it.
std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes);

}  // namespace quorix
