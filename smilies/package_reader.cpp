#include "smilies/package_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "pictures/picture_limits.h"
#include "platform/errors.h"
#include "platform/streams.h"
#include "smilies/package_builder.h"
#include "smilies/package_codec.h"
#include "smilies/picture_kinds.h"
#include "smilies/smilies_table.h"

namespace quorix {

namespace {

constexpr std::size_t kGroupNameUnits = 16;
constexpr std::size_t kCodeUnits = 32;

// Raised inside the reader for a package it cannot read; never leaves it.
class EDamagedPackage : public Exception {
 public:
  using Exception::Exception;
};

AnsiString ToTableText(UnicodeString text, std::size_t maxUnits) {
  if (text.size() > maxUnits) text.resize(maxUnits);
  return UnicodeToAnsi(text);
}

void ReadHeader(RawByteString& header) {
  PanelWidth = std::clamp(TakeWord(header), MinPanelWidth, MaxPanelWidth);
  PanelHeight = std::clamp(TakeWord(header), MinPanelHeight, MaxPanelHeight);
  GroupCount = std::clamp(TakeByte(header), 1, MaxGroupCount);
  for (int i = 0; i < GroupCount; ++i) {
    GroupNames[static_cast<std::size_t>(i)] = ToTableText(TakeShortText(header), kGroupNameUnits);
  }
  SmileyCount = std::min(TakeWord(header), MaxSmileyCount);
}

void ReleasePictures() {
  for (TSmileyEntry& entry : Smilies) {
    entry.Gif.reset();
    entry.Jpeg.reset();
  }
}

// What the pictures are read from: the records of the package (its header
// taken out), and the buffer that holds them, which the pictures may keep
// slices of.
struct TStore {
  std::shared_ptr<const void> Keeper;
  std::string_view Bytes;
};

// budget: what is left of the decoded pixels the whole set may have; keeper:
// what holds bytes alive, for the picture to keep.
void LoadEntryPicture(TSmileyEntry& entry, std::string_view bytes, const std::shared_ptr<const void>& keeper,
                      TDecodedPixelBudget& budget) {
  const TPictureKind* kind = FindPictureKind(entry.Kind);
  if (kind == nullptr) return;
  // The entry holds the picture before it loads, so that one that fails is
  // released with the others.
  kind->Load(KeepPicture(entry, kind->Create()), bytes, keeper, budget);
}

// Reads one record at pos of the store into entry and returns the position
// of the next record.
std::size_t ReadRecord(const TStore& from, std::size_t pos, TSmileyEntry& entry, TDecodedPixelBudget& budget) {
  const std::string_view store = from.Bytes;
  if (pos >= store.size()) throw EDamagedPackage("record length beyond the end of the package");
  const std::size_t length = static_cast<std::uint8_t>(store[pos]);
  // A body that would reach past the end is damage too: nothing past the end is read.
  if (store.size() - pos - 1 < length) throw EDamagedPackage("record body beyond the end of the package");
  RawByteString body(store.substr(pos + 1, length));
  pos += 1 + length;

  const int group = TakeByte(body);
  entry.Group = static_cast<std::uint8_t>(group < GroupCount ? group : 0);
  entry.Code = ToTableText(TakeShortText(body), kCodeUnits);
  entry.Kind = static_cast<std::uint8_t>(TakeByte(body));
  const std::int32_t size = TakeInt32(body);
  // The builder never writes a negative size; such a record cannot be followed.
  if (size < 0) throw EDamagedPackage("negative picture size");
  const auto pictureSize = static_cast<std::size_t>(size);
  if (pictureSize <= MaxPictureSize) {
    if (store.size() - pos < pictureSize) throw EDamagedPackage("picture beyond the end of the package");
    LoadEntryPicture(entry, store.substr(pos, pictureSize), from.Keeper, budget);
  }
  // Past the picture, whether or not it was loaded. A position beyond the end is
  // only a fault if another record is to be read there.
  return pos + pictureSize;
}

}  // namespace

void ReadSmiliesPackage() {
  try {
    RawByteString header = TakeBlock(SmiliesPackage.Edit());
    ReadHeader(header);
    ReleasePictures();
    // The pictures keep their slices of the package rather than copies: the
    // package is held, and a later build or read changes a buffer of its own.
    std::shared_ptr<const RawByteString> package = SmiliesPackage.Share();
    const TStore store{.Keeper = package, .Bytes = *package};
    std::size_t pos = 0;
    // A set whose pictures together decode to more than a set may hold reads
    // as damaged, as one with a picture its decoder rejects.
    TDecodedPixelBudget budget;
    for (int k = 0; k < SmileyCount; ++k)
      pos = ReadRecord(store, pos, Smilies[static_cast<std::size_t>(k)], budget);
    DisplayState = Shown;
  } catch (...) {
    // Pictures already loaded and group names already read stay until the next read.
    PanelWidth = 300;
    PanelHeight = 100;
    GroupCount = 1;
    SmileyCount = 0;
    DisplayState = Damaged;
  }
}

}  // namespace quorix
