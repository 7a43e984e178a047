/*
 * Implements paragraph styles and their collection: copying, comparing with chosen properties left
 * out, and looking up styles by number. TParaInfo's Assign and IsEqual extend the
 * TCustomRVParaInfo versions, so copying or comparing across the two classes covers the shared
 * properties. TParaInfos makes new entries through its owner sheet's paragraph-style class when it
 * has an owner. It answers out-of-range numbers with an invalid style built on first use, and
 * searches for a style that differs from a base style only in chosen properties.
 */
#include "richview/styles/para_info.h"

#include <utility>

#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Used as the full property set: FindSuchStyle takes Mask away from it to get the properties to
// ignore.
constexpr TRVParaInfoProperties kAllParaProperties = TRVParaInfoProperties::Below(rvpiCount_);

}  // namespace

TCustomRVParaInfo::TCustomRVParaInfo(TParaInfos* collection) : collection_(collection) {
  StyleName = u"Paragraph Style";
}

// The paragraph fields are copied only when source is a paragraph style; any other TCustomRVInfo
// passes on just the base part. Border, Background and Tabs copy through their own Assign.
void TCustomRVParaInfo::Assign(const TCustomRVInfo& source) {
  if (const auto* src = dynamic_cast<const TCustomRVParaInfo*>(&source)) {
    FirstIndent = src->FirstIndent;
    LeftIndent = src->LeftIndent;
    RightIndent = src->RightIndent;
    SpaceBefore = src->SpaceBefore;
    SpaceAfter = src->SpaceAfter;
    Alignment = src->Alignment;
    LineSpacing = src->LineSpacing;
    LineSpacingType = src->LineSpacingType;
    Options = src->Options;
    BiDiMode = src->BiDiMode;
    Border.Assign(src->Border);
    Background.Assign(src->Background);
    Tabs.Assign(src->Tabs);
  }
  TCustomRVInfo::Assign(source);
}

// In percent, 100 is single spacing, so 150 gives true and 100 false; in any other unit any
// positive value adds space.
bool TCustomRVParaInfo::ExtraLineSpacing() const {
  return LineSpacingType == rvlsPercent ? LineSpacing != 100 : LineSpacing > 0;
}

// Without a collection the answer is -1; otherwise the collection's IndexOf decides.
int TCustomRVParaInfo::GetIndex() const {
  return collection_ ? collection_->IndexOf(dynamic_cast<const TParaInfo*>(this)) : -1;
}

bool TCustomRVParaInfo::IsEqual(const TCustomRVParaInfo& v, const TRVParaInfoProperties& ignore) const {
  // Every comparison is made up front; NextParaNo and DefStyleNo are left to TParaInfo, and
  // ModifiedProperties1/2 are never compared.
  const std::pair<TRVParaInfoProperty, bool> checks[] = {
      {rvpiFirstIndent, FirstIndent == v.FirstIndent},
      {rvpiLeftIndent, LeftIndent == v.LeftIndent},
      {rvpiRightIndent, RightIndent == v.RightIndent},
      {rvpiSpaceBefore, SpaceBefore == v.SpaceBefore},
      {rvpiSpaceAfter, SpaceAfter == v.SpaceAfter},
      {rvpiAlignment, Alignment == v.Alignment},
      {rvpiLineSpacing, LineSpacing == v.LineSpacing},
      {rvpiLineSpacingType, LineSpacingType == v.LineSpacingType},
      {rvpiBackground, Background.IsEqual(v.Background)},
      {rvpiBorder, Border.IsEqual(v.Border)},
      {rvpiNoWrap, Options.Contains(rvpaoNoWrap) == v.Options.Contains(rvpaoNoWrap)},
      {rvpiReadOnly, Options.Contains(rvpaoReadOnly) == v.Options.Contains(rvpaoReadOnly)},
      {rvpiStyleProtect, Options.Contains(rvpaoStyleProtect) == v.Options.Contains(rvpaoStyleProtect)},
      {rvpiDoNotWantReturns, Options.Contains(rvpaoDoNotWantReturns) == v.Options.Contains(rvpaoDoNotWantReturns)},
      {rvpiKeepLinesTogether,
       Options.Contains(rvpaoKeepLinesTogether) == v.Options.Contains(rvpaoKeepLinesTogether)},
      {rvpiKeepWithNext, Options.Contains(rvpaoKeepWithNext) == v.Options.Contains(rvpaoKeepWithNext)},
      {rvpiWidowOrphanControl,
       Options.Contains(rvpaoWidowOrphanControl) == v.Options.Contains(rvpaoWidowOrphanControl)},
      {rvpiBiDiMode, BiDiMode == v.BiDiMode},
      {rvpiTabs, Tabs.IsEqual(v.Tabs)},
  };
  // Two styles that differ only in Alignment are equal when ignore holds rvpiAlignment, and
  // unequal with an empty ignore set.
  for (const auto& [property, same] : checks)
    if (!same && !ignore.Contains(property)) return false;
  return true;
}

