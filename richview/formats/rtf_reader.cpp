/*
 * Reads RTF bytes into a staged list of text, tab, break and picture items and the new text and
 * paragraph styles they need, then commits them to the target document. TRtfReader pulls tokens
 * from TRtfTokenizer and keeps a stack of TGroupState, one for each open brace, each holding its
 * destination, its character look and its paragraph look. Control words change the top state. Text
 * bytes collect in a TRtfByteRun until a token that is not a text byte decodes them in one code
 * page. Characters gather as pending text while the look stays the same, and a paragraph opens
 * with its first item. LoadRtf checks the style sheet and the size, runs Read, and calls Commit
 * only if Read did not throw.
 */
#include "richview/formats/rtf_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/graphics.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_data.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/format_error.h"
#include "richview/formats/html_pictures.h"
#include "richview/formats/rtf_byte_run.h"
#include "richview/formats/rtf_code_pages.h"
#include "richview/formats/rtf_paragraph_numbers.h"
#include "richview/formats/rtf_tokenizer.h"
#include "richview/formats/staged_items.h"
#include "richview/formats/staged_styles.h"
#include "richview/formats/symbol_fonts.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// The font character set of picture fonts (\fcharset2), and the code page
// that reads bytes as the code points of the same value.
constexpr int kSymbolCharset = 2;
constexpr int kCodePageOwnBytes = 28591;
// A marker longer than this is no marker: the rest is dropped.
constexpr std::size_t kMaxMarkerLength = 32;

// Twips (1/1440 inch) to the document's pixels (1/96 inch), bounded to what
// a page can hold.
int Pixels(int twips) { return std::clamp(twips / 15, -10000, 10000); }

// The character properties that decide a text style. Key orders every field, so looks can be keys
// of std::map, and two looks count as equal when neither is less than the other. HalfPoints 24 is
// 12 points.
struct TTextLook {
  UnicodeString FontName;
  int HalfPoints = 24;
  bool Bold = false, Italic = false, Strike = false, Caps = false, RightToLeft = false, Hidden = false;
  int Underline = -1;  // TRVUnderlineType, -1 none
  TColor UnderlineColor = clNone;
  TColor Color = clWindowText;
  TColor BackColor = clNone;
  TRVSubSuperScriptType Script = rvsssNormal;
  // Set when text joins the pending text, from whether its group stands in a hyperlink's result;
  // \plain keeps the value it had.
  bool Jump = false;
  auto Key() const {
    return std::tie(FontName, HalfPoints, Bold, Italic, Strike, Caps, RightToLeft, Hidden, Underline, UnderlineColor,
                    Color, BackColor, Script, Jump);
  }
  bool operator<(const TTextLook& o) const { return Key() < o.Key(); }
};

// Paragraph properties in document pixels. Paging enters the key through its mask, so two looks
// with the same options compare equal.
struct TParaLook {
  int LeftIndent = 0, RightIndent = 0, FirstIndent = 0, SpaceBefore = 0, SpaceAfter = 0;
  TRVAlignment Alignment = rvaLeft;
  TRVBiDiMode BiDi = rvbdUnspecified;
  TRVLineSpacingType SpacingType = rvlsPercent;
  int Spacing = 100;
  TColor BackColor = clNone;
  TRVParaOptions Paging;  // how the paragraph may be parted between pages
  auto Key() const {
    return std::make_tuple(LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, Alignment, BiDi,
                           SpacingType, Spacing, BackColor, Paging.ToMask());
  }
  bool operator<(const TParaLook& o) const { return Key() < o.Key(); }
};

// Numbering: a paragraph's {\*\pn ...} group; NumberingBefore and
// NumberingAfter its {\pntxtb ...} and {\pntxta ...}.
enum class TDestination {
  Text,
  Skip,
  FontTable,
  ColorTable,
  StyleSheet,
  FieldInstruction,
  Picture,
  Numbering,
  NumberingBefore,
  NumberingAfter
};

// A font table entry. CodePage decodes the bytes of text in this font, and Symbols maps a picture
// font's codes to the characters it draws.
struct TFont {
  UnicodeString Name;
  int CodePage = 0;  // 0: the document's
  TSymbolFont Symbols = TSymbolFont::None;
};

// Copied whole when a brace opens and dropped when it closes, so any property a group sets ends
// with that group. Destination decides where the group's words and text go.
struct TGroupState {
  TDestination Destination = TDestination::Text;
  TTextLook Text;
  TParaLook Para;
  int FontNo = -1;
  int CodePage = 0;  // of the current font; 0 the document's
  TSymbolFont Symbols = TSymbolFont::None;  // of the current font
  int SkipAfterUnicode = 1;
  bool InTable = false;
  bool RuleBelow = false;
  TColor RuleColor = clNone;
  int RuleWidth = 1;
  int Link = -1;   // the HYPERLINK field whose result this is, -1 outside one
  int Field = -1;  // the innermost field this group stands in
  bool Footnote = false;
  bool FootnoteOpen = false;  // this group opened a footnote's brackets
  bool Starred = false;       // \* seen at the group's start
  bool AtStart = false;       // nothing but \* read in this group yet
  bool Marker = false;        // a list marker's text (\listtext, \pntext)
  // In {\upr{ANSI}{\*\ud{Unicode}}}: where the \ud part's content goes
  // (the ANSI part, for readers without Unicode, is skipped).
  bool Upr = false;
  TDestination UprDestination = TDestination::Text;
};

// The picture group being read. Hex digits or \bin data gather in Bytes, and Nibble holds a hex
// digit that waits for its partner (-1 when none waits). Goal sizes are in twips and scales in
// percent.
struct TPicture {
  std::string Bytes;
  int Kind = 0;  // 0 unknown, 1 PNG, 2 JPEG, 3 metafile, 4 bitmap
  int Width = 0, Height = 0, GoalWidth = 0, GoalHeight = 0, ScaleX = 100, ScaleY = 100;
  int Nibble = -1;
};

// \b and \b1 switch a property on and \b0 switches it off: a word without a parameter, or with a
// nonzero one, means on.
bool Toggle(const TRtfToken& t) { return !t.HasParameter || t.Parameter != 0; }

// Tokens that are bytes of text: a run of them is decoded as one.
bool IsTextByte(const TRtfToken& t) {
  // Escaped braces and backslashes are literal bytes, so they join the same run as plain text and
  // hex bytes and are decoded with them.
  return t.Kind == TRtfTokenKind::Hex || t.Kind == TRtfTokenKind::Text ||
         (t.Kind == TRtfTokenKind::Symbol && (t.Symbol == '\\' || t.Symbol == '{' || t.Symbol == '}'));
}

// Destinations whose content is not shown.
constexpr std::string_view kSkippedDestinations[] = {
    "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
    "annotation", "atnid", "atnauthor", "atndate", "atnicn", "atnref", "atnparent", "atntime",
    "nonshppict", "fldtype", "datafield", "xe", "tc", "txe", "filetbl", "revtbl", "rsidtbl", "listtable",
    "listoverridetable", "objdata", "themedata", "colorschememapping", "latentstyles", "datastore",
    "xmlnstbl", "generator", "bkmkstart", "bkmkend", "shpinst", "pgdsctbl", "private", "template",
    "userprops", "docvar", "comment", "title", "subject", "author", "operator", "keywords", "doccomm",
    "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pict_placeholder", "mmathPr",
    "nesttableprops", "listpicture", "panose", "falt", "fname", "objclass", "objname", "sp", "pnseclvl",
    "wgrffmtfilter", "passwordhash", "protusertbl", "defchp", "defpap", "stylesheet_skip",
    // The text a reader without nested tables shows instead of them: we
    // read the nested tables themselves.
    "nonesttables"};

// Destinations the reader reads.
constexpr std::string_view kReadDestinations[] = {
    "fonttbl", "colortbl", "stylesheet", "fldinst", "fldrslt", "field", "pict", "footnote", "shppict",
    "shprslt", "listtext", "pntext", "pn", "pntxtb", "pntxta", "upr", "ud"};

// Used only to decide whether spaces right after a brace are text, so it accepts the words of both
// lists.
bool NamesDestination(std::string_view w) {
  return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), w) !=
             std::end(kSkippedDestinations) ||
         std::find(std::begin(kReadDestinations), std::end(kReadDestinations), w) != std::end(kReadDestinations);
}

