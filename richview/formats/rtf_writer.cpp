/*
 * Turns a run of document items into an RTF string in two passes over the same items.
 * CollectTables first numbers every font and colour that the range's text styles, rules and
 * paragraph backgrounds use, so Write can put the font and colour tables ahead of the body, where
 * FontNo and ColorNo return the same numbers again. Write then opens a \pard for each paragraph
 * start and a \line for each line break inside one, and puts each text item in its own braced
 * group. Raw, Control, Char, Group and Paragraph share column_ and pendingSpace_ to break long
 * lines and to add a space only where a control word would run into the next character.
 */
#include "richview/formats/rtf_writer.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "pictures/jpeg_image.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_data.h"
#include "richview/formats/rtf_code_pages.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Lengths: the document's pixels are 1/96 inch, RTF's twips 1/1440.
long long Twips(int pixels) { return pixels * 15LL; }

// Lines of the output are broken between tokens once they pass this length;
// readers ignore line ends outside text.
constexpr std::size_t kLineLength = 120;

// A string tag is the address as it is; a number tag becomes # and its digits (42 gives #42), and
// a zero tag gives # alone.
std::string JumpAddress(const TRVTag& tag) {
  if (tag.IsString()) return tag.String();
  return "#" + (tag.Value() != 0 ? std::to_string(tag.Value()) : std::string());
}

