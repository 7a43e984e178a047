// html_shot PAGE.html OUT_DIR [WIDTH HEIGHT]: reads the page into a rich view
// (LoadHtml), draws the view headless into OUT_DIR/ours.png, and writes the
// document as a page again (SaveHtml) to OUT_DIR/written.html with its
// pictures beside it. scripts/html-browser-check.sh puts the drawing beside
// what a browser shows of both pages.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/styles/rv_style.h"

using namespace quorix;

namespace {

// A form holding one borderless rich view that fills it, with its own style sheet.
class TShotForm : public TForm {
 public:
  // style_ is declared before view_, so it is built first and destroyed last, outliving the view
  // that points to it.
  TShotForm(int width, int height) : view_(this) {
    SetBounds(0, 0, width, height);
    view_.SetStyle(&style_);
    // Without a border the view's client area is the whole form, so the grab shows only the
    // document.
    view_.SetBorderStyle(bsNone);
    view_.SetBounds(0, 0, width, height);
  }
  TRichView& View() { return view_; }

 private:
  TRVStyle style_;
  TRichView view_;
};

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly two or four arguments; anything else exits with status 2.
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: html_shot PAGE.html OUT_DIR [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string pagePath = argv[1];
  const std::filesystem::path out = argv[2];
  // Without a size the view is 800 by 600.
  const int width = argc == 5 ? std::atoi(argv[3]) : 800;
  const int height = argc == 5 ? std::atoi(argv[4]) : 600;
  std::string bytes;
  if (ReadWholeFile(pagePath, bytes) != ReadFileResult::Ok) {
    std::fprintf(stderr, "html_shot: %s %s\n", pagePath.c_str(), WhyFileCannotBeRead(pagePath).c_str());
    return 1;
  }
  TApplication& application = Application();
  application.Initialize(argc, argv, TDisplayUse::OffScreenOnly);
  int status = 1;
  {
    // The form lives in this block so it is destroyed before application.Finalize runs.
    TShotForm form(width, height);
    const THtmlLoadResult result =
        LoadHtml(bytes, std::filesystem::path(pagePath).parent_path().string(), form.View().RVData());
    // Warnings are printed whether or not the load succeeded.
    for (const std::string& warning : result.Warnings) std::fprintf(stderr, "html_shot: %s\n", warning.c_str());
    if (!result.Ok) {
      std::fprintf(stderr, "html_shot: %s\n", result.Error.c_str());
    } else {
      // The document is formatted before the form is shown, so there is a layout to draw.
      form.View().Format();
      form.ShowOffScreen();
      // Processing pending messages lets the off-screen form paint before its client area is
      // grabbed.
      application.ProcessMessages();
      TBitmap shot;
      form.GrabClientArea(shot);
      std::string why;
      std::filesystem::create_directories(out);
      // The HTML is written only if the PNG was saved; either failure leaves its reason in why.
      if (!shot.SaveToPngFile((out / "ours.png").string(), why) ||
          !SaveHtml(form.View().RVData(), (out / "written.html").string(), {}, why)) {
        std::fprintf(stderr, "html_shot: %s\n", why.c_str());
      } else {
        // The exit status is 0 only when both the picture and the page were written.
        status = 0;
      }
    }
  }
  application.Finalize();
  return status;
}
