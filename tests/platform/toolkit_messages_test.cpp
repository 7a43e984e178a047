// Which of the toolkit's own messages reach standard error.

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/toolkit_messages.h"

namespace quorix {
namespace {

std::vector<std::string> passedOn;

void Record(QtMsgType, const QMessageLogContext&, const QString& message) { passedOn.push_back(message.toStdString()); }

// The messages the handler before the filter gets, of those the toolkit gives.
std::vector<std::string> PassedOn(TDisplayUse use, const std::vector<std::string>& messages) {
  passedOn.clear();
  const QtMessageHandler before = qInstallMessageHandler(Record);
  qt::FilterToolkitMessages(use);
  for (const std::string& message : messages) qWarning("%s", message.c_str());
  qt::StopFilteringToolkitMessages();
  // The filter is gone: this one is passed on as it is.
  qWarning("after");
  qInstallMessageHandler(before);
  return passedOn;
}

const std::vector<std::string> kNotes = {
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
    "QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of 0700",
    "QFontDatabase: Cannot find font directory /usr/lib/x86_64-linux-gnu/fonts. Note that Qt no longer ships fonts.",
    "Could not find the Qt platform plugin \"wayland\" in \"\"",
};
const std::vector<std::string> kRealOnes = {
    "QWidget::repaint: Recursive repaint detected",
    "Could not find the Qt platform plugin \"vnc\" in \"\"",
    "libpng warning: iCCP: known incorrect sRGB profile",
};

TEST(ToolkitMessagesTest, OnScreenOnlyTheNotesThatTellAUserNothingAreDropped) {
  std::vector<std::string> messages = kNotes;
  messages.insert(messages.end(), kRealOnes.begin(), kRealOnes.end());
  std::vector<std::string> expected = kRealOnes;
  expected.push_back("after");
  EXPECT_EQ(PassedOn(TDisplayUse::OnScreen, messages), expected);
}

// The application's start puts the filter in; a handler installed after it
// (by a program, or by the test above) is put behind it again when the
// filter is asked for once more, instead of taking every message.
TEST(ToolkitMessagesTest, AHandlerInstalledAfterTheFilterIsPutBehindIt) {
  qt::FilterToolkitMessages(TDisplayUse::OnScreen);
  std::vector<std::string> messages = kNotes;
  messages.insert(messages.end(), kRealOnes.begin(), kRealOnes.end());
  std::vector<std::string> expected = kRealOnes;
  expected.push_back("after");
  EXPECT_EQ(PassedOn(TDisplayUse::OnScreen, messages), expected);
  qInstallMessageHandler(nullptr);
}

TEST(ToolkitMessagesTest, OffScreenNoWarningIsPassedOn) {
  std::vector<std::string> messages = kNotes;
  messages.insert(messages.end(), kRealOnes.begin(), kRealOnes.end());
  EXPECT_EQ(PassedOn(TDisplayUse::OffScreenOnly, messages), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace quorix
