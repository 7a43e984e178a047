#pragma once
// Content on its way into the editor (a paste, a drop, a moved selection): a
// document of its own on a copy of the editor's text and paragraph styles,
// which a reader fills and whose items the editor then puts in with their
// styles found in its sheet or added to it.

#include "richview/document/standalone_document.h"
#include "richview/styles/rv_style.h"

namespace quorix {

class TRVEditFragment {
 public:
  explicit TRVEditFragment(const TRVStyle& EditorSheet) {
    Sheet.TextStyles.Clear();
    for (int i = 0; i < EditorSheet.TextStyles.Count(); ++i) Sheet.TextStyles.Add().Assign(EditorSheet.TextStyles[i]);
    Sheet.ParaStyles.Clear();
    for (int i = 0; i < EditorSheet.ParaStyles.Count(); ++i) Sheet.ParaStyles.Add().Assign(EditorSheet.ParaStyles[i]);
    Sheet.SetTextStylesUnicode(EditorSheet.GetTextStylesUnicode());
  }
  TRVEditFragment(const TRVEditFragment&) = delete;
  TRVEditFragment& operator=(const TRVEditFragment&) = delete;

  TRVStyle Sheet;
  TStandaloneDocument Doc{Sheet};
};

}  // namespace quorix
