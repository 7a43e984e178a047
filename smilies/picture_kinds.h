#pragma once
// The picture formats a set can hold, in one table: how the package numbers
// each one, how people and file names call it, and how its picture is made
// from bytes. Everything that handles a picture by its format asks here.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

class TDecodedPixelBudget;
class TGraphic;

// Kind numbers as the package stores them; any other number means no picture.
constexpr int PictureKindGIF = 0;
constexpr int PictureKindJPEG = 1;

struct TPictureKind {
  int Number = 0;
  const char* DisplayName = "";  // "GIF", in messages
  // The last three characters of a list file name that pick this kind, in
  // lower case (a name may use any case).
  std::u16string_view Ending;
  const char* Extension = "";  // the file name ending a written set gives the picture
  // How the file starts, whatever it is called (unused slots empty).
  std::array<std::string_view, 2> Signatures;
  // A picture of this kind without a picture file still takes its place on a
  // page, as an empty picture; a kind without it is left out.
  bool ShownWithoutPicture = false;
  // An empty picture of this kind.
  std::unique_ptr<TGraphic> (*Create)() = nullptr;
  // Loads bytes into picture, one made by Create, taking its decoded pixels
  // from budget; raises what the picture raises on bytes it cannot read.
  // With a keeper, which keeps the bytes alive and unchanged, the picture may
  // keep slices of them by holding it instead of copying them; without one
  // the bytes are only lent for the load.
  void (*Load)(TGraphic& picture, std::string_view bytes, const std::shared_ptr<const void>& keeper,
               TDecodedPixelBudget& budget) = nullptr;
  int (*FrameCount)(const TGraphic& picture) = nullptr;
};

std::span<const TPictureKind> PictureKinds();

// The kind of that number, or none.
const TPictureKind* FindPictureKind(int number);

// The kind named by the last three characters of the file name (any letter
// case), or -1 for an ending of no kind.
int PictureKindOf(std::u16string_view fileName);

// The kind whose file the bytes start like, or none.
const TPictureKind* PictureKindOfContent(std::string_view bytes);

// A picture of the kind loaded from bytes (see TPictureKind::Load).
std::unique_ptr<TGraphic> LoadPicture(const TPictureKind& kind, std::string_view bytes, TDecodedPixelBudget& budget);

// "\"gif\" or \"jpg\"": the endings of all kinds, for messages.
std::string PictureEndingsText();
// "GIF and JPEG": the names of all kinds, for messages.
std::string PictureKindNamesText();

}  // namespace quorix
