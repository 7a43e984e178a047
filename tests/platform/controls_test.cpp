// The desktop controls on the real toolkit (offscreen): bounds, visibility,
// colours and clipping as they show in a grab of the form, the image's bitmap
// shown as it is, and the guard around every delivered event.

#include "platform/controls.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/custom_control.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every guarded event error lands in errors. The form colour RGB(10, 20, 30) is the background
    // that tells controls apart in a grab.
    Application().OnException = [this](const Exception& e) { errors.push_back(e.what()); };
    form = std::make_unique<TForm>();
    form->SetColor(RGB(10, 20, 30));
    form->SetBounds(0, 0, 200, 150);
  }
  // The handler captures this, and the fixture is gone after the test, so the handler is cleared
  // here.
  void TearDown() override { Application().OnException = nullptr; }

  TBitmap Grab() {
    // Pending messages are processed first, so the grab shows the latest changes.
    Application().ProcessMessages();
    TBitmap shot;
    form->GrabClientArea(shot);
    return shot;
  }

  std::vector<std::string> errors;
  std::unique_ptr<TForm> form;
};

TEST_F(ControlsTest, WindowsExistFromConstructionAndKeepTheirBounds) {
  TPanel panel(form.get());
  panel.SetBounds(8, 41, 100, 60);
  EXPECT_EQ(panel.BoundsRect(), Bounds(8, 41, 100, 60));
  EXPECT_EQ(panel.Parent(), form.get());
  ASSERT_EQ(form->Controls().size(), 1u);
  // A negative width is clamped to 0, as it is for bitmaps.
  panel.SetWidth(-5);
  EXPECT_EQ(panel.Width(), 0);
  EXPECT_TRUE(panel.Visible());
  EXPECT_FALSE(panel.Showing());  // the form is not shown yet
  form->ShowOffScreen();
  EXPECT_TRUE(panel.Showing());
}

// A picture of the window that the memory cannot hold is refused in words,
// never read from the toolkit's empty one.
TEST_F(ControlsTest, GrabbingAWindowLargerThanTheMemoryLeftRaises) {
  form->SetBounds(0, 0, 6000, 5000);
  form->ShowOffScreen();
  Application().ProcessMessages();
  TBitmap shot;
  // 6000 x 5000 pixels at 4 bytes each is 120,000,000 bytes, against a limit of 32 << 20 =
  // 33,554,432. The limit is set only after the form has been shown, so the window itself still
  // gets its memory.
  test::ScopedAddressSpaceLimit limit(std::size_t{32} << 20);
  if (!limit.Works()) GTEST_SKIP() << "the address space cannot be bounded here";
  try {
    form->GrabClientArea(shot);
    ADD_FAILURE() << "a picture of 120 MB in 32 MB";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "not enough memory to draw a window of 6000 x 5000 pixels");
  }
}

TEST_F(ControlsTest, PanelFillsWithItsColourAndClipsItsChildren) {
  TPanel panel(form.get());
  panel.SetColor(RGB(200, 0, 0));
  panel.SetBounds(10, 10, 50, 40);
  TShape shape(&panel);
  shape.SetBrush(TBrush{RGB(0, 200, 0), bsSolid});
  shape.SetPen(TPen{RGB(0, 0, 200), 1});
  // The shape's position is relative to the panel, so it starts at form (30, 30).
  shape.SetBounds(20, 20, 100, 100);  // reaches far beyond the panel

  TBitmap shot = Grab();
  EXPECT_EQ(shot.PixelColor(5, 5), RGB(10, 20, 30));     // form
  EXPECT_EQ(shot.PixelColor(15, 15), RGB(200, 0, 0));    // panel
  EXPECT_EQ(shot.PixelColor(30, 30), RGB(0, 0, 200));    // shape frame at its own (0, 0)
  EXPECT_EQ(shot.PixelColor(31, 31), RGB(0, 200, 0));    // shape inside
  // The panel covers form x 10..59 and y 10..49, so (59, 49) is its last pixel and still shows the
  // shape.
  EXPECT_EQ(shot.PixelColor(59, 49), RGB(0, 200, 0));    // last panel pixel
  // The shape reaches far past this point, but the panel clips it to the form colour.
  EXPECT_EQ(shot.PixelColor(60, 50), RGB(10, 20, 30));   // clipped away
  EXPECT_EQ(shot.PixelColor(100, 100), RGB(10, 20, 30));
}

