#pragma once
// A document, or a run of its items, written as rich text format (RTF):
// plain 7-bit text that word processors, mail programs and the clipboard
// take. The font and colour tables come from the styles the items use;
// every paragraph is a \pard with its style's properties, every text item a
// group with its text style's.
#include <string>

#include "platform/export.h"
#include "richview/document/item_range.h"

namespace quorix {

/// The whole document.
QUORIX_RICHVIEW_EXPORT std::string WriteRtf(const TCustomRVData& Data);

/// The part of the document in Range: its first and last text items cut at
/// the range's ends, a picture written when the range takes it whole, a
/// paragraph begun before the range written with that paragraph's
/// properties. This is what copying a selection offers as "text/rtf".
QUORIX_RICHVIEW_EXPORT std::string WriteRtf(const TCustomRVData& Data, const TRVItemRange& Range);

/// Writes the document to Path whole or not at all; false with the reason in
/// Why when the file cannot be written.
QUORIX_RICHVIEW_EXPORT bool SaveRtf(const TCustomRVData& Data, const std::string& Path, std::string& Why);

}  // namespace quorix
