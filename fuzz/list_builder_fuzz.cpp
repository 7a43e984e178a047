// libFuzzer target: any bytes as "Smilies_serv.txt" in a folder of a few
// pictures (a GIF, a JPEG, an empty file, a GIF whose screen is too large to
// load, a file over the picture limit, a folder named like a picture), built
// and read back as check does. The outcome must be consistent:
// - the build succeeds exactly when it leaves a well-formed package, whose
//   header and records agree with the build's report and with the files;
// - such a package reads back with the same counts, codes and groups when
//   every picture in it loads, and as damaged when one does not;
// - a failed build leaves nothing, or its records followed by zero bytes;
// - every line number that check prints or reports lies inside the list.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/set_fixtures.h"
#include "fuzz/tool_output.h"
#include "group_page/set_problems.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "smilies/list_file.h"
#include "smilies/package_builder.h"
#include "smilies/smilies_table.h"
#include "tests/smilies/smilies_test_support.h"
#include "tests/support/temp_dir.h"
#include "tools/smilies_tool/set_check.h"

using namespace quorix;

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Made once; removed when the process ends.
struct TListFolder : test::TempDir {
  TListFolder() { fuzz::WriteListFolder(*this); }
};

const test::TempDir& SetFolder() {
  static const TListFolder folder;
  return folder;
}

const std::map<std::string, std::string>& Pictures() { return fuzz::ListPictures(); }

// Every message is one line "Smilies_serv.txt: ..." or
// "Smilies_serv.txt:LINE: ..." with LINE inside the list.
void CheckMessageLines(std::string_view messages, int lines) {
  const std::string prefix = std::string(SmiliesListFileName) + ":";
  while (!messages.empty()) {
    const std::size_t end = messages.find('\n');
    Require(end != std::string_view::npos);
    const std::string_view line = messages.substr(0, end);
    messages.remove_prefix(end + 1);
    Require(line.starts_with(prefix));
    if (line.substr(prefix.size()).starts_with(' ')) continue;
    const int number = fuzz::MessageLineNumber(line, prefix);
    Require(number >= 1 && number <= lines);
  }
}

bool FailsBeforeRecords(TSmiliesBuildFailure failure) {
  switch (failure) {
    case TSmiliesBuildFailure::ListUnreadable:
    case TSmiliesBuildFailure::ListEmpty:
    case TSmiliesBuildFailure::WidthKeyMissing:
    case TSmiliesBuildFailure::WidthNotInteger:
    case TSmiliesBuildFailure::HeightLineMissing:
    case TSmiliesBuildFailure::HeightKeyMissing:
    case TSmiliesBuildFailure::HeightNotInteger:
      return true;
    default:
      return false;
  }
}

void CheckBuilt(const tool::TSetOutcome& outcome) {
  const TSmiliesBuildReport& report = outcome.Report;
  const test::TParsedPackage package = test::ParsePackage(outcome.Package);
  Require(package.WellFormed && report.Reason.empty());
  Require(report.PackageBytes == outcome.Package.size());
  Require(package.Width == report.PanelWidth && package.Height == report.PanelHeight);
  Require(report.PanelWidth >= MinPanelWidth && report.PanelWidth <= MaxPanelWidth);
  Require(report.PanelHeight >= MinPanelHeight && report.PanelHeight <= MaxPanelHeight);
  Require(static_cast<int>(package.Groups.size()) == report.GroupCount && report.GroupCount <= MaxGroupCount);
  Require(package.SmileyCount == report.SmileyCount && report.SmileyCount <= MaxSmileyCount);
  Require(package.Records.size() == report.Pictures.size() && report.PictureFiles.size() == report.Pictures.size());

  bool everyPictureLoads = true;
  for (std::size_t k = 0; k < package.Records.size(); ++k) {
    const test::TParsedPackage::Record& record = package.Records[k];
    const TSmiliesPackedPicture& packed = report.Pictures[k];
    Require(record.Group < std::max(report.GroupCount, 1) && record.Code.size() <= MaxCodeLength);
    Require(record.Kind == packed.Kind && record.Picture.size() == packed.Size);
    Require(std::string_view(outcome.Package).substr(packed.Offset, packed.Size) == record.Picture);
    // A picture of the set is packed byte for byte.
    const auto file = Pictures().find(report.PictureFiles[k]);
    if (file != Pictures().end()) Require(record.Picture == file->second);
    everyPictureLoads = everyPictureLoads && PictureLoadFailure(record.Picture, record.Kind).empty();
  }

  // The reader shows the set exactly when every picture loads; a package of
  // no groups reads as one group with an empty name.
  Require(outcome.ReadsBack == everyPictureLoads);
  if (!everyPictureLoads) {
    Require(DisplayState == Damaged);
    return;
  }
  Require(DisplayState == Shown && PanelWidth == report.PanelWidth && PanelHeight == report.PanelHeight);
  Require(GroupCount == std::max(report.GroupCount, 1) && SmileyCount == report.SmileyCount);
  for (int g = 0; g < report.GroupCount; ++g)
    Require(GroupNames[static_cast<std::size_t>(g)] == UnicodeToAnsi(package.Groups[static_cast<std::size_t>(g)]));
  for (int k = 0; k < SmileyCount; ++k) {
    const TSmileyEntry& entry = Smilies[static_cast<std::size_t>(k)];
    const test::TParsedPackage::Record& record = package.Records[static_cast<std::size_t>(k)];
    Require(entry.Group == record.Group && entry.Kind == record.Kind && entry.Code == UnicodeToAnsi(record.Code));
    Require(!(entry.Gif && entry.Jpeg));
  }
}

