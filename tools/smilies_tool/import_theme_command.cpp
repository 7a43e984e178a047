// import-theme THEME_DIR... OUT_DIR: chat-client smiley themes to one smilies
// set. Each theme gives one group; every line written survives the list
// file's cleaning and limits exactly, and every picture is one the viewer
// loads, so the set passes check as it comes out.
//
// Everything is gathered and converted in memory first; files are written
// only when there is something to import.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "group_page/set_problems.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/offscreen_application.h"
#include "platform/staged_folder.h"
#include "platform/types.h"
#include "smilies/list_file.h"
#include "smilies/list_risks.h"
#include "smilies/package_builder.h"
#include "smilies/picture_kinds.h"
#include "smilies/smilies_table.h"
#include "theme_import/chat_theme.h"
#include "theme_import/still_picture_gif.h"
#include "tools/smilies_tool/commands.h"
#include "tools/smilies_tool/panel_size.h"

namespace quorix::tool {

namespace fs = std::filesystem;

namespace {

// A theme's picture bigger than this is no smiley; it is not read whole.
constexpr std::size_t kMaxSourcePicture = 64u << 20;
// A theme file bigger than this is no theme (the largest real ones have a
// few thousand lines); it is not read at all.
constexpr std::size_t kMaxThemeFileSize = 4u << 20;
// The codes a message names one by one; the rest are counted.
constexpr int kNamedCodes = 5;
// Stems of the pictures written are cut to this many characters.
constexpr std::size_t kMaxStemLength = 40;
// A record's head in the package: length byte, group, code (1 + 2n), kind, size.
constexpr std::size_t RecordHeadSize(std::size_t codeLength) { return 8 + 2 * codeLength; }

// Values from themes are cut and escaped in messages as the list's own
// messages are, so a line of a million characters stays short; paths are
// quoted whole (QuotePathForMessage), so that the file can still be found.
std::string Quoted(std::u16string_view text) { return QuoteForMessage(text); }
std::string Quoted(const std::string& utf8) { return QuoteForMessage(Utf8ToUtf16(utf8)); }

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool RoundTripsThroughCodePage(std::u16string_view text) { return AnsiToUnicode(UnicodeToAnsi(text)) == text; }

// Empty when the code, written as (CODE), reads back as exactly this code;
// otherwise why it would not.
std::string WhyCodeUnusable(std::u16string_view code) {
  for (char16_t c : code) {
    // Spaces are removed from every line; other control characters are no
    // part of a code anyone types.
    if (c <= u' ') return "has a space or a control character";
  }
  if (code.find(u"//") != std::u16string_view::npos) return "has \"//\", which starts a comment in the list";
  if (code.size() > MaxCodeLength) {
    return "has " + std::to_string(code.size()) + " characters, more than " + std::to_string(MaxCodeLength);
  }
  if (!RoundTripsThroughCodePage(code)) {
    return "has characters that code page " + std::to_string(SystemCodePage()) + " does not hold";
  }
  return {};
}

// What a group name may start and end with: a name like "echo smile :)" is
// read as a word, not with the smiley its author put beside it.
bool MayEndGroupName(char16_t c) { return IsLetterOrDigit(c) || c == u'-' || c == u'_'; }

void TrimGroupNameEnd(UnicodeString& name) {
  while (!name.empty() && !MayEndGroupName(name.back())) name.pop_back();
}

// The group name as a group line keeps it: no spaces or control characters,
// no "//", only characters of the code page, at most 16 characters; at both
// ends only letters, digits, "-" and "_", the inside as it is.
UnicodeString ListSafeGroupName(std::u16string_view name) {
  UnicodeString safe;
  for (char16_t c : name) {
    if (c <= u' ') continue;
    if (c == u'/' && !safe.empty() && safe.back() == u'/') continue;
    const char16_t one[] = {c};
    if (!RoundTripsThroughCodePage(std::u16string_view(one, 1))) continue;
    if (safe.empty() && !MayEndGroupName(c)) continue;
    safe += c;
  }
  TrimGroupNameEnd(safe);
  if (safe.size() > MaxGroupNameLength) {
    safe.resize(MaxGroupNameLength);
    TrimGroupNameEnd(safe);
  }
  return safe;
}

// A file name stem of letters, digits, "_" and "-".
std::string SafeStem(std::u16string_view file) {
  const std::size_t slash = file.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos) file.remove_prefix(slash + 1);
  const std::size_t dot = file.rfind(u'.');
  if (dot != std::u16string_view::npos && dot > 0) file = file.substr(0, dot);
  std::string stem;
  for (char16_t c : file) {
    const bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                      c == u'_' || c == u'-';
    stem += keep ? static_cast<char>(c) : '_';
    if (stem.size() == kMaxStemLength) break;
  }
  return stem.empty() ? "smiley" : stem;
}

bool IsSvg(std::u16string_view file, std::string_view bytes) {
  const std::string name = LowerAscii(Utf16ToUtf8(file));
  if (name.ends_with(".svg") || name.ends_with(".svgz")) return true;
  std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  const std::string_view start = bytes.substr(i, 256);
  return start.starts_with("<svg") || (start.starts_with("<?xml") && start.find("<svg") != std::string_view::npos);
}

// A picture as the set will hold it.
struct TSetPicture {
  std::string Bytes;
  const char* Extension = ".gif";
};

// The picture for the set, or why there is none ("is an SVG drawing...").
std::optional<TSetPicture> PictureForSet(std::u16string_view file, const std::string& bytes, TColor matte,
                                         std::string& why) {
  // By content, whatever the name says: a GIF named .png stays a GIF.
  if (const TPictureKind* kind = PictureKindOfContent(bytes)) {
    const std::string reason = PictureLoadFailure(bytes, kind->Number);
    if (!reason.empty()) {
      why = std::string("cannot be read as a ") + kind->DisplayName + ": " + reason;
      return std::nullopt;
    }
    return TSetPicture{bytes, kind->Extension};
  }
  if (IsSvg(file, bytes)) {
    why = "is an SVG drawing; a set holds " + PictureKindNamesText() + " pictures only";
    return std::nullopt;
  }
  TBitmap still;
  try {
    if (!LoadStillPicture(bytes, still)) {
      why = "cannot be read as a picture";
      return std::nullopt;
    }
    return TSetPicture{StillPictureToGif(still, matte), ".gif"};
  } catch (const EInvalidGraphic& e) {
    why = std::string("cannot be converted: ") + e.what();
    return std::nullopt;
  }
}

struct TImportedSmiley {
  std::string Picture;  // the file's name in OUT_DIR
  AnsiString Code;
};

struct TImportedGroup {
  AnsiString Name;
  std::vector<TImportedSmiley> Smilies;
  std::unordered_set<std::string> Sources;  // the bytes of the pictures it holds, as the themes had them
};

struct TThemeSource {
  std::string Dir;  // as the command line gave it
  TChatTheme Theme;
};

class TThemeImporter {
 public:
  TThemeImporter(std::set<std::string> takenNames, TColor matte) : taken_(std::move(takenNames)), matte_(matte) {}

