/*
 * Parses a whole document held in memory into a TRVStagedDocument. TDocumentReader checks the
 * signature and major version, then takes framed chunks one at a time. It verifies each checksum
 * before handing a reader bounded to that payload to the matching parser. Flags enforce an order:
 * the header first; header, text styles, paragraph styles and items at most once each; pictures
 * only before the items; items only after both style chunks; and the end chunk only after the
 * items. Unknown ids are skipped.
 */
#include "richview/formats/document_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picture_limits.h"
#include "richview/formats/byte_fields.h"
#include "richview/formats/chunk_framing.h"
#include "richview/formats/document_format.h"
#include "richview/formats/format_error.h"
#include "richview/formats/item_records.h"
#include "richview/formats/picture_records.h"
#include "richview/formats/style_records.h"

namespace quorix {

namespace {

// A style record holds at least its name's length; an item record at least
// its kind, paragraph, options, tag kind, text and hint lengths and
// checkpoint flag. Each has a u32 size before it.
constexpr std::size_t kMinStyleRecord = 4 + 4;
// These fields sum to 27 bytes, so Count caps the item count at the bytes left divided by 27.
constexpr std::size_t kMinItemRecord = 4 + 4 + 4 + 1 + 1 + 4 + 4 + 1;

// A verified chunk: its id, where its frame starts, and a reader bounded to its payload whose
// offsets are absolute.
struct TChunk {
  std::string Id;
  std::size_t Offset = 0;  // of the frame
  TRVByteReader Payload;
};

class TDocumentReader {
 public:
  TDocumentReader(std::string_view bytes, const TRVDocumentReadOptions& options) : bytes_(bytes), options_(options) {}

  // Loops until the end chunk. If the bytes run out first, NextChunk fails.
  TRVStagedDocument Read() {
    ReadSignature();
    bool ended = false;
    while (!ended) {
      TChunk chunk = NextChunk();
      // Any chunk before the header is refused, even one with an unknown id.
      if (chunk.Id != RVChunkHeader && !headerSeen_)
        chunk.Payload.FailAt(chunk.Offset, "the chunk stands before the header chunk " + std::string(RVChunkHeader));
      if (chunk.Id == RVChunkHeader) {
        Once(chunk, headerSeen_);
        ReadHeader(chunk.Payload);
      } else if (chunk.Id == RVChunkTextStyles) {
        Once(chunk, textSeen_);
        ReadTextStyles(chunk.Payload);
      } else if (chunk.Id == RVChunkParaStyles) {
        Once(chunk, paraSeen_);
        ReadParaStyles(chunk.Payload);
      } else if (chunk.Id == RVChunkPicture) {
        if (itemsSeen_) chunk.Payload.FailAt(chunk.Offset, "a picture after the items");
        // Pictures are numbered in arrival order, which is the index item records refer to. The
        // same budget object is passed to every picture, so decoded pixels are counted across the
        // whole document.
        pictures_.push_back(ReadPictureRecord(chunk.Payload, budget_));
      } else if (chunk.Id == RVChunkItems) {
        if (!textSeen_ || !paraSeen_) chunk.Payload.FailAt(chunk.Offset, "the items come before the styles");
        Once(chunk, itemsSeen_);
        ReadItems(chunk.Payload);
      } else if (chunk.Id == RVChunkEnd) {
        if (!itemsSeen_) chunk.Payload.FailAt(chunk.Offset, "the document ends without its items");
        ended = true;
      }
      // Any other chunk belongs to a later version and is skipped.
    }
    // Bytes after the end chunk are an error rather than being ignored.
    if (pos_ != bytes_.size())
      throw ERVFormatError("", pos_, std::to_string(bytes_.size() - pos_) + " bytes follow the end chunk");
    return std::move(doc_);
  }

 private:
  void ReadSignature() {
    if (!IsRVDocument(bytes_)) {
      // An input that is a leading part of the signature, an empty one included, is reported as
      // cut short at its end rather than as a different kind of file.
      if (RVDocSignature.starts_with(bytes_))
        throw ERVFormatError("", bytes_.size(), "the file ends inside the signature");
      throw ERVFormatError("", 0, "not a Quorix rich document (its signature is missing)");
    }
    // The version reader gets base 8, so a missing version reports an offset in the whole file. It
    // fails if fewer than four bytes follow the signature.
    TRVByteReader version(bytes_.substr(RVDocSignature.size()), RVDocSignature.size(), "");
    const std::uint16_t major = version.U16();
    const std::uint16_t minor = version.U16();
    // Only the major version is checked. Every minor version of this major one is read, and chunks
    // it does not know are skipped.
    if (major != RVDocMajorVersion)
      throw ERVFormatError("", RVDocSignature.size(),
                           "the document is of format version " + std::to_string(major) + "." + std::to_string(minor) +
                               ", and this program reads version " + std::to_string(RVDocMajorVersion) + ".x");
    // Chunks start after the 8-byte signature and the two u16 versions, at byte 12.
    pos_ = RVDocSignature.size() + 4;
  }