// Empty text does not count as spaces, so an empty token is never dropped as padding.
bool AllSpaces(std::string_view text) {
  return !text.empty() && text.find_first_not_of(' ') == std::string_view::npos;
}

// LoadRtf calls Read and then Commit, once each. Read stages items and styles in the reader's own
// members; only Commit changes the sheet and the target.
class TRtfReader {
 public:
  TRtfReader(std::string_view bytes, TCustomRVData& target, TRVStyle& sheet)
      : tokens_(bytes), target_(target), sheet_(sheet) {
    defaultPara_.Alignment = rvaLeft;
  }

  void Read() {
    // The input must open with "{\rtf"; anything else throws before any group state exists.
    TRtfToken first = tokens_.Next();
    TRtfToken second = tokens_.Next();
    if (first.Kind != TRtfTokenKind::GroupStart || second.Kind != TRtfTokenKind::Word || second.Word != "rtf")
      throw ERVFormatError("", 0, "the input is not RTF (it does not start with {\\rtf)");
    // The document's own state. Its font starts as style 0's font, so text that comes before any
    // \f still has a font name.
    stack_.emplace_back();
    stack_.back().Text.FontName = sheet_.TextStyles[0].FontName;
    for (;;) {
      const TRtfToken t = tokens_.Next();
      if (!IsTextByte(t)) FlushBytes();
      switch (t.Kind) {
        case TRtfTokenKind::End:
          // Input that ends inside groups: the pending text and the last paragraph are closed, and
          // each open group still ends in turn, committing a pending font, picture, field or
          // marker. The number of unclosed groups goes into the warnings.
          FlushText();
          if (!stack_.empty()) {
            CloseLastParagraph();
            Warnings.push_back(std::to_string(stack_.size()) + " groups not closed at the end of the input");
            while (!stack_.empty()) EndGroup();
          }
          Finish();
          return;
        case TRtfTokenKind::GroupStart:
          skip_ = 0;
          ++lookVersion_;
          // At kRtfMaxDepth no state is pushed; see BeginDeepGroup.
          if (static_cast<int>(stack_.size()) >= kRtfMaxDepth) {
            BeginDeepGroup();
            break;
          }
          // The new group takes everything from its parent except the flags of a group's start and
          // FootnoteOpen, so a child's close never adds the bracket of a footnote its parent
          // opened.
          stack_.push_back(stack_.back());
          stack_.back().AtStart = true;
          stack_.back().Starred = false;
          stack_.back().FootnoteOpen = false;
          break;
        case TRtfTokenKind::GroupEnd:
          skip_ = 0;
          ++lookVersion_;
          // A brace that closes a deep group must not pop a real state.
          if (deepGroups_ > 0) {
            EndDeepGroup();
            break;
          }
          // When the document's own group closes, its last paragraph is closed while its state is
          // still on the stack.
          if (stack_.size() == 1) CloseLastParagraph();
          EndGroup();
          if (stack_.empty()) {
            Finish();
            return;  // what follows the document's group is not its
          }
          break;
        case TRtfTokenKind::Word:
          Word(t);
          break;
        case TRtfTokenKind::Symbol:
          Symbol(t);
          break;
        case TRtfTokenKind::Hex:
          if (Skipping()) break;
          AtContent();
          Bytes(std::string_view(reinterpret_cast<const char*>(&t.Byte), 1), true);
          break;
        case TRtfTokenKind::Text:
          // Spaces between a brace and its destination word are not text.
          if (SpacesBeforeDestination(t)) break;
          AtContent();
          Bytes(t.Word, false);
          break;
      }
    }
  }

  void Commit() {
    // The staged styles are added to the sheet before the items that refer to them by number, and
    // the target's old items are cleared.
    RV_AddStagedStyles(sheet_.TextStyles, newTextStyles_);
    RV_AddStagedStyles(sheet_.ParaStyles, newParaStyles_);
    target_.Clear();
    RV_AddStagedItems(target_, items_);
  }

  // What was read differently from the input, in words. LoadRtf hands them on in its result.
  std::vector<std::string> Warnings;

 private:
  // Once the document's group has ended, what its ending still adds (the
  // close of a footnote, a picture, the text pending) takes its last state.
  TGroupState& State() { return stack_.empty() ? documentEnded_ : stack_.back(); }

  // ---------------------------------------------------------------- groups

  // Groups deeper than the bound keep no state of their own: their content
  // goes on in the innermost state kept, so that memory stays bounded and
  // the text is still read. A deep group that turns that state into a
  // destination gives the state back its destination when it closes.
  void BeginDeepGroup() {
    // Warned only once for each reader, at the first group beyond the bound.
    if (deepGroups_ == 0 && !deepWarned_) {
      deepWarned_ = true;
      Warnings.push_back("groups nested deeper than " + std::to_string(kRtfMaxDepth) +
                         " read in the state of the deepest group kept");
    }
    ++deepGroups_;
    // The kept state stands in for the deep group's start, so a destination word right after the
    // brace is still recognised.
    State().AtStart = true;
    State().Starred = false;
  }

  void EndDeepGroup() {
    // Only the deep group that changed the destination, at the depth NoteDeepDestination recorded,
    // restores it when it closes; groups at other depths leave it alone.
    if (deepGroups_ == deepChangedAt_) {
      State().Destination = deepRestore_;
      deepChangedAt_ = 0;
    }
    --deepGroups_;
  }

  // "{ \fonttbl": spaces between a brace and the destination word it
  // opens are no text.
  bool SpacesBeforeDestination(const TRtfToken& t) {
    if (stack_.empty() || !State().AtStart || !AllSpaces(t.Word)) return false;
    // The tokenizer is copied to look one token ahead without using it up. "{ \fonttbl" drops the
    // space, and "{ text}" keeps it.
    TRtfTokenizer ahead = tokens_;
    const TRtfToken next = ahead.Next();
    return (next.Kind == TRtfTokenKind::Symbol && next.Symbol == '*') ||
           (next.Kind == TRtfTokenKind::Word && NamesDestination(next.Word));
  }

  void AtContent() {
    // Any content clears the flag of a group's start, so a destination word later in the same
    // group is read as an ordinary word.
    if (!stack_.empty()) State().AtStart = false;
  }

  bool Skipping() {
    if (skip_ > 0) {
      --skip_;
      return true;
    }
    return false;
  }

  // Pending text stays pending: the group after may go on in the same look.
  void EndGroup() {
    // The state is moved out before its close is handled, so State() below is the enclosing group,
    // or documentEnded_ when the document's group closed.
    TGroupState ending = std::move(stack_.back());
    stack_.pop_back();
    if (stack_.empty()) documentEnded_ = ending;
    switch (ending.Destination) {
      case TDestination::FontTable:
        // A last font entry whose name ended without a semicolon is still committed.
        if (ending.FontNo >= 0 && !fontName_.empty()) CommitFont(ending);
        // Text before any \f is in the default font (\deff).
        if (!stack_.empty() && State().Destination != TDestination::FontTable && State().FontNo < 0) {
          State().Text.FontName = FontName(deff_);
          State().CodePage = CodePageOfFont(deff_);
          State().Symbols = SymbolsOfFont(deff_);
        }
        break;
      case TDestination::StyleSheet:
        // A style is committed when the group that holds it closes inside the stylesheet. The
        // stylesheet's own close commits nothing.
        if (styleNo_ >= 0 && !stack_.empty() && State().Destination == TDestination::StyleSheet) CommitStyle(ending);
        break;
      case TDestination::FieldInstruction:
        // Groups nested inside the instruction add to it, and only the outermost instruction group
        // parses it.
        if (!stack_.empty() && State().Destination == TDestination::FieldInstruction) break;
        EndFieldInstruction(ending.Field);
        break;
      case TDestination::Picture:
        // A picture's inner groups add to its data, and only the outermost picture group makes the
        // item.
        if (!stack_.empty() && State().Destination == TDestination::Picture) break;
        EndPicture(ending);
        break;
      case TDestination::Numbering:
        // A \pn group makes its marker only when it closes into a group that is not numbering. The
        // marker takes the look of the ending \pn state.
        if (stack_.empty() || State().Destination == TDestination::Numbering) break;
        AddNumberingMarker(ending);
        break;
      default:
        break;
    }
    // A footnote opened in this group closes its bracket as the group ends, in the look of the
    // group around it.
    if (ending.FootnoteOpen) AddText(u"]");
  }

