// quorix-smilies-tool: the smilies library on the command line, for people who
// prepare smilies sets and for tests.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/text.h"
#include "tools/smilies_tool/commands.h"

namespace quorix::tool {

namespace {

// One entry of the command table. Main matches Name against the first argument and passes the
// remaining arguments to Run. PrintUsage lists Name, Arguments and Summary, and PrintCommandUsage
// adds Help below the usage line.
struct TCommand {
  // Compared exactly, case included, against argv[1]. Main runs the first entry that matches, so a
  // name listed twice would leave the later entry unreachable.
  std::string_view Name;
  // Shown after the name in the overview and in the command's own usage line. It is never parsed,
  // so it must be kept in step with what Run accepts.
  std::string_view Arguments;
  std::string_view Summary;
  // Printed as it stands with no newline added, so every text here ends with its own "\n".
  std::string_view Help;  // what COMMAND --help adds below its usage line
  // Main returns this value unchanged, so it becomes the process's exit status.
  int (*Run)(const TCommandArgs& args);
};

// A new command is one entry here and its own file.
constexpr TCommand Commands[] = {
    {"check", "[DIR]", "build the package and read it back as the viewer does",
     "Builds the package from DIR/Smilies_serv.txt (DIR defaults to the current directory) and\n"
     "reads it back as the viewer does, loading every picture. Prints\n"
     "  ok: N smilies in G groups, B bytes\n"
     "when the viewer would show the set. Otherwise standard error tells why:\n"
     "  Smilies_serv.txt:LINE: REASON\n"
     "for the line the builder refuses (the build stops there), or\n"
     "  Smilies_serv.txt:LINE: picture \"NAME\" cannot be read as a GIF: REASON\n"
     "for each picture the viewer would not load (it would show the set as damaged).\n"
     "What the build skips, changes or risks without failing is a warning on standard error,\n"
     "  Smilies_serv.txt:LINE: warning: ...\n"
     "for a list saved as UTF-8 without a byte-order mark, characters the code page cannot\n"
     "hold, a width or height out of range, groups past the tenth, smilies past the 999th,\n"
     "pictures from outside the set's folder, a code read otherwise than it is written (no\n"
     "delimiters, spaces, a tab, a \"//\" in it, nothing between its delimiters), a code given\n"
     "twice, an empty group, two groups of one name, two tabs whose cut labels read the same,\n"
     "a GIF that ends early, and a picture too wide or too tall for the panel's page to show\n"
     "without a scroll bar. At most 1000 are listed. Warnings do not change the exit status.\n"
     "The list is named by DIR as given (myset/Smilies_serv.txt:LINE: ...), so that a terminal\n"
     "or an editor can go to the line; without DIR, as Smilies_serv.txt.\n"
     "Exit status: 0 the set packs and reads back, 1 it does not, 2 a usage error.\n",
     RunCheckCommand},
    {"pack", "[DIR]", "build and check the package and write its bytes to standard output",
     "Builds and checks the package as check does and writes its bytes to standard output,\n"
     "which must be a file or a pipe, not a terminal. When the set does not pack or would\n"
     "not read back, nothing is written and standard error tells why, as for check.\n"
     "The package is written in one go; when standard output is a file and the write fails\n"
     "(a full disk), the file is cut back to where it was and standard error says why.\n"
     "Exit status: 0 the package was written, 1 the set fails or the write fails (nothing\n"
     "written),\n"
     "2 a usage error or standard output is a terminal.\n",
     RunPackCommand},
    {"dump", "[DIR]", "build the package, read it back and print the smilies table as JSON",
     "Builds the package, reads it back as the viewer does and prints the smilies table as\n"
     "JSON: displayState (Shown or Damaged), buildSucceeded, panel size, group names, and\n"
     "each smiley's code, group, kind and its picture's size and frame count. Standard error\n"
     "tells why the set fails, as for check.\n"
     "Exit status: 0 the list packed (even when it reads back damaged), 1 it did not,\n"
     "2 a usage error.\n",
     RunDumpCommand},
    {"import-theme", "THEME_DIR... OUT_DIR [--force] [--matte COLOR]",
     "make a set of chat-client smiley themes (PNG pictures converted)",
     "Reads the smiley theme of a desktop chat client in each THEME_DIR (a text file named\n"
     "\"theme\" beside its pictures) and writes one smilies set into OUT_DIR (created when\n"
     "missing): Smilies_serv.txt in the system code page, and the pictures.\n"
     "Each theme that yields a smiley gives one group, named after its Name= (without\n"
     "spaces, starting and ending with a letter, a digit, - or _), with the smilies of its\n"
     "[default] section (its first section when it has none), hidden ones included. GIF and\n"
     "JPEG pictures are copied as they are, whatever their names say; PNG, BMP and the other\n"
     "still pictures the platform reads become GIFs of the same size (at most 255 colours,\n"
     "pixels under half opacity transparent, the others blended over the matte colour, so\n"
     "that soft edges look as drawn on a page of that colour). Each smiley keeps the first\n"
     "of its codes that the list can hold and no smiley imported before it has (the first\n"
     "it can hold, with a warning, when others have them all). The panel size is chosen so\n"
     "that the largest group shows without a scroll bar, and every group's tab shows its\n"
     "whole name, where they can. Prints\n"
     "  imported N smilies in G groups, skipped K\n"
     "and warns on standard error, as THEME_DIR/theme:LINE: warning: ..., about every smiley\n"
     "it skips: SVG drawings, missing or unreadable pictures, smilies without a usable code,\n"
     "smilies past the 999th; and about a smiley kept with a code another one has. Themes\n"
     "past the tenth join the tenth group. A picture already in the group is not added\n"
     "again.\n"
     "The set is written into a new folder beside OUT_DIR, which takes OUT_DIR's place only\n"
     "when every file is written; when a write fails (a full disk), OUT_DIR is left as it\n"
     "was, what was written is removed, and standard error says why.\n"
     "  --force   replace the set in an OUT_DIR that already holds Smilies_serv.txt; the files\n"
     "            there that this import did not write are kept, and a warning names them\n"
     "  --matte COLOR\n"
     "            the page colour soft edges are blended over: #rrggbb, #rgb or a colour\n"
     "            name such as white, black or lightgray (default white)\n"
     "Exit status: 0 the set was written, 1 nothing to import, a folder without a theme\n"
     "file, an OUT_DIR that holds a list already (without --force) or a write failure,\n"
     "2 a usage error.\n",
     RunImportThemeCommand},
    {"sheet", "[DIR] OUT.png [--width N]", "draw the whole set on one picture, for review",
     "Builds and reads the set back as check does and draws it on one PNG picture: a line\n"
     "with the counts and the panel size, then each group's name as a heading and its\n"
     "smilies in rows, each with its code beneath (first frames of animations), laid out\n"
     "and drawn with the viewer's rich-view component.\n"
     "  --width N   the picture's width in pixels, 200 to 4000 (default 640); its height\n"
     "              is what the set needs. A smiley wider than that widens the sheet to\n"
     "              hold it, with a warning\n"
     "OUT.png must end in .png. It is never one of the set's own files, and a file that\n"
     "is there already is replaced only when it is a PNG picture. The picture is written to\n"
     "a new file beside OUT.png and renamed into place, so a failed write leaves no\n"
     "picture cut short.\n"
     "A set that does not pack or reads back damaged is not drawn: standard error tells\n"
     "why, as for check.\n"
     "Exit status: 0 the picture was written, 1 the set fails or the picture cannot or\n"
     "may not be written, 2 a usage error.\n",
     RunSheetCommand},
    {"gif-info", "FILE", "describe the frames of one GIF as our decoder loads them, as JSON",
     "Loads FILE with the viewer's GIF decoder and prints, as JSON, the logical screen size and\n"
     "each frame: rectangle, interlacing, local colour table, delay, disposal, transparency\n"
     "and a CRC-32 of its colour indices; endsEarly, for the picture and for each frame, tells\n"
     "a frame whose data stops before its last pixel, so that it is drawn only in part (then\n"
     "a warning on standard error says so too).\n"
     "Exit status: 0 done (also for a file that ends early), 1 the file cannot be read or is\n"
     "not a GIF the decoder loads, 2 a usage error.\n",
     RunGifInfoCommand},
};

// Name and Arguments joined by one space, for example "check [DIR]" (11 characters) or "gif-info
// FILE" (13).
std::string Call(const TCommand& c) { return std::string(c.Name) + " " + std::string(c.Arguments); }

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "Usage: %s COMMAND [ARGUMENTS]\n       %s COMMAND --help\n       %s --help | --version\n\n"
               "Commands:\n",
               ToolName, ToolName, ToolName);
  // Commands appear in table order, one summary per entry.
  for (const TCommand& c : Commands) {
    // A long call takes a line of its own, its summary under the others'.
    const std::string call = Call(c);
    // 14 matches the %-14s column below. "check [DIR]" (11 characters) is padded to the column
    // with its summary beside it. "import-theme THEME_DIR... OUT_DIR [--force] [--matte COLOR]" is
    // far longer, so it is printed alone first, and then an empty string padded to 14 spaces lines
    // its summary up with the others.
    if (call.size() > 14) std::fprintf(out, "  %s\n", call.c_str());
    // The precision form %.*s is used because a string_view need not end in a NUL, so its length
    // is passed explicitly. PrintCommandUsage prints Help the same way.
    std::fprintf(out, "  %-14s %.*s\n", call.size() > 14 ? "" : call.c_str(), static_cast<int>(c.Summary.size()),
                 c.Summary.data());
  }
  std::fprintf(out,
               "\nDIR is the directory that holds Smilies_serv.txt and its pictures; it defaults to the\n"
               "current directory. Problems go to standard error, one per line, as\n"
               "DIR/Smilies_serv.txt:LINE: reason (warnings as DIR/Smilies_serv.txt:LINE: warning: ...),\n"
               "the folder named as DIR was given; without DIR, as Smilies_serv.txt:LINE:.\n"
               "Exit status of check and pack: 0 the set packs and reads back, 1 it does not, 2 a usage\n"
               "error; COMMAND --help tells each command's.\n");
}

