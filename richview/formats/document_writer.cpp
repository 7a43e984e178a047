/*
 * Serialises a document, or a range of its items, into the format's bytes. WriteRVDocument writes
 * the signature and version, then the header, text-style and paragraph-style chunks. It then
 * writes one picture chunk for each graphic item that has an image, followed by the items chunk
 * and an empty end chunk, which is the order the reader requires. The items payload is built in a
 * separate writer while picture chunks go straight into the output, so every picture lands before
 * the items that refer to it by index.
 */
#include "richview/formats/document_writer.h"

#include <cstdint>

#include "richview/document/picture_items.h"
#include "richview/formats/byte_fields.h"
#include "richview/formats/chunk_framing.h"
#include "richview/formats/document_format.h"
#include "richview/formats/item_records.h"
#include "richview/formats/picture_records.h"
#include "richview/formats/style_records.h"

namespace quorix {

namespace {

// A style chunk's payload: the count, then each style's record.
template <class TStyles, class TWriteRecord>
std::string StyleChunk(const TStyles& styles, TWriteRecord write) {
  TRVByteWriter out;
  // The count comes first; the reader passes it to Count before reading any records.
  out.U32(static_cast<std::uint32_t>(styles.Count()));
  for (int i = 0; i < styles.Count(); ++i) {
    // Each style goes into a record whose size is filled in afterwards, so a reader can skip
    // fields it does not know.
    const std::size_t record = out.BeginRecord();
    write(out, styles.Items(i));
    out.EndRecord(record);
  }
  return std::move(out.Out());
}

bool HasStringTags(const TCustomRVData& data) {
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const TCustomRVItemInfo& item = *data.GetItem(i);
    // A checkpoint's string tag counts as well.
    if (item.Tag.IsString() || (item.Checkpoint && item.Checkpoint->Tag.IsString())) return true;
  }
  return false;
}

}  // namespace

std::string WriteRVDocument(const TCustomRVData& data, const TRVStyle& sheet) {
  return WriteRVDocument(data, sheet, TRVItemRange::Whole(data));
}

std::string WriteRVDocument(const TCustomRVData& data, const TRVStyle& sheet, const TRVItemRange& range) {
  TRVByteWriter file;
  file.Raw(RVDocSignature);
  file.U16(RVDocMajorVersion);
  file.U16(RVDocMinorVersion);
  std::string& out = file.Out();

  TRVByteWriter header;
  // A string tag in a document whose tags are numbers (a page's link read
  // into it) still makes a document of string tags: a reader refuses a
  // string tag where the header says numbers.
  const bool tagStrings = data.GetOptions().Contains(rvoTagsArePChars) || HasStringTags(data);
  header.U32(tagStrings ? RVDocFlagTagsAreStrings : 0);
  AppendRVChunk(out, RVChunkHeader, header.Out());

  AppendRVChunk(out, RVChunkTextStyles, StyleChunk(sheet.TextStyles, WriteTextStyleRecord));
  AppendRVChunk(out, RVChunkParaStyles, StyleChunk(sheet.ParaStyles, WriteParaStyleRecord));

  // The records go after the pictures, so they are counted first.
  std::uint32_t count = 0;
  // The first pass only counts the pieces, because the count must precede the records in the items
  // payload.
  RV_ForEachRangePiece(data, range, [&](const TRVRangePiece&) { ++count; });
  TRVByteWriter items;
  items.U32(count);
  std::uint32_t pictures = 0;
  RV_ForEachRangePiece(data, range, [&](const TRVRangePiece& p) {
    const TCustomRVItemInfo& item = *data.GetItem(p.ItemNo);
    std::uint32_t picture = RVNoPicture;
    if (const auto* graphic = dynamic_cast<const TRVGraphicItemInfo*>(&item); graphic && graphic->Image) {
      TRVByteWriter payload;
      WritePictureRecord(payload, *graphic->Image);
      AppendRVChunk(out, RVChunkPicture, payload.Out());
      // Picture indices follow the order in which picture chunks are appended, starting at 0,
      // which matches the reader's list.
      picture = pictures++;
    }
    const std::size_t record = items.BeginRecord();
    // Items with a negative StyleNo are always written whole. A text item's piece is whole only
    // when it spans 0 to the item's length: for an item of length 10, 0–10 is whole and 3–10 goes
    // through RV_ItemTextPart.
    const bool whole = item.StyleNo < 0 || (p.From == 0 && p.To == data.ItemLength(p.ItemNo));
    WriteItemRecord(items, item, picture, whole ? item.Text : RV_ItemTextPart(data, p.ItemNo, p.From, p.To),
                    p.ParaStart);
    items.EndRecord(record);
  });
  AppendRVChunk(out, RVChunkItems, items.Out());
  // The end chunk's payload is empty, so it is the 12 bytes of frame alone.
  AppendRVChunk(out, RVChunkEnd, {});
  return std::move(out);
}

}  // namespace quorix
