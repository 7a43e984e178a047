#pragma once
// The platform's application started without a display, for the programs
// and commands that read pictures in every format the platform knows, or lay
// out, measure and draw with no window of their own; ended on every way out
// of the scope that made it.

#include <cstdio>

#include "platform/controls.h"
#include "platform/text.h"

namespace quorix {

class TOffScreenApplication {
 public:
  TOffScreenApplication() {
    Application().Initialize(0, nullptr, TDisplayUse::OffScreenOnly);
    // Nobody is there to close an error box: "TITLE: message" on standard error.
    Application().OnException = [](const Exception& e) {
      std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(Application().Title).c_str(), e.what());
    };
  }
  ~TOffScreenApplication() { Application().Finalize(); }
  TOffScreenApplication(const TOffScreenApplication&) = delete;
  TOffScreenApplication& operator=(const TOffScreenApplication&) = delete;
};

}  // namespace quorix