  // ---------------------------------------------------------------- tables

  void CommitFont(const TGroupState& s) {
    // For example, " Times New Roman ;" becomes "Times New Roman". Only one trailing semicolon is
    // removed, and the name is cut to 64 UTF-16 units.
    UnicodeString name = fontName_;
    // One semicolon ends the name; one before it (written as \u59) is a
    // part of it.
    auto trimEnd = [&name] {
      while (!name.empty() && name.back() == u' ') name.pop_back();
    };
    trimEnd();
    if (!name.empty() && name.back() == u';') name.pop_back();
    trimEnd();
    while (!name.empty() && name.front() == u' ') name.erase(name.begin());
    if (name.size() > 64) name.resize(64);
    // A font is a picture font either by its name or by \fcharset2.
    TSymbolFont symbols = SymbolFontOfName(name);
    // A picture font's bytes are its own codes, whatever the document's
    // code page: read them as themselves and map them to what they draw.
    if (symbols != TSymbolFont::None || fontSymbolCharset_)
      fonts_[s.FontNo] = {name, kCodePageOwnBytes, symbols};
    else
      fonts_[s.FontNo] = {name, fontCodePage_, symbols};
    fontName_.clear();
  }

  void CommitStyle(const TGroupState& s) {
    styles_[styleNo_] = {s.Text, s.Para};
    styleNo_ = -1;
  }

  // For example, \cf0, or \cf9 with a table of five colours, gives none. An entry stored as
  // clNone, because it had no components, also gives none.
  TColor ColorOf(int index, TColor none) const {
    // Entry 0 is the reader's own colour ("auto"), whatever the table says.
    if (index <= 0 || index >= static_cast<int>(colors_.size())) return none;
    const TColor c = colors_[index];
    return c == clNone ? none : c;
  }

  // 0 for a font the table never named, so the current code page falls back to the document's.
  int CodePageOfFont(int fontNo) const {
    auto it = fonts_.find(fontNo);
    return it == fonts_.end() ? 0 : it->second.CodePage;
  }

  TSymbolFont SymbolsOfFont(int fontNo) const {
    auto it = fonts_.find(fontNo);
    return it == fonts_.end() ? TSymbolFont::None : it->second.Symbols;
  }

  // Used by \pnf inside a \pn group, so the marker gets the font its group names.
  void SelectFont(TGroupState& s, int fontNo) {
    s.FontNo = fontNo;
    s.Text.FontName = FontName(fontNo);
    s.CodePage = CodePageOfFont(fontNo);
    s.Symbols = SymbolsOfFont(fontNo);
  }

  // ---------------------------------------------------------------- words

  void Word(const TRtfToken& t) {
    // \u, the most frequent word of text beyond ASCII, changes no look.
    if (t.Word != "u") ++lookVersion_;
    TGroupState& s = State();
    const std::string_view w = t.Word;
    const int p = t.Parameter;
    // \bin N takes N raw bytes from the tokenizer before anything else, even while skipping, so
    // they are never read as tokens. A length beyond the rest of the input throws, and the whole
    // load fails.
    if (w == "bin") {
      if (p < 0 || static_cast<std::size_t>(p) > tokens_.Remaining())
        throw ERVFormatError("", t.Offset, "\\bin data longer than the rest of the input");
      const std::string_view data = tokens_.TakeBytes(static_cast<std::size_t>(p));
      if (Skipping()) return;
      if (s.Destination == TDestination::Picture) picture_.Bytes.append(data);
      return;
    }
    if (Skipping()) return;
    // Any word ends a group's start; atStart records whether this word is the first one.
    const bool atStart = s.AtStart;
    s.AtStart = false;
    if (s.Destination == TDestination::Skip) {
      // The Unicode part of {\upr{ANSI}{\*\ud{Unicode}}} is read.
      if (atStart && w == "ud" && s.Upr) {
        s.Destination = s.UprDestination;
        s.Upr = false;
      }
      return;
    }
    const TDestination before = s.Destination;
    // NoteDeepDestination records the destination that a first word replaced, so that a deep group
    // can restore it when it closes.
    if (atStart && Destination(w, s)) {
      NoteDeepDestination(before);
      return;
    }
    if (s.Starred && atStart) {
      // An ignorable destination we do not know.
      s.Destination = TDestination::Skip;
      NoteDeepDestination(before);
      return;
    }
    switch (s.Destination) {
      case TDestination::ColorTable:
        // Components are kept until a ';' in Bytes ends the entry; \red300 is kept as 255.
        if (w == "red") red_ = std::clamp(p, 0, 255);
        else if (w == "green") green_ = std::clamp(p, 0, 255);
        else if (w == "blue") blue_ = std::clamp(p, 0, 255);
        else return;
        colorSet_ = true;
        return;
      case TDestination::FontTable:
        if (w == "f") {
          // A new \f in the same table group commits the font before it when that font's name had
          // no semicolon.
          if (s.FontNo >= 0 && !fontName_.empty()) CommitFont(s);
          s.FontNo = p;
          fontName_.clear();
          fontCodePage_ = 0;
          fontSymbolCharset_ = false;
        } else if (w == "fcharset") {
          fontCodePage_ = RtfCodePageOfCharset(p);
          fontSymbolCharset_ = p == kSymbolCharset;
        } else if (w == "cpg") {
          fontCodePage_ = p;
        } else if (w == "u") {
          // A name beyond the code page, or a semicolon that is a part of it.
          Content(w, p, s);
        }
        return;
      case TDestination::Picture:
        PictureWord(w, p, t.HasParameter);
        return;
      case TDestination::Numbering:
        NumberingWord(w, p, t, s);
        return;
      case TDestination::StyleSheet:
        if (w == "s" || w == "cs" || w == "ds" || w == "ts") {
          // The keys of styles_ keep the kinds apart. \s3 is 3, \cs3 is -4, and \ds3 or \ts3 is -4
          // - 2^21, so character and table styles never meet paragraph styles.
          styleNo_ = w == "s" ? p : -1 - std::clamp(p, 0, 1 << 20) - (w == "cs" ? 0 : 1 << 21);
          return;
        }
        // The style's other words fall through to Formatting, which sets the group's looks;
        // CommitStyle takes those looks at the ';' or when the group closes.
        break;
      default:
        break;
    }
    if (Formatting(w, p, t, s)) return;
    // In the style sheet and the font table, words that are neither formatting nor handled above
    // are dropped rather than read as content.
    if (s.Destination == TDestination::StyleSheet || s.Destination == TDestination::FontTable) return;
    Content(w, p, s);
  }

