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

std::string WriteRVDocument(const TCustomRVData& data, const TRVStyle& sheet) {
  TRVByteWriter file;
  file.Raw(RVDocSignature);
  file.U16(RVDocMajorVersion);
  file.U16(RVDocMinorVersion);
  std::string& out = file.Out();

  TRVByteWriter header;
  const bool tagStrings = data.GetOptions().Contains(rvoTagsArePChars);
  header.U32(tagStrings ? RVDocFlagTagsAreStrings : 0);
  AppendRVChunk(out, RVChunkHeader, header.Out());

  TRVByteWriter text;
  text.U32(static_cast<std::uint32_t>(sheet.TextStyles.Count()));
  for (int i = 0; i < sheet.TextStyles.Count(); ++i) {
    const std::size_t record = text.BeginRecord();
    WriteTextStyleRecord(text, sheet.TextStyles.Items(i));
    text.EndRecord(record);
  }
  AppendRVChunk(out, RVChunkTextStyles, text.Out());

  TRVByteWriter para;
  para.U32(static_cast<std::uint32_t>(sheet.ParaStyles.Count()));
  for (int i = 0; i < sheet.ParaStyles.Count(); ++i) {
    const std::size_t record = para.BeginRecord();
    WriteParaStyleRecord(para, sheet.ParaStyles.Items(i));
    para.EndRecord(record);
  }
  AppendRVChunk(out, RVChunkParaStyles, para.Out());

  TRVByteWriter items;
  items.U32(static_cast<std::uint32_t>(data.GetItemCount()));
  std::uint32_t pictures = 0;
  for (int i = 0; i < data.GetItemCount(); ++i) {
    const TCustomRVItemInfo& item = *data.GetItem(i);
    std::uint32_t picture = RVNoPicture;
    if (const auto* graphic = dynamic_cast<const TRVGraphicItemInfo*>(&item); graphic && graphic->Image) {
      TRVByteWriter payload;
      WritePictureRecord(payload, *graphic->Image);
      AppendRVChunk(out, RVChunkPicture, payload.Out());
      picture = pictures++;
    }
    const std::size_t record = items.BeginRecord();
    WriteItemRecord(items, item, picture);
    items.EndRecord(record);
  }
  AppendRVChunk(out, RVChunkItems, items.Out());
  AppendRVChunk(out, RVChunkEnd, {});
  return std::move(out);
}

}  // namespace quorix