  void Import(const TThemeSource& source) {
    source_ = &source;
    std::error_code ec;
    themeRoot_ = fs::canonical(source.Dir, ec);
    groupOfTheme_ = -1;
    for (const TThemeSmiley& smiley : source.Theme.Smilies) ImportSmiley(smiley);
  }

  // Puts the count of cut lines into the warning that announced the cut,
  // and counts the warnings past the limit in a last one.
  void Finish() {
    if (cutWarning_ >= 0) {
      std::string& w = warnings_[static_cast<std::size_t>(cutWarning_)];
      w += cutLines_ == 1 ? "this line is cut" : "this line and the " + std::to_string(cutLines_ - 1) + " after it are cut";
    }
    if (droppedWarnings_ > 0) {
      warnings_.push_back(firstDropped_ + ": warning: " +
                          (droppedWarnings_ == 1 ? std::string("and 1 more warning")
                                                 : "and " + std::to_string(droppedWarnings_) + " more warnings"));
    }
  }

  const std::vector<std::string>& Warnings() const { return warnings_; }
  const std::vector<TImportedGroup>& Groups() const { return groups_; }
  const std::map<std::string, std::string>& Pictures() const { return pictureNames_; }  // bytes -> name
  int SmileyCount() const { return smileyCount_; }
  int Skipped() const { return skipped_; }

