#pragma once
// List styles. Lists and their markers are outside this library's scope; the
// style sheet keeps an (empty) collection so descendants and stored sheets
// have a place for them.

#include <memory>

#include "platform/export.h"
#include "richview/styles/collection.h"
#include "richview/styles/custom_info.h"

namespace quorix {

class TRVListInfos;

/// A list style: how the paragraphs of a list are numbered or bulleted.
class QUORIX_RICHVIEW_EXPORT TRVListInfo : public TCustomRVInfo {
 public:
  /// A list style in collection (which owns it), named "List Style".
  explicit TRVListInfo(TRVListInfos* collection = nullptr) : collection_(collection) { StyleName = u"List Style"; }
  /// The collection the style belongs to, or nullptr.
  TRVListInfos* GetCollection() const { return collection_; }

 private:
  TRVListInfos* collection_ = nullptr;
};

/// Makes a list style for a collection: what a style sheet makes new list styles with.
using TRVListInfoClass = std::unique_ptr<TRVListInfo> (*)(TRVListInfos* collection);

/// A style sheet's list styles, numbered from 0; the collection owns them.
class QUORIX_RICHVIEW_EXPORT TRVListInfos : public TRVCollection<TRVListInfo> {
 public:
  /// Appends a list style with the defaults and returns it.
  TRVListInfo& Add() { return Append(std::make_unique<TRVListInfo>(this)); }
};

}  // namespace quorix
