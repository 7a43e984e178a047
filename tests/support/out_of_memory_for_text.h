#pragma once
// An allocation failure on demand: while a ScopedOutOfMemoryForText lives,
// every text item a reader or an edit makes throws std::bad_alloc, as it
// would when the memory runs out in the middle of building a document.

#include <memory>
#include <new>

#include "richview/document/text_item.h"

namespace quorix::test {

class ScopedOutOfMemoryForText {
 public:
  ScopedOutOfMemoryForText() : saved_(RichViewTextItemClass) {
    RichViewTextItemClass = [](TCustomRVData*) -> std::unique_ptr<TCustomRVItemInfo> { throw std::bad_alloc(); };
  }
  ~ScopedOutOfMemoryForText() { RichViewTextItemClass = saved_; }
  ScopedOutOfMemoryForText(const ScopedOutOfMemoryForText&) = delete;
  ScopedOutOfMemoryForText& operator=(const ScopedOutOfMemoryForText&) = delete;

 private:
  TRVItemInfoClass saved_;
};

}  // namespace quorix::test
