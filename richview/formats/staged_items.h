#pragma once
// The items a reader of outside documents holds aside until the whole input
// was read. Each item keeps its UTF-16 text in its own Text, as UTF-16
// bytes, until it is put in place: a document of millions of small items
// costs no record per item beside the item itself.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "richview/document/item_info.h"
#include "richview/document/rv_data.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

using TRVStagedItems = std::vector<std::unique_ptr<TCustomRVItemInfo>>;

// Appends text to the UTF-16 text an item holds while it is staged.
inline void RV_AppendStagedText(TCustomRVItemInfo& Item, std::u16string_view Text) {
  Item.Text += RVU_GetRawUnicode(Text);
}

// Whether the staged text of Item ends with character c.
inline bool RV_StagedTextEndsWith(const TCustomRVItemInfo& Item, char16_t c) {
  const std::string& raw = Item.Text;
  return raw.size() >= 2 && raw.compare(raw.size() - 2, 2, RVU_GetRawUnicode(std::u16string_view(&c, 1))) == 0;
}

// Drops the last character of the staged text of Item (which has one).
inline void RV_DropLastStagedChar(TCustomRVItemInfo& Item) { Item.Text.resize(Item.Text.size() - 2); }

// Puts the staged items at the end of Target, each converted to its own
// encoding there, letting each go from Items as it is placed.
inline void RV_AddStagedItems(TCustomRVData& Target, TRVStagedItems& Items) {
  for (std::unique_ptr<TCustomRVItemInfo>& item : Items) {
    const UnicodeString text = RVU_RawUnicodeToWideString(item->Text);
    item->Text.clear();
    Target.AddItem(text, std::move(item));
  }
}

}  // namespace quorix