TEST_F(ControlsTest, HiddenControlsAreLeftOut) {
  TPanel panel(form.get());
  panel.SetColor(RGB(200, 0, 0));
  panel.SetBounds(10, 10, 50, 40);
  panel.Hide();
  EXPECT_EQ(Grab().PixelColor(15, 15), RGB(10, 20, 30));
  panel.Show();
  EXPECT_EQ(Grab().PixelColor(15, 15), RGB(200, 0, 0));
}

TEST_F(ControlsTest, ShapeFrameIsOnePixelInsideItsBounds) {
  TShape shape(form.get());
  shape.SetBrush(TBrush{RGB(236, 233, 216), bsSolid});
  shape.SetPen(TPen{RGB(173, 165, 157), 1});
  shape.SetBounds(8, 41, 100, 100);
  TBitmap shot = Grab();
  // A shape at (8, 41) that is 100 x 100 has its corners at x 8 and 107 and y 41 and 140, and its
  // frame lies on those lines.
  for (TPoint p : {TPoint{8, 41}, TPoint{107, 41}, TPoint{8, 140}, TPoint{107, 140}, TPoint{50, 41}, TPoint{8, 90}}) {
    EXPECT_EQ(shot.PixelColor(p.X, p.Y), RGB(173, 165, 157)) << p.X << "," << p.Y;
  }
  EXPECT_EQ(shot.PixelColor(9, 42), RGB(236, 233, 216));
  EXPECT_EQ(shot.PixelColor(106, 139), RGB(236, 233, 216));
  EXPECT_EQ(shot.PixelColor(108, 90), RGB(10, 20, 30));
  EXPECT_EQ(shot.PixelColor(50, 141), RGB(10, 20, 30));
}

TEST_F(ControlsTest, ImageShowsItsBitmapAsItIsAndEveryLaterChange) {
  TImage image(form.get());
  image.SetBounds(20, 30, 40, 10);
  // The bitmap covers form x 20..49, and form x 50..59 still shows the form colour.
  image.Bitmap().SetSize(30, 10);  // narrower than the control: the rest shows the form
  image.Bitmap().Fill(RGB(1, 2, 3));
  image.Bitmap().Scanline(4)[5] = 0x00FF8040u;  // alpha 0 is still shown as the colour
  TBitmap shot = Grab();
  EXPECT_EQ(shot.PixelColor(20, 30), RGB(1, 2, 3));
  // Bitmap pixel (5, 4) lands at form (25, 34). Its alpha of 0 is ignored and the colour is shown.
  EXPECT_EQ(shot.PixelColor(25, 34), RGB(0xFF, 0x80, 0x40));
  EXPECT_EQ(shot.PixelColor(55, 35), RGB(10, 20, 30));

  form->ShowOffScreen();
  Application().ProcessMessages();
  // The image gets no notice beyond the drawing itself, yet the change must reach the next grab.
  TCanvas& canvas = image.Bitmap().Canvas();
  canvas.Brush.Color = RGB(250, 0, 250);
  canvas.FillRect(Rect(0, 0, 30, 10));
  EXPECT_EQ(Grab().PixelColor(20, 30), RGB(250, 0, 250));
}

TEST_F(ControlsTest, MouseDownGivesTheImageCoordinates) {
  TImage image(form.get());
  image.SetBounds(20, 30, 40, 10);
  std::vector<std::pair<TMouseButton, int>> presses;
  image.OnMouseDown = [&](TControl* sender, TMouseButton button, TShiftState, int x, int y) {
    EXPECT_EQ(sender, &image);
    EXPECT_EQ(y, 7);
    presses.emplace_back(button, x);
  };
  // The coordinates are local to the image and reach the handler unchanged, together with the
  // button. x 39 is the last column of a control 40 wide.
  SendMouseDown(image, mbLeft, 3, 7);
  SendMouseDown(image, mbRight, 39, 7);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], std::make_pair(mbLeft, 3));
  EXPECT_EQ(presses[1], std::make_pair(mbRight, 39));
}

