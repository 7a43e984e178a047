/*
 * Builds the round-trip fixture: GIF and JPEG bytes generated in memory, a style sheet whose
 * stored properties differ from their defaults, and items of every kind appended to a
 * TCustomRVData. MakeEveryKindStyles must run on the data's sheet before AddEveryKindItems,
 * because the items use text styles up to index 3 and paragraph style 1 by number. The GIF and
 * JPEG bytes are decoded into the picture items. TTwoSquares draws the images that the bullet and
 * hotspot point at.
 */
#include "tests/support/every_kind_document.h"

#include <memory>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "pictures/jpeg_image.h"
#include "richview/document/break_item.h"
#include "richview/document/bullet_items.h"
#include "richview/document/marker_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "tests/pictures/jpeg_test_util.h"

namespace quorix::test {

std::string EveryKindGifBytes() {
  TGifWriterImage gif;
  gif.Width = 6;
  gif.Height = 4;
  gif.GlobalColorTable = {{255, 0, 0}, {0, 0, 255}};
  gif.LoopCount = 0;
  // There are two 6 x 4 frames of 24 indices each. The first is all colour 0 of the table and the
  // second all colour 1, so the frames differ in every pixel. Both have a control extension with
  // delay 10.
  for (int f = 0; f < 2; ++f) {
    TGifWriterFrame frame;
    frame.Width = 6;
    frame.Height = 4;
    frame.Indices.assign(24, static_cast<std::uint8_t>(f));
    frame.ControlExtension = true;
    frame.Delay = 10;
    gif.Frames.push_back(frame);
  }
  return WriteGif(gif);
}

std::string EveryKindJpegBytes() {
  JpegSpec spec;
  spec.Width = 12;
  spec.Height = 10;
  // The component shifted up by 16 bits is x * 20 and the low one is y * 20. Their largest values
  // are 220 at x = 11 and 180 at y = 9, so both stay below 256 and neither spills into the other.
  spec.Color = [](int x, int y) { return static_cast<unsigned>(x * 20) << 16 | static_cast<unsigned>(y * 20); };
  return EncodeJpeg(spec);
}

void MakeEveryKindStyles(TRVStyle& sheet) {
  // The sheet is reset first so the three added text styles and the one added paragraph style land
  // at the indices the items refer to, after what the reset leaves.
  sheet.ResetTextStyles();
  sheet.ResetParaStyles();
  TFontInfo& bold = sheet.TextStyles.Add();
  bold.StyleName = u"Link";
  bold.FontName = u"DejaVu Sans";
  bold.Size = 14;
  bold.Charset = 204;
  bold.Style = {fsBold, fsUnderline};
  bold.StyleEx = {rvfsOverline};
  bold.VShift = 3;
  bold.Color = clBlue;
  bold.BackColor = clYellow;
  bold.HoverColor = clRed;
  bold.HoverBackColor = clLime;
  bold.HoverEffects = {rvheUnderline};
  bold.Jump = true;
  bold.JumpCursor = 7;
  bold.CharScale = 90;
  bold.CharSpacing = 2;
  bold.BiDiMode = rvbdLeftToRight;
  bold.SubSuperScriptType = rvsssSuperScript;
  bold.Protection = {rvprModifyProtect};
  bold.Options = {rvteoHTMLCode};
  bold.UnderlineType = rvutDashed;
  bold.UnderlineColor = clGreen;
  bold.HoverUnderlineColor = clMaroon;
  // NextStyleNo and NextParaNo point back to index 0 rather than at the style itself.
  bold.NextStyleNo = 0;
  TFontInfo& ansi = sheet.TextStyles.Add();
  ansi.StyleName = u"Eight-bit";
  // With Unicode off this is the one 8-bit style, and the " 8-bit" item uses it without
  // rvioUnicode.
  ansi.Unicode = false;
  ansi.Style = {fsItalic, fsStrikeOut};
  TFontInfo& small = sheet.TextStyles.Add();
  small.Size = 7;
  small.SubSuperScriptType = rvsssSubscript;

  TParaInfo& para = sheet.ParaStyles.Add();
  para.StyleName = u"Boxed";
  para.FirstIndent = 10;
  para.LeftIndent = 4;
  para.RightIndent = 5;
  para.SpaceBefore = 6;
  para.SpaceAfter = 7;
  para.Alignment = rvaCenter;
  para.LineSpacing = 150;
  para.LineSpacingType = rvlsSpaceBetween;
  para.Options = {rvpaoNoWrap, rvpaoKeepWithNext};
  para.BiDiMode = rvbdRightToLeft;
  para.Border.Style = rvbDouble;
  para.Border.Color = clNavy;
  para.Border.Width = 2;
  para.Border.InternalWidth = 3;
  para.Border.VisibleBorders.SetValues(true, false, true, false);
  para.Border.BorderOffsets.SetAll(2);
  para.Background.Color = clAqua;
  para.Background.BorderOffsets.Left = 1;
  para.Tabs.Add(40, rvtaRight, u".");
  para.Tabs.Add(90, rvtaCenter);
  para.NextParaNo = 0;
  para.DefStyleNo = 1;
}

void AddEveryKindItems(TCustomRVData& data, TCustomImageList* images) {
  // Appends one text item and returns a pointer to it. The reference is taken before the move
  // because item is empty after AddItem takes it.
  auto text = [&](const UnicodeString& s, int style, int para, bool unicode = true, bool lineBreak = false) {
    auto item = RichViewTextItemClass(&data);
    item->StyleNo = style;
    item->ParaNo = para;
    if (unicode) item->ItemOptions.Include(rvioUnicode);
    item->SetBR(lineBreak);
    TCustomRVItemInfo& ref = *item;
    data.AddItem(s, std::move(item));
    return &ref;
  };
  TCustomRVItemInfo* first = text(u"Hello, ", 0, 0);
  first->Tag = TRVTag(7);
  first->Hint = u"a hint";
  // The checkpoint goes on item 0, the "Hello, " text that was just added.
  data.SetCheckpointInfo(0, TRVTag(3), u"start", true);
  text(u"link", 1, -1);
  text(u" 8-bit", 2, -1, false);
  // rvsDefStyle stands in place of a style index. The item sits in paragraph 1, whose DefStyleNo
  // is 1.
  text(u"default style", rvsDefStyle, 1);
  // Style 3 is the small subscript style. lineBreak sets BR, so this item starts a new line inside
  // paragraph 1.
  text(u"after a line break", 3, 1, true, true);

  auto tab = std::make_unique<TRVTabItemInfo>(&data);
  tab->TextStyleNo = 1;
  tab->ParaNo = -1;
  data.AddItemR({}, std::move(tab));
  text(u"after a tab", 0, -1);

  auto line = std::make_unique<TRVBreakItemInfo>(&data, 3, rvbsDashed, clRed);
  line->ParaNo = 0;
  line->Tag = TRVTag(-5);
  data.AddItemR({}, std::move(line));

  auto gif = std::make_unique<TGIFImage>();
  TMemoryStream gifBytes(EveryKindGifBytes());
  // The GIF is decoded from the generated file bytes, so the item holds an image loaded as a file
  // would load it.
  gif->LoadFromStream(gifBytes);
  auto gifItem = std::make_unique<TRVGraphicItemInfo>(&data, std::move(gif), rvvaAbsMiddle);
  gifItem->ParaNo = 1;
  gifItem->Spacing = 3;
  gifItem->VShift = 2;
  gifItem->VShiftAbs = true;
  // ImageWidth 12 is twice the GIF's 6-pixel width, so the stored size differs from the natural
  // one.
  gifItem->ImageWidth = 12;
  gifItem->Interval = 5;
  gifItem->Alt = u"a GIF";
  gifItem->ImageFileName = u"anim.gif";
  data.AddItemR("anim", std::move(gifItem));

  auto jpeg = std::make_unique<TJPEGImage>();
  TMemoryStream jpegBytes(EveryKindJpegBytes());
  jpeg->LoadFromStream(jpegBytes);
  auto hot = std::make_unique<TRVHotGraphicItemInfo>(&data, std::move(jpeg), rvvaBaseline);
  hot->ParaNo = -1;
  hot->Hint = u"go";
  hot->Tag = TRVTag(42);
  data.AddItemR("photo", std::move(hot));

  // The 5 x 3 bitmap is filled with the colour later made transparent, except for one pixel at row
  // 1, column 2, which is written directly through Scanline.
  auto bitmap = std::make_unique<TBitmap>(5, 3);
  bitmap->Fill(clFuchsia);
  bitmap->Scanline(1)[2] = 0x80102030u;
  bitmap->SetTransparent(true);
  bitmap->SetTransparentColor(clFuchsia);
  auto picture = std::make_unique<TRVGraphicItemInfo>(&data, std::move(bitmap), rvvaAbsBottom);
  picture->ParaNo = -1;
  picture->Resizable = false;
  data.AddItemR("bitmap", std::move(picture));

  // The bullet uses image 1 of images. TTwoSquares has exactly two images, so its indices are 0
  // and 1.
  auto bullet = std::make_unique<TRVBulletItemInfo>(&data, 1, images, rvvaMiddle);
  bullet->ParaNo = 0;
  bullet->Alt = u"a bullet";
  data.AddItemR("bullet", std::move(bullet));
  auto hotspot = std::make_unique<TRVHotspotItemInfo>(&data, 0, 1, images, rvvaBaseline);
  hotspot->ParaNo = -1;
  data.AddItemR("hotspot", std::move(hotspot));

  auto marker = std::make_unique<TRVMarkerItemInfo>(&data);
  marker->ParaNo = 1;
  data.AddItemR({}, std::move(marker));
  // The marker is followed by the text of its paragraph, which is the last item.
  text(u"a marked paragraph", 0, -1);
}

// Image 0 is drawn as a red 8 x 8 square and every other index as a green one, with the top-left
// corner at (x, y).
void TTwoSquares::Draw(TCanvas& canvas, int x, int y, int index) {
  canvas.Brush.Color = index == 0 ? clRed : clGreen;
  canvas.FillRect(TRect{x, y, x + 8, y + 8});
}

}  // namespace quorix::test
