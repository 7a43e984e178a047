#pragma once
// The package builder: reads "Smilies_serv.txt" in the working directory and
// the pictures it names, and packs them into SmiliesPackage.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "smilies/package_bytes.h"

namespace quorix {

// The smilies package of the last build, shared with the package reader.
extern TPackageBytes SmiliesPackage;

// Limits of a list and of the package built from it.
constexpr int MinPanelWidth = 100;
constexpr int MaxPanelWidth = 500;
constexpr int MinPanelHeight = 100;
constexpr int MaxPanelHeight = 300;
constexpr int MaxGroupCount = 10;
constexpr std::size_t MaxGroupNameLength = 16;
constexpr int MaxSmileyCount = 999;
constexpr std::size_t MaxCodeLength = 32;
constexpr std::size_t MaxPictureSize = 500000;
constexpr std::size_t MaxRecordsSize = 10485760;
// The working capacity the package starts with and grows by.
constexpr std::size_t PackageCapacityStep = 1000000;
// A list file larger than this is refused by its size, unread. A real list is
// far smaller: its 999 smiley lines, 10 group lines and two size lines, even
// with every picture named by a 4096-byte path, take about 4 MiB, twice that
// saved as UTF-16; the rest is room for comments. Without a bound a copied-in file of gigabytes would be
// read whole, then held again as text and as lines.
constexpr std::size_t MaxListFileSize = std::size_t{16} << 20;
// The characters of a value a message quotes whole; a longer value is cut
// there and its length given, so that every message stays one short line.
constexpr std::size_t MaxQuotedCharacters = 64;
// The warnings a report lists; those past them are counted in one warning
// after the last, so that a list of countless faulty lines costs no more.
constexpr std::size_t MaxBuildWarnings = 1000;

enum class TSmiliesBuildFailure {
  None,
  ListUnreadable,
  ListEmpty,
  WidthKeyMissing,
  WidthNotInteger,
  HeightLineMissing,
  HeightKeyMissing,
  HeightNotInteger,
  GroupNameTooLong,
  SmileyLineWithoutBar,
  PictureUnreadable,
  PictureTooLarge,
  CodeTooLong,
  PictureKindUnknown,
  PackageTooLarge,
  Unexpected,  // an exception inside the build, such as running out of memory
};

// Something the build did without failing that the list's author may not
// expect: a line skipped, a value changed, text the viewer will show otherwise
// than it was written, a picture packed from outside the set's folder, a code
// given twice.
struct TSmiliesBuildWarning {
  int LineNo = 0;    // 1-based line of the list file
  std::string Text;  // UTF-8, one line
};

// One packed smiley: the list line it came from and where its picture's
// bytes lie in SmiliesPackage, so that a picture the reader would reject can
// be traced back to the line that named it.
struct TSmiliesPackedPicture {
  int LineNo = 0;          // 1-based line of the list file
  std::string Name;        // the picture file as the line writes it, UTF-8 in double quotes
  int Kind = 0;            // the picture kind's number
  std::size_t Offset = 0;  // of the picture's first byte in SmiliesPackage as the build left it
  std::size_t Size = 0;
};

// What a build did, on the side of its result.
struct TSmiliesBuildReport {
  TSmiliesBuildFailure Failure = TSmiliesBuildFailure::None;
  int LineNo = 0;      // 1-based line of the list file at fault; 0 when no line is
  std::string Reason;  // UTF-8, one line; empty on success
  int PanelWidth = 0;
  int PanelHeight = 0;
  int GroupCount = 0;
  // The list line that opens each group, in order: its group line, or for the
  // group "0" the list opens by itself, the smiley line it opens before.
  std::vector<int> GroupLines;
  int SmileyCount = 0;           // the records packed
  std::size_t PackageBytes = 0;  // the length of SmiliesPackage afterwards
  // At most MaxBuildWarnings in the order the build met them, then, when there
  // were more, one that counts the rest at the line of the first of them.
  std::vector<TSmiliesBuildWarning> Warnings;
  // The warnings that one counts, and the lines of the first and the last.
  int UnlistedWarnings = 0;
  int FirstUnlistedLine = 0;
  int LastUnlistedLine = 0;
  std::vector<TSmiliesPackedPicture> Pictures;  // one per record packed, in package order
  // Every picture file the build went to read, as it opened it (UTF-8), the
  // one that failed it included: what the set is made of besides its list.
  std::vector<std::string> PictureFiles;
};

// Text for a one-line message: UTF-8 in double quotes, control characters
// escaped so that a stray tab or escape byte cannot break the line. A value
// of more than MaxQuotedCharacters characters is cut after them, never
// inside a surrogate pair, and followed by "…" and its whole length.
std::string QuoteForMessage(std::u16string_view text);
// The same for a file or folder name given as the bytes the system names it
// by: a byte that is no part of a UTF-8 character is shown as "\xFF", as a
// control character is. A path is quoted whole, never cut, so that it can be
// found.
std::string QuotePathForMessage(std::string_view path);
// The same without the quotes, for a path that leads a message as its place:
// "DIR/theme:3: warning: ...".
std::string EscapePathForMessage(std::string_view path);

// The list file of the set in folder as messages name it, before ":LINE:",
// so that a terminal or an editor can go to the line: by the folder as the
// user gave it ("myset/Smilies_serv.txt", escaped as above), or by its bare
// name for the current folder (folder empty or ".").
std::string ListFileForMessages(std::string_view folder);

// The warning that counts those past MaxBuildWarnings, at the first of them.
std::string UnlistedWarningsText(int count, int lastLine);

// Rewrites SmiliesPackage from the list. True when the whole list was packed.
// On a failure the package holds nothing when the failure came before the
// records started, otherwise the records packed so far at the start of the
// working capacity, followed by zero bytes.
bool BuildSmiliesPackage();
// The same build, telling the report (when given) what happened.
bool BuildSmiliesPackage(TSmiliesBuildReport* report);

}  // namespace quorix
