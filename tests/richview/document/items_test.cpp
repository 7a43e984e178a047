/*
 * Exercises the rich-view document item classes with GoogleTest: option flags, style resolution,
 * sizes, boolean and extra properties, the item registry and duplication, painting, palette
 * copies, animator upkeep, jumps, hints, the item list and the compact tag and hint fields. Most
 * tests build items with a null owner and a counting picture, then check what can be observed:
 * option sets, recorded draw rectangles, pixel counts on a fixed-metrics canvas and live-object
 * counters. Tests that swap a global hook (the text item class, the animator factory) do it
 * through ScopedValue, which puts the old value back when it goes out of scope. Picture
 * registrations made in the registry test are not undone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls.h"
#include "richview/document/break_item.h"
#include "richview/document/bullet_items.h"
#include "richview/document/control_item.h"
#include "richview/document/item_list.h"
#include "richview/document/item_registry.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_error.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "tests/richview/document/test_data.h"
#include "tests/richview/document/test_pictures.h"
#include "tests/support/bitmap_helpers.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

using test::CountingPicture;
using test::FormattedTestData;
using test::TestData;
using test::TFixedMetricsCanvas;

// Items judge a picture's kind by its class name. The cases below expect "TIcon" not to be
// resizable, "TMetafile" not to print to a bitmap and "TJPEGImage" to have no transparency. The
// default gives a 16 by 16 picture of the counting class.
std::unique_ptr<CountingPicture> Picture(int w = 16, int h = 16, const char* className = "TCountingPicture") {
  return std::make_unique<CountingPicture>(w, h, className);
}

// Lets table rows spell an option set inline; Opts({}) is the empty set.
TRVItemOptions Opts(std::initializer_list<TRVItemOption> o) { return TRVItemOptions(o); }

TEST(ItemOptions, AccessorsKeepTheLineStartOptionsExclusive) {
  struct Case {
    const char* what;
    TRVItemOptions before;
    std::function<void(TCustomRVItemInfo&)> change;
    TRVItemOptions after;
  };
  // Each row gives the starting options, one setter call and the options expected after it.
  // Turning on one of SameAsPrev, BR and PageBreakBefore clears the other two, and unrelated flags
  // such as Unicode and GroupWithNext survive. For example, {BR, PageBreakBefore, Unicode} with
  // SameAsPrev turned on becomes {SameAsPrev, Unicode}. Turning an option off clears only that
  // option.
  const Case cases[] = {
      {"SameAsPrev on", Opts({rvioBR, rvioPageBreakBefore, rvioUnicode}),
       [](auto& i) { i.SetSameAsPrev(true); }, Opts({rvioSameAsPrev, rvioUnicode})},
      {"SameAsPrev off", Opts({rvioSameAsPrev}), [](auto& i) { i.SetSameAsPrev(false); }, Opts({})},
      {"BR on", Opts({rvioSameAsPrev}), [](auto& i) { i.SetBR(true); }, Opts({rvioBR})},
      {"BR off", Opts({rvioBR, rvioGroupWithNext}), [](auto& i) { i.SetBR(false); }, Opts({rvioGroupWithNext})},
      {"PageBreakBefore on", Opts({rvioSameAsPrev, rvioBR}), [](auto& i) { i.SetPageBreakBefore(true); },
       Opts({rvioPageBreakBefore})},
      {"PageBreakBefore off", Opts({rvioPageBreakBefore}), [](auto& i) { i.SetPageBreakBefore(false); }, Opts({})},
  };
  for (const Case& c : cases) {
    // A fresh item per row, so one row's change cannot leak into the next.
    TRVTextItemInfo item(nullptr);
    item.ItemOptions = c.before;
    c.change(item);
    EXPECT_EQ(item.ItemOptions, c.after) << c.what;
  }
}

// A break item takes the full line width, so GetBR reports false after SetBR(true). This holds
// whether the options started empty or had rvioBR written into ItemOptions directly.
TEST(ItemOptions, FullWidthItemsNeverTakeBR) {
  TRVBreakItemInfo brk(nullptr);
  brk.SetBR(true);
  EXPECT_FALSE(brk.GetBR());
  brk.ItemOptions = Opts({rvioBR});
  brk.SetBR(true);
  EXPECT_FALSE(brk.GetBR());
}

TEST(ItemOptions, ParagraphAndBorderStarts) {
  struct Case {
    TRVItemOptions options;
    bool paraStart, paraStartCountingBR, borderStart;
  };
  // ParaStart(false) is true only when neither BR nor SameAsPrev is set. ParaStart(true) also
  // counts a BR line as a start, so only SameAsPrev stops it. PageBreakBefore still starts a
  // paragraph. In these four rows CanBeBorderStart matches ParaStart(false).
  for (const Case& c : {Case{Opts({}), true, true, true}, Case{Opts({rvioBR}), false, true, false},
                        Case{Opts({rvioSameAsPrev}), false, false, false},
                        Case{Opts({rvioPageBreakBefore}), true, true, true}}) {
    TRVTextItemInfo item(nullptr);
    item.ItemOptions = c.options;
    EXPECT_EQ(item.ParaStart(false), c.paraStart) << c.options.ToMask();
    EXPECT_EQ(item.ParaStart(true), c.paraStartCountingBR) << c.options.ToMask();
    EXPECT_EQ(item.CanBeBorderStart(), c.borderStart) << c.options.ToMask();
  }
}

TEST(ItemStyle, DefStyleResolvesThroughTheParagraph) {
  TRVStyle sheet;
  // Only paragraph 1 gets a default text style, so the rows can tell resolution through the
  // paragraph apart from the fallback.
  sheet.ParaStyles[1].DefStyleNo = 3;
  struct Case {
    int styleNo, paraNo;
    const TRVStyle* sheet;
    int actual;
  };
  // rvsDefStyle resolves through the paragraph's DefStyleNo: paragraph 1 gives 3. A null sheet or
  // a paragraph number past the sheet (99) gives 0. An explicit style such as 5 passes through
  // unchanged, and so does rvsHotPicture.
  for (const Case& c : {Case{rvsDefStyle, 0, &sheet, 0}, Case{rvsDefStyle, 1, &sheet, 3},
                        Case{rvsDefStyle, 1, nullptr, 0}, Case{rvsDefStyle, 99, &sheet, 0}, Case{5, 1, &sheet, 5},
                        Case{rvsHotPicture, 1, &sheet, rvsHotPicture}}) {
    TRVTextItemInfo item(nullptr);
    item.StyleNo = c.styleNo;
    item.ParaNo = c.paraNo;
    EXPECT_EQ(item.GetActualStyleNo(c.sheet), c.actual) << c.styleNo << " in " << c.paraNo;
  }
}

TEST(PictureItem, SizesWithAndWithoutImageWidth) {
  struct Case {
    int imageWidth, imageHeight, spacing;
    int wantImageW, wantImageH, wantW, wantH;
  };
  // An image width or height of zero or less means the picture's own 16 pixels is used. The item
  // adds its spacing on both sides: 16 + 2*1 = 18, 32 + 2 = 34, with spacing 3 it is 16 + 6 = 22,
  // and with spacing 0 it stays 16. Without device information the minimum width equals the full
  // width.
  for (const Case& c : {Case{0, 0, 1, 16, 16, 18, 18}, Case{32, 0, 1, 32, 16, 34, 18},
                        Case{0, 8, 1, 16, 8, 18, 10}, Case{-5, -5, 1, 16, 16, 18, 18}, Case{0, 0, 3, 16, 16, 22, 22},
                        Case{0, 0, 0, 16, 16, 16, 16}}) {
    TRVGraphicItemInfo item(nullptr, Picture(), rvvaBaseline);
    item.ImageWidth = c.imageWidth;
    item.ImageHeight = c.imageHeight;
    item.Spacing = c.spacing;
    EXPECT_EQ(item.GetImageWidth(nullptr), c.wantImageW) << c.imageWidth;
    EXPECT_EQ(item.GetImageHeight(nullptr), c.wantImageH) << c.imageHeight;
    EXPECT_EQ(item.GetWidth(), c.wantW);
    EXPECT_EQ(item.GetHeight(), c.wantH);
    EXPECT_EQ(item.GetBorderWidth(), c.spacing);
    EXPECT_EQ(item.GetBorderHeight(), c.spacing);
    EXPECT_EQ(item.GetMinWidth(nullptr, nullptr, nullptr), c.wantW);
  }
  // A default item is 18 wide. Its minimum width follows DeviceDpiX: at 192 it becomes 36, and a
  // text item's 20 becomes 40 in the same way.
  TRVGraphicItemInfo item(nullptr, Picture(), rvvaBaseline);
  TRVScreenAndDevice sad;
  sad.DeviceDpiX = 192;
  EXPECT_EQ(item.GetMinWidth(&sad, nullptr, nullptr), 36);
  TRVTextItemInfo text(nullptr);
  EXPECT_EQ(text.GetMinWidth(nullptr, nullptr, nullptr), 20);
  EXPECT_EQ(text.GetMinWidth(&sad, nullptr, nullptr), 40);
}

TEST(PictureItem, NewPictureDefaults) {
  // Constructed without a picture. Later cases rely on such an item being invalid and not
  // resizable.
  TRVGraphicItemInfo item(nullptr);
  EXPECT_EQ(item.StyleNo, rvsPicture);
  EXPECT_EQ(item.Spacing, 1);
  EXPECT_TRUE(item.Resizable);
  EXPECT_EQ(item.VAlign, rvvaBaseline);
  EXPECT_EQ(item.FirstDrawItemNo, -1);
  TRVHotGraphicItemInfo hot(nullptr, Picture(), rvvaMiddle);
  EXPECT_EQ(hot.StyleNo, rvsHotPicture);
  EXPECT_EQ(hot.VAlign, rvvaMiddle);
}

TEST(ItemBoolProperties, PerClass) {
  TRVStyle sheet;
  using Make = std::function<std::unique_ptr<TCustomRVItemInfo>()>;
  // Each factory builds a new item for every case, so no case sees another's state. In the default
  // sheet, style 4 is the one the cases treat as a jump style.
  auto text = [](int style) {
    return Make([style] {
      auto i = std::make_unique<TRVTextItemInfo>(nullptr);
      i->StyleNo = style;
      return std::unique_ptr<TCustomRVItemInfo>(std::move(i));
    });
  };
  auto picture = [](const char* cls) {
    return Make([cls] { return std::make_unique<TRVGraphicItemInfo>(nullptr, Picture(16, 16, cls), rvvaBaseline); });
  };
  const Make emptyPicture = [] { return std::make_unique<TRVGraphicItemInfo>(nullptr); };
  const Make hot = [] { return std::make_unique<TRVHotGraphicItemInfo>(nullptr, Picture(), rvvaBaseline); };
  const Make brk = [] { return std::make_unique<TRVBreakItemInfo>(nullptr); };
  const Make bullet = [] { return std::make_unique<TRVBulletItemInfo>(nullptr); };
  const Make hotspot = [] { return std::make_unique<TRVHotspotItemInfo>(nullptr, 1, 2, nullptr, rvvaBaseline); };
  const Make tab = [] { return std::make_unique<TRVTabItemInfo>(nullptr); };

  struct Case {
    const char* what;
    Make make;
    TRVItemBoolProperty prop;
    bool want;
  };
  // Rows of plain properties, which need no style sheet.
  const Case cases[] = {
      {"text valid", text(0), rvbpValid, true},
      {"text full width", text(0), rvbpFullWidth, false},
      {"text requires lines", text(0), rvbpRequiresRVFLines, true},
      {"text switches style", text(0), rvbpSwitchToAssStyleNo, true},
      {"text changes font", text(0), rvbpDrawingChangesFont, false},
      {"break full width", brk, rvbpFullWidth, true},
      {"picture valid", picture("TBitmap"), rvbpValid, true},
      {"picture changes font", picture("TBitmap"), rvbpDrawingChangesFont, true},
      {"picture resizable", picture("TBitmap"), rvbpResizable, true},
      {"icon not resizable", picture("TIcon"), rvbpResizable, false},
      {"still picture handles inside", picture("TBitmap"), rvbpResizeHandlesOutside, false},
      {"no picture invalid", emptyPicture, rvbpValid, false},
      {"no picture not resizable", emptyPicture, rvbpResizable, false},
      {"bullet without list invalid", bullet, rvbpValid, false},
      {"tab changes font", tab, rvbpDrawingChangesFont, true},
      {"tab always in text", tab, rvbpAlwaysInText, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.make()->GetBoolValue(c.prop), c.want) << c.what;

  struct CaseEx {
    const char* what;
    Make make;
    TRVItemBoolPropertyEx prop;
    bool want;
  };
  // The extended properties take the sheet, because whether a text item is a jump, or looks
  // different when hovered, depends on its text style.
  const CaseEx casesEx[] = {
      {"text prints to bitmap", text(0), rvbpPrintToBMP, true},
      {"plain text is no jump", text(0), rvbpJump, false},
      {"jump text", text(4), rvbpJump, true},
      {"jump text takes focus", text(4), rvbpAllowsFocus, true},
      {"jump text is not hot-cold", text(4), rvbpHotColdJump, false},
      {"break does not print to bitmap", brk, rvbpPrintToBMP, false},
      {"picture active state", picture("TBitmap"), rvbpDisplayActiveState, true},
      {"picture is no jump", picture("TBitmap"), rvbpJump, false},
      {"picture is not hot-cold", picture("TBitmap"), rvbpHotColdJump, false},
      {"metafile does not print to bitmap", picture("TMetafile"), rvbpPrintToBMP, false},
      {"hot picture jump", hot, rvbpJump, true},
      {"hot picture focus", hot, rvbpAllowsFocus, true},
      {"hot picture xor focus", hot, rvbpXORFocus, true},
      {"hot picture is not hot-cold", hot, rvbpHotColdJump, false},
      {"bullet active state", bullet, rvbpDisplayActiveState, true},
      {"hotspot jump", hotspot, rvbpJump, true},
      {"hotspot with its own hot image", hotspot, rvbpHotColdJump, true},
  };
  for (const CaseEx& c : casesEx) EXPECT_EQ(c.make()->GetBoolValueEx(c.prop, &sheet), c.want) << c.what;

  sheet.TextStyles[4].HoverColor = clRed;  // now the jump looks different hovered
  // A new item is built after the sheet changes. The earlier row expected false for the same
  // style, so the answer comes from the style's HoverColor and not from the item.
  EXPECT_TRUE(text(4)()->GetBoolValueEx(rvbpHotColdJump, &sheet));
}

TEST(ExtraProperties, IntegerProperties) {
  TRVGraphicItemInfo item(nullptr, Picture(), rvvaBaseline);
  int value = -1;
  // A negative spacing is clamped to 0 instead of rejected.
  EXPECT_TRUE(item.SetExtraIntProperty(rvepSpacing, -5));
  EXPECT_EQ(item.Spacing, 0);
  // Delete protection is stored as a flag, so writing 5 reads back as 1.
  EXPECT_TRUE(item.SetExtraIntProperty(rvepDeleteProtect, 5));
  EXPECT_TRUE(item.GetExtraIntProperty(rvepDeleteProtect, value));
  EXPECT_EQ(value, 1);
  // Any nonzero value turns VShiftAbs on.
  EXPECT_TRUE(item.SetExtraIntProperty(rvepVShiftAbs, 2));
  EXPECT_TRUE(item.VShiftAbs);
  EXPECT_TRUE(item.SetExtraIntProperty(rvepImageWidth, 40));
  EXPECT_EQ(item.GetImageWidth(nullptr), 40);
  EXPECT_TRUE(item.SetExtraIntProperty(rvepAnimationInterval, 7));
  EXPECT_EQ(item.Interval, 7);
  // Picture items refuse rvepVisible, which control items accept further down, and refuse unknown
  // properties. A refusal is reported by returning false, with no exception.
  EXPECT_FALSE(item.SetExtraIntProperty(rvepVisible, 1));
  EXPECT_FALSE(item.SetExtraIntProperty(rvepUnknown, 1));

  TRVTextItemInfo text(nullptr);
  // A text item supports neither picture properties nor delete protection through this interface.
  EXPECT_FALSE(text.SetExtraIntProperty(rvepSpacing, 3));
  EXPECT_FALSE(text.GetExtraIntProperty(rvepDeleteProtect, value));
}

TEST(ExtraProperties, TransparencyBelongsToBitmapsOnly) {
  TRVGraphicItemInfo bitmapItem(nullptr, std::make_unique<TBitmap>(4, 4), rvvaBaseline);
  int value = -1;
  EXPECT_TRUE(bitmapItem.SetExtraIntProperty(rvepTransparent, 1));
  EXPECT_TRUE(bitmapItem.Image->GetTransparent());
  EXPECT_TRUE(bitmapItem.GetExtraIntProperty(rvepTransparent, value));
  EXPECT_EQ(value, 1);

  // A direct view of the bitmap, to check that the item's setters reach the bitmap's own
  // transparent colour and mode.
  const auto& bitmap = static_cast<const TBitmap&>(*bitmapItem.Image);
  // A fresh bitmap starts in automatic mode with colour clDefault.
  EXPECT_TRUE(bitmapItem.GetExtraIntProperty(rvepTransparentMode, value));
  EXPECT_EQ(value, tmAuto);
  EXPECT_TRUE(bitmapItem.GetExtraIntProperty(rvepTransparentColor, value));
  EXPECT_EQ(value, clDefault);
  // Setting a colour of its own switches the bitmap's mode to fixed, as the next read shows.
  EXPECT_TRUE(bitmapItem.SetExtraIntProperty(rvepTransparentColor, clLime));
  EXPECT_EQ(bitmap.GetTransparentColor(), clLime);
  EXPECT_TRUE(bitmapItem.GetExtraIntProperty(rvepTransparentMode, value));
  EXPECT_EQ(value, tmFixed);  // a colour of its own makes the mode fixed
  // Switching back to automatic mode makes the colour read as clDefault again, even though a
  // colour was set before.
  EXPECT_TRUE(bitmapItem.SetExtraIntProperty(rvepTransparentMode, tmAuto));
  EXPECT_EQ(bitmap.GetTransparentMode(), tmAuto);
  EXPECT_TRUE(bitmapItem.GetExtraIntProperty(rvepTransparentColor, value));
  EXPECT_EQ(value, clDefault);
  EXPECT_TRUE(bitmapItem.SetExtraIntProperty(rvepTransparentMode, tmFixed));
  EXPECT_EQ(bitmap.GetTransparentMode(), tmFixed);

  // A JPEG picture (stood in for by its class name) has no transparency.
  TRVGraphicItemInfo jpegItem(nullptr, Picture(4, 4, "TJPEGImage"), rvvaBaseline);
  // For a JPEG-class picture every transparency property is refused, for both reading and writing.
  for (TRVExtraItemProperty prop : {rvepTransparent, rvepTransparentMode, rvepTransparentColor}) {
    EXPECT_FALSE(jpegItem.SetExtraIntProperty(prop, 1)) << prop;
    EXPECT_FALSE(jpegItem.GetExtraIntProperty(prop, value)) << prop;
  }
  EXPECT_FALSE(jpegItem.Image->GetTransparent());
}

TEST(ExtraProperties, StringProperties) {
  TRVGraphicItemInfo picture(nullptr, Picture(), rvvaBaseline);
  TRVTextItemInfo text(nullptr);
  UnicodeString value;
  // Every item class keeps a hint, whether it is a picture or text.
  for (TCustomRVItemInfo* item : {static_cast<TCustomRVItemInfo*>(&picture), static_cast<TCustomRVItemInfo*>(&text)}) {
    EXPECT_TRUE(item->SetExtraStrProperty(rvespHint, u"tip"));
    EXPECT_EQ(item->Hint, u"tip");
    EXPECT_TRUE(item->GetExtraStrProperty(rvespHint, value));
    EXPECT_EQ(value, u"tip");
  }
  // Alt text and the image file name are picture properties; text items refuse them.
  EXPECT_TRUE(picture.SetExtraStrProperty(rvespAlt, u"alt"));
  EXPECT_TRUE(picture.SetExtraStrProperty(rvespImageFileName, u"a.gif"));
  EXPECT_EQ(picture.ImageFileName, u"a.gif");
  EXPECT_FALSE(text.SetExtraStrProperty(rvespAlt, u"alt"));

  TRVControlItemInfo control(nullptr);
  int v = -1;
  EXPECT_TRUE(control.SetExtraIntProperty(rvepVisible, 0));
  EXPECT_TRUE(control.GetExtraIntProperty(rvepVisible, v));
  EXPECT_EQ(v, 0);
}

// A picture-item subclass whose ClassType names its own factory. The registry tests use it to
// check that CreateRichViewItem builds the registered class, and that a different class cannot
// take a number already registered.
struct OtherItem : TRVGraphicItemInfo {
  using TRVGraphicItemInfo::TRVGraphicItemInfo;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<OtherItem>; }
};

// A control item reaches its control through the platform alone: a program
// with control items and no rich-view control (this one) still sizes, widens
// and shows them.
TEST(ControlItem, SizesWidensAndShowsItsControl) {
  TForm form;
  TPanel panel(&form);
  panel.SetBounds(0, 0, 30, 20);
  TRVControlItemInfo item(nullptr, &panel, rvvaBaseline);
  // The item's image size comes straight from the control's bounds, 30 by 20.
  EXPECT_EQ(item.GetImageWidth(nullptr), 30);
  EXPECT_EQ(item.GetImageHeight(nullptr), 20);

  // With PercentWidth 50, a document width change to 300 resizes the control to 50% of 300 = 150.
  // The image width follows, since it is read from the control.
  item.PercentWidth = 50;
  int hshift = -1;
  int desc = -1;
  item.OnDocWidthChange(300, nullptr, false, nullptr, nullptr, nullptr, hshift, desc, false, false);
  EXPECT_EQ(panel.Width(), 150);
  EXPECT_EQ(item.GetImageWidth(nullptr), 150);

  // SetVisible shows and hides the control while it has a parent.
  item.SetVisible(false);
  EXPECT_FALSE(panel.Visible());
  item.SetVisible(true);
  EXPECT_TRUE(panel.Visible());
  // A control without a parent is left as it is.
  panel.SetParent(nullptr);
  item.SetVisible(false);
  EXPECT_TRUE(panel.Visible());
}

TEST(ItemRegistry, RegistrationRules) {
  // Each of these numbers is refused with the already-registered message. That includes -2, for
  // which no item can be created in the next test, and non-negative numbers, which create text
  // items.
  for (int styleNo : {-9, -2, -1, 0, 5}) {
    try {
      RegisterRichViewItemClass(styleNo, &RVCreateItemOfClass<OtherItem>);
      ADD_FAILURE() << styleNo;
    } catch (const ERichViewError& e) {
      EXPECT_STREQ(e.what(), "Can't register RichView item type - this StyleNo is already registered");
    }
  }
  // Registering the same class again for a number is accepted quietly. Registering a different
  // class for that number throws.
  EXPECT_NO_THROW(RegisterRichViewItemClass(-300, &RVCreateItemOfClass<OtherItem>));
  EXPECT_NO_THROW(RegisterRichViewItemClass(-300, &RVCreateItemOfClass<OtherItem>));
  EXPECT_THROW(RegisterRichViewItemClass(-300, &RVCreateItemOfClass<TRVGraphicItemInfo>), ERichViewError);

  // The factory builds the registered class and stamps the requested StyleNo on it.
  auto item = CreateRichViewItem(-300, nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<OtherItem*>(item.get()), nullptr);
  EXPECT_EQ(item->StyleNo, -300);
}

TEST(ItemRegistry, CreatesBuiltInKinds) {
  // A hot picture created with no image reports itself invalid and returns no image.
  auto hot = CreateRichViewItem(rvsHotPicture, nullptr);
  ASSERT_NE(dynamic_cast<TRVHotGraphicItemInfo*>(hot.get()), nullptr);
  EXPECT_EQ(hot->StyleNo, -10);
  EXPECT_FALSE(hot->GetBoolValue(rvbpValid));
  EXPECT_EQ(hot->AsImage(), nullptr);

  struct Case {
    int styleNo;
    bool exists;
  };
  // Which numbers create an item, and that the created item carries the number asked for. -300 was
  // registered by the test above and is not in this list; -500 never was.
  for (const Case& c : {Case{0, true}, Case{7, true}, Case{-1, true}, Case{-3, true}, Case{-4, true},
                        Case{-5, true}, Case{-6, true}, Case{-11, true}, Case{-12, true}, Case{-2, false},
                        Case{-7, false}, Case{-60, false}, Case{-500, false}}) {
    auto item = CreateRichViewItem(c.styleNo, nullptr);
    EXPECT_EQ(item != nullptr, c.exists) << c.styleNo;
    if (item) {
      EXPECT_EQ(item->StyleNo, c.styleNo);
    }
  }
  EXPECT_NE(dynamic_cast<TRVTextItemInfo*>(CreateRichViewItem(7, nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<TRVBreakItemInfo*>(CreateRichViewItem(-1, nullptr).get()), nullptr);
}

struct MyTextItem : TRVTextItemInfo {
  using TRVTextItemInfo::TRVTextItemInfo;
  TRVItemInfoClass ClassType() const override { return &RVCreateItemOfClass<MyTextItem>; }
};

TEST(ItemRegistry, TextItemClassIsReplaceable) {
  std::unique_ptr<TCustomRVItemInfo> item;
  {
    // Replaces the factory used for text items only inside this block. The item made inside keeps
    // its class after the old factory is restored.
    const test::ScopedValue textClass(RichViewTextItemClass, &RVCreateItemOfClass<MyTextItem>);
    item = CreateRichViewItem(2, nullptr);
  }
  EXPECT_NE(dynamic_cast<MyTextItem*>(item.get()), nullptr);
}

TEST(ItemRegistry, DuplicateCopiesPropertiesPictureTagAndCheckpoint) {
  const int before = CountingPicture::Live;
  TRVHotGraphicItemInfo source(nullptr, Picture(20, 10), rvvaMiddle);
  source.Text = "name";
  source.ParaNo = 3;
  source.ImageWidth = 40;
  source.Interval = 9;
  source.Spacing = 4;
  source.Hint = u"h";
  source.Tag = TRVTag::FromString("tag");
  source.Checkpoint = std::make_unique<TRVCPInfo>();
  source.Checkpoint->Name = u"cp";

  // The third argument asks for the checkpoint to be copied as well; the last line shows the copy
  // has none when it is false.
  auto copy = RV_DuplicateItem(source, nullptr, true);
  auto* hot = dynamic_cast<TRVHotGraphicItemInfo*>(copy.get());
  ASSERT_NE(hot, nullptr);
  EXPECT_EQ(hot->StyleNo, rvsHotPicture);
  EXPECT_EQ(hot->ParaNo, 3);
  EXPECT_EQ(hot->VAlign, rvvaMiddle);
  EXPECT_EQ(hot->ImageWidth, 40);
  EXPECT_EQ(hot->Spacing, 4);
  EXPECT_EQ(hot->Hint, u"h");
  // The animation interval and the text are left at their defaults in the copy.
  EXPECT_EQ(hot->Interval, 0);  // not copied
  EXPECT_TRUE(hot->Text.empty());
  ASSERT_NE(hot->Image, nullptr);
  // The copy gets its own picture object, so two counting pictures are live: the source's and the
  // copy's.
  EXPECT_NE(hot->Image.get(), source.Image.get());
  EXPECT_EQ(hot->Image->GetWidth(), 20);
  EXPECT_EQ(CountingPicture::Live, before + 2);
  ASSERT_TRUE(hot->Tag.IsString());
  // A string tag is copied into new storage with the same contents.
  EXPECT_NE(hot->Tag.String(), source.Tag.String());
  EXPECT_STREQ(hot->Tag.String(), "tag");
  ASSERT_NE(hot->Checkpoint, nullptr);
  EXPECT_EQ(hot->Checkpoint->Name, u"cp");
  EXPECT_EQ(RV_DuplicateItem(source, nullptr, false)->Checkpoint, nullptr);
}

TEST(ItemAssign, StyleNumberOnlyBetweenItemsOfOneClass) {
  TRVGraphicItemInfo picture(nullptr, Picture(), rvvaBaseline);
  TRVHotGraphicItemInfo hot(nullptr, Picture(), rvvaBaseline);
  hot.ParaNo = 2;
  hot.ItemOptions = Opts({rvioSameAsPrev});
  // Assigning from another class copies the paragraph and options but keeps the receiver's own
  // StyleNo.
  picture.Assign(hot);
  EXPECT_EQ(picture.StyleNo, rvsPicture);
  EXPECT_EQ(picture.ParaNo, 2);
  EXPECT_EQ(picture.ItemOptions, Opts({rvioSameAsPrev}));
  TRVHotGraphicItemInfo other(nullptr);
  other.StyleNo = -77;
  // Between items of the same class the style number is copied, and so is the picture, which here
  // is null.
  hot.Assign(other);
  EXPECT_EQ(hot.StyleNo, -77);
  EXPECT_EQ(hot.Image, nullptr);  // the source has no picture
}

class PictureItemPaint : public ::testing::Test {
 protected:
  // A 20 by 20 canvas has 400 pixels. It is filled white, so a white count of 400 means nothing
  // was drawn. Selection frames use red when the control has focus and green when it does not.
  PictureItemPaint() : canvas(20, 20) {
    canvas.Bitmap().Fill(clWhite);
    sheet.SelColor = clRed;
    sheet.InactiveSelColor = clGreen;
  }
  CountingPicture& Pic(TRVGraphicItemInfo& item) { return static_cast<CountingPicture&>(*item.Image); }
  TRVStyle sheet;
  TFixedMetricsCanvas canvas;
};

TEST_F(PictureItemPaint, DrawsAtOwnSizeOrStretched) {
  TRVGraphicItemInfo item(nullptr, Picture(4, 3), rvvaBaseline);
  // Painting at (2, 2) puts the picture one spacing pixel in: 4 by 3 gives Rect(3, 3, 7, 6). After
  // ImageWidth is set to 8, the picture is stretched to Rect(3, 3, 11, 6).
  item.Paint(2, 2, canvas, {}, sheet, nullptr);
  item.ImageWidth = 8;
  item.Paint(2, 2, canvas, {}, sheet, nullptr);
  ASSERT_EQ(Pic(item).Draws.size(), 2u);
  EXPECT_EQ(Pic(item).Draws[0], Rect(3, 3, 7, 6));
  EXPECT_EQ(Pic(item).Draws[1], Rect(3, 3, 11, 6));
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clWhite), 400);  // no frames unless asked
}

TEST_F(PictureItemPaint, SelectionAndCurrentItemFrames) {
  TRVGraphicItemInfo item(nullptr, Picture(4, 4), rvvaBaseline);
  // Selected while the control has focus, so the frame uses SelColor. A 6 by 6 outline has 6*4 - 4
  // = 20 pixels, because each corner is counted only once.
  item.Paint(4, 4, canvas, TRVItemDrawStates{rvidsSelected, rvidsControlFocused}, sheet, nullptr);
  // The frame takes the spacing in: (4, 4) to (10, 10), right and bottom exclusive.
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clRed), 6 * 4 - 4);
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 4, 4), clRed);
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 9, 9), clRed);
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 10, 10), clWhite);

  canvas.Bitmap().Fill(clWhite);
  sheet.CurrentItemColor = clBlue;
  // Without focus the selection frame uses InactiveSelColor. rvidsCurrent adds a CurrentItemColor
  // frame one pixel further out: an 8 by 8 outline from (3, 3), with 8*4 - 4 = 28 pixels.
  item.Paint(4, 4, canvas, TRVItemDrawStates{rvidsSelected, rvidsCurrent}, sheet, nullptr);
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clGreen), 6 * 4 - 4);
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clBlue), 8 * 4 - 4);
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 3, 3), clBlue);

  canvas.Bitmap().Fill(clWhite);
  // With InactiveSelColor set to clNone an unfocused selection draws no frame. The counting
  // picture leaves the canvas white.
  sheet.InactiveSelColor = clNone;
  item.Paint(4, 4, canvas, TRVItemDrawStates{rvidsSelected}, sheet, nullptr);
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clWhite), 400);
}

TEST_F(PictureItemPaint, ErrorsWhileDrawingAreSwallowedAndTheFrameStillDrawn) {
  TRVGraphicItemInfo item(nullptr, Picture(4, 4), rvvaBaseline);
  // The picture throws while drawing. Paint catches the error and still draws the red frame.
  Pic(item).ThrowOnDraw = true;
  EXPECT_NO_THROW(item.Paint(4, 4, canvas, TRVItemDrawStates{rvidsSelected, rvidsControlFocused}, sheet, nullptr));
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clRed), 6 * 4 - 4);
}

// A picture that runs out of memory while it draws shows as one that cannot
// be drawn: the style sheet's invalid picture, at its place and cut to it.
TEST_F(PictureItemPaint, APictureOutOfMemoryDrawsTheInvalidPicture) {
  TRVGraphicItemInfo item(nullptr, Picture(4, 4), rvvaBaseline);
  Pic(item).OutOfMemoryOnDraw = true;
  EXPECT_NO_THROW(item.Paint(4, 4, canvas, {}, sheet, nullptr));
  // The invalid picture's grey edge, on its top row and left column.
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clGray), 4 + 3);
  // The invalid picture starts at the picture's place, (4, 4) plus one spacing pixel.
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 5, 5), clGray);
  // Inside the 4 by 4 picture area, 16 - 7 = 9 pixels stay white, so the invalid picture is cut to
  // the item's size.
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clWhite, Rect(5, 5, 9, 9)), 9);
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clWhite), 400 - 7);
}

// Bullets and hotspots frame their box as a picture does: the selection on
// the box, the current-item frame one pixel outside it.
TEST_F(PictureItemPaint, BulletAndHotspotFrames) {
  // Two 4 by 4 images, both solid yellow, so the pixel counts show where the image went.
  struct YellowImages : TCustomImageList {
    int GetWidth() const override { return 4; }
    int GetHeight() const override { return 4; }
    int GetCount() const override { return 2; }
    void Draw(TCanvas& canvas, int x, int y, int) override {
      canvas.Brush.Style = bsSolid;
      canvas.Brush.Color = clYellow;
      canvas.FillRect(Bounds(x, y, 4, 4));
    }
  } images;
  // The hotspot is handled through its bullet base class in the loop, so both classes go through
  // the same checks.
  TRVBulletItemInfo bullet(nullptr, 0, &images, rvvaBaseline);
  TRVHotspotItemInfo hotspot(nullptr, 0, 1, &images, rvvaBaseline);
  sheet.CurrentItemColor = clBlue;
  for (TRVBulletItemInfo* item : {&bullet, static_cast<TRVBulletItemInfo*>(&hotspot)}) {
    SCOPED_TRACE(item->StyleNo);
    canvas.Bitmap().Fill(clWhite);
    item->Paint(4, 4, canvas, TRVItemDrawStates{rvidsSelected, rvidsCurrent}, sheet, nullptr);
    // The image sits one pixel inside the box, covering (5, 5) to (9, 9) with 16 yellow pixels.
    // The unfocused selection frame is green.
    EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clYellow, Rect(5, 5, 9, 9)), 16);
    EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clGreen), 6 * 4 - 4);  // (4, 4) to (10, 10)
    EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clBlue), 8 * 4 - 4);   // (3, 3) to (11, 11)
    EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 3, 3), clBlue);
    EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 10, 10), clBlue);
    EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 11, 11), clWhite);

    canvas.Bitmap().Fill(clWhite);
    // With CurrentItemColor set to clNone the current item gets no frame, and only the 16 image
    // pixels change. The colour is set back to blue so the next pass of the loop starts the same
    // way.
    sheet.CurrentItemColor = clNone;
    item->Paint(4, 4, canvas, TRVItemDrawStates{rvidsCurrent}, sheet, nullptr);
    EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clWhite), 400 - 16);  // the image only
    sheet.CurrentItemColor = clBlue;
  }
}

TEST_F(PictureItemPaint, AnAnimatorDrawsInsteadOfThePicture) {
  struct Animator : TRVItemAnimation {
    void Update(TCustomRVFormattedData*, TCustomRVItemInfo*) override {}
    void Draw(int x, int y, TCanvas&, bool animation) override { drawn.push_back({x, y, animation}); }
    struct Call {
      int x, y;
      bool animation;
    };
    std::vector<Call> drawn;
  };
  TRVGraphicItemInfo item(nullptr, Picture(4, 4), rvvaBaseline);
  auto animator = std::make_unique<Animator>();
  Animator* a = animator.get();
  item.Animator = std::move(animator);
  // With an animator present, Paint hands drawing to it at the picture's spot (5, 5), passing
  // false for the animation flag, and leaves the picture undrawn.
  item.Paint(4, 4, canvas, {}, sheet, nullptr);
  EXPECT_TRUE(Pic(item).Draws.empty());
  ASSERT_EQ(a->drawn.size(), 1u);
  EXPECT_EQ(a->drawn[0].x, 5);
  EXPECT_EQ(a->drawn[0].y, 5);
  EXPECT_FALSE(a->drawn[0].animation);
  // An animated item reports its resize handles outside, unlike the still picture in the
  // bool-property cases.
  EXPECT_TRUE(item.GetBoolValue(rvbpResizeHandlesOutside));
}

TEST(PictureItemPalette, CopiesOnlyWithAPalette) {
  TRVLogPalette logPalette;
  TRVGraphicItemInfo item(nullptr, Picture(6, 5), rvvaBaseline);
  // rvpaCreateCopies with palette 7 makes a copy of the same class and size that carries palette
  // 7.
  item.UpdatePaletteInfo(rvpaCreateCopies, false, 7, &logPalette);
  ASSERT_NE(item.ImageCopy, nullptr);
  EXPECT_STREQ(item.ImageCopy->ClassName(), "TCountingPicture");
  EXPECT_EQ(item.ImageCopy->GetWidth(), 6);
  EXPECT_EQ(item.ImageCopy->GetPalette(), 7u);
  TGraphic* copy = item.ImageCopy.get();
  // A second call with the same palette keeps the existing copy object.
  item.UpdatePaletteInfo(rvpaCreateCopies, false, 7, &logPalette);
  EXPECT_EQ(item.ImageCopy.get(), copy);  // kept
  // Without a palette the copy is dropped.
  item.UpdatePaletteInfo(rvpaCreateCopies, false, 0, nullptr);
  EXPECT_EQ(item.ImageCopy, nullptr);  // no palette: the copy is dropped

  item.UpdatePaletteInfo(rvpaCreateCopies, false, 7, &logPalette);
  // rvpaDoNothing also drops an existing copy.
  item.UpdatePaletteInfo(rvpaDoNothing, false, 7, &logPalette);
  EXPECT_EQ(item.ImageCopy, nullptr);

  // rvpaAssignPalette sets the palette on the picture itself and makes no copy.
  item.UpdatePaletteInfo(rvpaAssignPalette, false, 9, &logPalette);
  EXPECT_EQ(item.Image->GetPalette(), 9u);
  EXPECT_EQ(item.ImageCopy, nullptr);

  TRVGraphicItemInfo jpeg(nullptr, Picture(6, 5, "TJPEGImage"), rvvaBaseline);
  // rvpaCreateCopiesEx turns a JPEG-class picture into a bitmap copy of the same size.
  jpeg.UpdatePaletteInfo(rvpaCreateCopiesEx, false, 7, &logPalette);
  ASSERT_NE(jpeg.ImageCopy, nullptr);
  EXPECT_STREQ(jpeg.ImageCopy->ClassName(), "TBitmap");
  EXPECT_EQ(jpeg.ImageCopy->GetWidth(), 6);
  EXPECT_EQ(jpeg.ImageCopy->GetHeight(), 5);
}

TEST(PictureItemPalette, BitmapCopyIsBlockTransferred) {
  TRVStyle sheet;
  TFixedMetricsCanvas canvas(10, 10);
  canvas.Bitmap().Fill(clWhite);
  TRVLogPalette logPalette;
  auto bitmap = std::make_unique<TBitmap>(2, 2);
  bitmap->Fill(clBlue);
  TRVGraphicItemInfo item(nullptr, std::move(bitmap), rvvaBaseline);
  item.UpdatePaletteInfo(rvpaCreateCopies, false, 7, &logPalette);
  ASSERT_NE(dynamic_cast<TBitmap*>(item.ImageCopy.get()), nullptr);
  // Filling only the copy lets the pixel checks tell whether Paint used it.
  static_cast<TBitmap&>(*item.ImageCopy).Fill(clLime);  // tell the copy from the picture
  // The 2 by 2 copy lands one spacing pixel in, at (1, 1) to (3, 3), so 4 lime pixels mean Paint
  // drew the copy and not the blue original.
  item.Paint(0, 0, canvas, {}, sheet, nullptr);
  EXPECT_EQ(test::CountPixels(canvas.Bitmap(), clLime), 4);
  EXPECT_EQ(test::PixelAt(canvas.Bitmap(), 1, 1), clLime);
}

// An animation that only remembers what it is bound to.
struct FakeAnimator : TRVItemAnimation {
  void Draw(int, int, TCanvas&, bool) override {}
  // A null document keeps the one bound before, while the item is always replaced. Live counts
  // instances, so tests can check that dropped animators are destroyed.
  void Update(TCustomRVFormattedData* d, TCustomRVItemInfo* i) override {
    if (d) DocData = d;
    ItemInfo = i;
  }
  static inline int Live = 0;
  FakeAnimator(TCustomRVFormattedData* d, TCustomRVItemInfo* i) : ItemInfo(i), DocData(d) { ++Live; }
  ~FakeAnimator() override { --Live; }
  TCustomRVItemInfo* ItemInfo;
  TCustomRVFormattedData* DocData;
};

// The dynamic_cast on a reference throws std::bad_cast if the item holds some other animator type.
const FakeAnimator& FakeOf(const TRVGraphicItemInfo& item) { return dynamic_cast<const FakeAnimator&>(*item.Animator); }

class AnimatorUpkeep : public ::testing::Test {
 protected:
  // Mirrors the hook's contract as these tests use it: update an existing animator in place, or
  // create one when the slot is empty.
  static void MakeFakeAnimator(TCustomRVItemInfo* item, TCustomRVFormattedData* data,
                               std::unique_ptr<TRVItemAnimation>& animator) {
    if (animator) {
      animator->Update(data, item);
      return;
    }
    animator = std::make_unique<FakeAnimator>(data, item);
  }
  // Swaps the global animator factory for each test in this fixture and restores it when the
  // fixture is destroyed.
  test::ScopedValue<TRVMakeAnimatorProc> hook_{RV_MakeAnimator, &MakeFakeAnimator};
};

TEST_F(AnimatorUpkeep, MadeForFormattedDocumentsThatAllowAnimation) {
  FormattedTestData formatted;
  TestData plain;
  TRVGraphicItemInfo item(nullptr, Picture(), rvvaBaseline);
  // Data that is not formatted gets no animator, and an animator already there is left alone.
  item.UpdateAnimator(&plain);
  EXPECT_EQ(item.Animator, nullptr);
  item.UpdateAnimator(&formatted);
  ASSERT_NE(item.Animator, nullptr);
  EXPECT_EQ(FakeOf(item).ItemInfo, &item);
  EXPECT_EQ(FakeOf(item).DocData, formatted.AsFormattedData());
  item.UpdateAnimator(&plain);  // not formatted: left alone
  EXPECT_NE(item.Animator, nullptr);
  formatted.Animate = false;
  // Formatted data with animation turned off removes the animator. The zero Live count shows it
  // was destroyed, not just detached.
  item.UpdateAnimator(&formatted);
  EXPECT_EQ(item.Animator, nullptr);
  EXPECT_EQ(FakeAnimator::Live, 0);
}

TEST_F(AnimatorUpkeep, DefaultHookLeavesNoAnimator) {
  // Puts the original factory back for this test; the fixture still restores it afterwards. The
  // default factory removes an existing animator.
  RV_MakeAnimator = hook_.Saved();
  FormattedTestData formatted;
  TRVGraphicItemInfo item(nullptr, Picture(), rvvaBaseline);
  item.Animator = std::make_unique<FakeAnimator>(nullptr, &item);
  item.UpdateAnimator(&formatted);
  EXPECT_EQ(item.Animator, nullptr);
}

TEST_F(AnimatorUpkeep, TransferMovesTheAnimatorToTheNewItem) {
  FormattedTestData formatted;
  TRVGraphicItemInfo source(nullptr, Picture(), rvvaBaseline);
  source.Animator = std::make_unique<FakeAnimator>(nullptr, &source);
  const TRVItemAnimation* animator = source.Animator.get();
  TRVGraphicItemInfo target(nullptr, Picture(), rvvaBaseline);
  // TransferProperties moves the animator from source to target and rebinds it to the target item.
  target.TransferProperties(source, &formatted);
  EXPECT_EQ(source.Animator, nullptr);
  EXPECT_EQ(target.Animator.get(), animator);
  EXPECT_EQ(FakeOf(target).ItemInfo, &target);

  // An item that has an animator keeps it.
  TRVGraphicItemInfo third(nullptr, Picture(), rvvaBaseline);
  third.Animator = std::make_unique<FakeAnimator>(nullptr, &third);
  third.TransferProperties(target, &formatted);
  // The target still has its animator, so nothing moved from target into third.
  EXPECT_EQ(target.Animator.get(), animator);
}

TEST(ItemJumps, ExecuteReportsTheJumpNumberInFormattedDocuments) {
  TRVStyle sheet;
  FormattedTestData formatted(&sheet);
  // Execute reports FirstJumpNo plus the item's JumpIndex: 10 + 3 = 13 for the hot picture, 10 + 1
  // = 11 for the jump text and 10 + 5 = 15 for the hotspot. Plain data, a plain picture and
  // non-jump text report nothing.
  formatted.FirstJumpNo = 10;
  TestData plain(&sheet);
  TRVHotGraphicItemInfo hot(nullptr, Picture(), rvvaBaseline);
  hot.JumpIndex = 3;
  hot.Execute(&plain);
  hot.Execute(&formatted);
  TRVGraphicItemInfo picture(nullptr, Picture(), rvvaBaseline);
  picture.Execute(&formatted);
  TRVTextItemInfo jumpText(nullptr);
  jumpText.StyleNo = 4;
  jumpText.JumpIndex = 1;
  jumpText.Execute(&formatted);
  TRVTextItemInfo plainText(nullptr);
  plainText.Execute(&formatted);
  TRVHotspotItemInfo hotspot(nullptr, 0, 0, nullptr, rvvaBaseline);
  hotspot.JumpIndex = 5;
  hotspot.Execute(&formatted);
  EXPECT_EQ(formatted.Jumps, (std::vector<int>{13, 11, 15}));
  EXPECT_EQ(hot.GetHypertextCursor(sheet), 101);
}

TEST(ItemHints, MouseMoveShowsTheItemHintWhenTheOptionIsSet) {
  FormattedTestData data;
  TRVTextItemInfo item(nullptr);
  // MouseMove returns false in both cases. A hint is recorded only once rvoShowItemHints is in the
  // options.
  EXPECT_FALSE(item.MouseMove({}, 0, 0, 2, &data));
  EXPECT_TRUE(data.Hints.empty());
  data.Options = TRVOptions{rvoShowItemHints};
  EXPECT_FALSE(item.MouseMove({}, 0, 0, 2, &data));
  EXPECT_EQ(data.Hints, (std::vector<UnicodeString>{u"hint 2"}));
}

TEST(ItemList, TextsObjectsAndRangeErrors) {
  TRVItemList list;
  auto a = std::make_unique<TRVTextItemInfo>(nullptr);
  TCustomRVItemInfo* aPtr = a.get();
  // AddObject stores the text in the item's Text field. InsertObject at 0 then shifts it to index
  // 1.
  list.AddObject("alpha", std::move(a));
  list.InsertObject(0, "beta", std::make_unique<TRVTextItemInfo>(nullptr));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(1), "alpha");
  EXPECT_EQ(aPtr->Text, "alpha");
  EXPECT_EQ(list.IndexOfObject(aPtr), 1);
  TRVTextItemInfo stranger(nullptr);
  // An item that is not in the list gives -1.
  EXPECT_EQ(list.IndexOfObject(&stranger), -1);
  list.SetItem(1, "gamma");
  EXPECT_EQ(aPtr->Text, "gamma");
  // Both a negative index and one equal to Count throw EListError, and the message names the bad
  // index.
  for (int bad : {-1, 2}) {
    try {
      list.GetObject(bad);
      ADD_FAILURE() << bad;
    } catch (const EListError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  EXPECT_THROW(list.GetItem(5), EListError);
  // Inserting at 3 in a list of 2 is out of range.
  EXPECT_THROW(list.InsertObject(3, "", nullptr), EListError);
  // ReleaseObject hands the item back and leaves its slot in place: a null object with empty text.
  // SetObject returns the object it replaces, which here is null.
  auto released = list.ReleaseObject(1);
  EXPECT_EQ(released.get(), aPtr);
  EXPECT_EQ(list.GetObject(1), nullptr);
  EXPECT_EQ(list.GetItem(1), "");
  EXPECT_EQ(list.SetObject(1, std::move(released)), nullptr);
  EXPECT_EQ(list.GetObject(1), aPtr);
}

// A document holds an item per paragraph break, tab and run: the bounds the
// architecture page states per item (the heap adds a word to each).
TEST(ItemSize, SmallItemsStayWithinTheirBound) {
  EXPECT_LE(sizeof(TRVTextItemInfo), 96u);
  EXPECT_LE(sizeof(TRVTabItemInfo), 120u);
  EXPECT_LE(sizeof(TRVBreakItemInfo), 104u);
  EXPECT_LE(sizeof(TRVTag), sizeof(void*));
  EXPECT_LE(sizeof(TRVRareString), sizeof(void*));
  // The item options are packed into a single byte.
  EXPECT_EQ(sizeof(TRVItemOptions), 1u);
}

// A hint costs nothing until it is set, reads as the string it holds, and
// goes with copies and moves of the item's fields.
TEST(ItemSize, AHintIsMadeWhenSetAndReadsAsItsString) {
  TRVTextItemInfo item(nullptr);
  EXPECT_TRUE(item.Hint.empty());
  EXPECT_EQ(item.Hint, u"");
  item.Hint = u"tip";
  EXPECT_EQ(item.Hint, u"tip");
  EXPECT_EQ(item.Hint.size(), 3u);
  // Reading through a const reference gives the same string.
  const UnicodeString& read = item.Hint;
  EXPECT_EQ(read, u"tip");
  TRVTextItemInfo other(nullptr);
  other.Assign(item);
  EXPECT_EQ(other.Hint, u"tip");
  other.Hint = UnicodeString();
  EXPECT_TRUE(other.Hint.empty());
  UnicodeString value;
  EXPECT_TRUE(item.GetExtraStrProperty(rvespHint, value));
  EXPECT_EQ(value, u"tip");
}

// A tag is one word; every integer keeps its value, a string its own copy.
TEST(ItemTag, IntegersAndStringsSurviveMovesAndClones) {
  // Values across the 32-bit range, including both extremes. Only 0 counts as empty, and an
  // integer tag holds no string.
  for (const std::int32_t v : {0, 1, -1, 0x40000000, INT32_MAX, INT32_MIN}) {
    TRVTag tag(v);
    EXPECT_EQ(tag.Value(), v);
    EXPECT_FALSE(tag.IsString());
    EXPECT_EQ(tag.IsEmpty(), v == 0);
    EXPECT_EQ(tag.String(), nullptr);
    EXPECT_TRUE(tag.Clone().SameAs(tag));
    TRVTag moved(std::move(tag));
    EXPECT_EQ(moved.Value(), v);
  }
  // LiveStrings counts string tags currently held, so comparing before and after the block shows
  // whether each string was freed.
  const int live = TRVTag::LiveStrings();
  {
    TRVTag s = TRVTag::FromString("go");
    EXPECT_TRUE(s.IsString());
    EXPECT_EQ(s.Value(), 0);
    EXPECT_STREQ(s.String(), "go");
    TRVTag copy = s.Clone();
    // A clone has its own storage but compares equal through SameAs.
    EXPECT_NE(copy.String(), s.String());
    EXPECT_TRUE(copy.SameAs(s));
    EXPECT_FALSE(copy.SameAs(TRVTag(0)));
    TRVTag taker(7);
    taker = std::move(s);
    EXPECT_STREQ(taker.String(), "go");
    EXPECT_TRUE(s.IsEmpty());  // NOLINT(bugprone-use-after-move): a moved string tag is left empty
    // Replacing the string with an integer frees it. The one string still live belongs to the
    // clone, hence live + 1.
    taker = TRVTag(5);
    EXPECT_EQ(taker.Value(), 5);
    EXPECT_EQ(TRVTag::LiveStrings(), live + 1);
  }
  // Leaving the block frees the clone's string too.
  EXPECT_EQ(TRVTag::LiveStrings(), live);
  EXPECT_TRUE(TRVTag::FromString("").IsEmpty());
}

}  // namespace
}  // namespace quorix
