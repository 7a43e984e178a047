#include "platform/qt/toolkit_messages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string_view>

namespace quorix::qt {

namespace {

QtMessageHandler handlerBefore = nullptr;
bool filtering = false;
TDisplayUse filteredUse = TDisplayUse::OnScreen;

// How the notes start that a user of a window can do nothing with and that
// change nothing in what the window shows.
constexpr std::string_view kNoiseStarts[] = {
    // A desktop session sets XDG_RUNTIME_DIR; started otherwise (su, ssh -X,
    // a plain X server) the toolkit makes a folder of its own and says so, or
    // complains of the one it was given.
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    "QStandardPaths: wrong permissions on runtime directory",
    "QStandardPaths: runtime directory",
    // The font folder of a toolkit built without fontconfig; ours finds its
    // fonts through fontconfig.
    "QFontDatabase: Cannot find font directory",
    // A Wayland session without the toolkit's Wayland platform: it falls back
    // to X11.
    "Could not find the Qt platform plugin \"wayland",
};

bool IsNoise(std::string_view message) {
  for (std::string_view start : kNoiseStarts) {
    if (message.starts_with(start)) return true;
  }
  return false;
}

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (handlerBefore != nullptr) {
    handlerBefore(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool keep = filteredUse == TDisplayUse::OffScreenOnly ? type == QtFatalMsg
                                                              : type == QtFatalMsg || !IsNoise(message.toStdString());
  if (keep) Pass(type, context, message);
}

}  // namespace

void FilterToolkitMessages(TDisplayUse Display) {
  filteredUse = Display;
  // In front of whatever handler is in place now: one a program (or a test)
  // installed since the filter went in gets what passes, instead of taking
  // every message unfiltered.
  const QtMessageHandler previous = qInstallMessageHandler(Filter);
  if (!filtering || previous != Filter) handlerBefore = previous;
  filtering = true;
}

void StopFilteringToolkitMessages() {
  if (!filtering) return;
  qInstallMessageHandler(handlerBefore);
  handlerBefore = nullptr;
  filtering = false;
}

}  // namespace quorix::qt