TEST_F(ControlsTest, AnExceptionInAHandlerGoesToTheErrorHandlerAndEventsGoOn) {
  TImage image(form.get());
  image.SetBounds(0, 0, 40, 10);
  int calls = 0;
  image.OnMouseDown = [&](TControl*, TMouseButton, TShiftState, int x, int) {
    ++calls;
    // Three kinds of throw: an Exception subclass, a standard exception and an int that is not an
    // exception at all.
    if (x == 1) throw EListError(5);
    if (x == 2) throw std::runtime_error("plain");
    if (x == 3) throw 42;
  };
  SendMouseDown(image, mbLeft, 1, 1);
  SendMouseDown(image, mbLeft, 2, 1);
  SendMouseDown(image, mbLeft, 3, 1);
  SendMouseDown(image, mbLeft, 4, 1);
  EXPECT_EQ(calls, 4);
  // The int shows up as an empty message. The fourth call runs, which proves that events keep
  // coming after each error.
  EXPECT_EQ(errors, (std::vector<std::string>{"List index out of bounds (5)", "plain", ""}));
}

TEST_F(ControlsTest, ButtonClicks) {
  TButton button(form.get());
  button.SetCaption(u"Refresh");
  button.SetBounds(8, 8, 75, 25);
  int clicks = 0;
  button.OnClick = [&](TControl* sender) {
    EXPECT_EQ(sender, &button);
    ++clicks;
  };
  button.Click();
  SendClick(button);
  EXPECT_EQ(clicks, 2);

  // The programmatic click is the button's own action; a disabled button takes
  // no clicks from the toolkit.
  button.SetEnabled(false);
  SendClick(button);
  EXPECT_EQ(clicks, 2);
  button.Click();
  EXPECT_EQ(clicks, 3);

  button.SetEnabled(true);
  button.OnClick = [](TControl*) { throw Exception("from the click"); };
  SendClick(button);
  EXPECT_EQ(errors, std::vector<std::string>{"from the click"});
  // Only clicks from the toolkit are guarded. A direct Click() lets the exception reach the
  // caller.
  EXPECT_THROW(button.Click(), Exception);  // a direct call is the caller's business
}

TEST_F(ControlsTest, TheFocusedButtonIsClickedBySpaceAndEnter) {
  TButton first(form.get()), second(form.get());
  first.SetBounds(8, 8, 75, 25);
  second.SetBounds(8, 40, 75, 25);
  std::vector<std::string> clicks;
  first.OnClick = [&](TControl*) { clicks.push_back("first"); };
  second.OnClick = [&](TControl*) { clicks.push_back("second"); };
  // Keys go to the focused control only after the form is active.
  ASSERT_TRUE(ActivateForm(*form));
  first.SetFocus();
  Application().ProcessMessages();
  EXPECT_TRUE(first.Focused());
  EXPECT_FALSE(second.Focused());
  TypeKey(VK_SPACE);
  TypeKey(VK_RETURN);
  TypeKey(VK_TAB);
  EXPECT_TRUE(second.Focused());
  TypeKey(VK_RETURN);
  // Space and Return each click the first button. After Tab, Return clicks the second.
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "first", "second"}));
  // A button that is disabled gives the focus away.
  second.SetEnabled(false);
  EXPECT_FALSE(second.Focused());
}

