#pragma once
// Inline rectangular items (TRVRectItemInfo) and the picture items:
// TRVGraphicItemInfo, which owns its picture, and TRVHotGraphicItemInfo, a
// picture that acts as a hyperlink. Also the hook that makes empty pictures.

#include <memory>

#include "platform/export.h"
#include "platform/graphics.h"
#include "richview/document/item_animation.h"
#include "richview/document/item_info.h"

namespace quorix {

/// The free pixels a picture item keeps on every side unless it is told otherwise.
constexpr int DefaultPictureSpacing = 1;

/// Creates an empty picture of the class of the given one.
using TRVCreateGraphicsFunction = std::unique_ptr<TGraphic> (*)(const TGraphic& PictureClass);
/// The default RV_CreateGraphics: PictureClass.CreateEmpty().
QUORIX_RICHVIEW_EXPORT std::unique_ptr<TGraphic> RV_CreateGraphicsDefault(const TGraphic& PictureClass);
/// What the library makes empty pictures of a class with (copying and reading documents); a program may replace it.
extern QUORIX_RICHVIEW_EXPORT TRVCreateGraphicsFunction RV_CreateGraphics;

/// Draws the style sheet's picture for pictures that cannot be drawn (its
/// InvalidPicture) at the top-left corner of Rect, the place of the picture
/// that failed, clipped to it.
QUORIX_RICHVIEW_EXPORT void RV_DrawInvalidPicture(TCanvas& Canvas, const TRect& Rect, const TRVStyle& RVStyle);

/// The base of items drawn as a rectangle in a line of text (pictures): vertical alignment and spacing.
class QUORIX_RICHVIEW_EXPORT TRVRectItemInfo : public TRVNonTextItemInfo {
 public:
  using TRVNonTextItemInfo::TRVNonTextItemInfo;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<TRVRectItemInfo>; }

  /// The image plus Spacing on every side.
  int GetWidth() const override;
  int GetHeight() const override;
  int GetMinWidth(const TRVScreenAndDevice* sad, TCanvas* Canvas, TCustomRVData* RVData) const override;
  int GetBorderWidth() const override { return Spacing; }
  int GetBorderHeight() const override { return Spacing; }

  void Assign(const TCustomRVItemInfo& Source) override;
  bool SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) override;
  bool GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const override;
  /// Negative spacing is stored as 0.
  void SetSpacing(int value) { Spacing = value < 0 ? 0 : value; }

  // The flag first: it fills the tail of the fields above, so a tab item stays small.
  /// Whether VShift is in pixels.
  bool VShiftAbs = false;
  /// The least height of the item's part on a page when it is split across pages, pixels; 0: not split.
  int MinHeightOnPage = 0;
  /// How the item sits in its line.
  TRVVAlign VAlign = rvvaBaseline;
  /// How far the item is raised, in percent of its height (VShiftAbs: in pixels).
  int VShift = 0;
  /// The free pixels around the image on every side.
  int Spacing = DefaultPictureSpacing;

 protected:
  /// The frames of the draw state around an image of w x h at (x, y): the
  /// selection around the item's box, the current-item frame one pixel
  /// outside it.
  void PaintStateFrames(TCanvas& Canvas, int x, int y, int w, int h, TRVItemDrawStates State,
                        const TRVStyle& RVStyle) const;
};