  // A group's first word naming where its content goes.
  bool Destination(std::string_view w, TGroupState& s) {
    // The font number is reset, so no entry is committed before the first \f.
    if (w == "fonttbl") {
      s.Destination = TDestination::FontTable;
      s.FontNo = -1;
      fontName_.clear();
      return true;
    }
    if (w == "colortbl") {
      s.Destination = TDestination::ColorTable;
      red_ = green_ = blue_ = 0;
      colorSet_ = false;
      return true;
    }
    if (w == "stylesheet") {
      s.Destination = TDestination::StyleSheet;
      return true;
    }
    if (w == "fldinst") {
      s.Destination = TDestination::FieldInstruction;
      instruction_.clear();
      return true;
    }
    if (w == "fldrslt") {
      // The result is a link only when the field's instruction named an address.
      // EndFieldInstruction filled links_ when the instruction's group closed, before the result
      // begins.
      if (s.Field >= 0 && !links_[s.Field].empty()) s.Link = s.Field;
      return true;
    }
    if (w == "field") {
      // Every field gets an entry, empty unless its instruction turns out to be a HYPERLINK, so
      // Field always indexes links_.
      s.Field = static_cast<int>(links_.size());
      links_.emplace_back();
      return true;
    }
    if (w == "pict") {
      // Pending text goes out first, so it stays before the picture in the document.
      FlushText();
      s.Destination = TDestination::Picture;
      picture_ = {};
      return true;
    }
    if (w == "footnote") {
      // Footnote text is kept inline, in brackets after a space; its paragraph ends become spaces.
      AddText(u" [");
      s.Footnote = true;
      s.FootnoteOpen = true;
      return true;
    }
    if (w == "listtext" || w == "pntext") {
      // The marker the writer drew; the paragraph's own properties follow it.
      s.Marker = true;
      // markerInParagraph_ stops AddNumberingMarker from adding a second marker to this paragraph.
      markerInParagraph_ = true;
      return true;
    }
    if (w == "pn" || w == "pntxtb" || w == "pntxta") {
      // \pntxtb and \pntxta count only inside a \pn group. A \pn outside text, or a stray \pntxtb
      // or \pntxta, makes the group skipped.
      const bool inNumbering = s.Destination == TDestination::Numbering;
      if (w == "pn" && s.Destination == TDestination::Text) {
        s.Destination = TDestination::Numbering;
        pnLevel_ = {};
      } else if (w == "pntxtb" && inNumbering) {
        s.Destination = TDestination::NumberingBefore;
        pnLevel_.Before.clear();
      } else if (w == "pntxta" && inNumbering) {
        s.Destination = TDestination::NumberingAfter;
        pnLevel_.After.clear();
      } else {
        s.Destination = TDestination::Skip;
      }
      return true;
    }
    if (w == "upr") {
      s.Upr = true;
      s.UprDestination = s.Destination;
      s.Destination = TDestination::Skip;
      return true;
    }
    // These groups only wrap content: it goes where the enclosing group's content would go.
    if (w == "shppict" || w == "shprslt" || w == "ud") return true;
    if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), w) !=
        std::end(kSkippedDestinations)) {
      s.Destination = TDestination::Skip;
      return true;
    }
    // Words that name no destination are read as formatting or content, unless the group began
    // with \*.
    return false;
  }

  void NoteDeepDestination(TDestination before) {
    // Only the first change made under deep groups is remembered; deepChangedAt_ 0 means none is
    // recorded.
    if (deepGroups_ > 0 && deepChangedAt_ == 0 && State().Destination != before) {
      deepChangedAt_ = deepGroups_;
      deepRestore_ = before;
    }
  }

  // The words of a {\*\pn ...} group; the marker's look is the group's.
  void NumberingWord(std::string_view w, int p, const TRtfToken& t, TGroupState& s) {
    static const std::pair<const char*, TRtfNumberStyle> styles[] = {
        {"pndec", TRtfNumberStyle::Decimal},       {"pnucltr", TRtfNumberStyle::UpperLetter},
        {"pnlcltr", TRtfNumberStyle::LowerLetter}, {"pnucrm", TRtfNumberStyle::UpperRoman},
        {"pnlcrm", TRtfNumberStyle::LowerRoman}};
    // Numbering words without a match change nothing, and later words override earlier ones.
    for (const auto& [name, style] : styles)
      if (w == name) pnLevel_.Style = style;
    if (w == "pnlvlblt") pnLevel_.Bullet = true;
    else if (w == "pnlvlbody") pnLevel_.Level = TRtfPnLevel::kBodyLevel;
    else if (w == "pnlvlcont") pnLevel_.NoMarker = true;
    else if (w == "pnlvl") pnLevel_.Level = std::clamp(p, 1, 9);
    else if (w == "pnstart") pnLevel_.Start = std::clamp(p, 0, 32767);
    else if (w == "pnf") SelectFont(s, p);
    else if (w == "pnfs") s.Text.HalfPoints = std::clamp(p, 2, 3276);
    else if (w == "pnb") s.Text.Bold = Toggle(t);
    else if (w == "pni") s.Text.Italic = Toggle(t);
    else if (w == "pncf") s.Text.Color = ColorOf(p, clWindowText);
  }

  // An old numbered paragraph without the marker the writer drew gets the
  // one its \pn group asks for, in the group's look, before its text.
  void AddNumberingMarker(TGroupState& pn) {
    // The paragraph is counted even when no marker is drawn, so numbering stays in step with
    // paragraphs that bring their own \pntext.
    const UnicodeString marker = pnNumbering_.Marker(pnLevel_);
    pnInParagraph_ = true;
    // No marker is added when the writer drew one, or when the paragraph already has items, since
    // a marker must come first.
    if (marker.empty() || markerInParagraph_ || paragraphOpen_) return;
    markerInParagraph_ = true;
    FlushText();
    // The marker goes in through a copy of the \pn group's state pushed for a moment. AppendChar
    // and AddTab then use the marker's look, and AddItem sees Marker, so the paragraph opens with
    // its style still to settle.
    pn.Marker = true;
    pn.Destination = TDestination::Text;
    pn.Symbols = TSymbolFont::None;  // the marker's characters are mapped already
    stack_.push_back(pn);
    for (char16_t ch : marker) AppendChar(ch, State());
    AddTab(State());
    stack_.pop_back();
    // The look version changes, so the paragraph's next character compares looks instead of
    // joining the marker's look.
    ++lookVersion_;
  }

  void PictureWord(std::string_view w, int p, bool has) {
    // Kind 1 and 2 and unnamed kinds are decoded later; metafiles (3) and bitmaps (4) get a
    // placeholder.
    if (w == "pngblip") picture_.Kind = 1;
    else if (w == "jpegblip") picture_.Kind = 2;
    else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "pmmetafile") picture_.Kind = 3;
    else if (w == "dibitmap" || w == "wbitmap") picture_.Kind = 4;
    else if (w == "picw") picture_.Width = p;
    else if (w == "pich") picture_.Height = p;
    else if (w == "picwgoal") picture_.GoalWidth = p;
    else if (w == "pichgoal") picture_.GoalHeight = p;
    else if (w == "picscalex" && has) picture_.ScaleX = std::clamp(p, 1, 1000);
    else if (w == "picscaley" && has) picture_.ScaleY = std::clamp(p, 1, 1000);
  }

  // Character and paragraph formatting; false for other words.
  bool Formatting(std::string_view w, int p, const TRtfToken& t, TGroupState& s) {
    TTextLook& x = s.Text;
    TParaLook& q = s.Para;
    if (w == "plain") {
      // \plain brings back the default character properties and the \deff font, but it keeps Jump.
      const bool jump = x.Jump;
      x = TTextLook();
      x.Jump = jump;
      x.FontName = FontName(deff_);
      s.FontNo = deff_;
      s.CodePage = CodePageOfFont(deff_);
      s.Symbols = SymbolsOfFont(deff_);
    } else if (w == "f") {
      s.FontNo = p;
      x.FontName = FontName(p);
      s.CodePage = CodePageOfFont(p);
      s.Symbols = SymbolsOfFont(p);
    } else if (w == "fs") {
      // \fs without a parameter means 24 half-points, which is 12 points.
      x.HalfPoints = std::clamp(t.HasParameter ? p : 24, 2, 3276);
    } else if (w == "b") {
      x.Bold = Toggle(t);
    } else if (w == "i") {
      x.Italic = Toggle(t);
    } else if (w == "strike" || w == "striked") {
      x.Strike = Toggle(t);
    } else if (w == "caps") {
      x.Caps = Toggle(t);
    } else if (w == "v") {
      x.Hidden = Toggle(t);
    } else if (w == "ulnone") {
      x.Underline = -1;
    } else if (w == "ul" || w == "ulw" || w == "ulwave" || w == "ulhwave" || w == "ululdbwave") {
      // Word and wavy underlines all become a normal underline.
      x.Underline = Toggle(t) ? rvutNormal : -1;
    } else if (w == "ulc") {
      x.UnderlineColor = ColorOf(p, clNone);
    } else if (w.substr(0, 2) == "ul") {
      static const std::pair<const char*, TRVUnderlineType> kinds[] = {
          {"ulth", rvutThick},           {"uldb", rvutDouble},        {"uld", rvutDotted},
          {"ulthd", rvutThickDotted},    {"uldash", rvutDashed},      {"ulthdash", rvutThickDashed},
          {"ulldash", rvutLongDashed},   {"ulthldash", rvutThickLongDashed}, {"uldashd", rvutDashDotted},
          {"ulthdashd", rvutThickDashDotted}, {"uldashdd", rvutDashDotDotted},
          {"ulthdashdd", rvutThickDashDotDotted}};
      for (const auto& [name, kind] : kinds)
        if (w == name) x.Underline = Toggle(t) ? kind : -1;
    } else if (w == "sub") {
      x.Script = rvsssSubscript;
    } else if (w == "super") {
      x.Script = rvsssSuperScript;
    } else if (w == "nosupersub") {
      x.Script = rvsssNormal;
    } else if (w == "cf") {
      x.Color = ColorOf(p, clWindowText);
    } else if (w == "cb" || w == "highlight" || w == "chcbpat") {
      x.BackColor = ColorOf(p, clNone);
    } else if (w == "rtlch") {
      x.RightToLeft = true;
    } else if (w == "ltrch") {
      x.RightToLeft = false;
    } else if (w == "pard") {
      q = defaultPara_;
      s.InTable = false;
      s.RuleBelow = false;
    } else if (w == "ql") {
      q.Alignment = rvaLeft;
    } else if (w == "qr") {
      q.Alignment = rvaRight;
    } else if (w == "qc") {
      q.Alignment = rvaCenter;
    } else if (w == "qj" || w == "qd") {
      q.Alignment = rvaJustify;
    } else if (w == "li") {
      // Twips become pixels: \li720 gives 48. Left and right indents and the spacing before and
      // after are never below 0, while the first-line indent may be.
      q.LeftIndent = std::max(0, Pixels(p));
    } else if (w == "ri") {
      q.RightIndent = std::max(0, Pixels(p));
    } else if (w == "fi") {
      q.FirstIndent = Pixels(p);
    } else if (w == "sb") {
      q.SpaceBefore = std::max(0, Pixels(p));
    } else if (w == "sa") {
      q.SpaceAfter = std::max(0, Pixels(p));
    } else if (w == "sl") {
      // \sl and \slmult may come in either order, and each one works out the spacing again from
      // both.
      lineSpacing_ = t.HasParameter ? p : 0;
      SetLineSpacing(q, lineMultiple_);
    } else if (w == "slmult") {
      lineMultiple_ = p != 0;
      SetLineSpacing(q, lineMultiple_);
    } else if (w == "rtlpar") {
      q.BiDi = rvbdRightToLeft;
    } else if (w == "ltrpar") {
      q.BiDi = rvbdLeftToRight;
    } else if (w == "cbpat") {
      q.BackColor = ColorOf(p, clNone);
    } else if (w == "keep" || w == "keepn" || w == "widctlpar" || w == "nowidctlpar") {
      // \keep0, \keepn0 and \nowidctlpar remove the option, and the others add it.
      const TRVParaOption option = w == "keep" ? rvpaoKeepLinesTogether
                                   : w == "keepn" ? rvpaoKeepWithNext
                                                  : rvpaoWidowOrphanControl;
      if (w != "nowidctlpar" && (!t.HasParameter || p != 0))
        q.Paging.Include(option);
      else
        q.Paging.Exclude(option);
    } else if (w == "intbl") {
      s.InTable = true;
    } else if (w == "brdrb") {
      s.RuleBelow = true;
    } else if (w == "brdrcf") {
      s.RuleColor = ColorOf(p, clNone);
    } else if (w == "brdrw") {
      s.RuleWidth = std::clamp(p / 15, 1, 20);
    } else if (w == "s" && s.Destination != TDestination::StyleSheet) {
      // \s outside the stylesheet applies a style read from it; an unknown number changes nothing.
      if (auto it = styles_.find(p); it != styles_.end()) {
        q = it->second.second;
        x = it->second.first;
      }
    } else if (w == "cs" && s.Destination != TDestination::StyleSheet) {
      // Looks up the same key that Word gave \cs in the stylesheet.
      if (auto it = styles_.find(-1 - std::clamp(p, 0, 1 << 20)); it != styles_.end()) x = it->second.first;
    } else if (w == "uc") {
      s.SkipAfterUnicode = std::clamp(p, 0, 16);
    } else if (w == "ansicpg") {
      codePage_ = p;
      CheckCodePage(codePage_);
    } else if (w == "mac" || w == "pc" || w == "pca") {
      // The character sets older writers name instead of a code page.
      codePage_ = w == "mac" ? 10000 : w == "pc" ? 437 : 850;
    } else if (w == "deff") {
      deff_ = p;
    } else if (w == "cpg") {
      s.CodePage = p;
    } else {
      return false;
    }
    return true;
  }

  // For example, \sl360\slmult1 gives 150 percent, \sl360\slmult0 a height of at least 24 pixels,
  // \sl-360 exactly 24 pixels, and \sl0 or a bare \sl single spacing.
  void SetLineSpacing(TParaLook& q, bool multiple) {
    if (lineSpacing_ == 0) {
      q.SpacingType = rvlsPercent;
      q.Spacing = 100;
    } else if (multiple) {
      q.SpacingType = rvlsPercent;
      q.Spacing = static_cast<int>(std::clamp(lineSpacing_ * 100LL / 240, 10LL, 1000LL));
    } else if (lineSpacing_ > 0) {
      q.SpacingType = rvlsLineHeightAtLeast;
      q.Spacing = std::clamp(Pixels(lineSpacing_), 1, 1000);
    } else {
      q.SpacingType = rvlsLineHeightExact;
      // The tokenizer keeps parameters above -2^31, so this cannot overflow.
      q.Spacing = std::clamp(Pixels(-lineSpacing_), 1, 1000);
    }
  }

  // An unknown code page is rewritten to 1252 in the very variable it came from, so later bytes
  // read through that variable find it known and warn no more.
  void CheckCodePage(int& codePage) {
    if (codePage != 0 && !IsCodePageSupported(codePage)) {
      Warnings.push_back("code page " + std::to_string(codePage) + " is not known; read as code page 1252");
      codePage = 1252;
    }
  }

  // A font without a name, or one the table never named, falls back to style 0's font.
  UnicodeString FontName(int fontNo) const {
    auto it = fonts_.find(fontNo);
    if (it != fonts_.end() && !it->second.Name.empty()) return it->second.Name;
    return sheet_.TextStyles[0].FontName;
  }

  // Words that put something into the document.
  void Content(std::string_view w, int p, TGroupState& s) {
    if (w == "u") {
      // A 16-bit code unit, negative above 32767; anything else is no character.
      Unicode(p < -32768 || p > 65535 ? 0xFFFD : p < 0 ? p + 65536 : p, s);
      skip_ = s.SkipAfterUnicode;
      return;
    }
    if (s.Destination != TDestination::Text) return;
    if (w == "par" || w == "sect" || w == "page") {
      // Inside a table, a paragraph end stays in the row as a line break; inside a footnote, it
      // becomes a space.
      if (s.Footnote) AddText(u" ");
      else if (s.InTable) LineBreak(s);
      else EndParagraph(s);
    } else if (w == "line") {
      LineBreak(s);
    } else if (w == "tab") {
      AddTab(s);
    } else if (w == "cell" || w == "nestcell") {
      // A cell's tab is held back until content follows. For a row "a", empty, empty, the three
      // \cell leave 3 pending; \row drops 1 and adds 2 tabs, giving "a" and two tabs.
      FlushText();
      ++pendingCells_;
    } else if (w == "row" || w == "nestrow") {
      // The row's last cell needs no tab after it; empty cells before it do.
      if (pendingCells_ > 0) --pendingCells_;
      if (pendingCells_ > 0) FlushCells();
      pendingCells_ = 0;
      // Nested rows do not end the paragraph.
      if (w == "row") EndParagraph(s);
    } else {
      static const std::pair<const char*, char16_t> chars[] = {
          {"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"bullet", u'\u2022'},  {"lquote", u'\u2018'},
          {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
          {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}, {"zwj", u'\u200D'},  {"zwnj", u'\u200C'},
          {"ltrmark", u'\u200E'}, {"rtlmark", u'\u200F'}};
      for (const auto& [name, ch] : chars)
        if (w == name) {
          AppendChar(ch, s);
          return;
        }
    }
  }

  void Symbol(const TRtfToken& t) {
    if (Skipping()) return;
    TGroupState& s = State();
    const bool atStart = s.AtStart;
    // \* counts only as a group's first token.
    if (t.Symbol == '*' && atStart) {
      s.Starred = true;
      return;
    }
    s.AtStart = false;
    switch (t.Symbol) {
      case '\\': case '{': case '}':
        Bytes(std::string_view(&t.Symbol, 1), false);
        return;
      case '~': AppendChar(u'\u00A0', s); return;
      case '_': AppendChar(u'\u2011', s); return;
      case '-': return;  // an optional hyphen, not shown
      // A backslash before a line end means \par, and one before a tab means \tab.
      case '\n': Content("par", 0, s); return;
      case '\t': Content("tab", 0, s); return;
      default: return;
    }
  }

  // ---------------------------------------------------------------- text

  // Bytes of text: hex (\'hh) or plain, in the current code page.
  void Bytes(std::string_view bytes, bool hex) {
    TGroupState& s = State();
    if (!hex && skip_ > 0) {
      const std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(skip_));
      skip_ -= static_cast<int>(n);
      bytes.remove_prefix(n);
    }
    if (bytes.empty()) return;
    switch (s.Destination) {
      case TDestination::Skip:
      case TDestination::ColorTable:
        // Only the ';' characters in colour table text matter: each one ends an entry.
        if (s.Destination == TDestination::ColorTable)
          for (char c : bytes)
            if (c == ';') {
              // An entry without components is the reader's own colour.
              colors_.push_back(colorSet_ ? RGB(red_, green_, blue_) : clNone);
              red_ = green_ = blue_ = 0;
              colorSet_ = false;
            }
        return;
      case TDestination::Picture:
        for (char c : bytes) {
          // Characters that are not hex digits, such as line ends inside the data, are ignored.
          int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
          if (v < 0) continue;
          if (picture_.Nibble < 0) {
            picture_.Nibble = v;
          } else {
            // For example, the digits 8 and 9 make the byte 0x89.
            picture_.Bytes += static_cast<char>(picture_.Nibble * 16 + v);
            picture_.Nibble = -1;
          }
        }
        return;
      default:
        break;
    }
    const int codePage = TextCodePage(s);
    // A run holds the bytes of one code page only, so a change of code page decodes the bytes
    // before it.
    if (!byteRun_.Empty() && byteRun_.CodePage() != codePage) FlushBytes();
    byteRun_.Add(bytes, codePage);
  }

  // The code page of text bytes read now: a font name's is that of its
  // font's character set, text's that of the current font, else the
  // document's.
  int TextCodePage(TGroupState& s) {
    // A font name's own character set comes first, then the current font's code page, then the
    // document's.
    int& codePage = s.Destination == TDestination::FontTable && fontCodePage_ != 0 ? fontCodePage_
                    : s.CodePage != 0                                              ? s.CodePage
                                                                                   : codePage_;
    CheckCodePage(codePage);
    // When no code page is named anywhere, 1252 is used.
    return codePage != 0 ? codePage : 1252;
  }

  // The text of the bytes read since the last word, group or character
  // given by number, to where the bytes were read.
  void FlushBytes() {
    if (byteRun_.Empty() || stack_.empty()) return;
    const UnicodeString text = byteRun_.Take();
    TGroupState& s = State();
    switch (s.Destination) {
      case TDestination::FontTable:
        fontName_ += text;
        if (!fontName_.empty() && fontName_.back() == u';' && s.FontNo >= 0) CommitFont(s);
        return;
      case TDestination::StyleSheet:
        // A ';' in the style's name ends the style and commits the looks read so far.
        if (text.find(u';') != UnicodeString::npos && styleNo_ >= 0) CommitStyle(s);
        return;
      case TDestination::FieldInstruction:
        // Instruction text given as bytes stops growing once it reaches 4096 UTF-16 units.
        if (instruction_.size() < 4096) instruction_ += text;
        return;
      default:
        break;
    }
    for (char16_t ch : text) AppendChar(ch, s);
  }

  void Unicode(int code, TGroupState& s) {
    if (s.Destination == TDestination::FontTable) {
      fontName_ += static_cast<char16_t>(code);
      return;
    }
    if (s.Destination == TDestination::FieldInstruction) {
      instruction_ += static_cast<char16_t>(code);
      return;
    }
    AppendChar(static_cast<char16_t>(code), s);
  }

  void AppendChar(char16_t ch, TGroupState& s) {
    // Picture-font characters are mapped first, so markers and text both get the characters the
    // font draws.
    ch = SymbolFontCharacter(s.Symbols, ch);
    if (s.Destination == TDestination::NumberingBefore || s.Destination == TDestination::NumberingAfter) {
      UnicodeString& text = s.Destination == TDestination::NumberingBefore ? pnLevel_.Before : pnLevel_.After;
      // Marker text is held to kMaxMarkerLength units and loses control characters.
      if (text.size() < kMaxMarkerLength && ch >= 0x20) text += ch;
      return;
    }
    if (s.Destination != TDestination::Text) return;
    // Control characters are dropped, except a tab, which becomes a tab item.
    if (ch < 0x20 && ch != u'\t') return;
    if (ch == u'\t') {
      AddTab(s);
      return;
    }
    // Nothing that changes the look came since the last character.
    if (!pendingText_.empty() && pendingVersion_ == lookVersion_) {
      pendingText_ += ch;
      return;
    }
    pendingVersion_ = lookVersion_;
    TTextLook look = s.Text;
    look.Jump = s.Link >= 0;
    const std::string& link = s.Link >= 0 ? links_[s.Link] : empty_;
    // A different look or a different link ends the pending text, so each item holds text of one
    // look and one link.
    if (!pendingText_.empty() && (look < pendingLook_ || pendingLook_ < look || link != pendingLink_)) FlushText();
    if (pendingText_.empty()) {
      pendingLook_ = look;
      pendingLink_ = link;
    }
    pendingText_ += ch;
  }

  // Text of the reader's own (a footnote's brackets) in the current look.
  void AddText(std::u16string_view text) {
    FlushText();
    TGroupState& s = State();
    for (char16_t ch : text) AppendChar(ch, s);
  }

  void FlushText() {
    if (pendingText_.empty()) return;
    FlushCells();
    auto item = RichViewTextItemClass(&target_);
    item->StyleNo = TextStyleNo(pendingLook_);
    if (sheet_.TextStyles[0].Unicode) item->ItemOptions.Include(rvioUnicode);
    // A link's address goes into the item's tag.
    if (pendingLook_.Jump) item->Tag = TRVTag::FromString(pendingLink_);
    UnicodeString text;
    text.swap(pendingText_);
    AddItem(std::move(item), text);
  }

  // Cells ended before this content get their tabs now, so that a row's
  // last cell leaves none behind.
  void FlushCells() {
    while (pendingCells_ > 0) {
      --pendingCells_;
      auto tab = std::make_unique<TRVTabItemInfo>(&target_);
      tab->SetAssociatedTextStyleNo(TextStyleNo(State().Text));
      AddItem(std::move(tab));
    }
  }

  void AddTab(TGroupState& s) {
    FlushText();
    FlushCells();
    TTextLook look = s.Text;
    look.Jump = false;
    auto tab = std::make_unique<TRVTabItemInfo>(&target_);
    tab->SetAssociatedTextStyleNo(TextStyleNo(look));
    paraLook_ = paragraphOpen_ ? paraLook_ : s.Para;
    AddItem(std::move(tab));
  }

  void AddItem(std::unique_ptr<TCustomRVItemInfo> item, std::u16string_view text = {}) {
    const bool marker = State().Marker;
    // A paragraph opened by its marker takes the group's paragraph look at its first item that is
    // not a marker.
    if (paragraphOpen_ && paraStyleOpen_ && !marker) SettleParagraphStyle(State().Para);
    if (!paragraphOpen_) {
      // A paragraph's first item carries its style and no break. An item after \line carries the
      // open paragraph's number with a break.
      item->ParaNo = ParaStyleNo(State().Para);
      item->SetBR(false);
      paragraphOpen_ = true;
      lineBreak_ = false;
      paraNo_ = item->ParaNo;
      paraFirstItem_ = items_.size();
      // A paragraph opened by a marker keeps its style open until SettleParagraphStyle runs.
      paraStyleOpen_ = marker;
    } else if (lineBreak_) {
      item->ParaNo = paraNo_;
      item->SetBR(true);
      lineBreak_ = false;
    } else {
      item->ParaNo = -1;
    }
    item->Text.clear();
    RV_AppendStagedText(*item, text);
    items_.push_back(std::move(item));
  }

  // An empty text item in the current look, never a link: the content of an empty paragraph or an
  // empty line.
  void EmptyLine(const TGroupState& s) {
    auto item = RichViewTextItemClass(&target_);
    TTextLook look = s.Text;
    look.Jump = false;
    item->StyleNo = TextStyleNo(look);
    if (sheet_.TextStyles[0].Unicode) item->ItemOptions.Include(rvioUnicode);
    AddItem(std::move(item));
  }

  void LineBreak(const TGroupState& s) {
    FlushText();
    // A \line at a paragraph's start, or two in a row, leaves an empty line item, so that each
    // line has an item.
    if (!paragraphOpen_ || lineBreak_) EmptyLine(s);
    lineBreak_ = true;
  }

  // Word writes a list paragraph's marker ({\listtext ...}) before the
  // \pard and the indents that are the paragraph's: the paragraph takes the
  // properties in force after its marker, at its first other content or,
  // failing that, at its end.
  void SettleParagraphStyle(const TParaLook& para) {
    paraStyleOpen_ = false;
    paraNo_ = ParaStyleNo(para);
    for (std::size_t i = paraFirstItem_; i < items_.size(); ++i) {
      TCustomRVItemInfo& item = *items_[i];
      // Only the items that begin lines take the paragraph's number: the first item, and each item
      // after a break.
      if (i == paraFirstItem_ || item.GetBR()) item.ParaNo = paraNo_;
    }
  }

  void EndParagraph(const TGroupState& s) {
    FlushText();
    if (paraStyleOpen_) SettleParagraphStyle(s.Para);
    // A paragraph without a \pn group ends every count, so numbering starts again after it.
    if (!pnInParagraph_) pnNumbering_.Break();
    pnInParagraph_ = false;
    markerInParagraph_ = false;
    pendingCells_ = 0;
    if (!paragraphOpen_) {
      // A \par with nothing before it becomes a horizontal rule when a bottom border is set;
      // otherwise it becomes an empty line.
      if (s.RuleBelow) {
        const TColor color = s.RuleColor == clNone ? clNone : s.RuleColor;
        auto rule = std::make_unique<TRVBreakItemInfo>(&target_, static_cast<std::uint8_t>(s.RuleWidth), rvbsLine, color);
        rule->ParaNo = 0;
        items_.push_back(std::move(rule));
        return;
      }
      EmptyLine(s);
    } else if (lineBreak_) {
      EmptyLine(s);
    }
    paragraphOpen_ = false;
    lineBreak_ = false;
  }

  // A rule's paragraph needs no \par to end the document.
  void CloseLastParagraph() {
    FlushText();
    if (paraStyleOpen_) SettleParagraphStyle(State().Para);
    // A paragraph that is only a bottom border gets its rule even without a closing \par.
    if (!paragraphOpen_ && State().RuleBelow) EndParagraph(State());
  }

  void Finish() {
    FlushText();
    // Input with no content still gives a document of one empty line, in style 0's font.
    if (items_.empty()) {
      TGroupState s;
      s.Text.FontName = sheet_.TextStyles[0].FontName;
      stack_.push_back(s);
      EmptyLine(s);
      stack_.pop_back();
    }
    // The budget's warning is added here once, for every picture that went beyond it.
    if (std::string pastBudget = PicturesPastBudgetWarning(pictureBudget_); !pastBudget.empty())
      Warnings.push_back(std::move(pastBudget));
  }

  // ---------------------------------------------------------------- fields

  void EndFieldInstruction(int field) {
    if (field < 0 || field >= static_cast<int>(links_.size())) return;
    // HYPERLINK "address" [\l "bookmark"] [switches]
    std::string text = Utf16ToUtf8(instruction_);
    std::size_t at = text.find_first_not_of(' ');
    // The keyword is compared without regard to case, after any leading spaces.
    if (at == std::string::npos || AsciiLowerCase(text.substr(at, 9)) != "hyperlink") return;
    at += 9;
    std::string address, bookmark;
    bool local = false;
    while (at < text.size()) {
      while (at < text.size() && text[at] == ' ') ++at;
      if (at >= text.size()) break;
      std::string word;
      if (text[at] == '"') {
        ++at;
        while (at < text.size() && text[at] != '"') {
          // Inside quotes, a backslash keeps the next character as it is.
          if (text[at] == '\\' && at + 1 < text.size()) ++at;
          word += text[at++];
        }
        ++at;
      } else {
        while (at < text.size() && text[at] != ' ') word += text[at++];
      }
      if (word == "\\l") local = true;
      else if (!word.empty() && word[0] == '\\') continue;
      else if (local && bookmark.empty()) bookmark = word;
      else if (address.empty()) address = word;
    }
    if (!bookmark.empty()) address += "#" + bookmark;
    links_[field] = address;
  }

  // ---------------------------------------------------------------- pictures

  void EndPicture(const TGroupState& s) {
    // Only the odd last hex digit is lost; the picture is still decoded from the bytes before it.
    if (picture_.Nibble >= 0) Warnings.push_back("a picture's hex data of odd length lost its last half byte");
    std::unique_ptr<TGraphic> image;
    std::string why;
    bool pastBudget = false;
    // PNG, JPEG and unnamed kinds are decoded against the budget shared by the whole document. A
    // rise in its refusal count means this picture was refused for its size.
    if (picture_.Kind == 1 || picture_.Kind == 2 || picture_.Kind == 0) {
      const int refusedBefore = pictureBudget_.Refusals();
      std::string damage = "it has no data";
      if (!picture_.Bytes.empty()) image = DecodePicture(picture_.Bytes, pictureBudget_, &damage);
      pastBudget = pictureBudget_.Refusals() > refusedBefore;
      if (!image) why = pastBudget ? kPicturePastBudget : "the picture cannot be read: " + damage;
    } else if (picture_.Kind == 3) {
      why = "a Windows metafile picture, which is not shown";
    } else {
      why = "a device-independent bitmap picture, which is not shown";
    }
    // The goal size goes from twips to pixels and is then scaled: \picwgoal1440\picscalex50 gives
    // 96 × 50 / 100 = 48 pixels.
    const double goalW = picture_.GoalWidth > 0 ? picture_.GoalWidth / 15.0 : 0;
    const double goalH = picture_.GoalHeight > 0 ? picture_.GoalHeight / 15.0 : 0;
    int width = static_cast<int>(goalW * picture_.ScaleX / 100 + 0.5);
    int height = static_cast<int>(goalH * picture_.ScaleY / 100 + 0.5);
    if (!image) {
      // Those past the budget are told of once, for the whole document.
      if (!pastBudget) Warnings.push_back(why);
      // The placeholder is a grey bitmap of at most 64 pixels each way. It is shown at the goal
      // size, or 16 pixels when there is none, held to 1-2000.
      width = std::clamp(width > 0 ? width : 16, 1, 2000);
      height = std::clamp(height > 0 ? height : 16, 1, 2000);
      auto placeholder = std::make_unique<TBitmap>(std::min(width, 64), std::min(height, 64));
      placeholder->Fill(RGB(192, 192, 192));
      image = std::move(placeholder);
    }
    FlushText();
    FlushCells();
    std::unique_ptr<TRVGraphicItemInfo> item;
    // Inside a hyperlink's result that has an address, the picture becomes a hot picture tagged
    // with the address.
    const bool hot = s.Link >= 0 && !links_[s.Link].empty();
    if (hot) {
      item = std::make_unique<TRVHotGraphicItemInfo>(&target_, std::move(image), rvvaBaseline);
      item->Tag = TRVTag::FromString(links_[s.Link]);
    } else {
      item = std::make_unique<TRVGraphicItemInfo>(&target_, std::move(image), rvvaBaseline);
    }
    if (!why.empty()) item->Hint = Utf8ToUtf16(why);
    // Only a size that differs from the image's own is stored. When one side is set, the other
    // takes the image's own size, so the two are always set together.
    if (width > 0 && width <= 16384 && width != item->Image->GetWidth()) item->ImageWidth = width;
    if (height > 0 && height <= 16384 && height != item->Image->GetHeight()) item->ImageHeight = height;
    if (item->ImageWidth && !item->ImageHeight) item->ImageHeight = item->Image->GetHeight();
    if (item->ImageHeight && !item->ImageWidth) item->ImageWidth = item->Image->GetWidth();
    AddItem(std::move(item));
  }

  // ---------------------------------------------------------------- styles

  // A look not met before is compared with the sheet's styles only: looks
  // the input brings are told apart by the map, so that many of them cost
  // no more than the sheet's size each.
  int TextStyleNo(const TTextLook& look) {
    // Each distinct look is turned into a style only once; later uses come from the map.
    if (auto it = textStyles_.find(look); it != textStyles_.end()) return it->second;
    auto style = std::make_unique<TFontInfo>();
    // Starts as a copy of style 0, and only what RTF can say is overwritten.
    style->Assign(sheet_.TextStyles[0]);
    style->StyleName.clear();
    style->FontName = look.FontName.empty() ? sheet_.TextStyles[0].FontName : look.FontName;
    // Half-points become whole points, at least 1: \fs23 gives 11.
    style->Size = std::max(1, look.HalfPoints / 2);
    style->Style = {};
    if (look.Bold) style->Style.Include(fsBold);
    if (look.Italic) style->Style.Include(fsItalic);
    if (look.Underline >= 0) style->Style.Include(fsUnderline);
    if (look.Strike) style->Style.Include(fsStrikeOut);
    style->UnderlineType = look.Underline >= 0 ? static_cast<TRVUnderlineType>(look.Underline) : rvutNormal;
    style->UnderlineColor = look.Underline >= 0 ? look.UnderlineColor : clNone;
    if (look.Caps) style->StyleEx.Include(rvfsAllCaps);
    else style->StyleEx.Exclude(rvfsAllCaps);
    if (look.Hidden) style->StyleEx.Include(rvfsHidden);
    else style->StyleEx.Exclude(rvfsHidden);
    style->Color = look.Color;
    style->BackColor = look.BackColor;
    style->SubSuperScriptType = look.Script;
    // Right-to-left text sets its direction; any other text keeps style 0's.
    style->BiDiMode = look.RightToLeft ? rvbdRightToLeft : sheet_.TextStyles[0].BiDiMode;
    style->Jump = look.Jump;
    // Finds an existing style, or stages a new one, and the number is then kept for this look.
    const int found = RV_FindOrStageStyle(sheet_.TextStyles, newTextStyles_, std::move(style));
    textStyles_.emplace(look, found);
    return found;
  }

  int ParaStyleNo(const TParaLook& look) {
    if (auto it = paraStyles_.find(look); it != paraStyles_.end()) return it->second;
    auto style = std::make_unique<TParaInfo>();
    style->Assign(sheet_.ParaStyles[0]);
    style->StyleName.clear();
    style->LeftIndent = look.LeftIndent;
    style->RightIndent = look.RightIndent;
    style->FirstIndent = look.FirstIndent;
    style->SpaceBefore = look.SpaceBefore;
    style->SpaceAfter = look.SpaceAfter;
    style->Alignment = look.Alignment;
    style->BiDiMode = look.BiDi;
    style->LineSpacingType = look.SpacingType;
    style->LineSpacing = look.Spacing;
    style->Background.Color = look.BackColor;
    // Paging options come from the look alone, and the other options stay as style 0 has them.
    style->Options = style->Options - rvpaoPaging + look.Paging;
    const int found = RV_FindOrStageStyle(sheet_.ParaStyles, newParaStyles_, std::move(style));
    paraStyles_.emplace(look, found);
    return found;
  }

  TRtfTokenizer tokens_;
  TCustomRVData& target_;
  TRVStyle& sheet_;
  // What the document's pictures may decode to together.
  TDecodedPixelBudget pictureBudget_{kImportedDocumentMaxDecodedPixels};
  std::vector<TGroupState> stack_;
  TGroupState documentEnded_;
  TParaLook defaultPara_;
  // The document's code page, from \ansicpg, \mac, \pc or \pca; 0 when none was named.
  int codePage_ = 0;
  // The \deff font number, used for text before any \f and after \plain.
  int deff_ = 0;
  int skip_ = 0;
  TRtfByteRun byteRun_;
  // Tables.
  std::map<int, TFont> fonts_;
  UnicodeString fontName_;
  int fontCodePage_ = 0;
  bool fontSymbolCharset_ = false;
  // Entry 0 is the table's first entry, which ColorOf never uses.
  std::vector<TColor> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;
  // Paragraph and character looks by style key; see Word for how \s, \cs, \ds and \ts map to keys.
  std::map<int, std::pair<TTextLook, TParaLook>> styles_;
  // The style whose name is being read, or -1 when no style is being read.
  int styleNo_ = -1;
  // \sl's value in twips, kept so that \slmult can recompute the spacing.
  int lineSpacing_ = 0;
  bool lineMultiple_ = false;
  // Fields: the address of each HYPERLINK, empty for other fields.
  std::vector<std::string> links_;
  UnicodeString instruction_;
  // The link of text outside any hyperlink, kept so that AppendChar can refer to it.
  const std::string empty_;
  TPicture picture_;
  // The document being built.
  UnicodeString pendingText_;
  // Counts the words and braces read: the look of text can only change
  // with one of them, so characters between them join the pending text
  // without comparing looks.
  unsigned lookVersion_ = 0, pendingVersion_ = ~0u;
  TTextLook pendingLook_;
  std::string pendingLink_;
  // Cells ended with no content after them yet; FlushCells turns them into tabs.
  int pendingCells_ = 0;
  // The style number each look has received.
  std::map<TTextLook, int> textStyles_;
  std::map<TParaLook, int> paraStyles_;
  std::vector<std::unique_ptr<TFontInfo>> newTextStyles_;
  std::vector<std::unique_ptr<TParaInfo>> newParaStyles_;
  TRVStagedItems items_;
  TParaLook paraLook_;
  bool paragraphOpen_ = false;
  bool lineBreak_ = false;
  // The open paragraph's style number, given to items after a line break.
  int paraNo_ = 0;
  std::size_t paraFirstItem_ = 0;  // the open paragraph's first item
  bool paraStyleOpen_ = false;     // opened by its marker: its properties are still to come
  bool markerInParagraph_ = false;  // the writer drew this paragraph's marker
  // Old paragraph numbering: the open \pn group, the counts.
  TRtfPnLevel pnLevel_;
  TRtfPnNumbering pnNumbering_;
  // Whether a \pn group came in the open paragraph, so EndParagraph leaves the counts alone.
  bool pnInParagraph_ = false;
  // Groups beyond the depth bound (see BeginDeepGroup).
  int deepGroups_ = 0;
  // The depth of deep groups at which the destination changed, or 0 when it did not.
  int deepChangedAt_ = 0;
  TDestination deepRestore_ = TDestination::Text;
  bool deepWarned_ = false;
};

}  // namespace