void CheckFailed(const tool::TSetOutcome& outcome, int lines) {
  const TSmiliesBuildReport& report = outcome.Report;
  // An exception inside the build is a fault of ours with inputs this small.
  Require(report.Failure != TSmiliesBuildFailure::None && report.Failure != TSmiliesBuildFailure::Unexpected);
  Require(!report.Reason.empty() && report.Reason.find('\n') == std::string::npos);
  Require(report.LineNo >= 0 && report.LineNo <= lines && !outcome.ReadsBack);
  const std::string& store = outcome.Package;
  if (FailsBeforeRecords(report.Failure)) {
    Require(store.empty() && report.Pictures.empty());
    return;
  }
  // The records packed so far at the start of the working capacity, then zero bytes.
  Require(store.size() >= PackageCapacityStep && report.PackageBytes == store.size());
  Require(static_cast<int>(report.Pictures.size()) == report.SmileyCount);
  Require(report.PictureFiles.size() >= report.Pictures.size());
  std::size_t used = 0;
  for (std::size_t k = 0; k < report.Pictures.size(); ++k) {
    const TSmiliesPackedPicture& packed = report.Pictures[k];
    Require(packed.Offset > used && packed.Offset + packed.Size <= store.size());
    const auto file = Pictures().find(report.PictureFiles[k]);
    if (file != Pictures().end()) Require(store.compare(packed.Offset, packed.Size, file->second) == 0);
    used = packed.Offset + packed.Size;
  }
  Require(std::all_of(store.begin() + static_cast<std::ptrdiff_t>(used), store.end(), [](char c) { return c == 0; }));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetFolder();
  // Drawing starts the toolkit for the whole process; check, measuring the
  // labels of tabs, then finds it running and leaves it running, instead of
  // starting and ending it on every input.
  TBitmap bitmap(1, 1);
  bitmap.Canvas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SetFolder().Write(SmiliesListFileName, bytes);
  const int lines = fuzz::LineCount(DecodeTextFile(bytes, SystemCodePage()));

  tool::TSetOutcome outcome;
  // The builder reads the list by its bare name.
  const fuzz::TToolOutput output =
      fuzz::TakeOutput([&] {
        fuzz::InFolder(SetFolder().Path(), [&] { outcome = tool::BuildAndReadBack(SmiliesListFileName); });
      });
  Require(output.Out.empty());
  CheckMessageLines(output.Err, lines);
  const TSmiliesBuildReport& report = outcome.Report;
  for (const TSmiliesBuildWarning& w : report.Warnings) Require(w.LineNo >= 1 && w.LineNo <= lines);
  for (const TSmiliesPackedPicture& p : report.Pictures) Require(p.LineNo >= 1 && p.LineNo <= lines);

  Require(outcome.Built == (report.Failure == TSmiliesBuildFailure::None));
  if (outcome.Built) {
    CheckBuilt(outcome);
  } else {
    CheckFailed(outcome, lines);
  }
  return 0;
}