TEST_F(ControlsTest, TabFollowsTheTabOrderAndAnImageWithTabStopTakesTheFocusAndItsKeys) {
  TButton first(form.get()), second(form.get());
  TImage image(form.get());
  first.SetBounds(8, 8, 75, 25);
  second.SetBounds(8, 40, 75, 25);
  image.SetBounds(100, 8, 50, 20);
  std::vector<std::string> events;
  image.OnKeyDown = [&](TControl*, int& key, TShiftState) {
    events.push_back("key " + std::to_string(key));
    if (key == VK_LEFT) key = 0;
  };
  image.OnFocusChanged = [&](TControl*, bool gained) { events.push_back(gained ? "in" : "out"); };
  // Against the order of creation; the image without TabStop is passed over.
  SetTabOrder({&second, &image, &first});
  ASSERT_TRUE(ActivateForm(*form));
  second.SetFocus();
  ASSERT_TRUE(TypeKey(VK_TAB));
  EXPECT_TRUE(first.Focused());
  image.SetTabStop(true);
  second.SetFocus();
  ASSERT_TRUE(TypeKey(VK_TAB));
  EXPECT_TRUE(image.Focused());
  ASSERT_TRUE(TypeKey(VK_LEFT));
  ASSERT_TRUE(TypeKey(VK_TAB));
  EXPECT_TRUE(first.Focused());
  // Shift+Tab goes back along the order, from first to image.
  ASSERT_TRUE(TypeKey(VK_TAB, TShiftState{ssShift}));
  EXPECT_TRUE(image.Focused());
  // The image logs only Left, as 37. The Tab keys that move the focus never reach its OnKeyDown.
  EXPECT_EQ(events, (std::vector<std::string>{"in", "key 37", "out", "in"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ControlsTest, TheClipboardHoldsTheTextPutOnIt) {
  // The texts cover plain ASCII, non-Latin letters and an empty string.
  for (const UnicodeString& text : {UnicodeString(u":-)"), UnicodeString(u"Смайл | 8-)"), UnicodeString()}) {
    SetClipboardText(text);
    EXPECT_EQ(ClipboardText(), text);
  }
}

TEST_F(ControlsTest, CreationEventIsGuarded) {
  form->OnCreate = [](TControl*) { throw Exception("during creation"); };
  form->DoCreate();
  EXPECT_EQ(errors, std::vector<std::string>{"during creation"});
}

TEST_F(ControlsTest, ControlsOutliveTheirParentSafely) {
  auto panel = std::make_unique<TPanel>(form.get());
  TShape shape(panel.get());
  panel.reset();
  // Destroying the panel leaves the shape without a parent instead of destroying it.
  EXPECT_EQ(shape.Parent(), nullptr);
  shape.SetBounds(1, 2, 3, 4);  // no window any more: only the bounds change
  EXPECT_EQ(shape.Width(), 3);
}

// The icon is decoded when it is first needed, from bytes of its own: the
// caller's buffers may be gone by then. A picture that is no PNG is left out.
TEST_F(ControlsTest, TheWindowIconHasEveryPictureGivenAtItsSize) {
  test::TempDir dir;
  std::vector<std::string> files;
  for (const int side : {16, 32}) {
    TBitmap b(side, side);
    b.Fill(side == 16 ? RGB(200, 10, 10) : RGB(10, 10, 200));
    const std::string path = dir.File("icon" + std::to_string(side) + ".png");
    ASSERT_TRUE(b.SaveToPngFile(path));
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(path, bytes), ReadFileResult::Ok);
    files.push_back(std::move(bytes));
  }
  files.push_back("not a picture");
  // The third picture is not a PNG, so it is expected to be left out.
  Application().SetIcon({files[0], files[1], files[2]});
  // The buffers are overwritten after SetIcon, so the icon must hold copies of its own.
  for (std::string& bytes : files) bytes.assign(bytes.size(), '\0');

  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  // Only the two valid PNGs give sizes.
  EXPECT_EQ(sizes.size(), 2);
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  // Pixel (8, 8) checks that each size carries its own picture and colour.
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixel(8, 8), qRgb(200, 10, 10));
  EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixel(8, 8), qRgb(10, 10, 200));
}

TEST(ApplicationTest, ErrorBoxTextEndsWithAFullStop) {
  EXPECT_EQ(TApplication::ErrorBoxText(Exception("Something went wrong")), "Something went wrong.");
  // A full stop is added only when the text does not already end with one, and empty text stays
  // empty.
  EXPECT_EQ(TApplication::ErrorBoxText(Exception("Done.")), "Done.");
  EXPECT_EQ(TApplication::ErrorBoxText(Exception("")), "");
}

TEST(ApplicationTest, NoExceptionIsNothingToReport) {
  std::vector<std::string> seen;
  Application().OnException = [&](const Exception& ex) { seen.push_back(ex.what()); };
  // A null exception pointer does not reach OnException.
  Application().HandleException(nullptr);
  Application().HandleException(std::make_exception_ptr(Exception("x")));
  // The handler captures a local vector, so it is cleared before the function returns.
  Application().OnException = nullptr;
  EXPECT_EQ(seen, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace quorix