// The own fields are copied first, and only from another TParaInfo; the base then copies the
// shared ones.
void TParaInfo::Assign(const TCustomRVInfo& source) {
  if (const auto* src = dynamic_cast<const TParaInfo*>(&source)) {
    NextParaNo = src->NextParaNo;
    DefStyleNo = src->DefStyleNo;
    ModifiedProperties1 = src->ModifiedProperties1;
    ModifiedProperties2 = src->ModifiedProperties2;
  }
  TCustomRVParaInfo::Assign(source);
}

bool TParaInfo::IsEqual(const TCustomRVParaInfo& v, const TRVParaInfoProperties& ignore) const {
  if (!TCustomRVParaInfo::IsEqual(v, ignore)) return false;
  // Against a plain TCustomRVParaInfo these two numbers are not compared.
  if (const auto* p = dynamic_cast<const TParaInfo*>(&v)) {
    if (NextParaNo != p->NextParaNo && !ignore.Contains(rvpiNextParaNo)) return false;
    if (DefStyleNo != p->DefStyleNo && !ignore.Contains(rvpiDefStyleNo)) return false;
  }
  return true;
}

std::unique_ptr<TParaInfo> TParaInfos::NewStyle() {
  // The owner's class lets a descendant sheet put its own paragraph-style type in the collection.
  if (owner_) return owner_->GetParaStyleClass()(this);
  return std::make_unique<TParaInfo>(this);
}

TParaInfo& TParaInfos::Add() { return Append(NewStyle()); }

TParaInfo& TParaInfos::GetItem(int Index) const {
  // Out of range, callers get the shared invalid style, so writing to the result changes that
  // style and no entry.
  if (Index < 0 || Index >= Count()) return GetInvalidItem();
  return Items(Index);
}

void TParaInfos::SetItem(int Index, const TParaInfo& Value) { Items(Index).Assign(Value); }

TParaInfo& TParaInfos::GetInvalidItem() const {
  if (!invalid_) {
    // NewStyle is not const; invalid_ is mutable for this lazy build.
    auto* self = const_cast<TParaInfos*>(this);  // made on first use, as part of reading
    invalid_ = self->NewStyle();
    // Built once: later changes to style 0 do not reach the invalid style.
    if (Count() > 0) invalid_->Assign(Items(0));
    invalid_->SpaceBefore = 1;
    invalid_->SpaceAfter = 1;
    invalid_->LeftIndent = 1;
    invalid_->RightIndent = 1;
    invalid_->Border.Color = clRed;
    invalid_->Border.Style = rvbSingle;
    invalid_->Border.Width = 2;
    invalid_->Border.BorderOffsets.SetAll(1);
  }
  return *invalid_;
}

void TParaInfos::SetInvalidItem(const TParaInfo& Value) { GetInvalidItem().Assign(Value); }

// Mask properties must match Style, the rest must match the base. With Mask {rvpiAlignment}, a
// left-aligned base and a centred Style, the first other style that is centred and otherwise equal
// to the base is returned.
int TParaInfos::FindSuchStyle(int BaseStyle, const TParaInfo& Style, const TRVParaInfoProperties& Mask) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  const TRVParaInfoProperties others = kAllParaProperties - Mask;
  const TParaInfo& base = Items(BaseStyle);
  if (base.IsEqual(Style, others)) return BaseStyle;
  for (int i = 0; i < Count(); ++i) {
    if (i == BaseStyle) continue;
    const TParaInfo& candidate = Items(i);
    if (candidate.IsEqual(Style, others) && candidate.IsEqual(base, Mask)) return i;
  }
  return -1;
}

int TParaInfos::FindStyleWithAlignment(int BaseStyle, TRVAlignment Alignment) const {
  if (BaseStyle < 0 || BaseStyle >= Count()) return -1;
  // FindSuchStyle compares only the Mask properties of wanted, so here only the new Alignment
  // counts.
  TParaInfo wanted;
  wanted.Assign(Items(BaseStyle));
  wanted.Alignment = Alignment;
  return FindSuchStyle(BaseStyle, wanted, TRVParaInfoProperties{rvpiAlignment});
}

}  // namespace quorix
