#pragma once
// Whether the program can open windows here, told before the toolkit starts:
// the toolkit's own start ends the process on the spot when it finds no
// display, with words about reinstalling the application that send a user the
// wrong way.

#include <memory>
#include <string>

#include "platform/errors.h"

namespace quorix {

// Looks whether the window system the toolkit would start on is there to be
// used. The toolkit's platforms that need no display (off screen, a
// framebuffer) are taken as usable.
class TDisplayProbe {
 public:
  TDisplayProbe();
  // Closes the probe's own connection to the display. Keep the probe until
  // the toolkit has connected: an X server that no other client holds resets
  // itself when its last client leaves, and turns connections away meanwhile.
  ~TDisplayProbe();
  TDisplayProbe(const TDisplayProbe&) = delete;
  TDisplayProbe& operator=(const TDisplayProbe&) = delete;

  // Empty when windows can be opened; otherwise why not, in a few words that
  // end a one-line message: "no display (DISPLAY is not set)",
  // "display \":9\" does not answer".
  const std::string& UnavailableReason() const { return reason_; }

 private:
  struct X11Connection;
  std::string X11Reason();

  std::string reason_;
  std::unique_ptr<X11Connection> x11_;
};

// Raised by TApplication::Initialize for a program that shows windows when
// the display probe names a reason: "cannot open a window: " and it.
class EDisplayUnavailable : public Exception {
 public:
  explicit EDisplayUnavailable(const std::string& reason) : Exception("cannot open a window: " + reason) {}
};

}  // namespace quorix
