#pragma once
// Writing a document in the component's own format: the signature and
// version, then the chunks (header, text styles, paragraph styles, one
// chunk per picture, the items, the end), each framed by its id, length and
// CRC-32. The same document always gives the same bytes.

#include <string>

#include "platform/export.h"
#include "richview/document/item_range.h"
#include "richview/document/rv_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

/// The whole document with the styles of sheet, as the bytes of a document
/// of the component's own format (the same document always gives the same
/// bytes).
QUORIX_RICHVIEW_EXPORT std::string WriteRVDocument(const TCustomRVData& data, const TRVStyle& sheet);
/// The part of the document in range, as a document of its own: the first
/// and last text items cut at the range's ends, the first item beginning a
/// paragraph.
QUORIX_RICHVIEW_EXPORT std::string WriteRVDocument(const TCustomRVData& data, const TRVStyle& sheet,
                                                   const TRVItemRange& range);

}  // namespace quorix
