/*
 * Implements picture items: TRVRectItemInfo adds spacing, vertical shift and selection frames to a
 * non-text item, TRVGraphicItemInfo owns a picture plus an optional palette copy and animator, and
 * TRVHotGraphicItemInfo makes the picture a jump. Painting prefers the animator, then the copy,
 * then the picture itself. Copies of pictures are made through the replaceable RV_CreateGraphics
 * hook, which builds an empty graphic of the source's class that Assign then fills.
 */
#include "richview/document/picture_items.h"

#include <cstring>
#include <new>

#include "richview/document/rv_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// The comparison is by run-time class name, and a null graphic never matches, so rvbpPrintToBMP is
// true for an item with no picture.
bool IsClass(const TGraphic* g, const char* name) { return g && std::strcmp(g->ClassName(), name) == 0; }

// A copy of source with the same class and content.
std::unique_ptr<TGraphic> CopyPicture(const TGraphic& source) {
  // The copy's class is whatever the current RV_CreateGraphics hook returns for source.
  auto copy = RV_CreateGraphics(source);
  copy->Assign(&source);
  return copy;
}

}  // namespace

std::unique_ptr<TGraphic> RV_CreateGraphicsDefault(const TGraphic& PictureClass) { return PictureClass.CreateEmpty(); }

// A plain function pointer, so replacing it changes how every picture copy in this file is
// created.
TRVCreateGraphicsFunction RV_CreateGraphics = &RV_CreateGraphicsDefault;

// ---------------------------------------------------------------- TRVRectItemInfo

int TRVRectItemInfo::GetWidth() const { return GetImageWidth(nullptr) + 2 * Spacing; }
// Spacing is added on both sides. For example, a 100-pixel-high picture with Spacing 5 gives a
// height of 110.
int TRVRectItemInfo::GetHeight() const { return GetImageHeight(nullptr) + 2 * Spacing; }

int TRVRectItemInfo::GetMinWidth(const TRVScreenAndDevice* sad, TCanvas*, TCustomRVData*) const {
  return RV_XToDevice(GetImageWidth(nullptr) + 2 * Spacing, sad);
}

// The rect fields are copied only when Source is a rect item; the base Assign runs for any source.
void TRVRectItemInfo::Assign(const TCustomRVItemInfo& Source) {
  if (const auto* src = dynamic_cast<const TRVRectItemInfo*>(&Source)) {
    MinHeightOnPage = src->MinHeightOnPage;
    VAlign = src->VAlign;
    VShift = src->VShift;
    VShiftAbs = src->VShiftAbs;
    Spacing = src->Spacing;
  }
  TRVNonTextItemInfo::Assign(Source);
}

