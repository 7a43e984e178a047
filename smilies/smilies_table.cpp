#include "smilies/smilies_table.h"

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"

namespace quorix {

TSmileyEntry::TSmileyEntry() = default;
TSmileyEntry::~TSmileyEntry() = default;
TSmileyEntry::TSmileyEntry(TSmileyEntry&&) noexcept = default;
TSmileyEntry& TSmileyEntry::operator=(TSmileyEntry&&) noexcept = default;

int PanelWidth = 0;
int PanelHeight = 0;
int GroupCount = 0;
std::array<AnsiString, GroupNameSlots> GroupNames;
int SmileyCount = 0;
std::array<TSmileyEntry, SmileySlots> Smilies;
TDisplayState DisplayState = None;

std::unique_ptr<TGraphic> CopyOfPicture(const TSmileyEntry& entry) {
  if (entry.Kind == SmileyKindGif) {
    auto gif = std::make_unique<TGIFImage>();
    gif->Assign(entry.Gif.get());  // an entry without a picture gives an empty one
    return gif;
  }
  if (entry.Kind == SmileyKindJpeg && entry.Jpeg) {
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->Assign(entry.Jpeg.get());
    return jpeg;
  }
  return nullptr;
}

}  // namespace quorix
