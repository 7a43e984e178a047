#pragma once
// TRVCPInfo, a checkpoint: a named position attached to one item. A
// document keeps its checkpoints in one doubly-linked chain in item order.

#include <memory>

#include "platform/export.h"
#include "platform/text.h"
#include "richview/document/tag.h"

namespace quorix {

class TCustomRVItemInfo;

/// A checkpoint: a named, tagged mark before an item, which a program can find and scroll to. The document owns its
/// checkpoints and keeps them in a chain in document order.
class QUORIX_RICHVIEW_EXPORT TRVCPInfo {
 public:
  /// A copy of the name, the flags and the tag (a new string for a string tag);
  /// the copy is in no chain and belongs to no item.
  std::unique_ptr<TRVCPInfo> CreateCopy() const;

  /// The checkpoint's name (may be empty).
  UnicodeString Name;
  /// The next checkpoint in the document, or nullptr; the document keeps the chain.
  TRVCPInfo* Next = nullptr;
  /// The checkpoint before, or nullptr.
  TRVCPInfo* Prev = nullptr;
  /// Whether scrolling past the checkpoint raises the control's checkpoint event.
  bool RaiseEvent = false;
  bool Persistent = false;  ///< the further flag, copied with the rest
  /// The item the checkpoint stands before (the item owns it), or nullptr for the document's end.
  TCustomRVItemInfo* ItemInfo = nullptr;
  int ItemNo = -1;  ///< cached item number
  /// The checkpoint's tag.
  TRVTag Tag;
};

inline std::unique_ptr<TRVCPInfo> TRVCPInfo::CreateCopy() const {
  auto copy = std::make_unique<TRVCPInfo>();
  copy->Name = Name;
  copy->RaiseEvent = RaiseEvent;
  copy->Persistent = Persistent;
  copy->Tag = Tag.Clone();
  return copy;
}

}  // namespace quorix
