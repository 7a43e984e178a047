#pragma once
// A document, or a run of its items, written as rich text format (RTF):
// plain 7-bit text that word processors, mail programs and the clipboard
// take. The font and colour tables come from the styles the items use;
// every paragraph is a \pard with its style's properties, every text item a
// group with its text style's.
#include <string>

namespace quorix {

class TCustomRVData;

// The items from FirstItemNo to LastItemNo. Offsets are in the item's
// characters for text (FirstOffset the first one written, LastOffset one
// past the last one), 0 (before) or 1 (after) for any other item: a picture
// is written when it lies inside the range. This is what copying a
// selection offers as "text/rtf".
std::string WriteRtfRange(const TCustomRVData& Data, int FirstItemNo, int FirstOffset, int LastItemNo,
                          int LastOffset);

// The whole document.
std::string WriteRtf(const TCustomRVData& Data);

// Writes the document to Path whole or not at all; false with the reason in
// Why when the file cannot be written.
bool SaveRtf(const TCustomRVData& Data, const std::string& Path, std::string& Why);

}  // namespace quorix
