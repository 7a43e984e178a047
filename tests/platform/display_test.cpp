// Whether windows can be opened, told before the toolkit starts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace quorix {
namespace {

// Sets the display variables for one case and puts the old values back.
class DisplayEnvironment {
 public:
  DisplayEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  ~DisplayEnvironment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  void Set(const char* name, const char* value) { setenv(name, value, 1); }

  static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                           "XDG_RUNTIME_DIR"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

struct ProbeCase {
  const char* platform;  // QT_QPA_PLATFORM, or nullptr for none
  const char* display;   // DISPLAY, or nullptr
  std::string reason;
};

TEST(DisplayProbeTest, NamesWhatIsMissing) {
  // Nothing listens on X display 9999 or on the Wayland socket of an empty
  // runtime folder.
  const ProbeCase cases[] = {
      {nullptr, nullptr, "no display (DISPLAY is not set)"},
      {nullptr, ":9999", "display \":9999\" does not answer"},
      {"xcb", nullptr, "no display (DISPLAY is not set)"},
      {"xcb:foo=1", "\x1b:9999", "display \"\\x1B:9999\" does not answer"},
      {"offscreen", nullptr, ""},
      {"minimal", ":9999", ""},
      // The toolkit tries the platforms in turn; one that needs no display
      // makes the rest no matter.
      {"xcb;offscreen", nullptr, ""},
  };
  for (const ProbeCase& c : cases) {
    DisplayEnvironment environment;
    if (c.platform != nullptr) environment.Set("QT_QPA_PLATFORM", c.platform);
    if (c.display != nullptr) environment.Set("DISPLAY", c.display);
    const TDisplayProbe probe;
    EXPECT_EQ(probe.UnavailableReason(), c.reason) << (c.platform ? c.platform : "") << " " << (c.display ? c.display : "");
  }
}

TEST(DisplayProbeTest, AWaylandSessionFallsBackToX11) {
  DisplayEnvironment environment;
  environment.Set("XDG_SESSION_TYPE", "wayland");
  environment.Set("XDG_RUNTIME_DIR", "/nonexistent");
  environment.Set("WAYLAND_DISPLAY", "wayland-9");
  const TDisplayProbe probe;
  // Wayland's reason (no answer, or no Wayland platform for the toolkit),
  // then X11's.
  const std::string& reason = probe.UnavailableReason();
  EXPECT_NE(reason.find("Wayland"), std::string::npos) << reason;
  EXPECT_TRUE(reason.ends_with(", and no display (DISPLAY is not set)")) << reason;
}

TEST(DisplayProbeTest, TheErrorSaysItCannotOpenAWindow) {
  EXPECT_STREQ(EDisplayUnavailable("no display (DISPLAY is not set)").what(),
               "cannot open a window: no display (DISPLAY is not set)");
}

}  // namespace
}  // namespace quorix