// Written to standard output, since help was asked for: the usage line, a blank line, then the
// command's Help text.
void PrintCommandUsage(const TCommand& c) {
  std::printf("Usage: %s %s\n\n%.*s", ToolName, Call(c).c_str(), static_cast<int>(c.Help.size()), c.Help.data());
}

// Both spellings are accepted, at top level and anywhere among a command's arguments.
bool IsHelpOption(std::string_view arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

// Checks run in a fixed order: no command, then a help option, then --version, then the command
// names. An option placed first is therefore never taken for a command, and any arguments after a
// top-level option are ignored.
int Main(int argc, char** argv) {
  // Errors of the commands that start the platform's application off screen
  // are told under the tool's name.
  Application().Title = U(ToolName);
  // argv[0] is the program's own name, so argc below 2 means no command was given.
  if (argc < 2) {
    // With no command at all, the overview goes to standard error with the usage exit status. An
    // explicit --help, by contrast, goes to standard output and exits 0.
    PrintUsage(stderr);
    return ExitUsage;
  }
  const std::string_view first = argv[1];
  if (IsHelpOption(first)) {
    PrintUsage(stdout);
    return ExitOk;
  }
  if (first == "--version") {
    // Printed as the tool's name and its version on one line on standard output.
    std::printf("%s %s\n", ToolName, QUORIX_VERSION);
    return ExitOk;
  }
  for (const TCommand& c : Commands) {
    if (c.Name != first) continue;
    // The command's arguments are argv[2] through argv[argc - 1]. When only the command name was
    // given, the range is empty.
    const TCommandArgs args(argv + 2, argv + argc);
    // A --help or -h anywhere among the arguments shows the command's help and runs nothing. This
    // holds even after other arguments, or where a value is expected, as in "sheet out.png --width
    // --help". So no command can receive the literal argument --help.
    for (const std::string& arg : args) {
      if (IsHelpOption(arg)) {
        PrintCommandUsage(c);
        return ExitOk;
      }
    }
    // The command's return value becomes the exit status as it is, so each command sets its own
    // meaning for 0, 1 and 2.
    return c.Run(args);
  }
  // Reached only when no table entry matched. Anything in argv[1] other than --help, -h or
  // --version is taken as a command name, so an unknown option such as "-v" is reported here as an
  // unknown command.
  return UsageError("unknown command \"" + std::string(first) + "\"");
}

}  // namespace quorix::tool

// Forwards to Main in the tool's namespace; Main's result is the process's exit status.
int main(int argc, char** argv) { return quorix::tool::Main(argc, argv); }
