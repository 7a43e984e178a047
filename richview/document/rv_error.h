#pragma once
// ERichViewError and the fixed messages the rich view raises it with.

#include <string>

#include "platform/errors.h"
#include "platform/export.h"

namespace quorix {

/// What the rich view throws, with one of the fixed messages below.
class QUORIX_RICHVIEW_EXPORT ERichViewError : public Exception {
 public:
  using Exception::Exception;
};

/// The message for a query or change an item of that kind does not have.
inline constexpr const char* errRVItemRangeError = "Can't get or set this kind of information for this item";
/// The message for a Unicode operation on text that is not Unicode.
inline constexpr const char* errRVUnicode = "Can't perform Unicode operation";
/// The message for copying between documents whose tags are of different kinds.
inline constexpr const char* errRVTagsTypesMismatch = "Can't assign RichView to RichView - tags types mismatch";
/// The message for registering an item type under a style number already taken.
inline constexpr const char* errRVTypesMismatch =
    "Can't register RichView item type - this StyleNo is already registered";
/// The message for a null argument where one is needed.
inline constexpr const char* errRVNil = "Parameter can't be NIL";
/// The message for checkpoint data that does not belong to the document.
inline constexpr const char* errRVCPByCP = "Invalid checkpoint data";

/// "Invalid checkpoint index - %d"
inline std::string errRVNoSuchCP(int index) { return "Invalid checkpoint index - " + std::to_string(index); }

}  // namespace quorix
