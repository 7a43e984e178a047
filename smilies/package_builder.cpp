#include "smilies/package_builder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <string_view>

#include "platform/files.h"
#include "smilies/list_file.h"
#include "smilies/list_risks.h"
#include "smilies/package_codec.h"
#include "smilies/picture_kinds.h"

namespace quorix {

TPackageBytes SmiliesPackage;

namespace {

// The package as the build writes it.
RawByteString& Package() { return SmiliesPackage.Edit(); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsControl(char16_t c) { return c < 32 || c == 127; }

// "\t" for a tab, "\x0A" for a line feed: one line stays one line.
void AppendEscaped(std::string& out, unsigned c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  out += c == '\t' ? std::string("\\t") : std::string{'\\', 'x', hex[(c >> 4) & 15], hex[c & 15]};
}

// How the two panel size lines differ: key, range, and what their failures say.
struct TPanelSizeLine {
  std::u16string_view Key;
  int Min = 0;
  int Max = 0;
  const char* What = "";      // "width"
  const char* Position = "";  // "the first line"
  const char* MissingReason = "";
  TSmiliesBuildFailure LineMissing{};
  TSmiliesBuildFailure KeyMissing{};
  TSmiliesBuildFailure NotInteger{};
};

constexpr TPanelSizeLine WidthLine{
    .Key = u"width=",
    .Min = MinPanelWidth,
    .Max = MaxPanelWidth,
    .What = "width",
    .Position = "the first line",
    .MissingReason = "the list is empty; its first line must contain \"width=\"",
    .LineMissing = TSmiliesBuildFailure::ListEmpty,
    .KeyMissing = TSmiliesBuildFailure::WidthKeyMissing,
    .NotInteger = TSmiliesBuildFailure::WidthNotInteger,
};

constexpr TPanelSizeLine HeightLine{
    .Key = u"height=",
    .Min = MinPanelHeight,
    .Max = MaxPanelHeight,
    .What = "height",
    .Position = "the line after the width line",
    .MissingReason = "no height line after the width line",
    .LineMissing = TSmiliesBuildFailure::HeightLineMissing,
    .KeyMissing = TSmiliesBuildFailure::HeightKeyMissing,
    .NotInteger = TSmiliesBuildFailure::HeightNotInteger,
};

// The working state of one build; it lives only as long as the build.
class TPackageBuild {
 public:
  explicit TPackageBuild(TSmiliesBuildReport& report) : report_(report) {}

  bool Run() {
    SmiliesPackage = RawByteString();  // nothing of an earlier build survives, not even its memory
    if (!ReadList()) return false;
    if (!TakePanelSize(WidthLine, width_)) return false;
    if (!TakePanelSize(HeightLine, height_)) return false;
    // The whole package is reserved at once, from the sizes of the pictures
    // the list names, and the records are appended within it. The working
    // capacity of 1000000 bytes, grown to the needed end plus as much again
    // when a record does not fit, is kept only as a number: it is the length a
    // failed build leaves, its tail zero bytes.
    Package().reserve(PlannedPackageSize());
    capacity_ = PackageCapacityStep;
    for (std::size_t j = 0; next_ < lines_.size(); ++j, ++next_) {
      if (!PackLine(lines_[next_], j)) {
        Package().resize(used_);
        Package().resize(capacity_);
        return false;
      }
    }
    NoteEmptyGroup();
    FinishPackage();
    return true;
  }

  void FillReport() {
    if (droppedWarnings_ > 0) {
      report_.UnlistedWarnings = droppedWarnings_;
      report_.FirstUnlistedLine = firstDroppedLine_;
      report_.LastUnlistedLine = lastDroppedLine_;
      report_.Warnings.push_back({firstDroppedLine_, UnlistedWarningsText(droppedWarnings_, lastDroppedLine_)});
    }
    report_.PanelWidth = width_;
    report_.PanelHeight = height_;
    report_.GroupCount = static_cast<int>(groups_.size());
    report_.SmileyCount = records_;
    report_.PackageBytes = SmiliesPackage.size();
  }

  // Adds a warning while the report has room for it, otherwise counts it.
  // Gives its index in the report, or npos when it was only counted.
  std::size_t Warn(int lineNo, std::string text) {
    if (report_.Warnings.size() < MaxBuildWarnings) {
      report_.Warnings.push_back({lineNo, std::move(text)});
      return report_.Warnings.size() - 1;
    }
    if (droppedWarnings_++ == 0) firstDroppedLine_ = lineNo;
    lastDroppedLine_ = lineNo;
    return std::string::npos;
  }

  bool Fail(TSmiliesBuildFailure failure, const TListLine* line, std::string reason) {
    report_.Failure = failure;
    report_.LineNo = line ? line->LineNo : 0;
    report_.Reason = std::move(reason);
    return false;
  }

 private:
  bool ReadList() {
    // Every line would decode to nothing, and the list look empty.
    if (std::string why = UnknownCodePageReason(); !why.empty()) {
      return Fail(TSmiliesBuildFailure::ListUnreadable, nullptr, std::move(why));
    }
    std::string bytes;
    std::size_t size = 0;
    switch (ReadWholeFile(SmiliesListFileName, bytes, MaxListFileSize, &size)) {
      case ReadFileResult::Ok:
        break;
      case ReadFileResult::TooLarge:
        return Fail(TSmiliesBuildFailure::ListUnreadable, nullptr,
                    "the list file is larger than " + std::to_string(MaxListFileSize) + " bytes (" +
                        std::to_string(size) + " bytes)");
      case ReadFileResult::CannotOpen:
      case ReadFileResult::ReadError: {
        std::error_code error;
        const bool missing = !std::filesystem::exists(SmiliesListFileName, error);
        return Fail(TSmiliesBuildFailure::ListUnreadable, nullptr,
                    missing ? "the list file is missing" : "the list file cannot be read");
      }
    }
    // Each form of the list is let go as soon as the next one is made, so a
    // large list is held in two forms at most, never in all four at once.
    TextFileEncoding encoding{};
    UnicodeString text = DecodeTextFile(bytes, SystemCodePage(), &encoding);
    const bool utf8ReadInCodePage = IsUtf8ReadInCodePage(bytes, encoding);
    std::string().swap(bytes);
    std::vector<UnicodeString> lines = SplitLines(text);
    UnicodeString().swap(text);
    lines_ = CleanListLines(lines);
    std::vector<UnicodeString>().swap(lines);
    if (utf8ReadInCodePage) NoteUtf8ReadInCodePage();
    return true;
  }

  // The width or the height line: "key=" anywhere in it (any letter case), the
  // value after the first "=", clamped to the line's range.
  bool TakePanelSize(const TPanelSizeLine& kind, int& value) {
    if (next_ >= lines_.size()) return Fail(kind.LineMissing, nullptr, kind.MissingReason);
    const TListLine& line = lines_[next_];
    if (LowerCase(line.Text).find(kind.Key) == UnicodeString::npos) {
      return Fail(kind.KeyMissing, &line,
                  std::string(kind.Position) + " must contain " + QuoteForMessage(kind.Key) + " but reads " +
                      QuoteForMessage(line.Written));
    }
    // Lowering changes no digit, so the value is read from the line as written.
    const std::u16string_view number = std::u16string_view(line.Text).substr(line.Text.find(u'=') + 1);
    if (!TryStrToInt(number, value)) {
      return Fail(kind.NotInteger, &line,
                  number.empty() ? std::string(kind.What) + " value is missing after \"=\""
                                 : std::string(kind.What) + " value " + QuoteForMessage(number) + " is not an integer");
    }
    const int written = value;
    value = std::clamp(value, kind.Min, kind.Max);
    if (value != written) {
      Warn(line.LineNo, std::string(kind.What) + " " + std::to_string(written) + " is outside " +
                            std::to_string(kind.Min) + ".." + std::to_string(kind.Max) + " and becomes " +
                            std::to_string(value));
    }
    ++next_;
    return true;
  }

  bool PackLine(const TListLine& line, std::size_t j) {
    const bool isGroup = IsGroupLine(line.Text);
    // A list whose first smiley comes before any group line puts it in group "0".
    if (j == 0 && !isGroup) {
      OpenGroup(line, u"0");
      groupZeroOpened_ = true;
    }
    return isGroup ? PackGroupLine(line) : PackSmileyLine(line);
  }

  bool PackGroupLine(const TListLine& line) {
    if (groups_.size() >= MaxGroupCount) {
      // Once the list is full, the smilies below are not packed at all.
      const std::string below = smileyCount_ >= MaxSmileyCount
                                    ? "the smilies below it are dropped, as the list already holds 999 smilies"
                                    : "the smilies below it join group " + QuoteForMessage(groups_.back());
      Warn(line.LineNo, "group line " + QuoteForMessage(TrimSpaces(line.Written)) +
                            " ignored: a list holds at most 10 groups; " + below);
      return true;
    }
    UnicodeString name = GroupLineName(line.Text);
    if (name.size() > MaxGroupNameLength) {
      // Quote the name as written; its length is counted without the spaces.
      const std::u16string_view written = TrimSpaces(line.Written);
      const std::u16string_view writtenName = written.substr(1, written.size() - 2);
      return Fail(TSmiliesBuildFailure::GroupNameTooLong, &line,
                  "group name " + QuoteForMessage(writtenName) + " has " + std::to_string(name.size()) + " characters" +
                      (writtenName != name ? " without its spaces" : "") + ", at most 16 are allowed");
    }
    NoteCharactersOutsideCodePage(line, "group name", name);
    NoteEmptyGroup();
    NoteGroupNameGivenTwice(line, name);
    OpenGroup(line, std::move(name));
    return true;
  }

  void OpenGroup(const TListLine& line, UnicodeString name) {
    groups_.push_back(std::move(name));
    report_.GroupLines.push_back(line.LineNo);
    groupSmilies_ = 0;
  }

  // The bytes of a record head: its length byte, the group index, the code,
  // the kind and the picture size.
  static std::size_t RecordHeadSize(std::size_t codeUnits) {
    return 1 + std::min<std::size_t>(255, 1 + 1 + 2 * std::min<std::size_t>(codeUnits, 255) + 1 + 4);
  }

  // What the package will take if the pictures keep the sizes they have now:
  // the records of the first 999 smiley lines and the largest header. Only a
  // reservation: a file that changes meanwhile costs a reallocation, no more.
  std::size_t PlannedPackageSize() const {
    std::size_t records = 0;
    int smilies = 0;
    for (std::size_t i = next_; i < lines_.size() && smilies < MaxSmileyCount; ++i) {
      if (IsGroupLine(lines_[i].Text)) continue;
      ++smilies;
      const TSmileyLineParts parts = SplitSmileyLine(lines_[i].Text);
      std::error_code error;
      const std::uintmax_t size =
          parts.FileName.empty() ? 0 : std::filesystem::file_size(Utf16ToUtf8(parts.FileName), error);
      if (error || size > MaxPictureSize) break;  // the build stops at this line
      records += RecordHeadSize(parts.Code.size()) + static_cast<std::size_t>(size);
      if (records > MaxRecordsSize) break;
    }
    constexpr std::size_t kMaxHeader = 2 + 2 + 2 + 1 + MaxGroupCount * (1 + 2 * MaxGroupNameLength) + 2;
    return std::min(records, MaxRecordsSize) + kMaxHeader;
  }

  // The record is appended where it belongs: a head whose size field is
  // filled in once the picture has been read straight after it.
  bool PackSmileyLine(const TListLine& line) {
    if (smileyCount_ >= MaxSmileyCount) {
      NoteIgnoredSmileyLine(line);
      return true;
    }
    ++smileyCount_;
    ++groupSmilies_;
    const TSmileyLineParts parts = SplitSmileyLine(line.Text);
    const int groupIndex = static_cast<int>(groups_.size()) - 1;
    const int kind = PictureKindOf(parts.FileName);
    const RawByteString head = EncodeShortBytes(EncodeByte(groupIndex) + EncodeShortText(parts.Code) +
                                                EncodeByte(kind < 0 ? 0 : kind) + EncodeInt32(0));
    Package() += head;
    std::size_t size = 0;
    if (!ReadPicture(line, parts, kind, size)) return false;
    if (parts.Code.size() > MaxCodeLength) {
      return Fail(TSmiliesBuildFailure::CodeTooLong, &line,
                  "code " + QuoteForMessage(parts.Code) + " has " + std::to_string(parts.Code.size()) +
                      " characters, at most 32 are allowed");
    }
    const RawByteString sizeField = EncodeInt32(static_cast<std::int32_t>(size));
    std::copy(sizeField.begin(), sizeField.end(),
              Package().begin() + static_cast<std::ptrdiff_t>(used_ + head.size() - sizeField.size()));
    if (!PutRecord(line, parts, kind, head.size(), size)) return false;
    NotePackedSmiley(line, parts);
    return true;
  }

  // Appends the picture to the package. A picture over the limit is not read
  // at all: its size alone fails the build; nor is one whose name already
  // fails it (kind < 0: no picture kind), whatever file it names.
  bool ReadPicture(const TListLine& line, const TSmileyLineParts& parts, int kind, std::size_t& size) {
    if (!parts.HasBar) {
      return Fail(TSmiliesBuildFailure::SmileyLineWithoutBar, &line,
                  "smiley line " + QuoteForMessage(line.Written) + " has no \"|\" between picture file name and code");
    }
    if (parts.FileName.empty()) {
      return Fail(TSmiliesBuildFailure::PictureUnreadable, &line,
                  "smiley line " + QuoteForMessage(line.Written) + " names no picture file before the \"|\"");
    }
    const std::string path = Utf16ToUtf8(parts.FileName);
    report_.PictureFiles.push_back(path);
    if (kind < 0) {
      return Fail(TSmiliesBuildFailure::PictureKindUnknown, &line,
                  PictureName(line, parts) + " does not end in " + PictureEndingsText());
    }
    switch (ReadWholeFileAppend(path, Package(), MaxPictureSize, &size)) {
      case ReadFileResult::Ok:
        return true;
      case ReadFileResult::TooLarge:
        return Fail(TSmiliesBuildFailure::PictureTooLarge, &line,
                    PictureName(line, parts) + " is larger than 500000 bytes (" + std::to_string(size) + " bytes)");
      case ReadFileResult::CannotOpen:
      case ReadFileResult::ReadError:
        break;
    }
    std::string reason = PictureName(line, parts) + " " + WhyFileCannotBeRead(path);
    // A name that differs from a file's only in letter case, or that uses
    // "\" between folders, is found on the systems many sets are made on.
    if (reason.ends_with(" not found")) {
      const UnicodeString similar = SimilarFileName(parts.FileName);
      if (!similar.empty()) reason += "; did you mean " + QuoteForMessage(similar) + "?";
    }
    return Fail(TSmiliesBuildFailure::PictureUnreadable, &line, std::move(reason));
  }

  // The record stands appended after the used bytes; it counts once it fits.
  bool PutRecord(const TListLine& line, const TSmileyLineParts& parts, int kind, std::size_t headSize,
                 std::size_t size) {
    const std::size_t end = used_ + headSize + size;
    if (end > MaxRecordsSize) {
      return Fail(TSmiliesBuildFailure::PackageTooLarge, &line,
                  "the smilies would take more than 10485760 bytes in all with " + PictureName(line, parts));
    }
    if (end > capacity_) capacity_ = end + PackageCapacityStep;
    report_.Pictures.push_back({.LineNo = line.LineNo,
                                .Name = QuoteForMessage(WrittenFileName(line)),
                                .Kind = kind,
                                .Offset = used_ + headSize,
                                .Size = size});
    used_ = end;
    ++records_;
    return true;
  }

  // Puts the header in front of the records, within the reservation: the
  // records move up in place.
  void FinishPackage() {
    RawByteString header = EncodeWord(width_) + EncodeWord(height_) + EncodeByte(static_cast<int>(groups_.size()));
    for (const UnicodeString& name : groups_) header += EncodeShortText(name);
    header += EncodeWord(smileyCount_);
    Package().insert(0, EncodeWord(static_cast<std::int32_t>(header.size())) + header);
    const std::size_t headerBytes = SmiliesPackage.size() - used_;
    for (TSmiliesPackedPicture& picture : report_.Pictures) picture.Offset += headerBytes;
  }

  static std::u16string_view WrittenFileName(const TListLine& line) {
    const std::u16string_view writtenLine = line.Written;
    return TrimSpaces(writtenLine.substr(0, writtenLine.find(u'|')));
  }

  // The picture file as the user wrote it and, when removing spaces changed
  // it, the name that was looked for.
  static std::string PictureName(const TListLine& line, const TSmileyLineParts& parts) {
    const std::u16string_view written = WrittenFileName(line);
    std::string name = "picture file " + QuoteForMessage(written);
    if (written != parts.FileName) name += " (read as " + QuoteForMessage(parts.FileName) + ")";
    return name;
  }

  // Smiley lines past the limit are summed up in one warning at the first of
  // them (one counted warning when the report is full by then).
  void NoteIgnoredSmileyLine(const TListLine& line) {
    if (ignoredSmileyLines_ == 0) ignoredWarning_ = Warn(line.LineNo, "");
    ++ignoredSmileyLines_;
    if (ignoredWarning_ == std::string::npos) return;
    report_.Warnings[ignoredWarning_].Text =
        ignoredSmileyLines_ == 1 ? "smiley line ignored: a list holds at most 999 smilies"
                                 : std::to_string(ignoredSmileyLines_) + " smiley lines ignored, from here to line " +
                                       std::to_string(line.LineNo) + ": a list holds at most 999 smilies";
  }

  // A list saved as UTF-8 without a mark reads as garbled text: say so at the
  // first line the garbling reaches (comments do not count).
  void NoteUtf8ReadInCodePage() {
    const auto garbled = std::find_if(lines_.begin(), lines_.end(), [](const TListLine& l) {
      return std::any_of(l.Text.begin(), l.Text.end(), [](char16_t c) { return c >= 0x80; });
    });
    if (garbled == lines_.end()) return;
    Warn(garbled->LineNo, "the list is UTF-8 without a byte-order mark, so it reads as " +
                              CodePageName(SystemCodePage()) + " (this line as " +
                              QuoteForMessage(TrimSpaces(garbled->Written)) +
                              "); save it with a byte-order mark to keep UTF-8");
  }

  // Group names and codes are held as 8-bit text once read back.
  void NoteCharactersOutsideCodePage(const TListLine& line, const char* what, std::u16string_view text) {
    const UnicodeString lost = CharactersOutsideCodePage(text);
    if (lost.empty()) return;
    Warn(line.LineNo, std::string(what) + " " + QuoteForMessage(text) + " has characters " +
                          CodePageName(SystemCodePage()) + " cannot hold, shown as \"?\": " + QuoteForMessage(lost));
  }

  // What a packed smiley risks: a code the viewer cannot show, a picture
  // from outside the set's folder, a code another smiley already has.
  void NotePackedSmiley(const TListLine& line, const TSmileyLineParts& parts) {
    NoteChangedCode(line, parts);
    NoteCharactersOutsideCodePage(line, "code", parts.Code);
    switch (PicturePlace(parts.FileName)) {
      case ppAbsolutePath:
        Warn(line.LineNo, PictureName(line, parts) +
                              " is named by an absolute path, outside the set's folder; "
                              "it is packed all the same");
        break;
      case ppClimbsOut:
        Warn(line.LineNo, PictureName(line, parts) +
                              " lies outside the set's folder (its path climbs out with "
                              "\"..\"); it is packed all the same");
        break;
      case ppInSetFolder:
        break;
    }
    // Codes compare as the table holds them, 8-bit; an empty code cannot be
    // typed at all, so two of them share nothing.
    if (parts.Code.empty()) return;
    const auto [first, added] = codeLines_.try_emplace(UnicodeToAnsi(parts.Code), line.LineNo);
    if (added) return;
    Warn(line.LineNo, "code " + QuoteForMessage(parts.Code) + " is also the code of line " +
                          std::to_string(first->second) + "; only one of the two smilies can be typed in a chat");
  }

  // A code read otherwise than it was written: what was written, why it
  // changed, and what was read.
  void NoteChangedCode(const TListLine& line, const TSmileyLineParts& parts) {
    const TCodeChanges changes = CodeChanges(line.FileText());
    if (!changes.Any()) return;
    auto character = [](char16_t c) {
      return c == u'\t' ? std::string("a tab") : "control character " + QuoteForMessage(std::u16string_view(&c, 1));
    };
    std::vector<std::string> why;
    if (changes.CommentCut) why.push_back("has \"//\", which starts a comment");
    if (changes.SpacesRemoved) why.push_back("has spaces, which are removed from every line");
    if (changes.OpeningControl != 0) {
      why.push_back("starts with " + character(changes.OpeningControl) +
                    ", which stays and is dropped as the opening delimiter");
    }
    if (changes.ClosingControl != 0) {
      why.push_back("ends with " + character(changes.ClosingControl) +
                    ", which stays and is dropped as the closing delimiter");
    }
    if (changes.MissingOpening != 0) {
      why.push_back("has no opening " + QuoteForMessage(std::u16string_view(&changes.MissingOpening, 1)));
    }
    if (changes.MissingClosing != 0) {
      why.push_back("has no closing " + QuoteForMessage(std::u16string_view(&changes.MissingClosing, 1)));
    }
    if (changes.NoDelimiters) why.push_back("is not written between two delimiters");
    if (why.empty()) why.push_back("has nothing between its delimiters");
    std::string text = changes.Written.empty() ? std::string("no code is written after \"|\"")
                                               : "code " + QuoteForMessage(changes.Written) + " " + why.front();
    for (std::size_t i = 1; !changes.Written.empty() && i < why.size(); ++i) {
      text += (i + 1 == why.size() ? " and " : ", ") + why[i];
    }
    Warn(line.LineNo,
         text + ": the code read is " + (parts.Code.empty() ? std::string("empty") : QuoteForMessage(parts.Code)));
  }

  // The group that ends here has no smiley: its tab shows an empty page.
  // (The group "0" the list opens by itself always has one.)
  void NoteEmptyGroup() {
    if (groups_.empty() || groupSmilies_ > 0) return;
    Warn(report_.GroupLines.back(),
         "group " + QuoteForMessage(groups_.back()) + " holds no smilies; its page is empty");
  }

  // Names compare as the table holds them, 8-bit.
  void NoteGroupNameGivenTwice(const TListLine& line, const UnicodeString& name) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (UnicodeToAnsi(groups_[i]) != UnicodeToAnsi(name)) continue;
      const std::string first = "line " + std::to_string(report_.GroupLines[i]);
      // The group "0" has no group line; it opens before its first smiley.
      Warn(line.LineNo,
           "group name " + QuoteForMessage(name) + " is also the name of " +
               (i == 0 && groupZeroOpened_ ? "the group the list opens by itself before " + first : first) +
               "; the two groups' tabs cannot be told apart");
      return;
    }
  }