 private:
  // The theme file, and the line when there is one: "DIR/theme:LINE".
  std::string Location(int lineNo) const {
    std::string where = EscapePathForMessage((fs::path(source_->Dir) / ThemeFileName).string());
    if (lineNo > 0) where += ":" + std::to_string(lineNo);
    return where;
  }
  // At most MaxBuildWarnings are kept, as check keeps them; the rest are
  // counted from the first of them on. False when this one was not kept.
  bool Warn(int lineNo, const std::string& text) {
    if (warnings_.size() >= MaxBuildWarnings) {
      if (droppedWarnings_++ == 0) firstDropped_ = Location(lineNo);
      return false;
    }
    warnings_.push_back(Location(lineNo) + ": warning: " + text);
    return true;
  }
  void Skip(int lineNo, const std::string& text) {
    Warn(lineNo, text + "; the smiley is skipped");
    ++skipped_;
  }

  // Empty when the picture lies inside the theme's folder, after following
  // symbolic links; otherwise why it does not. A theme is someone else's
  // file: it names the pictures that go into the set, and must not bring in
  // any other file of this machine. The name is judged first, before
  // anything is opened; a picture that is not there is left to the read.
  std::string WhyOutsideTheme(const fs::path& named) const {
    if (named.is_absolute() || named.has_root_name()) return "is named by an absolute path, outside the theme's folder";
    const fs::path normal = named.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
      return "lies outside the theme's folder (its path climbs out with \"..\")";
    }
    std::error_code ec;
    const fs::path resolved = fs::canonical(fs::path(source_->Dir) / named, ec);
    if (ec) return {};
    const fs::path inside = resolved.lexically_relative(themeRoot_);
    if (themeRoot_.empty() || inside.empty() || *inside.begin() == "..") {
      return "leads outside the theme's folder through a symbolic link";
    }
    return {};
  }

