#pragma once
// What is wrong with a set, in the words of the tool's check: the warnings of
// its build and of what the viewer would show, then why it fails, one line
// each ("Smilies_serv.txt:LINE: ..."). The tool writes them on standard
// error; the viewer tells them on its damaged line, so that a person who
// sees a set called damaged learns what check would have said.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "smilies/list_file.h"
#include "smilies/package_builder.h"

namespace quorix {

class TDecodedPixelBudget;

// Loads a picture of the given kind (0 GIF, 1 JPEG) from its bytes as the
// package reader does: empty when it loads, otherwise the picture class's
// reason. With a budget, the picture takes its pixels from it as the reader's
// pictures take them from the set's.
std::string PictureLoadFailure(std::string_view bytes, int kind, TDecodedPixelBudget* budget = nullptr);

// The lines for the set the builder has just packed into package (report as
// the build filled it; package as the build left it, or the records the
// reader left of it once it took the header out: the report's package size
// tells how much was taken from the front) and the reader has just read into
// the smilies table:
// the build's warnings and, for a set that reads back, those of what the
// viewer would show: a picture too wide or too tall for the group page to
// show without a scroll bar, a GIF that ends early, two tabs whose labels
// read the same; all in the order of their lines, at most MaxBuildWarnings of
// them and one that counts the rest ("Smilies_serv.txt:LINE: warning: ...");
// then why the set fails, if it does: the builder's reason, or one line for
// each packed picture that its picture class will not load
// ("Smilies_serv.txt:LINE: picture "NAME" cannot be read as a GIF: REASON").
// The report's warnings become those the lines list, in the same order.
//
// Tab labels are measured with the toolkit's fonts: without a running
// application, one is started off screen for the measuring and ended again.
// The list is named by listName in the lines: by the path the user gave, so
// that terminals and editors can jump to the line (ListFileForMessages).
std::vector<std::string> SetProblemLines(TSmiliesBuildReport& report, std::string_view package,
                                         const std::string& listName = SmiliesListFileName);

// Writes the lines on standard error, one per line.
void WriteProblemLines(const std::vector<std::string>& lines);
// The lines as one text to show, one per line.
UnicodeString ProblemLinesAsText(const std::vector<std::string>& lines);

}  // namespace quorix