  TSmiliesBuildReport& report_;
  std::vector<TListLine> lines_;
  std::size_t next_ = 0;  // the first line not yet taken
  int width_ = 0;
  int height_ = 0;
  std::vector<UnicodeString> groups_;
  int smileyCount_ = 0;
  int records_ = 0;
  std::size_t used_ = 0;          // the bytes of whole records at the start of SmiliesPackage
  std::size_t capacity_ = 0;      // the working capacity: the length a failed build leaves
  bool groupZeroOpened_ = false;  // the first group is the "0" the list opens by itself
  int groupSmilies_ = 0;          // the smiley lines of the last group opened so far
  int ignoredSmileyLines_ = 0;
  std::size_t ignoredWarning_ = 0;
  int droppedWarnings_ = 0;  // warnings past MaxBuildWarnings, counted only
  int firstDroppedLine_ = 0;
  int lastDroppedLine_ = 0;
  std::map<AnsiString, int> codeLines_;  // each code packed so far, at the line that first gave it
};

}  // namespace

std::string QuoteForMessage(std::u16string_view text) {
  std::size_t characters = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i, ++characters) {
    if (characters == MaxQuotedCharacters) cut = i;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  }
  const std::string clipped =
      cut < text.size() ? "\u2026\" (" + std::to_string(characters) + " characters)" : std::string("\"");
  text = text.substr(0, cut);
  std::string out = "\"";
  while (!text.empty()) {
    // Runs of printable text convert as a whole, so surrogate pairs stay pairs.
    const std::size_t run = std::find_if(text.begin(), text.end(), IsControl) - text.begin();
    out += Utf16ToUtf8(text.substr(0, run));
    text.remove_prefix(run);
    if (text.empty()) break;
    AppendEscaped(out, text.front());
    text.remove_prefix(1);
  }
  return out + clipped;
}

