#include "richview/formats/html_picture_files.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quorix {

namespace {

constexpr std::string_view kPrefix = "image";
constexpr std::array<std::string_view, 3> kExtensions = {"gif", "jpg", "png"};

bool NeedsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '#' || c == '?' || c == '%'; }

}  // namespace

std::string HtmlPictureFileName(int n, std::string_view extension) {
  return std::string(kPrefix) + std::to_string(n) + "." + std::string(extension);
}

bool IsHtmlPictureFileName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos) return false;
  const std::string_view number = name.substr(0, dot);
  if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  return std::find(kExtensions.begin(), kExtensions.end(), name.substr(dot + 1)) != kExtensions.end();
}

std::string HtmlPictureAddress(std::string_view relativeName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address;
  address.reserve(relativeName.size());
  for (const char c : relativeName) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    } else {
      address += c;
    }
  }
  return address;
}

}  // namespace quorix