  TChunk NextChunk() {
    const std::size_t at = pos_;
    // pos_ never exceeds the input's size, so this subtraction cannot underflow. Checking it first
    // also keeps the subtractions below from underflowing.
    if (bytes_.size() - at < 8)
      throw ERVFormatError("", at, bytes_.size() == at ? "the file ends before its end chunk " + std::string(RVChunkEnd)
                                                       : "the file ends inside a chunk's id and length");
    std::string id(bytes_.substr(at, 4));
    TRVByteReader frame(bytes_.substr(at + 4, 4), at + 4, id);
    const std::uint32_t length = frame.U32();
    const std::size_t left = bytes_.size() - at - 8;
    // Written as two comparisons on left so that no sum can overflow. With 20 bytes after the id
    // and length, a length of 17 leaves 3 and fails for want of the 4 CRC bytes, while a length of
    // 16 passes.
    if (length > left || left - length < 4)
      throw ERVFormatError(id, at,
                           "the chunk declares " + std::to_string(length) + " bytes and its checksum, and only " +
                               std::to_string(left) + " bytes are left");
    const std::string_view payload = bytes_.substr(at + 8, length);
    TRVByteReader crcField(bytes_.substr(at + 8 + length, 4), at + 8 + length, id);
    const std::uint32_t stored = crcField.U32();
    // The checksum covers the id as well as the payload, and it is checked before any parsing, so
    // a damaged chunk is refused before any of its fields is read.
    if (stored != RVChunkCrc(id, payload))
      throw ERVFormatError(id, at + 8 + length, "the chunk's checksum does not match its bytes");
    pos_ = at + 8 + length + 4;
    // The payload reader's base is at + 8, so every offset it reports is in the whole file.
    return TChunk{id, at, TRVByteReader(payload, at + 8, id)};
  }

  // Marks a kind of chunk as seen, and fails on its second occurrence.
  void Once(const TChunk& chunk, bool& seen) {
    if (seen) chunk.Payload.FailAt(chunk.Offset, "a second chunk " + chunk.Id);
    seen = true;
  }

  void ReadHeader(TRVByteReader& in) {
    const std::size_t at = in.Offset();
    const std::uint32_t flags = in.U32();
    // Unknown flag bits are refused, not ignored: a flags word of 3 fails, while 0 and 1 pass.
    if ((flags & ~RVDocFlagTagsAreStrings) != 0) in.FailAt(at, "document flags this version does not know");
    doc_.TagsAreStrings = (flags & RVDocFlagTagsAreStrings) != 0;
  }

  // Reads count records into the collection, each by read; at least one is needed.
  template <class TCollection, class TReadRecord>
  void ReadStyles(TRVByteReader& in, TCollection& styles, TReadRecord read, const char* what) {
    const std::size_t at = in.Offset();
    const std::uint32_t count = in.Count(kMinStyleRecord, what);
    if (count == 0) in.FailAt(at, std::string("a document without ") + what);
    for (std::uint32_t i = 0; i < count; ++i) {
      // Each record is read through its own bounded part, so a record parser cannot read into the
      // next record, and any bytes it leaves unread are skipped with the part.
      TRVByteReader record = in.Part(in.U32(), "a style record");
      // Entries are made only after Count has capped their number by the bytes left.
      read(record, styles.Add());
    }
  }

  void ReadTextStyles(TRVByteReader& in) {
    doc_.TextStyles = std::make_unique<TFontInfos>();
    ReadStyles(in, *doc_.TextStyles, ReadTextStyleRecord, "text styles");
  }

  void ReadParaStyles(TRVByteReader& in) {
    doc_.ParaStyles = std::make_unique<TParaInfos>();
    ReadStyles(in, *doc_.ParaStyles, ReadParaStyleRecord, "paragraph styles");
  }

