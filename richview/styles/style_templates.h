#pragma once
// Style templates, an editor feature: named sets of properties that styles
// follow. The style sheet only keeps the collection.

#include <memory>

#include "platform/export.h"
#include "platform/text.h"
#include "richview/styles/collection.h"

namespace quorix {

/// A named style template a text or paragraph style can follow.
class QUORIX_RICHVIEW_EXPORT TRVStyleTemplate {
 public:
  /// The template's name.
  UnicodeString Name;
  /// The template's identifier; -1: none.
  int Id = -1;
  /// The identifier of the template this one is based on; -1: none.
  int ParentId = -1;
};

/// A style sheet's style templates; the collection owns them.
class QUORIX_RICHVIEW_EXPORT TRVStyleTemplateCollection : public TRVCollection<TRVStyleTemplate> {
 public:
  /// Appends an empty template and returns it.
  TRVStyleTemplate& Add() { return Append(std::make_unique<TRVStyleTemplate>()); }
};

}  // namespace quorix
