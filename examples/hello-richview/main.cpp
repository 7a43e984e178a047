// hello-richview: a heading, a paragraph and a row of hot pictures whose
// hints name them, in a window of their own. With --screenshot FILE.png it
// draws the window without a display, writes it as PNG and exits.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/graphics.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"
#include "richview/version.h"

using namespace quorix;

namespace {

// Styles and paragraphs of the default style sheet.
constexpr int kBodyStyle = 0;
constexpr int kHeadingStyle = 1;
constexpr int kLeftPara = 0;
constexpr int kCenterPara = 1;

struct Face {
  const char* Name;
  TColor Color;
  bool Smiles;
};

const Face kFaces[] = {
    {":sun:", clYellow, true},
    {":leaf:", clLime, true},
    {":rain:", clAqua, false},
    {":rose:", clFuchsia, true},
};

// A 32 x 32 face: a filled circle with two eyes and a mouth turned up or down.
std::unique_ptr<TGraphic> DrawFace(const Face& face) {
  constexpr int kSize = 32;
  auto bitmap = std::make_unique<TBitmap>(kSize, kSize);
  bitmap->Fill(clWhite);
  const TPixel fill = PixelFromColor(face.Color);
  const TPixel ink = PixelFromColor(clBlack);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int dx = 2 * x - (kSize - 1), dy = 2 * y - (kSize - 1);
      const int d = dx * dx + dy * dy;
      if (d <= 30 * 30) bitmap->Scanline(y)[x] = d >= 27 * 27 ? ink : fill;
    }
  }
  for (int y = 10; y < 14; ++y) {
    for (int x : {11, 12, 19, 20}) bitmap->Scanline(y)[x] = ink;
  }
  for (int x = 10; x <= 21; ++x) {
    const int bend = (x - 16) * (x - 16) / 12;
    const int y = face.Smiles ? 23 - bend : 20 + bend;
    bitmap->Scanline(y)[x] = ink;
  }
  return bitmap;
}

class THelloForm : public TForm {
 public:
  THelloForm() : view_(this) {
    SetCaption(u"hello-richview");
    SetBounds(100, 100, 420, 220);
    view_.SetStyle(&style_);
    view_.SetBorderStyle(bsNone);
    view_.SetOptions(view_.Options() + rvoShowItemHints);
    view_.ShowHint = true;
    view_.SetBounds(0, 0, ClientWidth(), ClientHeight());
    OnResize = [this](TControl*) { view_.SetBounds(0, 0, ClientWidth(), ClientHeight()); };
    // The hint of a hot picture is the name it was added with.
    view_.OnItemHint = [this](TCustomRichView*, TCustomRVData*, int itemNo, UnicodeString& hint) {
      if (view_.GetItemStyle(itemNo) == rvsHotPicture) hint = view_.GetItemText(itemNo);
    };

    view_.AddNL(u"Hello, rich view", kHeadingStyle, kLeftPara);
    view_.AddNL(u"A document of text and pictures, built in a few lines. "
                u"Point at a picture below to see its name.",
                kBodyStyle, kLeftPara);
    bool first = true;
    for (const Face& face : kFaces) {
      view_.AddHotPicture(face.Name, DrawFace(face), first ? kCenterPara : -1, rvvaMiddle);
      first = false;
    }
    view_.Format();
  }

 private:
  TRVStyle style_;
  TRichView view_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("hello-richview on the rich-view library %s\n", QUORIX_RICHVIEW_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "Usage: hello-richview [--screenshot FILE.png] | --version\n");
      return 2;
    }
  }

  TApplication& application = Application();
  int status = 1;
  try {
    application.Initialize(argc, argv, screenshot.empty() ? TDisplayUse::OnScreen : TDisplayUse::OffScreenOnly);
    auto& form = application.CreateForm<THelloForm>();
    if (screenshot.empty()) {
      application.Run();
      status = 0;
    } else {
      form.ShowOffScreen();
      application.ProcessMessages();
      TBitmap shot;
      form.GrabClientArea(shot);
      if (shot.SaveToPngFile(screenshot))
        status = 0;
      else
        std::fprintf(stderr, "hello-richview: cannot write %s\n", screenshot.c_str());
    }
  } catch (...) {
    application.HandleException(std::current_exception());
  }
  application.Finalize();
  return status;
}
