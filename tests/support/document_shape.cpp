/*
 * Renders a document's items as one line of text that a test compares with an expected string. The
 * two notation builders fill a TShapeNotation, and DocumentShape reads its separators and marks
 * for every item.
 */
#include "tests/support/document_shape.h"

#include <utility>

#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/styles/rv_style.h"

namespace quorix::test {

TShapeNotation FormatsNotation() {
  TShapeNotation notation;
  notation.Links = true;
  return notation;
}

// Links stays false here, so jump text is written as plain text, or between asterisks when Marked
// picks it.
TShapeNotation EditorNotation(std::function<bool(const TCustomRVData& Data, int ItemNo)> Marked) {
  TShapeNotation notation;
  notation.ItemsOfALine = "~";
  notation.Picture = "[p]";
  notation.Tab = "[tab]";
  notation.Break = "[br]";
  notation.Marked = std::move(Marked);
  return notation;
}

std::string DocumentShape(const TCustomRVData& Data, const TShapeNotation& Notation) {
  std::string out;
  for (int i = 0; i < Data.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = Data.GetItem(i);
    // Every item but the first gets a separator. An item that starts a new line gets "/" when it
    // is a line break and "|" otherwise; an item that continues the line gets ItemsOfALine. For
    // example, "a" followed by "b" in a new paragraph gives "a|b".
    if (i > 0) out += !item->GetSameAsPrev() ? (item->GetBR() ? "/" : "|") : Notation.ItemsOfALine;
    const std::string tag = item->Tag.IsString() ? item->Tag.String() : "";
    const std::string text = Utf16ToUtf8(Data.GetItemTextW(i));
    // The checks run in order and the first match wins: breaks, tabs, hot pictures (only with
    // Links), pictures, jump text (only with Links), then Marked. The jump and Marked checks apply
    // only to items with StyleNo >= 0.
    if (dynamic_cast<const TRVBreakItemInfo*>(item))
      out += Notation.Break;
    else if (dynamic_cast<const TRVTabItemInfo*>(item))
      out += Notation.Tab;
    else if (Notation.Links && dynamic_cast<const TRVHotGraphicItemInfo*>(item))
      out += "[a:" + tag + " img]";
    else if (dynamic_cast<const TRVGraphicItemInfo*>(item))
      out += Notation.Picture;
    else if (Notation.Links && item->StyleNo >= 0 && Data.GetRVStyle()->TextStyles[item->StyleNo].Jump)
      out += "[a:" + tag + " " + text + "]";
    else if (Notation.Marked && item->StyleNo >= 0 && Notation.Marked(Data, i))
      out += "*" + text + "*";
    else
      out += text;
  }
  return out;
}

}  // namespace quorix::test
