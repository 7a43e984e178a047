// libFuzzer target: any bytes as a GIF, shown as hot pictures in a page of
// text on a real rich-view control (offscreen) that animates them; the page
// is ticked through the frames, scrolled, resized and painted, with the
// invariants of rich_view_checks.h after every step: a paint stays inside
// its rectangle and a tick inside the pictures. The steps are the same for
// every input, with times and positions taken from its bytes, so that what
// the fuzzer finds is in the GIF.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/rich_view_checks.h"
#include "pictures/gif_image.h"
#include "platform/streams.h"
#include "platform/testing/clock.h"
#include "richview/animation/gif_animator.h"
#include "richview/document/picture_items.h"
#include "richview/styles/rv_style.h"

using namespace quorix;
using namespace quorix::fuzz;

namespace {

struct TWorld {
  TForm form;
  TRVStyle style;
  ScopedManualClock clock;
};
TWorld* g_world = nullptr;

void Check(TFuzzRichView& rv, bool wholeDocument = false) {
  CheckLayout(rv, wholeDocument);
  CheckScroll(rv);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!g_world) {
    g_world = new TWorld;  // stands for the process's life, as the application does
    g_world->style.Color = clWhite;
    g_world->style.ParaStyles.Add().Alignment = rvaCenter;
    g_world->form.SetBounds(0, 0, 400, 300);
    g_world->form.ShowOffScreen();
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TGIFImage gif;
  TMemoryStream stream = TMemoryStream::View(bytes);
  try {
    gif.LoadFromStream(stream);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  // Times and positions from the bytes at the end of the input.
  TChoices in(data + size - std::min<std::size_t>(size, 64), std::min<std::size_t>(size, 64));

  auto rv = std::make_unique<TFuzzRichView>(&g_world->form);
  rv->SetStyle(&g_world->style);
  rv->SetAnimationMode(rvaniOnFormat);
  rv->SetBounds(0, 0, 160, 120);
  for (int i = 0; i < 6; ++i) {
    rv->AddNL(u"smile ", 0, i % 2 ? -1 : i % 4 ? 0 : 1);
    auto copy = std::make_unique<TGIFImage>();
    copy->Assign(&gif);
    rv->AddHotPicture("gif", std::move(copy), -1, static_cast<TRVVAlign>(i % 5));
  }
  rv->Format();
  Check(*rv, true);
  for (int step = 0; step < 24; ++step) {
    switch (step % 6) {
      case 0:
      case 2:
      case 4: TickAndCheck(*rv, g_world->clock, in.Range(0, 400)); break;
      case 1: rv->ScrollTo(in.Range(0, 2000)); break;
      case 3: PaintAndCheckClip(*rv, Bounds(in.Range(-20, 160), in.Range(-20, 120), in.Range(0, 200), in.Range(0, 200))); break;
      case 5:
        rv->SetBounds(0, 0, in.Range(0, 300), in.Range(0, 300));
        if (step == 11) rv->Reformat();
        break;
    }
    Check(*rv);
  }
  return 0;
}
