#pragma once
// The platform's application started without a display, for the commands
// that read pictures in every format the platform knows or lay out and draw
// with the rich view; ended on every way out of the command.

#include <cstdio>

#include "platform/controls.h"
#include "tools/commands.h"

namespace quorix::tool {

class TOffScreenApplication {
 public:
  TOffScreenApplication() {
    Application().Initialize(0, nullptr, TDisplayUse::OffScreenOnly);
    // Nobody is there to close an error box.
    Application().OnException = [](const Exception& e) { std::fprintf(stderr, "%s: %s\n", ToolName, e.what()); };
  }
  ~TOffScreenApplication() { Application().Finalize(); }
  TOffScreenApplication(const TOffScreenApplication&) = delete;
  TOffScreenApplication& operator=(const TOffScreenApplication&) = delete;
};

}  // namespace quorix::tool
