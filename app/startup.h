#pragma once
// Start-up of the viewer program: its command line, and the run of the
// application with the main window.

#include <string>

namespace quorix {

struct TViewerOptions {
  std::string Directory;       // --dir or the folder argument, as given: made the working directory first
  std::string ScreenshotPath;  // --screenshot: write the window as PNG and exit
  int AfterMs = 0;             // --after-ms: message loop time before the screenshot
  int Group = -1;              // --group: show this group after the first refresh
  bool Watch = false;          // --watch: refresh when the list or a picture changes
  bool Help = false;
  bool Version = false;
};

// False, with a one-line message in error, for a command line it cannot use.
// The set's folder may be given as the one argument that is no option, or
// with --dir, or both ways when both name the same folder.
bool ParseViewerOptions(int argc, char** argv, TViewerOptions& options, std::string& error);
std::string ViewerUsage();

// Initialises the application in the user's language, creates the main
// window (which runs the first refresh), shows the --group page, watches the set with --watch, and runs
// the message loop or writes the
// screenshot. Relative paths of the command line are taken from the folder
// the program was started in, before it changes to the set's. Without a
// display (and without --screenshot) one line on standard error says so, and
// the status is 1. A group the set does not have is a usage error (status 2). An
// exception that escapes is shown in the application's error box and ends the
// program with status 1.
int RunViewer(int argc, char** argv, const TViewerOptions& options);

}  // namespace quorix