  void ImportSmiley(const TThemeSmiley& smiley) {
    if (smileyCount_ >= MaxSmileyCount) {
      if (!cutNoted_) {
        cutNoted_ = true;
        const int index = static_cast<int>(warnings_.size());
        if (Warn(smiley.LineNo, "a set holds at most " + std::to_string(MaxSmileyCount) + " smilies: ")) cutWarning_ = index;
      }
      ++cutLines_;
      ++skipped_;
      return;
    }
    const fs::path named(Utf16ToUtf8(smiley.File));
    if (const std::string why = WhyOutsideTheme(named); !why.empty()) {
      Skip(smiley.LineNo, "picture file " + Quoted(smiley.File) + " " + why);
      return;
    }
    const std::string path = (fs::path(source_->Dir) / named).string();
    std::string bytes;
    if (ReadWholeFile(path, bytes, kMaxSourcePicture) != ReadFileResult::Ok) {
      Skip(smiley.LineNo, "picture file " + Quoted(smiley.File) + " " + WhyFileCannotBeRead(path));
      return;
    }
    // The same picture again in the group, under other codes.
    if (const TImportedGroup* group = GroupOfThemeIfMade(); group && group->Sources.contains(bytes)) return;

    const TCodeChoice choice = ChooseCode(smiley);
    if (!choice.Code) {
      Skip(smiley.LineNo, "no code of " + Quoted(smiley.File) + " can be written to the list: " + choice.WhyNone);
      return;
    }
    const AnsiString code = UnicodeToAnsi(*choice.Code);

    std::string why;
    const std::optional<TSetPicture> picture = PictureForSet(smiley.File, bytes, matte_, why);
    if (!picture) {
      Skip(smiley.LineNo, "picture " + Quoted(smiley.File) + " " + why);
      return;
    }
    if (picture->Bytes.size() > MaxPictureSize) {
      Skip(smiley.LineNo, "picture " + Quoted(smiley.File) + " takes " + std::to_string(picture->Bytes.size()) +
                              " bytes as the set holds it, more than " + std::to_string(MaxPictureSize));
      return;
    }
    const std::size_t record = RecordHeadSize(choice.Code->size()) + picture->Bytes.size();
    if (recordBytes_ + record > MaxRecordsSize) {
      Skip(smiley.LineNo, "the package would pass " + std::to_string(MaxRecordsSize) + " bytes of smilies");
      return;
    }
    if (!choice.TakenBy.empty()) {
      Warn(smiley.LineNo, "every code of " + Quoted(smiley.File) + " is taken by another smiley: " + choice.TakenBy +
                              "; it keeps " + Quoted(*choice.Code) + ", and only one of the two smilies can be typed in a chat");
    }
    recordBytes_ += record;
    TImportedGroup& group = GroupOfTheme();
    group.Smilies.push_back({NameFor(picture->Bytes, smiley.File, picture->Extension), code});
    group.Sources.insert(std::move(bytes));
    codeHolders_.try_emplace(code, Location(smiley.LineNo));
    ++smileyCount_;
  }

  struct TCodeChoice {
    const UnicodeString* Code = nullptr;  // none: no code of the smiley can be written
    std::string WhyNone;                  // then: why each cannot
    std::string TakenBy;                  // when every usable code is taken: by whom
  };

  // The first of the smiley's codes that the list can hold and no smiley of
  // the set has yet: themes give a picture several codes, and two smilies of
  // one code cannot both be typed in a chat. When every usable code is taken,
  // the first of them.
  TCodeChoice ChooseCode(const TThemeSmiley& smiley) const {
    TCodeChoice choice;
    int unusable = 0;
    int taken = 0;
    for (const UnicodeString& candidate : smiley.Codes) {
      if (const std::string why = WhyCodeUnusable(candidate); !why.empty()) {
        if (++unusable <= kNamedCodes) choice.WhyNone += (choice.WhyNone.empty() ? "" : ", ") + Quoted(candidate) + " " + why;
        continue;
      }
      const auto holder = codeHolders_.find(UnicodeToAnsi(candidate));
      if (holder == codeHolders_.end()) {
        choice.Code = &candidate;
        choice.TakenBy.clear();
        return choice;
      }
      if (!choice.Code) choice.Code = &candidate;
      if (++taken <= kNamedCodes) choice.TakenBy += (choice.TakenBy.empty() ? "" : ", ") + Quoted(candidate) + " by " + holder->second;
    }
    if (unusable > kNamedCodes) choice.WhyNone += " and " + std::to_string(unusable - kNamedCodes) + " more";
    if (taken > kNamedCodes) choice.TakenBy += " and " + std::to_string(taken - kNamedCodes) + " more";
    return choice;
  }

  // The group the theme's smilies go to, when it is there already: the
  // theme's own, or past the tenth group the tenth.
  const TImportedGroup* GroupOfThemeIfMade() const {
    if (groupOfTheme_ >= 0) return &groups_[static_cast<std::size_t>(groupOfTheme_)];
    if (static_cast<int>(groups_.size()) >= MaxGroupCount) return &groups_.back();
    return nullptr;
  }

