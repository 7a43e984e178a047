#pragma once
// The records of the items chunk: an item's kind (its style number), its
// paragraph and line-start options, tag, hint, name or text, checkpoint,
// and what its kind adds. A picture item refers to its picture by number;
// the pictures stand in chunks of their own before the items.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/image_list.h"
#include "richview/document/item_info.h"
#include "richview/formats/byte_fields.h"

namespace quorix {

// What a record can hold: an item that can be rebuilt from it, or a
// placeholder for one that cannot (an embedded control, or a kind
// registered by an application) which a reader drops.
bool IsStoredItemKind(int StyleNo);

// Writes the item's record; Picture is the number of its picture chunk
// (RVNoPicture when it has none or is no picture item).
void WriteItemRecord(TRVByteWriter& out, const TCustomRVItemInfo& item, std::uint32_t Picture);
// The same for a part of the item, as a part of a document is written: Text
// in place of its text, and beginning a paragraph when ParaStart.
void WriteItemRecord(TRVByteWriter& out, const TCustomRVItemInfo& item, std::uint32_t Picture,
                     const TRVRawByteString& Text, bool ParaStart);

// What reading an item needs from the rest of the document.
struct TRVItemReadContext {
  int TextStyleCount = 0;
  int ParaStyleCount = 0;
  bool TagsAreStrings = false;
  // Bullets and hotspots draw from this list (not stored in the document).
  TCustomImageList* ImageList = nullptr;
  // Hands over picture number n (each once); raises when there is none.
  std::function<std::unique_ptr<TGraphic>(TRVByteReader& in, std::uint32_t n)> TakePicture;
};

struct TRVReadItem {
  std::unique_ptr<TCustomRVItemInfo> Item;  // null for a placeholder
  TRVRawByteString Text;
  int StyleNo = 0;
  int ParaNo = 0;
  TRVItemOptions Options;
};

TRVReadItem ReadItemRecord(TRVByteReader& in, const TRVItemReadContext& context);

}  // namespace quorix