/// A picture item (rvsPicture): a picture it owns, shown at its own size or at ImageWidth by ImageHeight pixels,
/// animated when it is an animated GIF.
class QUORIX_RICHVIEW_EXPORT TRVGraphicItemInfo : public TRVRectItemInfo {
 public:
  /// A picture item without a picture, for document RVData.
  explicit TRVGraphicItemInfo(TCustomRVData* RVData);
  /// The item owns Image from here on.
  TRVGraphicItemInfo(TCustomRVData* RVData, std::unique_ptr<TGraphic> Image, TRVVAlign VAlign);
  ~TRVGraphicItemInfo() override;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<TRVGraphicItemInfo>; }

  TGraphic* AsImage() const override { return Image.get(); }
  bool GetBoolValue(TRVItemBoolProperty Prop) const override;
  bool GetBoolValueEx(TRVItemBoolPropertyEx Prop, const TRVStyle* RVStyle) const override;
  /// ImageWidth / ImageHeight when above 0, else the picture's own size.
  int GetImageWidth(const TRVStyle* RVStyle) const override;
  int GetImageHeight(const TRVStyle* RVStyle) const override;
  /// Draws the picture to fill a box of BoxWidth x BoxHeight at (x, y), its
  /// spacing scaled as the box is: how a page shows it, at the device's size
  /// (or the size the page's room scaled it to), from its own pixels rather
  /// than a frame of an animation in progress.
  void PaintInBox(int x, int y, int BoxWidth, int BoxHeight, TCanvas& Canvas);
  void Paint(int x, int y, TCanvas& Canvas, TRVItemDrawStates State, const TRVStyle& RVStyle,
             TRVDrawLineInfo* DrawItem) override;
  void UpdatePaletteInfo(TRVPaletteAction PaletteAction, bool ForceRecreateCopy, HPALETTE Palette,
                         const TRVLogPalette* LogPalette) override;
  void UpdateAnimator(TCustomRVData* RVData) override;
  void Assign(const TCustomRVItemInfo& Source) override;
  void TransferProperties(TCustomRVItemInfo& Source, TCustomRVData* RVData) override;
  void MovingToUndoList(int ItemNo, TCustomRVData* RVData) override;
  bool SetExtraIntProperty(TRVExtraItemProperty Prop, int Value) override;
  bool GetExtraIntProperty(TRVExtraItemProperty Prop, int& Value) const override;
  bool SetExtraStrProperty(TRVExtraItemStrProperty Prop, const UnicodeString& Value) override;
  bool GetExtraStrProperty(TRVExtraItemStrProperty Prop, UnicodeString& Value) const override;

  /// The animator playing the picture, owned by the item; nullptr: not animated.
  std::unique_ptr<TRVItemAnimation> Animator;
  /// Whether an editor shows handles to resize the picture.
  bool Resizable = true;
  /// The picture, owned by the item.
  std::unique_ptr<TGraphic> Image;
  std::unique_ptr<TGraphic> ImageCopy;  ///< Image adjusted to the control's palette
  /// The width the picture is shown at, pixels; 0: its own.
  int ImageWidth = 0;
  /// The height the picture is shown at, pixels; 0: its own.
  int ImageHeight = 0;
  /// For a picture animated by the library (not a GIF), the time between frames in hundredths of a second; 0: not
  /// animated.
  int Interval = 0;
  bool NoHTMLImageSize = false;  ///< Whether HTML export leaves out the picture's size.
  /// The picture's alternative text (HTML export).
  UnicodeString Alt;
  /// The file the picture was read from, if known.
  UnicodeString ImageFileName;

 private:
  void DrawPicture(TGraphic& picture, int x, int y, int w, int h, TCanvas& Canvas, const TRVStyle& RVStyle);
};

/// A picture that is a jump (rvsHotPicture): clicking it reports its jump number.
class QUORIX_RICHVIEW_EXPORT TRVHotGraphicItemInfo : public TRVGraphicItemInfo {
 public:
  /// A hot picture item without a picture, for document RVData.
  explicit TRVHotGraphicItemInfo(TCustomRVData* RVData);
  /// A hot picture item showing Image (the item owns it) aligned VAlign in its line.
  TRVHotGraphicItemInfo(TCustomRVData* RVData, std::unique_ptr<TGraphic> Image, TRVVAlign VAlign);
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<TRVHotGraphicItemInfo>; }

  bool GetBoolValueEx(TRVItemBoolPropertyEx Prop, const TRVStyle* RVStyle) const override;
  /// Reports the item's jump when it is in a formatted document.
  void Execute(TCustomRVData* RVData) override;
};

}  // namespace quorix