  void ReadItems(TRVByteReader& in) {
    TRVItemReadContext context;
    // Items are checked against the style counts, so both style chunks must already be read. Read
    // enforces that before calling here.
    context.TextStyleCount = doc_.TextStyles->Count();
    context.ParaStyleCount = doc_.ParaStyles->Count();
    context.TagsAreStrings = doc_.TagsAreStrings;
    context.ImageList = options_.ImageList;
    // Each picture can be taken only once. Moving out leaves the slot null, so a second item
    // naming it fails, as does an index past the end of the list.
    context.TakePicture = [this](TRVByteReader& record, std::uint32_t n) {
      if (n >= pictures_.size() || !pictures_[n])
        record.Fail("picture " + std::to_string(n) + ", of " + std::to_string(pictures_.size()) +
                    ", is not there or taken already");
      return std::move(pictures_[n]);
    };
    const std::uint32_t count = in.Count(kMinItemRecord, "items");
    // The paragraph rules the document keeps, checked on the items as stored.
    bool first = true;
    bool previousFullLine = false;
    int previousPara = 0;
    // A dropped item that started a paragraph hands its start to the next one.
    bool pendingStart = false;
    TRVItemOptions pendingOptions;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = in.Offset();
      TRVByteReader record = in.Part(in.U32(), "an item record");
      TRVReadItem read = ReadItemRecord(record, context);
      const bool fullLine = read.StyleNo == rvsBreak;
      const bool sameAsPrev = read.Options.Contains(rvioSameAsPrev);
      // A continuation needs an item it can continue: it cannot be the first item, and neither it
      // nor the previous item can be a break.
      if (sameAsPrev && (first || fullLine || previousFullLine))
        record.FailAt(at, "item " + std::to_string(i) + " continues a paragraph it cannot continue");
      if (sameAsPrev && read.ParaNo != previousPara)
        record.FailAt(at, "item " + std::to_string(i) + " continues a paragraph of another style");
      // The bookkeeping is updated even for items that are then dropped, so the rules hold on the
      // items as stored.
      first = false;
      previousFullLine = fullLine;
      previousPara = read.ParaNo;
      // A null Item means ReadItemRecord dropped the item. If that item started a paragraph, its
      // options are kept for the next item.
      if (!read.Item) {
        if (!sameAsPrev) {
          pendingStart = true;
          pendingOptions = read.Options;
        }
        continue;
      }
      // The next kept item that continued the dropped one becomes the paragraph's start and takes
      // over its line-break and page-break options. For example, a dropped start with a page break
      // followed by a continuing item stores that item as a start with the page break. If the next
      // kept item starts a paragraph of its own, the pending start is simply cleared.
      if (pendingStart && sameAsPrev) {
        read.Item->ItemOptions.Exclude(rvioSameAsPrev);
        if (pendingOptions.Contains(rvioBR)) read.Item->ItemOptions.Include(rvioBR);
        if (pendingOptions.Contains(rvioPageBreakBefore)) read.Item->ItemOptions.Include(rvioPageBreakBefore);
      }
      pendingStart = false;
      doc_.Add(std::move(read.Text), std::move(read.Item));
    }
    // The item records must fill the whole payload; any leftover bytes fail.
    if (in.Left() != 0) in.Fail(std::to_string(in.Left()) + " bytes follow the last item");
  }

  std::string_view bytes_;
  const TRVDocumentReadOptions& options_;
  std::size_t pos_ = 0;
  bool headerSeen_ = false;
  bool textSeen_ = false;
  bool paraSeen_ = false;
  bool itemsSeen_ = false;
  std::vector<std::unique_ptr<TGraphic>> pictures_;
  // A single budget shared by every picture in the document.
  TDecodedPixelBudget budget_{kDocumentMaxDecodedPixels};
  TRVStagedDocument doc_;
};

}  // namespace

TRVStagedDocument ReadRVDocument(std::string_view bytes, const TRVDocumentReadOptions& options) {
  return TDocumentReader(bytes, options).Read();
}

std::string_view RemainingStreamBytes(TStream& stream, std::string& keep) {
  // For a memory stream, returns a view of its remaining bytes and seeks the stream to its end, as
  // reading would. keep is left untouched.
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    const std::string_view bytes = memory->RemainingBytes();
    memory->Seek(0, TSeekOrigin::soEnd);
    return bytes;
  }
  // Read in pieces: what is kept grows with what the stream really holds.
  keep.clear();
  // A 64 KiB buffer on the stack. Reading stops at the first call that returns 0, and the view
  // returned refers to keep.
  char piece[65536];
  while (const std::size_t n = stream.Read(piece, sizeof piece)) keep.append(piece, n);
  return keep;
}

}  // namespace quorix
