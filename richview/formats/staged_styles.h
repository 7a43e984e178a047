#pragma once
// The styles a reader of outside documents needs beyond those of the sheet
// it reads into, held aside with the items until the whole input was read.
// A style equal to one of the sheet's is that one; any other takes the next
// number after the sheet's and those staged before it.

#include <memory>
#include <vector>

namespace quorix {

template <class TInfo, class TCollection>
int RV_FindOrStageStyle(const TCollection& Sheet, std::vector<std::unique_ptr<TInfo>>& Staged,
                        std::unique_ptr<TInfo> Style) {
  for (int i = 0; i < Sheet.Count(); ++i)
    if (Sheet[i].IsEqual(*Style, {})) return i;
  Staged.push_back(std::move(Style));
  return Sheet.Count() + static_cast<int>(Staged.size()) - 1;
}

// Puts the staged styles at the end of the sheet's, in the order of their numbers.
template <class TInfo, class TCollection>
void RV_AddStagedStyles(TCollection& Sheet, const std::vector<std::unique_ptr<TInfo>>& Staged) {
  for (const auto& style : Staged) Sheet.Add().Assign(*style);
}

}  // namespace quorix