// A picture's bytes as RTF carries them: JPEG as it was read, anything else
// (a GIF its first frame) drawn and written as PNG.
std::string PictureBytes(const TRVGraphicItemInfo& item, bool& jpeg) {
  // No image, or one of zero width or height, gives an empty string, which makes WritePicture
  // write nothing; a JPEG with no kept source bytes is drawn like any other image, on white.
  TGraphic* image = item.Image.get();
  jpeg = false;
  if (!image) return {};
  if (auto* j = dynamic_cast<TJPEGImage*>(image); j && !j->SourceBytes().empty()) {
    jpeg = true;
    return std::string(j->SourceBytes());
  }
  TBitmap bitmap(image->GetWidth(), image->GetHeight());
  if (bitmap.GetWidth() == 0 || bitmap.GetHeight() == 0) return {};
  bitmap.Fill(clWhite);
  image->Draw(bitmap.Canvas(), TRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  return EncodePngFile(bitmap);
}

class TRtfWriter {
 public:
  // Item numbers are clamped to the document's items, but the offsets are kept as given and used
  // only for the first and last item.
  TRtfWriter(const TCustomRVData& data, const TRVItemRange& range)
      : data_(data), sheet_(data.GetRVStyle()), first_(std::max(0, range.From.ItemNo)), firstOffset_(range.From.Offs),
        last_(std::min(data.GetItemCount() - 1, range.To.ItemNo)), lastOffset_(range.To.Offs) {
    codePage_ = SystemCodePage();
    if (!IsCodePageSupported(codePage_)) codePage_ = 1252;
  }

  std::string Write() {
    CollectTables();
    std::string head = "{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage_) + "\\deff0\\uc1\r\n{\\fonttbl";
    const int charset = RtfCharsetOfCodePage(codePage_);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      // Font numbers are positions in fonts_, so the font CollectTables adds first is \f0, the
      // \deff0 default; every font gets the code page's charset.
      head += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(charset) + " ";
      head += FontNameText(fonts_[i]) + ";}";
    }
    // The lone semicolon is colour 0, the automatic colour, which is why ColorNo counts from 1.
    head += "}\r\n{\\colortbl;";
    for (TColor c : colors_)
      head += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) + "\\blue" +
              std::to_string(GetBValue(c)) + ";";
    head += "}\r\n";
    out_ = std::move(head);
    column_ = 0;
    bool any = false;
    for (int i = first_; i <= last_; ++i) {
      const TCustomRVItemInfo* item = data_.GetItem(i);
      if (dynamic_cast<const TRVBreakItemInfo*>(item)) {
        WriteRule(static_cast<const TRVBreakItemInfo&>(*item), any);
        any = true;
        // The rule's paragraph is left open; afterRule_ makes the next item close it with \par and
        // open its own.
        afterRule_ = true;
        continue;
      }
      // A new paragraph opens for the first item, after a rule, and for an item that neither
      // continues the line nor is a line break; a line-break item gets \line inside the current
      // paragraph instead.
      const bool newParagraph = !any || afterRule_ || (!item->GetSameAsPrev() && !item->GetBR());
      if (newParagraph) {
        if (any) Paragraph();
        // ParaOf, not the item's own ParaNo, because the range may start inside a paragraph.
        OpenParagraph(ParaOf(i));
      } else if (!item->GetSameAsPrev()) {
        Control("\\line");
      }
      any = true;
      afterRule_ = false;
      WriteItem(i);
    }
    // A last paragraph with nothing in it still takes a line; the reader
    // keeps the paragraph a \par closes.
    if (any && !content_ && !afterRule_) Paragraph();
    Raw("\r\n}\r\n");
    return std::move(out_);
  }

 private:
  // The paragraph an item stands in: that of the item starting it.
  int ParaOf(int itemNo) const {
    while (itemNo > 0 && data_.GetItem(itemNo)->GetSameAsPrev()) --itemNo;
    return data_.GetItem(itemNo)->ParaNo;
  }

  int FontNo(const UnicodeString& name) {
    auto [it, added] = fontNos_.try_emplace(name, static_cast<int>(fonts_.size()));
    if (added) fonts_.push_back(name);
    return it->second;
  }

  // Colour table numbers start at 1 (0 is "automatic").
  int ColorNo(TColor color) {
    // ColorToRGB and the mask reduce each colour to its RGB value, so colours with the same RGB
    // share one table entry: the first gets 1, the next distinct one 2.
    const TColor rgb = ColorToRGB(color) & 0xFFFFFF;
    auto [it, added] = colorNos_.try_emplace(rgb, static_cast<int>(colors_.size()) + 1);
    if (added) colors_.push_back(rgb);
    return it->second;
  }

  bool ValidText(int style) const { return sheet_ && style >= 0 && style < sheet_->TextStyles.Count(); }
  bool ValidPara(int para) const { return sheet_ && para >= 0 && para < sheet_->ParaStyles.Count(); }

  void CollectTables() {
    FontNo(sheet_ && sheet_->TextStyles.Count() > 0 ? sheet_->TextStyles[0].FontName : UnicodeString(u"Arial"));
    for (int i = first_; i <= last_; ++i) {
      const TCustomRVItemInfo* item = data_.GetItem(i);
      int style = item->StyleNo >= 0 ? item->StyleNo : item->GetAssociatedTextStyleNo();
      if (ValidText(style)) {
        const TFontInfo& f = sheet_->TextStyles[style];
        FontNo(f.FontName);
        ColorNo(f.Color);
        if (f.BackColor != clNone) ColorNo(f.BackColor);
        if (f.UnderlineColor != clNone) ColorNo(f.UnderlineColor);
      }
      if (auto* rule = dynamic_cast<const TRVBreakItemInfo*>(item)) ColorNo(rule->Color == clNone ? clWindowText : rule->Color);
      // The first item stands for the paragraph it lies in; later items add a background only
      // where they start a paragraph, and -1 fails ValidPara.
      const int para = i == first_ ? ParaOf(i) : item->GetSameAsPrev() ? -1 : item->ParaNo;
      if (ValidPara(para) && sheet_->ParaStyles[para].Background.Color != clNone)
        ColorNo(sheet_->ParaStyles[para].Background.Color);
    }
  }

  void Raw(std::string_view s) {
    out_ += s;
    column_ += s.size();
  }

  // A control word with its delimiter where the next byte needs one.
  void Control(std::string_view word) {
    // A line is broken only once it passes kLineLength, and only before a whole control word.
    if (column_ > kLineLength) {
      out_ += "\r\n";
      column_ = 0;
    }
    Raw(word);
    pendingSpace_ = true;
  }

  void Char(char c) {
    if (pendingSpace_) {
      // A letter, digit, hyphen or space after a control word would be read
      // as part of it (or as its delimiter).
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ' ')
        Raw(" ");
      pendingSpace_ = false;
    }
    if (column_ > kLineLength && c != ' ') {
      out_ += "\r\n";
      column_ = 0;
    }
    out_ += c;
    ++column_;
  }

  void Paragraph() {
    Raw("\\par\r\n");
    column_ = 0;
    pendingSpace_ = false;
  }

  void Group(bool open) {
    pendingSpace_ = false;
    Raw(open ? "{" : "}");
  }

  // Text as RTF: the syntax characters escaped, everything beyond ASCII as
  // \uN followed by its stand-in in the code page for readers without
  // Unicode.
  void AppendText(std::string& out, std::u16string_view text) {
    // a{b becomes a\{b and a tab becomes \tab with its delimiter; other characters below 0x20
    // become ?, and 0x7F and above go through StandIn.
    for (char16_t ch : text) {
      if (ch == u'\\' || ch == u'{' || ch == u'}') {
        out += '\\';
        out += static_cast<char>(ch);
      } else if (ch >= 0x20 && ch < 0x7F) {
        out += static_cast<char>(ch);
      } else if (ch < 0x20) {
        out += ch == u'\t' ? "\\tab " : "?";
      } else {
        out += StandIn(ch);
      }
    }
  }

  // A semicolon ends a name in the font table, so one inside a name is
  // written as the character it is; a tab there would be a control word
  // that no reader takes as a part of the name.
  std::string FontNameText(std::u16string_view name) {
    std::string out;
    for (char16_t ch : name) {
      if (ch == u';')
        out += "\\u59?";
      else
        AppendText(out, std::u16string_view(ch == u'\t' ? u"?" : &ch, 1));
    }
    return out;
  }

  // \uN and the character's stand-in in the code page, made once per
  // character: a text in one script asks for the same few again and again.
  const std::string& StandIn(char16_t ch) {
    auto [it, added] = standIns_.try_emplace(ch);
    if (!added) return it->second;
    std::string& out = it->second;
    out = "\\u" + std::to_string(static_cast<int16_t>(ch));
    std::string stand;
    if (ch < 0xD800 || ch > 0xDFFF) stand = UnicodeToAnsi(std::u16string_view(&ch, 1), codePage_);
    if (stand.size() == 1 && stand != "?") {
      static const char hex[] = "0123456789abcdef";
      const auto b = static_cast<unsigned char>(stand[0]);
      out += b >= 0x80 || b < 0x20 || stand[0] == '\\' || stand[0] == '{' || stand[0] == '}'
                 ? std::string("\\'") + hex[b >> 4] + hex[b & 15]
                 : (stand[0] == ' ' || (b >= '0' && b <= '9') ? " " : "") + stand;
    } else {
      out += '?';
    }
    return out;
  }

  void Text(std::u16string_view text) {
    std::string escaped;
    // Pieces small enough for the line breaks to fall between them.
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = std::min(text.size(), at + 16);
      while (end < text.size() && end > at + 1 && text[end - 1] != u' ') --end;
      if (end < text.size() && text[end - 1] != u' ') end = std::min(text.size(), at + 16);
      for (std::size_t i = at; i < end; ++i) {
        escaped.clear();
        AppendText(escaped, text.substr(i, 1));
        // A piece of text outside ASCII escapes to several times its length:
        // a line may also end before a character's escape.
        if (i > at && column_ > kLineLength && escaped.starts_with("\\u")) {
          out_ += "\r\n";
          column_ = 0;
        }
        for (std::size_t k = 0; k < escaped.size(); ++k) {
          const char c = escaped[k];
          // Only a piece's first byte goes through Char, which adds the delimiter space after a
          // control word and may start a new line; the rest is appended and counted.
          if (i == at && k == 0) {
            Char(c);
          } else {
            out_ += c;
            ++column_;
          }
        }
      }
      at = end;
    }
  }

  void OpenParagraph(int paraNo) {
    content_ = false;
    // \pard\plain resets paragraph and character properties, so each paragraph carries all its
    // own; with no valid paragraph style nothing more is written.
    Control("\\pard\\plain");
    if (!ValidPara(paraNo)) return;
    const TParaInfo& p = sheet_->ParaStyles[paraNo];
    static const char* const aligns[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    Control(aligns[p.Alignment]);
    if (p.BiDiMode == rvbdRightToLeft) Control("\\rtlpar");
    else if (p.BiDiMode == rvbdLeftToRight) Control("\\ltrpar");
    // Zero indents and spacings are left out; others go as twips, so a 10-pixel left indent gives
    // \li150.
    if (p.LeftIndent) Control("\\li" + std::to_string(Twips(p.LeftIndent)));
    if (p.RightIndent) Control("\\ri" + std::to_string(Twips(p.RightIndent)));
    if (p.FirstIndent) Control("\\fi" + std::to_string(Twips(p.FirstIndent)));
    if (p.SpaceBefore) Control("\\sb" + std::to_string(Twips(p.SpaceBefore)));
    if (p.SpaceAfter) Control("\\sa" + std::to_string(Twips(p.SpaceAfter)));
    switch (p.LineSpacingType) {
      case rvlsPercent:
        // Percent spacing is written in 240ths of a line: 150 gives \sl360\slmult1, and 100 writes
        // nothing.
        if (p.LineSpacing != 100) Control("\\sl" + std::to_string(p.LineSpacing * 240LL / 100) + "\\slmult1");
        break;
      case rvlsLineHeightAtLeast:
      case rvlsSpaceBetween:
        Control("\\sl" + std::to_string(Twips(p.LineSpacing)) + "\\slmult0");
        break;
      case rvlsLineHeightExact:
        Control("\\sl-" + std::to_string(Twips(p.LineSpacing)) + "\\slmult0");
        break;
    }
    if (p.Background.Color != clNone) Control("\\cbpat" + std::to_string(ColorNo(p.Background.Color)));
    if (p.Options.Contains(rvpaoKeepLinesTogether)) Control("\\keep");
    if (p.Options.Contains(rvpaoKeepWithNext)) Control("\\keepn");
    if (p.Options.Contains(rvpaoWidowOrphanControl)) Control("\\widctlpar");
  }

  void CharacterFormat(int style) {
    if (!ValidText(style)) return;
    const TFontInfo& f = sheet_->TextStyles[style];
    // \fs counts half points, so size 11 gives \fs22.
    Control("\\f" + std::to_string(FontNo(f.FontName)) + "\\fs" + std::to_string(f.Size * 2LL));
    if (f.Style.Contains(fsBold)) Control("\\b");
    if (f.Style.Contains(fsItalic)) Control("\\i");
    if (f.Style.Contains(fsUnderline)) {
      static const char* const kinds[] = {"\\ul",       "\\ulth",      "\\uldb",        "\\uld",
                                          "\\ulthd",    "\\uldash",    "\\ulthdash",    "\\ulldash",
                                          "\\ulthldash", "\\uldashd",  "\\ulthdashd",   "\\uldashdd",
                                          "\\ulthdashdd"};
      const int kind = static_cast<int>(f.UnderlineType);
      Control(kind >= 0 && kind < 13 ? kinds[kind] : "\\ul");
      if (f.UnderlineColor != clNone) Control("\\ulc" + std::to_string(ColorNo(f.UnderlineColor)));
    }
    if (f.Style.Contains(fsStrikeOut)) Control("\\strike");
    if (f.StyleEx.Contains(rvfsAllCaps)) Control("\\caps");
    if (f.StyleEx.Contains(rvfsHidden)) Control("\\v");
    if (f.SubSuperScriptType == rvsssSubscript) Control("\\sub");
    if (f.SubSuperScriptType == rvsssSuperScript) Control("\\super");
    Control("\\cf" + std::to_string(ColorNo(f.Color)));
    if (f.BackColor != clNone) Control("\\chcbpat" + std::to_string(ColorNo(f.BackColor)));
    if (f.BiDiMode == rvbdRightToLeft) Control("\\rtlch");
  }

  void FieldStart(const TRVTag& tag) {
    // Writes {\field{\*\fldinst{HYPERLINK "address"}}{\fldrslt and leaves the field and result
    // groups open around the item's own group; FieldEnd closes both.
    Group(true);
    Control("\\field");
    Group(true);
    Control("\\*\\fldinst");
    Group(true);
    Control("HYPERLINK");
    std::string address;
    for (char c : JumpAddress(tag)) {
      // Text escapes each of these backslashes again for RTF, so one backslash in the address
      // becomes four in the output.
      if (c == '"' || c == '\\') address += '\\';
      address += c;
    }
    Raw(" \"");
    pendingSpace_ = false;
    Text(Utf8ToUtf16(address));
    Raw("\"");
    Group(false);
    Group(false);
    Group(true);
    Control("\\fldrslt");
  }

  void FieldEnd() {
    Group(false);
    Group(false);
  }

  void WriteItem(int itemNo) {
    const TCustomRVItemInfo* item = data_.GetItem(itemNo);
    const int style = item->StyleNo;
    if (style >= 0) {
      UnicodeString text = data_.GetItemTextW(itemNo);
      // The range's text offsets count from 1.
      int from = itemNo == first_ ? std::clamp(firstOffset_ - 1, 0, static_cast<int>(text.size())) : 0;
      int to = itemNo == last_ ? std::clamp(lastOffset_ - 1, from, static_cast<int>(text.size()))
                               : static_cast<int>(text.size());
      text = text.substr(from, to - from);
      if (text.empty()) return;
      content_ = true;
      const bool jump = ValidText(style) && sheet_->TextStyles[style].Jump;
      if (jump) FieldStart(data_.GetItemTag(itemNo));
      Group(true);
      CharacterFormat(style);
      Text(text);
      Group(false);
      if (jump) FieldEnd();
      return;
    }
    // A non-text item is written only when the range starts before it (offset 0) and ends after it
    // (offset 1 or more).
    if (itemNo == first_ && firstOffset_ > 0) return;
    if (itemNo == last_ && lastOffset_ < 1) return;
    content_ = true;
    if (style == rvsTab) {
      Group(true);
      CharacterFormat(item->GetAssociatedTextStyleNo());
      Control("\\tab");
      Group(false);
      return;
    }
    if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item)) WritePicture(*picture);
  }

  void WritePicture(const TRVGraphicItemInfo& item) {
    bool jpeg = false;
    const std::string bytes = PictureBytes(item, jpeg);
    if (bytes.empty()) return;
    const bool hot = dynamic_cast<const TRVHotGraphicItemInfo*>(&item) != nullptr;
    if (hot) FieldStart(item.Tag);
    const int w = item.Image->GetWidth(), h = item.Image->GetHeight();
    const int shownW = item.GetImageWidth(sheet_), shownH = item.GetImageHeight(sheet_);
    Group(true);
    // \picw and \pich are the image's own pixels, the goal sizes the shown size in twips: a
    // 100-pixel image shown at 50 gives \picw100 and \picwgoal750.
    Control(std::string("\\pict") + (jpeg ? "\\jpegblip" : "\\pngblip") + "\\picw" + std::to_string(w) + "\\pich" +
            std::to_string(h) + "\\picwgoal" + std::to_string(Twips(shownW)) + "\\pichgoal" +
            std::to_string(Twips(shownH)));
    Raw("\r\n");
    static const char hex[] = "0123456789abcdef";
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      out_ += hex[b >> 4];
      out_ += hex[b & 15];
      if (i % 64 == 63) out_ += "\r\n";
    }
    // The hex lines were not counted; setting column_ to the limit lets the closing brace push it
    // past, so the next control word starts a new line.
    column_ = kLineLength;
    pendingSpace_ = false;
    Group(false);
    if (hot) FieldEnd();
  }

  // A rule is an empty paragraph with a line under it.
  void WriteRule(const TRVBreakItemInfo& rule, bool any) {
    if (any) Paragraph();
    // The border is 15 twips per pixel of line width, at least one pixel: width 2 gives \brdrw30.
    // clNone maps to the window text colour as in CollectTables, so its number is already in the
    // table.
    Control("\\pard\\plain\\brdrb\\brdrs\\brdrw" + std::to_string(std::max(1, static_cast<int>(rule.LineWidth)) * 15LL) +
            "\\brdrcf" + std::to_string(ColorNo(rule.Color == clNone ? clWindowText : rule.Color)));
  }

  const TCustomRVData& data_;
  const TRVStyle* sheet_;
  int first_, firstOffset_, last_, lastOffset_;
  int codePage_;
  // Each vector holds its table in number order and its map finds a number; colour numbers are one
  // above the vector position.
  std::vector<UnicodeString> fonts_;
  std::vector<TColor> colors_;
  std::map<UnicodeString, int> fontNos_;
  std::map<TColor, int> colorNos_;
  std::unordered_map<char16_t, std::string> standIns_;
  std::string out_;
  std::size_t column_ = 0;
  bool pendingSpace_ = false;
  bool afterRule_ = false;
  bool content_ = false;  // whether the open paragraph has anything in it
};

}  // namespace

std::string WriteRtf(const TCustomRVData& Data, const TRVItemRange& Range) {
  return TRtfWriter(Data, Range).Write();
}

std::string WriteRtf(const TCustomRVData& Data) { return WriteRtf(Data, TRVItemRange::Whole(Data)); }

bool SaveRtf(const TCustomRVData& Data, const std::string& Path, std::string& Why) {
  std::string why;
  if (!WriteWholeFile(Path, WriteRtf(Data), why)) {
    Why = "cannot write " + Path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace quorix