  // The theme's group, made when its first smiley is written, so that a theme
  // that yields nothing takes none of the groups a list may hold; past the
  // tenth group, the tenth.
  TImportedGroup& GroupOfTheme() {
    if (groupOfTheme_ >= 0) return groups_[static_cast<std::size_t>(groupOfTheme_)];
    if (static_cast<int>(groups_.size()) < MaxGroupCount) {
      UnicodeString name = ListSafeGroupName(source_->Theme.Name);
      if (name.empty()) name = ListSafeGroupName(Utf8ToUtf16(fs::path(source_->Dir).lexically_normal().filename().string()));
      if (name.empty()) name = u"Theme" + Utf8ToUtf16(std::to_string(groups_.size() + 1));
      groups_.push_back({UnicodeToAnsi(name), {}, {}});
    } else {
      Warn(0, "a set holds at most " + std::to_string(MaxGroupCount) + " groups: the smilies of this theme join group " +
                  Quoted(Utf16ToUtf8(AnsiToUnicode(groups_.back().Name))));
    }
    groupOfTheme_ = static_cast<int>(groups_.size()) - 1;
    return groups_.back();
  }

  // One file for each distinct picture, under a name of its own.
  std::string NameFor(const std::string& bytes, std::u16string_view file, const char* extension) {
    if (auto it = pictureNames_.find(bytes); it != pictureNames_.end()) return it->second;
    const std::string stem = SafeStem(file);
    std::string name = stem + extension;
    for (int n = 2; taken_.contains(LowerAscii(name)); ++n) name = stem + "-" + std::to_string(n) + extension;
    taken_.insert(LowerAscii(name));
    pictureNames_.emplace(bytes, name);
    return name;
  }

  const TThemeSource* source_ = nullptr;
  fs::path themeRoot_;  // the theme's folder with its links resolved
  int groupOfTheme_ = -1;
  std::vector<TImportedGroup> groups_;
  std::map<std::string, std::string> pictureNames_;
  std::set<std::string> taken_;  // lower case: file systems may ignore letter case
  TColor matte_ = DefaultMatteColor;
  std::map<AnsiString, std::string> codeHolders_;  // each code written, at the theme line that has it
  std::vector<std::string> warnings_;
  int smileyCount_ = 0;
  int skipped_ = 0;
  std::size_t recordBytes_ = 0;
  bool cutNoted_ = false;
  int cutWarning_ = -1;  // the warning that announced the cut, when it was kept
  int cutLines_ = 0;
  int droppedWarnings_ = 0;  // past MaxBuildWarnings
  std::string firstDropped_;  // where the first of them was
};

AnsiString ListText(const TThemeImporter& importer, int width, int height) {
  AnsiString list = "width=" + std::to_string(width) + "\r\nheight=" + std::to_string(height) + "\r\n";
  for (const TImportedGroup& group : importer.Groups()) {
    list += "[" + group.Name + "]\r\n";
    for (const TImportedSmiley& smiley : group.Smilies) list += smiley.Picture + "|(" + smiley.Code + ")\r\n";
  }
  return list;
}

std::string Counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The files in OUT_DIR that this import did not write (an earlier import's
// pictures, most likely), by name. Folders are no import's.
std::vector<std::string> FilesNotWritten(const fs::path& outDir, const std::set<std::string>& written) {
  std::vector<std::string> left;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(outDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory(ec) && !written.contains(name)) left.push_back(name);
  }
  std::sort(left.begin(), left.end());
  return left;
}

// "N files ... left as they were: "a", "b"", the first few named when there are many.
std::string LeftFilesWarning(const std::vector<std::string>& left) {
  constexpr std::size_t kNamed = 5;
  std::string text = Counted(static_cast<long long>(left.size()), "file", "files") +
                     " this import did not write " + (left.size() == 1 ? "is" : "are") + " left as they were: ";
  for (std::size_t i = 0; i < left.size() && i < kNamed; ++i) text += (i ? ", " : "") + QuotePathForMessage(left[i]);
  if (left.size() > kNamed) text += " and " + std::to_string(left.size() - kNamed) + " more";
  return text;
}