// Each Set answers true when it handled Prop and hands other properties to the base class; any
// nonzero value counts as true for VShiftAbs.
bool TRVRectItemInfo::SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) {
  switch (Prop) {
    case rvepVShift: VShift = Value; return true;
    case rvepVShiftAbs: VShiftAbs = Value != 0; return true;
    case rvepSpacing: SetSpacing(Value); return true;
    default: return TRVNonTextItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

bool TRVRectItemInfo::GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const {
  switch (Prop) {
    case rvepVShift: Value = VShift; return true;
    case rvepVShiftAbs: Value = VShiftAbs ? 1 : 0; return true;
    case rvepSpacing: Value = Spacing; return true;
    default: return TRVNonTextItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

// ---------------------------------------------------------------- TRVGraphicItemInfo

void TRVRectItemInfo::PaintStateFrames(TCanvas& Canvas, int x, int y, int w, int h, TRVItemDrawStates State,
                                       const TRVStyle& RVStyle) const {
  // Outlines the picture plus its Spacing in an unfilled one-pixel pen, enlarged by grow on each
  // side. The current-item frame uses grow 1, so it sits just outside a selection frame and both
  // stay visible.
  auto frame = [&](TColor color, int grow) {
    Canvas.Pen.Color = color;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle(x - Spacing - grow, y - Spacing - grow, x + w + Spacing + grow, y + h + Spacing + grow);
  };
  if (State.Contains(rvidsSelected)) {
    // A selection drawn while the control lacks focus uses InactiveSelColor; a colour of clNone
    // draws no frame.
    const TColor color = State.Contains(rvidsControlFocused) ? RVStyle.SelColor : RVStyle.InactiveSelColor;
    if (color != clNone) frame(color, 0);
  }
  if (State.Contains(rvidsCurrent) && RVStyle.CurrentItemColor != clNone) frame(RVStyle.CurrentItemColor, 1);
}

TRVGraphicItemInfo::TRVGraphicItemInfo(TCustomRVData* RVData) : TRVRectItemInfo(RVData) { StyleNo = rvsPicture; }

TRVGraphicItemInfo::TRVGraphicItemInfo(TCustomRVData* RVData, std::unique_ptr<TGraphic> image, TRVVAlign valign)
    : TRVGraphicItemInfo(RVData) {
  Image = std::move(image);
  VAlign = valign;
}

// The animator goes first: it refers to this item and its picture.
TRVGraphicItemInfo::~TRVGraphicItemInfo() {
  Animator.reset();
  ImageCopy.reset();
  Image.reset();
}

// Resizing needs a picture that is not an icon, with Resizable set.
bool TRVGraphicItemInfo::GetBoolValue(TRVItemBoolProperty Prop) const {
  switch (Prop) {
    case rvbpValid: return Image != nullptr;
    case rvbpDrawingChangesFont: return true;
    case rvbpResizable: return Image && !IsClass(Image.get(), "TIcon") && Resizable;
    case rvbpResizeHandlesOutside: return Animator != nullptr;
    default: return TRVRectItemInfo::GetBoolValue(Prop);
  }
}

bool TRVGraphicItemInfo::GetBoolValueEx(TRVItemBoolPropertyEx Prop, const TRVStyle* RVStyle) const {
  switch (Prop) {
    case rvbpDisplayActiveState: return true;
    case rvbpPrintToBMP: return !IsClass(Image.get(), "TMetafile");
    default: return TRVRectItemInfo::GetBoolValueEx(Prop, RVStyle);
  }
}

// A positive ImageWidth overrides the picture's own width; zero or a negative value falls back to
// the picture, and no picture gives 0.
int TRVGraphicItemInfo::GetImageWidth(const TRVStyle*) const {
  if (ImageWidth > 0) return ImageWidth;
  return Image ? Image->GetWidth() : 0;
}

int TRVGraphicItemInfo::GetImageHeight(const TRVStyle*) const {
  if (ImageHeight > 0) return ImageHeight;
  return Image ? Image->GetHeight() : 0;
}

// Draws the style's invalid picture at its natural size from the rect's top-left corner, clipped
// to Rect, with the canvas state restored afterwards.
void RV_DrawInvalidPicture(TCanvas& Canvas, const TRect& Rect, const TRVStyle& RVStyle) {
  TGraphic& picture = RVStyle.GetInvalidPicture();
  Canvas.SaveState();
  Canvas.IntersectClipRect(Rect);
  picture.Draw(Canvas, Bounds(Rect.Left, Rect.Top, picture.GetWidth(), picture.GetHeight()));
  Canvas.RestoreState();
}

void TRVGraphicItemInfo::DrawPicture(TGraphic& picture, int x, int y, int w, int h, TCanvas& Canvas,
                                     const TRVStyle& RVStyle) {
  // A picture counts as stretched when either size is set. With ImageWidth 50, ImageHeight 0 and a
  // 200x100 picture, Paint passes w 50 and h 100, so the picture is drawn into 50x100.
  const bool stretched = ImageWidth != 0 || ImageHeight != 0;
  const TRect rect = stretched ? Bounds(x, y, w, h) : Bounds(x, y, picture.GetWidth(), picture.GetHeight());
  const bool metafile = IsClass(&picture, "TMetafile");
  // A picture that fails to draw must not take the rest of the paint with it.
  try {
    // Metafiles are clipped to their rect so their drawing stays inside the item.
    if (metafile) {
      Canvas.SaveState();
      Canvas.IntersectClipRect(rect);
    }
    picture.Draw(Canvas, rect);
  } catch (const std::bad_alloc&) {
    // A picture bigger than the memory there is to draw it shows as one
    // that cannot be drawn; the paint goes on.
    if (metafile) Canvas.RestoreState();
    // The clip is restored before drawing the placeholder, because the return skips the restore at
    // the end.
    RV_DrawInvalidPicture(Canvas, rect, RVStyle);
    return;
  } catch (...) {
  }
  // Any other exception lands here, and the paint carries on after the clip state saved for a
  // metafile is restored.
  if (metafile) Canvas.RestoreState();
}

void TRVGraphicItemInfo::PaintInBox(int x, int y, int BoxWidth, int BoxHeight, TCanvas& Canvas) {
  if (!Image || GetWidth() <= 0 || GetHeight() <= 0) return;
  // Spacing is scaled to the box. For example, Spacing 10, width 120 and a 60-wide box give sx 5.
  // Zero sizes return early, before they could reach the division.
  const int sx = MulDiv(Spacing, BoxWidth, GetWidth());
  const int sy = MulDiv(Spacing, BoxHeight, GetHeight());
  Canvas.StretchDraw(Bounds(x + sx, y + sy, BoxWidth - 2 * sx, BoxHeight - 2 * sy), *Image);
}

void TRVGraphicItemInfo::Paint(int x, int y, TCanvas& Canvas, TRVItemDrawStates State, const TRVStyle& RVStyle,
                               TRVDrawLineInfo*) {
  const int w = GetImageWidth(&RVStyle);
  const int h = GetImageHeight(&RVStyle);
  // The picture is drawn inside the spacing; the frames subtract Spacing again, so they outline
  // the whole item.
  x += Spacing;
  y += Spacing;
  if (Animator) {
    Animator->Draw(x, y, Canvas, false);
  } else if (!ImageCopy) {
    if (Image) DrawPicture(*Image, x, y, w, h, Canvas, RVStyle);
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(ImageCopy.get())) {
    if (ImageWidth != 0 || ImageHeight != 0)
      Canvas.StretchDrawBitmap(Bounds(x, y, w, h), *bitmap);
    else
      Canvas.DrawBitmap(x, y, *bitmap);
  } else {
    DrawPicture(*ImageCopy, x, y, w, h, Canvas, RVStyle);
  }

  PaintStateFrames(Canvas, x, y, w, h, State, RVStyle);
}

void TRVGraphicItemInfo::UpdatePaletteInfo(TRVPaletteAction PaletteAction, bool ForceRecreateCopy, HPALETTE Palette,
                                           const TRVLogPalette* LogPalette) {
  const bool copies = PaletteAction == rvpaCreateCopies || PaletteAction == rvpaCreateCopiesEx;
  // The copy is dropped unless the action creates copies, the copy is not forced to be rebuilt,
  // and a palette is given.
  if (!copies || ForceRecreateCopy || Palette == 0) ImageCopy.reset();
  if (!Image || !LogPalette) return;
  // rvpaAssignPalette puts the palette on the picture itself; the copy actions build a copy only
  // when none survived the step above.
  if (PaletteAction == rvpaAssignPalette) {
    Image->SetPalette(Palette);
  } else if (copies && !ImageCopy && Palette != 0) {
    // With rvpaCreateCopiesEx, a JPEG is turned into a bitmap of the same size; any other picture
    // is copied in its own class.
    if (PaletteAction == rvpaCreateCopiesEx && IsClass(Image.get(), "TJPEGImage")) {
      // A bitmap takes the JPEG's content by having it drawn onto itself.
      auto bitmap = std::make_unique<TBitmap>(Image->GetWidth(), Image->GetHeight());
      Image->Draw(bitmap->Canvas(), Bounds(0, 0, Image->GetWidth(), Image->GetHeight()));
      ImageCopy = std::move(bitmap);
    } else {
      ImageCopy = CopyPicture(*Image);
    }
    ImageCopy->SetPalette(Palette);
  }
}

// Only formatted data gets an animator; when animation is not allowed, any existing animator is
// freed.
void TRVGraphicItemInfo::UpdateAnimator(TCustomRVData* RVData) {
  TCustomRVFormattedData* formatted = RVData ? RVData->AsFormattedData() : nullptr;
  if (!formatted) return;
  if (!RVData->AllowAnimation()) {
    Animator.reset();
    return;
  }
  RV_MakeAnimator(this, formatted, Animator);
}

// Pictures are copied deeply, and the old picture and copy are freed first; the animator is not
// copied.
void TRVGraphicItemInfo::Assign(const TCustomRVItemInfo& Source) {
  if (const auto* src = dynamic_cast<const TRVGraphicItemInfo*>(&Source)) {
    Alt = src->Alt;
    Resizable = src->Resizable;
    ImageFileName = src->ImageFileName;
    ImageWidth = src->ImageWidth;
    ImageHeight = src->ImageHeight;
    NoHTMLImageSize = src->NoHTMLImageSize;
    ImageCopy.reset();
    Image.reset();
    if (src->Image) Image = CopyPicture(*src->Image);
    if (src->ImageCopy) ImageCopy = CopyPicture(*src->ImageCopy);
  }
  TRVRectItemInfo::Assign(Source);
}

// Moves Source's animator over only when this item has none, repoints it at this item, and then
// lets UpdateAnimator keep or drop it for RVData.
void TRVGraphicItemInfo::TransferProperties(TCustomRVItemInfo& Source, TCustomRVData* RVData) {
  auto* src = dynamic_cast<TRVGraphicItemInfo*>(&Source);
  if (Animator || !src) return;
  Animator = std::move(src->Animator);
  if (Animator) Animator->Update(nullptr, this);
  UpdateAnimator(RVData);
}

// Dropping the copy and the animator leaves only the picture and its properties in the undo list.
void TRVGraphicItemInfo::MovingToUndoList(int, TCustomRVData*) {
  ImageCopy.reset();
  Animator.reset();
}

bool TRVGraphicItemInfo::SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) {
  switch (Prop) {
    case rvepImageWidth: ImageWidth = Value; return true;
    case rvepImageHeight: ImageHeight = Value; return true;
    case rvepMinHeightOnPage: MinHeightOnPage = Value; return true;
    case rvepResizable: Resizable = Value != 0; return true;
    case rvepNoHTMLImageSize: NoHTMLImageSize = Value != 0; return true;
    case rvepAnimationInterval: Interval = Value; return true;
    case rvepTransparent:
    case rvepTransparentMode:
    case rvepTransparentColor: {
      // The transparency properties apply only to bitmap pictures; for any other picture, or none,
      // the call answers false. Any mode value other than tmFixed is stored as tmAuto.
      auto* bitmap = dynamic_cast<TBitmap*>(Image.get());
      if (!bitmap) return false;
      if (Prop == rvepTransparent)
        bitmap->SetTransparent(Value != 0);
      else if (Prop == rvepTransparentMode)
        bitmap->SetTransparentMode(Value == tmFixed ? tmFixed : tmAuto);
      else
        bitmap->SetTransparentColor(static_cast<TColor>(Value));
      return true;
    }
    default: return TRVRectItemInfo::SetExtraIntProperty(Prop, Value);
  }
}

// Mirrors SetExtraIntProperty; the transparency values are read from the bitmap, and the call
// answers false when the picture is not one.
bool TRVGraphicItemInfo::GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const {
  switch (Prop) {
    case rvepImageWidth: Value = ImageWidth; return true;
    case rvepImageHeight: Value = ImageHeight; return true;
    case rvepMinHeightOnPage: Value = MinHeightOnPage; return true;
    case rvepResizable: Value = Resizable ? 1 : 0; return true;
    case rvepNoHTMLImageSize: Value = NoHTMLImageSize ? 1 : 0; return true;
    case rvepAnimationInterval: Value = Interval; return true;
    case rvepTransparent:
    case rvepTransparentMode:
    case rvepTransparentColor: {
      const auto* bitmap = dynamic_cast<const TBitmap*>(Image.get());
      if (!bitmap) return false;
      if (Prop == rvepTransparent)
        Value = bitmap->GetTransparent() ? 1 : 0;
      else if (Prop == rvepTransparentMode)
        Value = bitmap->GetTransparentMode();
      else
        Value = bitmap->GetTransparentColor();
      return true;
    }
    default: return TRVRectItemInfo::GetExtraIntProperty(Prop, Value);
  }
}

// Alt and ImageFileName are stored on the item; other string properties go to the base class.
bool TRVGraphicItemInfo::SetExtraStrProperty(TRVExtraItemStrProperty Prop, const UnicodeString& Value) {
  switch (Prop) {
    case rvespAlt: Alt = Value; return true;
    case rvespImageFileName: ImageFileName = Value; return true;
    default: return TRVRectItemInfo::SetExtraStrProperty(Prop, Value);
  }
}

bool TRVGraphicItemInfo::GetExtraStrProperty(TRVExtraItemStrProperty Prop, UnicodeString& Value) const {
  switch (Prop) {
    case rvespAlt: Value = Alt; return true;
    case rvespImageFileName: Value = ImageFileName; return true;
    default: return TRVRectItemInfo::GetExtraStrProperty(Prop, Value);
  }
}

// ---------------------------------------------------------------- TRVHotGraphicItemInfo

TRVHotGraphicItemInfo::TRVHotGraphicItemInfo(TCustomRVData* RVData) : TRVGraphicItemInfo(RVData) {
  StyleNo = rvsHotPicture;
}

TRVHotGraphicItemInfo::TRVHotGraphicItemInfo(TCustomRVData* RVData, std::unique_ptr<TGraphic> image,
                                             TRVVAlign valign)
    : TRVGraphicItemInfo(RVData, std::move(image), valign) {
  StyleNo = rvsHotPicture;
}

// A hot picture is a jump that can take focus, drawn with an XOR focus.
bool TRVHotGraphicItemInfo::GetBoolValueEx(TRVItemBoolPropertyEx Prop, const TRVStyle* RVStyle) const {
  switch (Prop) {
    case rvbpJump:
    case rvbpAllowsFocus:
    case rvbpXORFocus: return true;
    default: return TRVGraphicItemInfo::GetBoolValueEx(Prop, RVStyle);
  }
}

void TRVHotGraphicItemInfo::Execute(TCustomRVData* RVData) {
  // The jump number is the data's first jump plus this item's index. For example, FirstJumpNo 10
  // and JumpIndex 2 call DoJump(12).
  if (RVData && RVData->AsFormattedData()) RVData->DoJump(RVData->FirstJumpNo + JumpIndex);
}

}  // namespace quorix
