#pragma once
// TCustomRVInfo: what text, paragraph and list styles have in common.

#include "platform/export.h"
#include "platform/text.h"

namespace quorix {

/// What every style of a style sheet has: a name, the style it is based on and the template it follows.
class QUORIX_RICHVIEW_EXPORT TCustomRVInfo {
 public:
  TCustomRVInfo() = default;
  /// A copy of other's properties.
  TCustomRVInfo(const TCustomRVInfo&) = default;
  /// Takes other's properties.
  TCustomRVInfo& operator=(const TCustomRVInfo&) = default;
  virtual ~TCustomRVInfo() = default;

  /// Copies the properties of this base; descendants extend it for their own.
  virtual void Assign(const TCustomRVInfo& source) {
    BaseStyleNo = source.BaseStyleNo;
    StyleName = source.StyleName;
    Standard = source.Standard;
    StyleTemplateId = source.StyleTemplateId;
  }
  /// The name shown for the style: its StyleName.
  virtual UnicodeString GetDisplayName() const { return StyleName; }

  /// The number of the style this one is based on; -1: none.
  int BaseStyleNo = -1;
  /// The style's name.
  UnicodeString StyleName;
  /// Whether the style is one of the sheet's own (kept when unused styles are removed).
  bool Standard = true;
  /// The identifier of the style template the style follows; -1: none.
  int StyleTemplateId = -1;
};

}  // namespace quorix
