#include "smilies/picture_kinds.h"

#include <algorithm>
#include <array>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/text.h"

namespace quorix {

namespace {

template <class Picture>
std::unique_ptr<TGraphic> Create() {
  return std::make_unique<Picture>();
}

void LoadJpeg(TGraphic& picture, std::string_view bytes, const std::shared_ptr<const void>& keeper,
              TDecodedPixelBudget& budget) {
  // Read in place: the picture keeps the bytes as a slice when a keeper holds
  // them, as a copy otherwise.
  dynamic_cast<TJPEGImage&>(picture).LoadFromBytes(bytes, keeper, budget);
}

void LoadGif(TGraphic& picture, std::string_view bytes, const std::shared_ptr<const void>& keeper,
             TDecodedPixelBudget& budget) {
  // Read in place: the frames keep their compressed data as slices of the
  // bytes when a keeper holds them, as copies otherwise.
  dynamic_cast<TGIFImage&>(picture).LoadFromBytes(bytes, keeper, budget);
}

int GifFrameCount(const TGraphic& picture) { return dynamic_cast<const TGIFImage&>(picture).GetCount(); }
int StillFrameCount(const TGraphic&) { return 1; }

// Constant, so that it is whole before any code of the program runs.
constexpr std::array<TPictureKind, 2> kKinds = {{
    {.Number = PictureKindGIF,
     .DisplayName = "GIF",
     .Ending = u"gif",
     .Extension = ".gif",
     .Signatures = {"GIF87a", "GIF89a"},
     .ShownWithoutPicture = true,
     .Create = &Create<TGIFImage>,
     .Load = &LoadGif,
     .FrameCount = &GifFrameCount},
    {.Number = PictureKindJPEG,
     .DisplayName = "JPEG",
     .Ending = u"jpg",
     .Extension = ".jpg",
     .Signatures = {"\xFF\xD8\xFF"},
     .ShownWithoutPicture = false,
     .Create = &Create<TJPEGImage>,
     .Load = &LoadJpeg,
     .FrameCount = &StillFrameCount},
}};

// "a", "a or b", "a, b or c".
std::string JoinForMessage(const std::vector<std::string>& items, const std::string& last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " " + last + " " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::span<const TPictureKind> PictureKinds() { return kKinds; }

const TPictureKind* FindPictureKind(int number) {
  for (const TPictureKind& kind : kKinds) {
    if (kind.Number == number) return &kind;
  }
  return nullptr;
}

int PictureKindOf(std::u16string_view fileName) {
  const std::u16string_view tail = fileName.substr(fileName.size() - std::min<std::size_t>(fileName.size(), 3));
  const UnicodeString ending = LowerCase(tail);
  for (const TPictureKind& kind : kKinds) {
    if (ending == kind.Ending) return kind.Number;
  }
  return -1;
}

const TPictureKind* PictureKindOfContent(std::string_view bytes) {
  for (const TPictureKind& kind : kKinds) {
    for (std::string_view signature : kind.Signatures) {
      if (!signature.empty() && bytes.starts_with(signature)) return &kind;
    }
  }
  return nullptr;
}

std::unique_ptr<TGraphic> LoadPicture(const TPictureKind& kind, std::string_view bytes, TDecodedPixelBudget& budget) {
  std::unique_ptr<TGraphic> picture = kind.Create();
  kind.Load(*picture, bytes, nullptr, budget);
  return picture;
}

std::string PictureEndingsText() {
  std::vector<std::string> endings;
  for (const TPictureKind& kind : kKinds) endings.push_back("\"" + Utf16ToUtf8(kind.Ending) + "\"");
  return JoinForMessage(endings, "or");
}

std::string PictureKindNamesText() {
  std::vector<std::string> names;
  for (const TPictureKind& kind : kKinds) names.push_back(kind.DisplayName);
  return JoinForMessage(names, "and");
}

}  // namespace quorix
