#pragma once
// The smilies table: what the package reader made of the package, and what the
// viewer window shows. Module-level state, written only by ReadSmiliesPackage()
// and read by the window.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/text.h"

namespace quorix {

class TGIFImage;
class TGraphic;
class TJPEGImage;

enum TDisplayState { None, Shown, Damaged };

// The table's fixed sizes: ten group name slots and one smiley slot more than
// the 999 smilies a package can hold.
constexpr int GroupNameSlots = 10;
constexpr int SmileySlots = 1000;

struct TSmileyEntry {
  TSmileyEntry();
  ~TSmileyEntry();
  TSmileyEntry(TSmileyEntry&&) noexcept;
  TSmileyEntry& operator=(TSmileyEntry&&) noexcept;

  AnsiString Code;  // 8-bit text in the system code page, at most 32 characters
  std::uint8_t Group = 0;
  std::uint8_t Kind = 0;  // a number of the picture kinds' table
  // At most one of the two is set, the one of Kind; both belong to the entry.
  // Read them through PictureOf() unless a format of its own is asked for.
  std::unique_ptr<TGIFImage> Gif;
  std::unique_ptr<TJPEGImage> Jpeg;
};

extern int PanelWidth;   // 100..500 after a read
extern int PanelHeight;  // 100..300 after a read
extern int GroupCount;   // 1..10 after a read
// Slot i holds the name of group i (8-bit text); slots from GroupCount on hold
// leftovers of earlier reads.
extern std::array<AnsiString, GroupNameSlots> GroupNames;
extern int SmileyCount;  // 0..999: the valid entries at the start of Smilies
// Never destroyed: the process does not free the pictures one by one as it
// ends (a read replaces them as before).
extern std::array<TSmileyEntry, SmileySlots>& Smilies;
extern TDisplayState DisplayState;  // None until the first read

// The entry's picture, whatever its kind, or none.
const TGraphic* PictureOf(const TSmileyEntry& entry);

// Makes picture, one made by the table row of the entry's kind, the entry's
// own and returns it.
TGraphic& KeepPicture(TSmileyEntry& entry, std::unique_ptr<TGraphic> picture);

// A copy of the entry's picture for a page to own (a GIF copy shares the
// table picture's frame data, which neither ever changes); none for an entry
// of no kind, or for an entry without a picture whose kind is not shown
// without one (a JPEG in a failed build's table).
std::unique_ptr<TGraphic> CopyOfPicture(const TSmileyEntry& entry);

}  // namespace quorix
