#pragma once
// The picture an <img> names: a data: address decoded, or a file of the
// page's folder or below it. Remote addresses are never fetched.
#include <memory>
#include <string>
#include <string_view>

#include "pictures/picture_limits.h"
#include "platform/graphics.h"

namespace quorix {

struct THtmlPicture {
  std::unique_ptr<TGraphic> Image;  // null when it cannot be shown
  std::string Why;                  // then why not: "remote address", "not found", ...
  std::string FileName;             // the local file it was read from
  bool PastBudget = false;          // not shown only because the document's pictures are already too many
};

// maxBytes bounds both a file and a data: address's decoded bytes. A file
// is read only when its name, and the path its links resolve to, stay inside
// baseFolder (no folder: no file at all), unless anyFolder: then any path
// and file: address is read. Either way only regular files are opened. The
// picture's pixels are taken from budget before they are decoded.
THtmlPicture LoadHtmlPicture(std::string_view source, const std::string& baseFolder, std::size_t maxBytes,
                             TDecodedPixelBudget& budget, bool anyFolder = false);

// A picture from its bytes: GIF, JPEG, or what the platform's raster reader
// knows; null when none of them reads it. Its size is read from its header
// and its pixels (every frame's) taken from budget before anything is
// decoded; null too when too few are left (budget.Refusals() then grows).
// When it is null, why (if given) says why ("the IDAT chunk at byte 33
// fails its CRC check").
std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes, TDecodedPixelBudget& budget,
                                        std::string* why = nullptr);
// One picture alone, bounded only by the size a picture may have.
std::unique_ptr<TGraphic> DecodePicture(std::string_view bytes);

// What the pictures of a page or of rich text may decode to together: half
// what a document of our own format may hold. The pictures past it become
// placeholders, which are pictures too when the document is saved in our
// own format; the other half leaves room for them (for a million of the
// HTML reader's, for 65536 of the RTF reader's largest), so that what was
// read opens again. And a page of a few hundred KB costs at most 1 GB.
constexpr std::int64_t kImportedDocumentMaxDecodedPixels = kDocumentMaxDecodedPixels / 2;

// Said of a picture shown as a placeholder because the pictures before it
// took the document's budget.
extern const char* const kPicturePastBudget;
// The one warning of a document whose budget refused pictures, naming how
// many and the bound; empty when it refused none.
std::string PicturesPastBudgetWarning(const TDecodedPixelBudget& budget);

}  // namespace quorix
