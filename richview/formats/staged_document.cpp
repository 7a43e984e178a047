/*
 * Holds items read from outside until MoveInto places them: Add appends in document order, and
 * MoveInto copies staged styles into the sheet, sets the tag option, clears the target and hands
 * each item over in order.
 */
#include "richview/formats/staged_document.h"

#include <utility>

namespace quorix {

void TRVStagedDocument::Add(TRVRawByteString Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  Items.push_back(TEntry{std::move(Text), std::move(Item)});
}

void TRVStagedDocument::MoveInto(TCustomRVData& target, TRVStyle* sheet) {
  // Both staged collections must be present; otherwise the sheet's styles stay as they were.
  if (sheet && TextStyles && ParaStyles) {
    sheet->TextStyles.Clear();
    for (int i = 0; i < TextStyles->Count(); ++i) sheet->TextStyles.Add().Assign(TextStyles->Items(i));
    sheet->ParaStyles.Clear();
    for (int i = 0; i < ParaStyles->Count(); ++i) sheet->ParaStyles.Add().Assign(ParaStyles->Items(i));
  }
  TRVOptions options = target.GetOptions();
  if (TagsAreStrings)
    options.Include(rvoTagsArePChars);
  else
    options.Exclude(rvoTagsArePChars);
  target.SetOptions(options);
  target.Clear();
  std::vector<TEntry> items = std::move(Items);
  Items.clear();
  for (TEntry& entry : items) {
    // Each entry's text goes as its item does, so the texts are never held twice.
    const TRVRawByteString text = std::move(entry.Text);
    target.AddItemAsIsR(text, std::move(entry.Item));
  }
}

}  // namespace quorix
