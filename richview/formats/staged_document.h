#pragma once
// TRVStagedDocument, a document read from outside and held aside: its items
// and, when the source has them, its text and paragraph styles. Loading
// builds one and only then puts it in place, so input that cannot be read
// leaves the document being loaded as it was.

#include <memory>
#include <vector>

#include "platform/export.h"
#include "richview/document/item_info.h"
#include "richview/document/rv_data.h"
#include "richview/styles/font_info.h"
#include "richview/styles/para_info.h"
#include "richview/styles/rv_style.h"

namespace quorix {

/// A document read from outside and held aside until it is put in place
/// whole (MoveInto): its items, and its text and paragraph styles when the
/// source has them. It owns all of them until then.
class QUORIX_RICHVIEW_EXPORT TRVStagedDocument {
 public:
  /// One item with its text.
  struct TEntry {
    TRVRawByteString Text;                    ///< The item's text (a non-text item's name), as stored bytes.
    std::unique_ptr<TCustomRVItemInfo> Item;  ///< The item, owned by the entry.
  };

  /// Appends an item with its text (for a non-text item, its name).
  void Add(TRVRawByteString Text, std::unique_ptr<TCustomRVItemInfo> Item);

  /// Replaces target's items with these, and sheet's text and paragraph
  /// styles with the staged ones when there are any; target's tag option
  /// follows the staged document's tags. The staged document is empty
  /// afterwards. target should have been cleared by its owner (a control
  /// clears its own state with it).
  void MoveInto(TCustomRVData& target, TRVStyle* sheet);

  std::vector<TEntry> Items;  ///< The items in document order.
  /// Null when the source carries no styles (plain text).
  std::unique_ptr<TFontInfos> TextStyles;
  std::unique_ptr<TParaInfos> ParaStyles;  ///< As TextStyles, the paragraph styles.
  bool TagsAreStrings = false;             ///< Whether the items' tags are strings (else numbers).
};

}  // namespace quorix