std::string EscapePathForMessage(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    const unsigned char lead = static_cast<unsigned char>(path.front());
    if (IsControl(lead)) {
      AppendEscaped(out, lead);
      path.remove_prefix(1);
      continue;
    }
    // The bytes of one character, when they are one; a byte that starts none
    // is shown by its value, so that the name can still be told and found.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != 0 && length <= path.size() && IsValidUtf8(path.substr(0, length))) {
      out += path.substr(0, length);
      path.remove_prefix(length);
    } else {
      AppendEscaped(out, lead);
      path.remove_prefix(1);
    }
  }
  return out;
}

std::string ListFileForMessages(std::string_view folder) {
  if (folder.empty() || folder == "." || folder == "./") return SmiliesListFileName;
  return EscapePathForMessage((std::filesystem::path(folder) / SmiliesListFileName).string());
}

std::string QuotePathForMessage(std::string_view path) { return "\"" + EscapePathForMessage(path) + "\""; }

std::string UnlistedWarningsText(int count, int lastLine) {
  return count == 1 ? std::string("and 1 more warning")
                    : "and " + std::to_string(count) + " more warnings, from here to line " + std::to_string(lastLine);
}

bool BuildSmiliesPackage() { return BuildSmiliesPackage(nullptr); }

bool BuildSmiliesPackage(TSmiliesBuildReport* report) {
  TSmiliesBuildReport local;
  TSmiliesBuildReport& out = report ? *report : local;
  out = TSmiliesBuildReport{};
  TPackageBuild build(out);
  bool ok = false;
  try {
    ok = build.Run();
  } catch (const std::exception& e) {
    // Nothing may escape the smilies subsystem; running out of memory for a
    // large package is the one failure expected to land here.
    ok = build.Fail(TSmiliesBuildFailure::Unexpected, nullptr, std::string("the build failed: ") + e.what());
  }
  build.FillReport();
  return ok;
}

}  // namespace quorix
