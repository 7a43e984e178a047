#include "richview/formats/html_pictures.h"

#include <cctype>
#include <filesystem>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "pictures/picture_limits.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace quorix {

namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

bool DecodeBase64(std::string_view text, std::string& out) {
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') break;
    const int v = Base64Value(c);
    if (v < 0) return false;
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return true;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
      out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool HasScheme(std::string_view s) {
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
  for (std::size_t i = 0; i < colon; ++i)
    if (!std::isalnum(static_cast<unsigned char>(s[i])) && s[i] != '+' && s[i] != '-' && s[i] != '.') return false;
  return true;
}

namespace fs = std::filesystem;

// Said of every picture refused for where it is, whether or not anything is
// there: a page must not learn what exists outside its folder.
const char* const kOutsideTheFolder = "not in the page's folder";

// The folder as a path without a trailing separator, so that its elements
// compare one by one.
fs::path WithoutTrailingSeparator(fs::path folder) {
  if (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();
  return folder;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
  auto at = path.begin();
  for (const fs::path& element : folder) {
    if (at == path.end() || *at != element) return false;
    ++at;
  }
  return true;
}

// The file a name relative to the page names, with its links resolved, or
// an empty path when the name leads outside the folder: by ".." (looked at
// before anything outside is), or through a link on the way.
fs::path FileInFolder(const std::string& name, const std::string& baseFolder) {
  const fs::path relative(name);
  if (baseFolder.empty() || relative.empty() || relative.has_root_path()) return {};
  std::error_code error;
  const fs::path folder = WithoutTrailingSeparator(fs::weakly_canonical(fs::absolute(baseFolder, error), error));
  if (error) return {};
  if (!IsWithin((folder / relative).lexically_normal(), folder)) return {};
  const fs::path resolved = fs::weakly_canonical(folder / relative, error);
  if (error || !IsWithin(resolved, folder)) return {};
  return resolved;
}

// A picture that neither our GIF nor our JPEG reader knows, through the
// platform's raster reader: its header first, so that no pixel is decoded
// for a size it may not have or that the budget no longer holds.
std::unique_ptr<TGraphic> DecodeRasterPicture(std::string_view bytes, TDecodedPixelBudget& budget) {
  int width = 0, height = 0;
  std::string why;
  if (!ReadRasterImageSize(bytes, width, height, why)) throw EInvalidGraphic(why);
  CheckDeclaredPictureSize(width, height);
  const std::int64_t left = budget.Left();
  budget.Take(std::int64_t{width} * height);
  auto bitmap = std::make_unique<TBitmap>();
  if (!LoadRasterImage(bytes, *bitmap, why)) {
    budget.GiveBackTo(left);
    throw EInvalidGraphic(why);
  }
  return bitmap;
}

}  // namespace

std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes, TDecodedPixelBudget& budget, std::string* why) {
  std::unique_ptr<TGraphic> image;
  try {
    TMemoryStream stream = TMemoryStream::View(bytes);
    if (bytes.substr(0, 4) == "GIF8") {
      auto gif = std::make_unique<TGIFImage>();
      gif->LoadFromStream(stream, budget);
      image = std::move(gif);
    } else if (bytes.substr(0, 2) == "\xFF\xD8") {
      auto jpeg = std::make_unique<TJPEGImage>();
      jpeg->LoadFromStream(stream, budget);
      image = std::move(jpeg);
    } else {
      image = DecodeRasterPicture(bytes, budget);
    }
  } catch (const Exception& e) {
    if (why) *why = e.what();
    return nullptr;
  }
  if (image->GetEmpty()) {
    if (why) *why = "it holds no pixels";
    return nullptr;
  }
  return image;
}

std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes) {
  TDecodedPixelBudget alone;
  return DecodePicture(bytes, alone);
}

const char* const kPicturePastBudget = "the pictures before it already decode to the most pixels a document may hold";

std::string PicturesPastBudgetWarning(const TDecodedPixelBudget& budget) {
  if (budget.Refusals() == 0) return {};
  const int n = budget.Refusals();
  return std::to_string(n) + (n == 1 ? " picture" : " pictures") +
         " shown as placeholders: with the pictures before them, the document's pictures decode to more than " +
         std::to_string(budget.Total()) +
         " pixels (frames x width x height), the most a document read from HTML or RTF may hold";
}

THtmlPicture LoadHtmlPicture(std::string_view source, const std::string& baseFolder, std::size_t maxBytes,
                             TDecodedPixelBudget& budget, bool anyFolder) {
  THtmlPicture picture;
  std::string bytes;
  if (source.substr(0, 5) == "data:" || source.substr(0, 5) == "DATA:") {
    const std::size_t comma = source.find(',');
    if (comma == std::string_view::npos) {
      picture.Why = "a data: address without data";
      return picture;
    }
    const std::string_view header = source.substr(5, comma - 5);
    const std::string_view payload = source.substr(comma + 1);
    const bool base64 = header.size() >= 7 && header.substr(header.size() - 7) == ";base64";
    if ((base64 ? payload.size() / 4 * 3 : payload.size()) > maxBytes) {
      picture.Why = "a data: address larger than " + std::to_string(maxBytes >> 20) + " MB";
      return picture;
    }
    if (base64 ? !DecodeBase64(payload, bytes) : (bytes = PercentDecode(payload), false)) {
      picture.Why = "a data: address that does not decode";
      return picture;
    }
  } else if (HasScheme(source) && source.substr(0, 5) != "file:") {
    picture.Why = "a remote address, not fetched";
    return picture;
  } else {
    if (source.substr(0, 2) == "//") {
      picture.Why = "a remote address, not fetched";
      return picture;
    }
    std::string_view path = source;
    if (path.substr(0, 7) == "file://") path.remove_prefix(7);
    else if (path.substr(0, 5) == "file:") path.remove_prefix(5);
    const std::string decoded = PercentDecode(path.substr(0, path.find_first_of("?#")));
    // A NUL would end the name where the system reads it, not where the
    // address ends: "smile.gif%00.png" is no name of any file.
    if (decoded.find('\0') != std::string::npos) {
      picture.Why = "an address with a NUL character";
      return picture;
    }
    fs::path file(decoded);
    if (anyFolder) {
      if (file.is_relative()) file = fs::path(baseFolder) / file;
    } else {
      file = FileInFolder(decoded, baseFolder);
      if (file.empty()) {
        picture.Why = kOutsideTheFolder;
        return picture;
      }
    }
    picture.FileName = file.string();
    switch (ReadWholeFile(picture.FileName, bytes, maxBytes)) {
      case ReadFileResult::Ok: break;
      case ReadFileResult::TooLarge:
        picture.Why = "a file larger than " + std::to_string(maxBytes >> 20) + " MB";
        return picture;
      default: picture.Why = WhyFileCannotBeRead(picture.FileName); return picture;
    }
  }
  const int refusedBefore = budget.Refusals();
  std::string why;
  picture.Image = DecodePicture(bytes, budget, &why);
  picture.PastBudget = budget.Refusals() > refusedBefore;
  if (!picture.Image)
    picture.Why = picture.PastBudget ? kPicturePastBudget : "not a picture that can be read: " + why;
  return picture;
}

}  // namespace quorix