// What the command line asks for.
struct TImportArguments {
  bool Force = false;
  TColor Matte = DefaultMatteColor;
  std::vector<std::string> ThemeDirs;
  fs::path OutDir;
};

// The command line read into arguments: ExitOk, or the exit code of a usage
// error, already told.
int ReadArguments(const TCommandArgs& args, TImportArguments& arguments) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--force") {
      arguments.Force = true;
    } else if (arg == "--matte") {
      if (i + 1 >= args.size() || !TryColorFromName(args[i + 1], arguments.Matte)) {
        const std::string given = i + 1 < args.size() ? ", not \"" + args[i + 1] + "\"" : "";
        return UsageError("--matte needs an opaque colour, as #rrggbb or a name such as white" + given);
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option \"" + arg + "\" for import-theme");
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() < 2) return UsageError("import-theme needs at least one THEME_DIR and the OUT_DIR");
  arguments.OutDir = paths.back();
  paths.pop_back();
  arguments.ThemeDirs = std::move(paths);
  return ExitOk;
}

// Each theme's file read and parsed, in the order given: ExitOk, or the
// failure of a folder that holds no theme, already told.
int ReadThemes(const std::vector<std::string>& dirs, std::vector<TThemeSource>& sources) {
  for (const std::string& dir : dirs) {
    const std::string themeFile = (fs::path(dir) / ThemeFileName).string();
    std::string bytes;
    std::size_t size = 0;
    const ReadFileResult read = ReadWholeFile(themeFile, bytes, kMaxThemeFileSize, &size);
    if (read == ReadFileResult::TooLarge) {
      return ToolFailure(QuotePathForMessage(dir) + " is no smiley theme: its file \"" + std::string(ThemeFileName) + "\" has " +
                         std::to_string(size) + " bytes, more than the " + std::to_string(kMaxThemeFileSize) +
                         " a theme file may have");
    }
    if (read != ReadFileResult::Ok) {
      return ToolFailure(QuotePathForMessage(dir) + " is no smiley theme: its file \"" + std::string(ThemeFileName) + "\" " +
                         WhyFileCannotBeRead(themeFile));
    }
    sources.push_back({dir, ParseChatTheme(bytes)});
  }
  return ExitOk;
}

// The themes' smilies converted by the importer, its warnings told.
void ImportThemes(TThemeImporter& importer, const std::vector<TThemeSource>& sources) {
  for (const TThemeSource& source : sources) importer.Import(source);
  importer.Finish();
  for (const std::string& w : importer.Warnings()) std::fprintf(stderr, "%s\n", w.c_str());
}

// The names a picture written must not have. Without --force nothing that is
// in OUT_DIR is overwritten: names in use there are taken.
std::set<std::string> NamesTaken(const TImportArguments& arguments) {
  std::set<std::string> taken;
  std::error_code ec;
  if (!arguments.Force && fs::is_directory(arguments.OutDir, ec)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(arguments.OutDir, ec)) {
      taken.insert(LowerAscii(entry.path().filename().string()));
    }
  }
  return taken;
}

// The panel size the set in folder asks for, measured on the viewer's group page
// on the set as written.
TPanelSize MeasurePanelSize(const std::string& folder) {
  const fs::path started = fs::current_path();
  fs::current_path(folder);
  const TPanelSize size = ChoosePanelSize();
  fs::current_path(started);
  return size;
}

