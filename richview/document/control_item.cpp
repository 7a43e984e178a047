/*
 * Embeds a referenced window control as a document item, sized from the control's own width and
 * height, or, with a percent width of 1 to 100, from the document width on each width change.
 * Visibility is kept in the item and passed to the control only when it has a parent. Extra
 * integer properties for minimum page height, resizing and visibility are handled here, and all
 * others go to the rectangle-item base.
 */
#include "richview/document/control_item.h"

#include "platform/controls.h"

namespace quorix {

TRVControlItemInfo::TRVControlItemInfo(TCustomRVData* RVData) : TRVRectItemInfo(RVData) { StyleNo = rvsControl; }

TRVControlItemInfo::TRVControlItemInfo(TCustomRVData* RVData, TControl* control, TRVVAlign valign)
    : TRVControlItemInfo(RVData) {
  Control = control;
  VAlign = valign;
}

bool TRVControlItemInfo::GetBoolValue(TRVItemBoolProperty Prop) const {
  // An item without a control reports itself as not valid; every other property goes to the base.
  if (Prop == rvbpValid) return Control != nullptr;
  return TRVRectItemInfo::GetBoolValue(Prop);
}

int TRVControlItemInfo::GetImageWidth(const TRVStyle*) const { return Control ? Control->Width() : 0; }
int TRVControlItemInfo::GetImageHeight(const TRVStyle*) const { return Control ? Control->Height() : 0; }

int TRVControlItemInfo::GetMinWidth(const TRVScreenAndDevice* sad, TCanvas* Canvas, TCustomRVData* RVData) const {
  // Any nonzero percent width, even one outside 1 to 100, gives a minimum of 20 converted to
  // device units.
  if (PercentWidth != 0) return RV_XToDevice(20, sad);
  return TRVRectItemInfo::GetMinWidth(sad, Canvas, RVData);
}

void TRVControlItemInfo::OnDocWidthChange(int DocWidth, TRVDrawLineInfo* DrawItem, bool Printing, TCanvas* Canvas,
                                          TCustomRVData* RVData, const TRVScreenAndDevice* sad, int& HShift,
                                          int& Desc, bool NoCaching, bool Reformatting) {
  TRVRectItemInfo::OnDocWidthChange(DocWidth, DrawItem, Printing, Canvas, RVData, sad, HShift, Desc, NoCaching,
                                    Reformatting);
  // The base layout runs first; for example, DocWidth 600 with PercentWidth 25 sets the control's
  // width to 150.
  if (Control && PercentWidth >= 1 && PercentWidth <= 100) Control->SetWidth(IntDiv(DocWidth * PercentWidth, 100));
}

void TRVControlItemInfo::SetVisible(bool value) {
  // An unchanged value returns early, so the control is not touched again.
  if (visible_ == value) return;
  visible_ = value;
  if (Control && Control->Parent()) Control->SetVisible(value);
}

void TRVControlItemInfo::Assign(const TCustomRVItemInfo& Source) {
  // Only a source of this class gives these fields; the Control pointer is not copied here.
  if (const auto* src = dynamic_cast<const TRVControlItemInfo*>(&Source)) {
    Resizable = src->Resizable;
    PercentWidth = src->PercentWidth;
    visible_ = src->visible_;
  }
  TRVRectItemInfo::Assign(Source);
}

bool TRVControlItemInfo::SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) {
  switch (Prop) {
    case rvepMinHeightOnPage: MinHeightOnPage = Value; return true;
    case rvepResizable: Resizable = Value != 0; return true;
    // Goes through SetVisible, so a control with a parent is shown or hidden too.
    case rvepVisible: SetVisible(Value != 0); return true;
    default: return TRVRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TRVControlItemInfo::GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const {
  switch (Prop) {
    case rvepMinHeightOnPage: Value = MinHeightOnPage; return true;
    case rvepResizable: Value = Resizable ? 1 : 0; return true;
    case rvepVisible: Value = visible_ ? 1 : 0; return true;
    default: return TRVRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

}  // namespace quorix