TRtfLoadResult LoadRtf(std::string_view Bytes, TCustomRVData& Target) {
  TRtfLoadResult result;
  TRVStyle* sheet = Target.GetRVStyle();
  // The reader needs a style 0 for both text and paragraphs, since every new style starts from
  // them.
  if (!sheet || sheet->TextStyles.Count() == 0 || sheet->ParaStyles.Count() == 0) {
    result.Error = "the document has no style sheet";
    return result;
  }
  if (Bytes.size() > kRtfMaxBytes) {
    // kRtfMaxBytes >> 20 gives the limit in megabytes.
    result.Error = "the input is larger than " + std::to_string(kRtfMaxBytes >> 20) + " MB";
    return result;
  }
  TRtfReader reader(Bytes, Target, *sheet);
  try {
    reader.Read();
  } catch (const ERVFormatError& error) {
    // A format error stops the load before Commit, so the target keeps its old items.
    result.Error = error.what();
    return result;
  }
  reader.Commit();
  result.Warnings = std::move(reader.Warnings);
  result.Ok = true;
  return result;
}

// Pasting reports only whether the load succeeded; its warnings are dropped.
TRVPasteFormat RtfPasteFormat() {
  return {{"text/rtf", "application/rtf"},
          [](std::string_view Bytes, TCustomRVData& Into) { return LoadRtf(Bytes, Into).Ok; }};
}

}  // namespace quorix
