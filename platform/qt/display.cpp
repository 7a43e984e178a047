#include "platform/display.h"

#include <QDir>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorix {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// An environment value as a message quotes it: whole, with a byte that is
// no printable ASCII character shown by its value, so it cannot break the line.
std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (unsigned char c : value) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out + "\"";
}

// The platforms the toolkit tries, in its order: those QT_QPA_PLATFORM names
// (separated by ";", each perhaps with ":" and arguments), else Wayland in a
// Wayland session and then X11, which it falls back to. A WAYLAND_DISPLAY
// alone counts as a Wayland session too: better to let the toolkit try a
// display than to refuse one it could use.
std::vector<std::string> PlatformCandidates() {
  std::vector<std::string> names;
  const std::string named = Environment("QT_QPA_PLATFORM");
  if (!named.empty()) {
    std::string_view rest = named;
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      const std::string_view entry = rest.substr(0, end);
      const std::string_view name = entry.substr(0, entry.find(':'));
      if (!name.empty()) names.emplace_back(name);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (!names.empty()) return names;
  }
  if (Environment("XDG_SESSION_TYPE") == "wayland" || !Environment("WAYLAND_DISPLAY").empty()) names.emplace_back("wayland");
  names.emplace_back("xcb");
  return names;
}

bool ToolkitHasWayland() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

std::string WaylandReason() {
  if (!ToolkitHasWayland()) return "no Wayland platform is installed for the toolkit";
  std::string display = Environment("WAYLAND_DISPLAY");
  if (display.empty()) display = "wayland-0";  // the Wayland library's own default
  std::string path = display;
  if (path.front() != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return "no Wayland display (XDG_RUNTIME_DIR is not set)";
    path = runtime + "/" + display;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool answers = false;
  if (path.size() < sizeof address.sun_path) {
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
      answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      close(fd);
    }
  }
  return answers ? "" : "Wayland display " + Quoted(display) + " does not answer";
}

}  // namespace

// The connection library of X11 is loaded for the question only (it is the
// one the toolkit's X11 platform loads), so the program does not link it.
struct TDisplayProbe::X11Connection {
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);

  ~X11Connection() {
    // A failed connection is an object all the same, freed by disconnecting.
    if (connection != nullptr) disconnect(connection);
    if (library != nullptr) dlclose(library);
  }

  void* library = nullptr;
  Disconnect disconnect = nullptr;
  void* connection = nullptr;
};

std::string TDisplayProbe::X11Reason() {
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return "no display (DISPLAY is not set)";
  x11_ = std::make_unique<X11Connection>();
  x11_->library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (x11_->library == nullptr) return "the X11 connection library (libxcb.so.1) cannot be loaded";
  const auto connect = reinterpret_cast<X11Connection::Connect>(dlsym(x11_->library, "xcb_connect"));
  const auto hasError = reinterpret_cast<X11Connection::HasError>(dlsym(x11_->library, "xcb_connection_has_error"));
  x11_->disconnect = reinterpret_cast<X11Connection::Disconnect>(dlsym(x11_->library, "xcb_disconnect"));
  if (connect == nullptr || hasError == nullptr || x11_->disconnect == nullptr)
    return "the X11 connection library (libxcb.so.1) lacks its connection calls";
  x11_->connection = connect(display.c_str(), nullptr);
  return hasError(x11_->connection) != 0 ? "display " + Quoted(display) + " does not answer" : "";
}

TDisplayProbe::TDisplayProbe() {
  std::string reasons;
  for (const std::string& name : PlatformCandidates()) {
    std::string reason;
    if (name == "xcb") {
      reason = X11Reason();
    } else if (name.starts_with("wayland")) {
      reason = WaylandReason();
    }
    // Any other platform (off screen, a framebuffer, VNC) needs no display
    // this can look for, and is left to the toolkit.
    if (reason.empty()) return;
    if (!reasons.empty()) reasons += ", and ";
    reasons += reason;
  }
  reason_ = reasons;
}

TDisplayProbe::~TDisplayProbe() = default;

}  // namespace quorix