// The set written into a new folder beside OUT_DIR, which takes its place
// only when every file is written: a full disk or a failing write leaves
// OUT_DIR as it was (an earlier set whole), never a list beside pictures of
// two imports or a picture cut short that check would call ok. ExitOk, or
// the failure, already told.
int WriteSet(const TThemeImporter& importer, const TImportArguments& arguments) {
  const fs::path& outDir = arguments.OutDir;
  const std::string outName = QuotePathForMessage(outDir.string());
  std::error_code ec;
  std::string why;
  TStagedFolder staged;
  if (fs::exists(outDir, ec) && !fs::is_directory(outDir, ec)) return ToolFailure(outName + " is not a folder");
  if (!staged.Begin(outDir.string(), why)) {
    return ToolFailure("cannot make a folder beside " + outName + " to write the set in: " + why);
  }
  const std::string unchanged = fs::exists(outDir, ec) ? "; " + outName + " is as it was" : "; nothing was written";
  auto failure = [&](const std::string& name) {
    return ToolFailure("cannot write " + QuotePathForMessage((outDir / name).string()) + ": " + why + unchanged);
  };
  std::set<std::string> written = {SmiliesListFileName};
  for (const auto& [bytes, name] : importer.Pictures()) {
    if (!staged.Write(name, bytes, why)) return failure(name);
    written.insert(name);
  }
  // Over an earlier import, what this one did not overwrite stays; the list
  // no longer names it, but whoever hands the folder on should know.
  const std::vector<std::string> left = arguments.Force ? FilesNotWritten(outDir, written) : std::vector<std::string>();
  if (!staged.Write(SmiliesListFileName, ListText(importer, MaxPanelWidth, MaxPanelHeight), why)) {
    return failure(SmiliesListFileName);
  }
  const TPanelSize size = MeasurePanelSize(staged.Path());
  if (!staged.Write(SmiliesListFileName, ListText(importer, size.Width, size.Height), why)) {
    return failure(SmiliesListFileName);
  }
  if (!staged.PutInPlace(why)) return ToolFailure("cannot put the set in place of " + outName + ": " + why + unchanged);
  if (!staged.OldFolderKept().empty()) {
    std::fprintf(stderr, "%s: warning: the earlier set is left in %s, as a folder of it could not be moved into the new one\n",
                 EscapePathForMessage(outDir.string()).c_str(), QuotePathForMessage(staged.OldFolderKept()).c_str());
  }
  if (!left.empty()) std::fprintf(stderr, "%s: warning: %s\n", EscapePathForMessage(outDir.string()).c_str(), LeftFilesWarning(left).c_str());
  return ExitOk;
}

}  // namespace

int RunImportThemeCommand(const TCommandArgs& args) {
  TImportArguments arguments;
  if (const int exit = ReadArguments(args, arguments); exit != ExitOk) return exit;
  // Group names and codes are written to the list in the system code page.
  if (const std::string why = UnknownCodePageReason(); !why.empty()) return ToolFailure(why);

  try {
    std::vector<TThemeSource> sources;
    if (const int exit = ReadThemes(arguments.ThemeDirs, sources); exit != ExitOk) return exit;
    std::error_code ec;
    if (!arguments.Force && fs::exists(arguments.OutDir / SmiliesListFileName, ec)) {
      return ToolFailure(QuotePathForMessage((arguments.OutDir / SmiliesListFileName).string()) +
                         " already exists; --force overwrites it and the pictures of the same names");
    }
    TOffScreenApplication application;
    TThemeImporter importer(NamesTaken(arguments), arguments.Matte);
    ImportThemes(importer, sources);
    if (importer.SmileyCount() == 0) {
      return ToolFailure("nothing to import: the themes hold no smiley a set can take; nothing was written");
    }
    if (const int exit = WriteSet(importer, arguments); exit != ExitOk) return exit;
    std::printf("imported %s in %s, skipped %d\n", Counted(importer.SmileyCount(), "smiley", "smilies").c_str(),
                Counted(static_cast<long long>(importer.Groups().size()), "group", "groups").c_str(),
                importer.Skipped());
  } catch (const std::exception& e) {
    return ToolFailure(std::string("import-theme failed: ") + e.what());
  }
  return ExitOk;
}

}  // namespace quorix::tool
