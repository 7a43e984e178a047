#pragma once
// Paragraph styles: indents, spacing, alignment, line spacing, border,
// background and tab stops, and the style sheet's collection of them.

#include <memory>

#include "platform/export.h"
#include "platform/sets.h"
#include "richview/styles/borders.h"
#include "richview/styles/collection.h"
#include "richview/styles/custom_info.h"
#include "richview/styles/style_types.h"
#include "richview/styles/tab_infos.h"

namespace quorix {

class TParaInfos;
class TRVStyle;

/// The properties of a paragraph style, for comparing styles and for recording
/// which ones differ from a template.
enum TRVParaInfoProperty {
  rvpiFirstIndent,
  rvpiLeftIndent,
  rvpiRightIndent,
  rvpiSpaceBefore,
  rvpiSpaceAfter,
  rvpiAlignment,
  rvpiNextParaNo,
  rvpiDefStyleNo,
  rvpiLineSpacing,
  rvpiLineSpacingType,
  rvpiBackground,
  rvpiBorder,
  rvpiNoWrap,
  rvpiReadOnly,
  rvpiStyleProtect,
  rvpiDoNotWantReturns,
  rvpiKeepLinesTogether,
  rvpiKeepWithNext,
  rvpiWidowOrphanControl,
  rvpiBiDiMode,
  rvpiTabs,
  rvpiCount_  // not a property: the number of them
};
/// A set of paragraph style properties (to compare or to ignore).
using TRVParaInfoProperties = TSet<TRVParaInfoProperty, 64>;

/// The properties of a paragraph style: indents and spacing (pixels), alignment, line spacing, direction, border,
/// background and tab stops.
class QUORIX_RICHVIEW_EXPORT TCustomRVParaInfo : public TCustomRVInfo {
 public:
  /// A style with the defaults in collection (which owns it), or alone.
  explicit TCustomRVParaInfo(TParaInfos* collection = nullptr);

  void Assign(const TCustomRVInfo& source) override;
  /// Whether Value has the same properties, those in IgnoreList left out.
  virtual bool IsEqual(const TCustomRVParaInfo& Value, const TRVParaInfoProperties& IgnoreList) const;
  /// True when the style adds space between lines.
  bool ExtraLineSpacing() const;

  /// The collection the style belongs to, or nullptr.
  TParaInfos* GetCollection() const { return collection_; }
  /// The style's number in its collection, or -1.
  int GetIndex() const;

  /// The first line's indent from LeftIndent, in pixels (negative: a hanging first line).
  int FirstIndent = 0;
  /// The indent from the left margin, in pixels.
  int LeftIndent = 0;
  /// The indent from the right margin, in pixels.
  int RightIndent = 0;
  /// The space above the paragraph, in pixels.
  int SpaceBefore = 0;
  /// The space below the paragraph, in pixels.
  int SpaceAfter = 0;
  /// How the lines are aligned.
  TRVAlignment Alignment = rvaLeft;
  /// The line spacing, in the unit LineSpacingType gives (percent by default).
  int LineSpacing = 100;
  /// What LineSpacing means.
  TRVLineSpacingType LineSpacingType = rvlsPercent;
  /// The paragraph's switches.
  TRVParaOptions Options;
  /// The paragraph's direction; unspecified: the document's.
  TRVBiDiMode BiDiMode = rvbdUnspecified;
  /// The border around the paragraph.
  TRVBorder Border;
  /// The paragraph's background.
  TRVBackgroundRect Background;
  /// The tab stops.
  TRVTabInfos Tabs;

 protected:
  /// The collection the style belongs to.
  TParaInfos* collection_ = nullptr;
};

/// A paragraph style of a style sheet (TRVStyle::ParaStyles).
class QUORIX_RICHVIEW_EXPORT TParaInfo : public TCustomRVParaInfo {
 public:
  /// A style with the defaults in collection (which owns it), or alone.
  explicit TParaInfo(TParaInfos* collection = nullptr) : TCustomRVParaInfo(collection) {}

  void Assign(const TCustomRVInfo& source) override;
  bool IsEqual(const TCustomRVParaInfo& Value, const TRVParaInfoProperties& IgnoreList) const override;

  /// The paragraph style of the paragraph an editor starts after one of this style; -1: the same.
  int NextParaNo = -1;
  /// The text style new text in such a paragraph gets; -1: none in particular.
  int DefStyleNo = -1;
  /// Which properties differ from the style template's (first set).
  TRVParaInfoProperties ModifiedProperties1;
  /// Which properties differ from the style template's (second set).
  TRVParaInfoProperties ModifiedProperties2;
};

/// A paragraph-style class: makes a new style of that class in a collection.
using TParaInfoClass = std::unique_ptr<TParaInfo> (*)(TParaInfos* collection);

/// A style sheet's paragraph styles, numbered from 0; the collection owns them.
class QUORIX_RICHVIEW_EXPORT TParaInfos : public TRVCollection<TParaInfo> {
 public:
  /// An empty collection of owner's (a sheet that holds it), or alone.
  explicit TParaInfos(TRVStyle* owner = nullptr) : owner_(owner) {}

  /// The style sheet the collection belongs to, or nullptr.
  TRVStyle* GetOwner() const { return owner_; }
  /// Appends a style with the defaults (of the owner's paragraph-style class).
  TParaInfo& Add();
  /// The style at Index; the invalid style for an index out of range.
  TParaInfo& GetItem(int Index) const;
  /// As GetItem.
  TParaInfo& operator[](int Index) const { return GetItem(Index); }
  /// Makes the style at Index a copy of Value.
  void SetItem(int Index, const TParaInfo& Value);

  /// BaseStyle when it already matches, else the first other style that
  /// matches and equals BaseStyle otherwise, else -1.
  int FindStyleWithAlignment(int BaseStyle, TRVAlignment Alignment) const;
  /// BaseStyle when it equals Style in the properties of Mask, else the first style that does, else -1.
  int FindSuchStyle(int BaseStyle, const TParaInfo& Style, const TRVParaInfoProperties& Mask) const;

  /// The style answered for paragraph numbers that do not exist: style 0 with
  /// indents and spacing 1 and a red frame. Made on first use.
  TParaInfo& GetInvalidItem() const;
  /// Makes the invalid style a copy of Value.
  void SetInvalidItem(const TParaInfo& Value);

 private:
  std::unique_ptr<TParaInfo> NewStyle();
  TRVStyle* owner_ = nullptr;
  mutable std::unique_ptr<TParaInfo> invalid_;
};

}  // namespace quorix
