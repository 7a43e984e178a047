/*
 * Holds the smilies table's globals and how an entry owns its picture: KeepPicture moves a freshly
 * created picture into the entry member of its concrete format, PictureOf reads back whichever one
 * is set, and CopyOfPicture builds a separate picture of the entry's kind for a page to own.
 */
#include "smilies/smilies_table.h"

#include <string>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "smilies/picture_kinds.h"

namespace quorix {

// Defaulted here, where both picture classes are complete, because the header only declares them
// and the unique_ptr members need complete types to be destroyed.
TSmileyEntry::TSmileyEntry() = default;
TSmileyEntry::~TSmileyEntry() = default;
TSmileyEntry::TSmileyEntry(TSmileyEntry&&) noexcept = default;
TSmileyEntry& TSmileyEntry::operator=(TSmileyEntry&&) noexcept = default;

int PanelWidth = 0;
int PanelHeight = 0;
int GroupCount = 0;
std::array<AnsiString, GroupNameSlots> GroupNames;
int SmileyCount = 0;
std::array<TSmileyEntry, SmileySlots>& Smilies = *new std::array<TSmileyEntry, SmileySlots>();
TDisplayState DisplayState = None;

const TGraphic* PictureOf(const TSmileyEntry& entry) {
  if (entry.Gif) return entry.Gif.get();
  return entry.Jpeg.get();
}

TGraphic& KeepPicture(TSmileyEntry& entry, std::unique_ptr<TGraphic> picture) {
  // The entry keeps each format in a member of its own type.
  if (auto* gif = dynamic_cast<TGIFImage*>(picture.get())) {
    picture.release();
    entry.Gif.reset(gif);
    return *gif;
  }
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(picture.get())) {
    picture.release();
    entry.Jpeg.reset(jpeg);
    return *jpeg;
  }
  // Neither cast matched, so picture still owns the object and frees it as the exception leaves.
  throw EInvalidGraphic(std::string("a smiley cannot hold a picture of class ") + picture->ClassName());
}

std::unique_ptr<TGraphic> CopyOfPicture(const TSmileyEntry& entry) {
  const TPictureKind* kind = FindPictureKind(entry.Kind);
  if (kind == nullptr) return nullptr;
  const TGraphic* picture = PictureOf(entry);
  if (picture == nullptr && !kind->ShownWithoutPicture) return nullptr;
  std::unique_ptr<TGraphic> copy = kind->Create();
  copy->Assign(picture);  // no picture gives an empty one
  return copy;
}

}  // namespace quorix
