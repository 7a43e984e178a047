#pragma once
// The edits of an editor, made of the primitives of edit_operations.h and
// recorded for undo: typing, deleting a range, splitting a paragraph or a
// line, putting an item in, restyling text and paragraphs. Each leaves the
// document well formed:
//
// - no text item is empty, except the single item of an empty paragraph or
//   of an empty line after a line break;
// - two neighbouring text items of one line with the same style, paragraph,
//   encoding and tag are one item;
// - the items of a paragraph share its paragraph style, a full-width item
//   (a break) is a paragraph of its own, the first item starts a paragraph.
//
// Positions are item positions (item_range.h). A position given to an edit
// must be valid; the position returned is where the caret goes.

#include <functional>
#include <string>
#include <vector>

#include "richview/document/edit_operations.h"
#include "richview/document/item_range.h"

namespace quorix {

// A place inside a paragraph that survives merging and splitting of the
// paragraph's items: the paragraph's number from the document's start and
// the count of units before the place in it (a character of text, a whole
// other item, and a line break inside the paragraph count one each).
struct TRVParaPlace {
  int Para = 0;
  int Offset = 0;
};
TRVParaPlace RV_PlaceOf(const TCustomRVData& Data, const TRVItemPos& Pos);
// The position of a place: at a boundary between two items, the end of a
// text item before it rather than the start of the item after.
TRVItemPos RV_PosOfPlace(const TCustomRVData& Data, const TRVParaPlace& Place);

// Removes the range's content; paragraphs it spans become one.
TRVItemPos RV_DeleteRange(TRVEditRecorder& Rec, TRVItemRange Range);
// Text in text style StyleNo at Pos (a text item of that style takes it in).
TRVItemPos RV_InsertText(TRVEditRecorder& Rec, TRVItemPos Pos, const UnicodeString& Text, int StyleNo);
// An item made by the caller (a picture, a tab, a break) at Pos.
TRVItemPos RV_InsertItem(TRVEditRecorder& Rec, TRVItemPos Pos, const TRVRawByteString& Text,
                         std::unique_ptr<TCustomRVItemInfo> Item);
// A fragment of a document (a paste) at Pos, in one insertion of its items:
// its first paragraph joins the text before Pos and takes that paragraph's
// style, its last joins the text after Pos, the paragraphs between stay
// as they are. The items' style numbers must be the document's. Returns
// the position after the fragment.
TRVItemPos RV_InsertItems(TRVEditRecorder& Rec, TRVItemPos Pos, std::vector<TRVInsertItemsOp::TEntry> Items);
// A new paragraph from Pos on (Enter); an empty one gets a text item of StyleNo.
TRVItemPos RV_SplitParagraph(TRVEditRecorder& Rec, TRVItemPos Pos, int StyleNo);
// A new line of the same paragraph from Pos on (Shift+Enter).
TRVItemPos RV_InsertLineBreak(TRVEditRecorder& Rec, TRVItemPos Pos, int StyleNo);
// Gives every text item in the range (and text split off at its ends) the
// style Map answers for its own; the range's ends stay where they are.
TRVItemRange RV_ApplyTextStyle(TRVEditRecorder& Rec, TRVItemRange Range, const std::function<int(int)>& Map);
// Gives every paragraph the range touches the paragraph style Map answers.
void RV_ApplyParaStyle(TRVEditRecorder& Rec, const TRVItemRange& Range, const std::function<int(int)>& Map);

// Empty when the document keeps the rules above, else what is wrong first.
std::string RV_CheckDocumentRules(const TCustomRVData& Data);

}  // namespace quorix
