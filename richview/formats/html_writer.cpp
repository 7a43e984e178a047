/*
 * Turns a document's items, whole or a range, into a standalone HTML5 page and, through SaveHtml,
 * writes it to disk. Every text and paragraph style becomes a numbered CSS class (.tN, .pN) in the
 * page's style block, and each item then names its style by number. The items are walked piece by
 * piece: a paragraph start opens a `<p>`, text goes into a span or link, and tabs, rules and
 * pictures are written as they come. THtmlWriter's inParagraph_ and emptyLine_ carry across these
 * calls so the closing tag knows whether the last line still needs a `<br>`. Pictures are either
 * inlined as base64 data: addresses or collected for the caller, which SaveHtml puts in a
 * "<stem>_files" folder beside the page.
 */
#include "richview/formats/html_writer.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/staged_folder.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_data.h"
#include "richview/formats/html_css.h"
#include "richview/formats/html_picture_files.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Text and double-quoted attribute values. A NUL is no character of a page:
// it becomes the replacement character a browser would show for it.
void AppendEscaped(std::string& out, std::string_view utf8) {
  // Works byte by byte: the bytes of a multi-byte UTF-8 sequence are all 0x80 or above, match no
  // case, and are copied through unchanged.
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\0': out += "\xEF\xBF\xBD"; break;
      default: out += c;
    }
  }
}

// The UTF-16 form converts to UTF-8 first, so both forms escape alike.
void AppendEscaped(std::string& out, std::u16string_view text) { AppendEscaped(out, Utf16ToUtf8(text)); }

// Whether following an address would run something instead of opening it:
// script schemes, and data: pages that can carry script. Browsers drop tabs
// and line ends anywhere in an address and spaces and controls around it, and
// read the scheme in any case, so the check does the same.
bool RunsScript(std::string_view address) {
  // Collects the scheme lowercased, skipping every byte up to 0x20 wherever it falls, so "
  // Java\tScript:x" gives "javascript". Any byte that cannot belong to a scheme before the colon
  // means there is none: "#a:b" and "/x:y" return false.
  std::string scheme;
  for (char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20) continue;
    if (c == ':') break;
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return false;
    scheme += static_cast<char>(std::tolower(byte));
  }
  // Without a colon the letters are a relative address, not a scheme: "data" alone or
  // "javascript.html" are kept.
  if (address.find(':') == std::string_view::npos) return false;
  return scheme == "javascript" || scheme == "vbscript" || scheme == "data";
}

std::string Px(int value) { return std::to_string(value) + "px"; }

// Every property is written, even normal weight, "none" decoration and the colour. This keeps a
// browser's defaults for `<a>` (underline, link colour) from showing through a jump's own style.
std::string TextStyleCss(const TFontInfo& f) {
  std::string css = "font-family:" + CssQuotedString(Utf16ToUtf8(f.FontName)) + ";font-size:" + std::to_string(f.Size) + "pt";
  css += f.Style.Contains(fsBold) ? ";font-weight:bold" : ";font-weight:normal";
  css += f.Style.Contains(fsItalic) ? ";font-style:italic" : ";font-style:normal";
  std::string decoration;
  if (f.Style.Contains(fsUnderline)) decoration += " underline";
  if (f.Style.Contains(fsStrikeOut)) decoration += " line-through";
  if (f.StyleEx.Contains(rvfsOverline)) decoration += " overline";
  // Each decoration is added with a leading space, and substr(1) drops the first one: underline
  // plus strike-out gives "underline line-through".
  css += ";text-decoration:" + (decoration.empty() ? std::string("none") : decoration.substr(1));
  if (f.StyleEx.Contains(rvfsAllCaps)) css += ";text-transform:uppercase";
  if (f.StyleEx.Contains(rvfsHidden)) css += ";display:none";
  css += ";color:" + CssColor(f.Color);
  if (f.BackColor != clNone) css += ";background-color:" + CssColor(f.BackColor);
  if (f.SubSuperScriptType == rvsssSubscript) css += ";vertical-align:sub";
  if (f.SubSuperScriptType == rvsssSuperScript) css += ";vertical-align:super";
  return css;
}

// Returns nullptr for no border, and ParaStyleCss then writes neither border nor padding. A triple
// line has no CSS form and is drawn as double; thick inside and outside lines are drawn as solid.
const char* BorderStyleCss(TRVBorderStyle style) {
  switch (style) {
    case rvbNone: return nullptr;
    case rvbSingle: return "solid";
    case rvbDouble:
    case rvbTriple: return "double";
    case rvbThickInside:
    case rvbThickOutside: return "solid";
  }
  return nullptr;
}

std::string ParaStyleCss(const TParaInfo& p) {
  // Indexed directly by p.Alignment, so Alignment must be 0 to 3 in this order.
  static const char* const aligns[] = {"left", "right", "center", "justify"};
  // The document keeps every space and tab as it draws them.
  std::string css = "white-space:pre-wrap;margin:" + Px(p.SpaceBefore) + " " + Px(p.RightIndent) + " " +
                    Px(p.SpaceAfter) + " " + Px(p.LeftIndent) + ";text-indent:" + Px(p.FirstIndent) +
                    ";text-align:" + aligns[p.Alignment];
  // 100% is left to the browser's normal height. Other percentages are scaled in integer
  // arithmetic, for example 150 * 115 / 100 = 172%.
  if (p.LineSpacingType == rvlsPercent && p.LineSpacing != 100)
    css += ";line-height:" + std::to_string(p.LineSpacing * 115 / 100) + "%";
  if (p.Background.Color != clNone) css += ";background-color:" + CssColor(p.Background.Color);
  if (p.Options.Contains(rvpaoKeepLinesTogether)) css += ";page-break-inside:avoid";
  if (p.Options.Contains(rvpaoKeepWithNext)) css += ";page-break-after:avoid";
  if (p.Options.Contains(rvpaoWidowOrphanControl)) css += ";orphans:2;widows:2";
  // A CSS double border draws both lines inside one width, so double and triple lines take the
  // border's total width; a single line takes Width alone.
  if (const char* style = BorderStyleCss(p.Border.Style)) {
    const int width = p.Border.Style == rvbDouble || p.Border.Style == rvbTriple ? p.Border.GetTotalWidth()
                                                                                 : p.Border.Width;
    const std::string line = Px(width) + " " + style + " " + CssColor(p.Border.Color);
    const TRVBooleanRect& v = p.Border.VisibleBorders;
    if (v.Left) css += ";border-left:" + line;
    if (v.Top) css += ";border-top:" + line;
    if (v.Right) css += ";border-right:" + line;
    if (v.Bottom) css += ";border-bottom:" + line;
    const TRVRect& o = p.Border.BorderOffsets;
    css += ";padding:" + Px(o.Top) + " " + Px(o.Right) + " " + Px(o.Bottom) + " " + Px(o.Left);
  }
  return css;
}

// Standard base64: three bytes make 24 bits, read as four six-bit table indices. A one-byte tail
// gives two characters and "==", and a two-byte tail gives three and "=". For example, "M" (0x4D)
// gives indices 19 and 16, which is "TQ==". The reserve is the exact output length.
std::string Base64(std::string_view bytes) {
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += table[n >> 18];
    out += table[(n >> 12) & 63];
    out += table[(n >> 6) & 63];
    out += table[n & 63];
  }
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += table[n >> 18];
    out += table[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A picture's file bytes and their extension; empty bytes when the picture
// cannot be written.
std::string PictureBytes(const TRVGraphicItemInfo& item, std::string& extension) {
  TGraphic* image = item.Image.get();
  if (!image) return {};
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(image); jpeg && !jpeg->SourceBytes().empty()) {
    extension = "jpg";
    return std::string(jpeg->SourceBytes());
  }
  // A GIF read from bytes keeps them: written as they are, it keeps its
  // frames and timing.
  if (auto* gif = dynamic_cast<TGIFImage*>(image); gif && !gif->SourceBytes().empty()) {
    extension = "gif";
    return std::string(gif->SourceBytes());
  }
  // Anything else as the document draws it.
  TBitmap bitmap(image->GetWidth(), image->GetHeight());
  if (bitmap.GetWidth() == 0 || bitmap.GetHeight() == 0) return {};
  image->Draw(bitmap.Canvas(), TRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  extension = "png";
  return EncodePngFile(bitmap);
}

// A string tag is the address as it stands. A number n gives "#n", for example 12 gives "#12", and
// zero gives "#" alone.
std::string JumpAddress(const TRVTag& tag) {
  if (tag.IsString()) return tag.String();
  return "#" + (tag.Value() != 0 ? std::to_string(tag.Value()) : std::string());
}

// A jump's href; a link that would run script keeps its text but loses its
// address.
void AppendHref(std::string& out, const TRVTag& tag) {
  // With no href the `<a>` is written without an address, so its text shows but leads nowhere.
  const std::string address = JumpAddress(tag);
  if (RunsScript(address)) return;
  out += " href=\"";
  AppendEscaped(out, address);
  out += "\"";
}

// Holds references to the caller's document, options, folder name and picture list, so each of
// these must outlive Write. Picture files are appended to the caller's list and numbered from its
// size at that moment.
class THtmlWriter {
 public:
  THtmlWriter(const TCustomRVData& data, const TRVItemRange& range, const THtmlSaveOptions& options,
              const std::string& filesFolder, std::vector<THtmlPictureFile>& pictures)
      : data_(data), range_(range), options_(options), filesFolder_(filesFolder), pictures_(pictures) {}

  // The style block comes before the body so that every class an item names is defined; a text or
  // paragraph style number beyond the sheet still gets a class attribute, but no rule.
  std::string Write() {
    const TRVStyle* sheet = data_.GetRVStyle();
    out_ = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
    if (!options_.Title.empty()) {
      out_ += "<title>";
      AppendEscaped(out_, options_.Title);
      out_ += "</title>\n";
    }
    out_ += "<style>\n";
    if (sheet) {
      for (int i = 0; i < sheet->TextStyles.Count(); ++i)
        out_ += ".t" + std::to_string(i) + " {" + TextStyleCss(sheet->TextStyles[i]) + "}\n";
      for (int i = 0; i < sheet->ParaStyles.Count(); ++i)
        out_ += ".p" + std::to_string(i) + " {" + ParaStyleCss(sheet->ParaStyles[i]) + "}\n";
    }
    // Puts a picture's bottom edge on the text baseline.
    out_ += "img {vertical-align:baseline}\n</style>\n</head>\n<body";
    if (sheet && sheet->Color != clNone) out_ += " style=\"background-color:" + CssColor(sheet->Color) + "\"";
    out_ += ">\n";
    RV_ForEachRangePiece(data_, range_, [this](const TRVRangePiece& p) { WriteItem(p); });
    // The walk leaves the last paragraph open, because only the next paragraph start or a break
    // item closes one.
    CloseParagraph();
    out_ += "</body>\n</html>\n";
    return std::move(out_);
  }

 private:
  // emptyLine_ is set when a paragraph opens or a line break is written, and cleared by text, tabs
  // and pictures. For example, "a" followed by an empty line ends as "a<br><br></p>", and a
  // browser draws both lines.
  void CloseParagraph() {
    if (!inParagraph_) return;
    // A paragraph with nothing in it, or whose last line after a break has
    // nothing on it, still takes that line, as in the document: a browser
    // draws no line for a break at the end of a block.
    if (emptyLine_) out_ += "<br>";
    out_ += "</p>\n";
    inParagraph_ = false;
  }

  // Closing any open paragraph first keeps `<p>` elements from nesting. dir="rtl" is added only
  // for a style number the sheet actually has.
  void OpenParagraph(int paraNo) {
    CloseParagraph();
    out_ += "<p class=\"p" + std::to_string(paraNo) + "\"";
    const TRVStyle* sheet = data_.GetRVStyle();
    if (sheet && paraNo < sheet->ParaStyles.Count() && sheet->ParaStyles[paraNo].BiDiMode == rvbdRightToLeft)
      out_ += " dir=\"rtl\"";
    out_ += ">";
    inParagraph_ = true;
    emptyLine_ = true;
  }

  // A break item closes the paragraph because `<hr>` cannot sit inside `<p>`. A colourless rule is
  // drawn in the window text colour.
  void WriteItem(const TRVRangePiece& piece) {
    const int itemNo = piece.ItemNo;
    const TCustomRVItemInfo* item = data_.GetItem(itemNo);
    if (auto* rule = dynamic_cast<const TRVBreakItemInfo*>(item)) {
      CloseParagraph();
      out_ += "<hr style=\"border:none;border-top:" + Px(rule->LineWidth) + " solid " +
              CssColor(rule->Color == clNone ? clWindowText : rule->Color) + "\">\n";
      return;
    }
    // A paragraph start whose item is a line break continues the open paragraph on a new line. If
    // no paragraph is open, for example when a range begins at such an item, a paragraph is opened
    // instead.
    if (piece.ParaStart) {
      if (item->GetBR() && inParagraph_) {
        // An empty line before the break would otherwise not be drawn.
        out_ += "<br>";
        emptyLine_ = true;
      } else {
        OpenParagraph(item->ParaNo);
      }
    }
    // Non-negative style numbers are text, and a tab is written as a tab character, which the
    // classes' pre-wrap keeps. Of the other negative styles only pictures are written; any other
    // item adds nothing.
    const int style = item->StyleNo;
    if (style >= 0) {
      WriteText(piece, style);
    } else if (style == rvsTab) {
      out_ += '\t';
      emptyLine_ = false;
    } else if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(item)) {
      WritePicture(*picture);
    }
  }

  // A whole item is read as wide text in one call. Part of an item is cut by From and To and then
  // converted, either from raw Unicode or from the item's code page.
  void WriteText(const TRVRangePiece& piece, int style) {
    const int itemNo = piece.ItemNo;
    const TRVStyle* sheet = data_.GetRVStyle();
    UnicodeString text;
    if (piece.From == 0 && piece.To == data_.ItemLength(itemNo))
      text = data_.GetItemTextW(itemNo);
    else if (data_.GetItemOptions(itemNo).Contains(rvioUnicode))
      text = RVU_RawUnicodeToWideString(RV_ItemTextPart(data_, itemNo, piece.From, piece.To));
    else
      text = RVU_AnsiToUnicode(data_.GetItemCodePage(itemNo), RV_ItemTextPart(data_, itemNo, piece.From, piece.To));
    // Empty text writes no tags and leaves emptyLine_ as it was.
    if (text.empty()) return;
    emptyLine_ = false;
    const bool jump = sheet && style < sheet->TextStyles.Count() && sheet->TextStyles[style].Jump;
    // Hidden text says so beside its class too: mail programs drop a page's
    // style block.
    const bool hidden =
        sheet && style < sheet->TextStyles.Count() && sheet->TextStyles[style].StyleEx.Contains(rvfsHidden);
    const std::string attributes = "class=\"t" + std::to_string(style) + "\"" + (hidden ? " hidden" : "");
    if (jump) {
      out_ += "<a " + attributes;
      AppendHref(out_, data_.GetItemTag(itemNo));
      out_ += ">";
    } else {
      out_ += "<span " + attributes + ">";
    }
    AppendEscaped(out_, text);
    out_ += jump ? "</a>" : "</span>";
  }

  // emptyLine_ is cleared even when the picture has no bytes, since an `<img>` is still written.
  void WritePicture(const TRVGraphicItemInfo& item) {
    emptyLine_ = false;
    std::string extension;
    const std::string bytes = PictureBytes(item, extension);
    const bool hot = dynamic_cast<const TRVHotGraphicItemInfo*>(&item) != nullptr;
    if (hot) {
      out_ += "<a";
      AppendHref(out_, item.Tag);
      out_ += ">";
    }
    out_ += "<img src=\"";
    if (bytes.empty()) {
      // Nothing to show: the browser draws its missing-picture mark.
    } else if (options_.InlinePictures) {
      // The MIME subtype is the extension, except that "jpg" becomes "jpeg".
      out_ += "data:image/" + std::string(extension == "jpg" ? "jpeg" : extension) + ";base64," + Base64(bytes);
    } else {
      // Names are numbered from the list's size plus one under filesFolder_. The page gets the
      // escaped address and the list gets the bytes, which the caller writes.
      const std::string name =
          filesFolder_ + "/" + HtmlPictureFileName(static_cast<int>(pictures_.size()) + 1, extension);
      AppendEscaped(out_, HtmlPictureAddress(name));
      pictures_.push_back({name, bytes});
    }
    out_ += "\"";
    const TRVStyle* sheet = data_.GetRVStyle();
    if (!item.NoHTMLImageSize) {
      out_ += " width=\"" + std::to_string(item.GetImageWidth(sheet)) + "\" height=\"" +
              std::to_string(item.GetImageHeight(sheet)) + "\"";
    }
    if (item.Spacing > 0) out_ += " style=\"margin:" + Px(item.Spacing) + "\"";
    // alt is always written, even when empty.
    out_ += " alt=\"";
    AppendEscaped(out_, item.Alt);
    out_ += "\"";
    if (!item.Hint.empty()) {
      out_ += " title=\"";
      AppendEscaped(out_, item.Hint);
      out_ += "\"";
    }
    out_ += ">";
    if (hot) out_ += "</a>";
  }

  // range_ is a copy; the other members refer to the caller's objects.
  const TCustomRVData& data_;
  const TRVItemRange range_;
  const THtmlSaveOptions& options_;
  const std::string& filesFolder_;
  std::vector<THtmlPictureFile>& pictures_;
  std::string out_;
  // inParagraph_ records whether a `<p>` is open; emptyLine_ records whether its current line has
  // nothing on it yet.
  bool inParagraph_ = false;
  bool emptyLine_ = false;
};

}  // namespace

std::string WriteHtml(const TCustomRVData& Data, const THtmlSaveOptions& Options, const std::string& FilesFolder,
                      std::vector<THtmlPictureFile>& Pictures) {
  return THtmlWriter(Data, TRVItemRange::Whole(Data), Options, FilesFolder, Pictures).Write();
}

std::string WriteHtml(const TCustomRVData& Data, const TRVItemRange& Range, const THtmlSaveOptions& Options,
                      const std::string& FilesFolder, std::vector<THtmlPictureFile>& Pictures) {
  return THtmlWriter(Data, Range, Options, FilesFolder, Pictures).Write();
}

namespace {

// symlink_status does not follow a link, so a link to a folder does not count as one. Any error
// yields a status that is not a directory, and so false.
bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

// "/docs/report.html" gives the folder name "report_files", used relative to the page in picture
// addresses, and its full path "/docs/report_files".
bool SaveHtml(const TCustomRVData& Data, const std::string& Path, const THtmlSaveOptions& Options, std::string& Why) {
  namespace fs = std::filesystem;
  const fs::path page(Path);
  const std::string folder = page.stem().string() + "_files";
  const std::string folderPath = (page.parent_path() / folder).string();
  std::vector<THtmlPictureFile> pictures;
  const std::string html = WriteHtml(Data, Options, folder, pictures);
  // The pictures go into a folder made for this write, so nothing already
  // at their names (a symbolic link) is written through; it takes the old
  // folder's place only once the page is written, with the pictures of an
  // earlier write left out, and a failure leaves no folder behind.
  TStagedFolder staged;
  // The folder is staged even with no pictures when an old one exists, so its pictures from an
  // earlier write are dropped.
  const bool stage = !pictures.empty() || IsFolder(folderPath);
  std::string why;
  if (stage) {
    if (!staged.Begin(folderPath, why)) {
      Why = "cannot write " + folderPath + ": " + why;
      return false;
    }
    staged.LeaveBehind([](const std::string& name) { return IsHtmlPictureFileName(name); });
    for (const THtmlPictureFile& picture : pictures) {
      if (!staged.Write(picture.RelativeName.substr(folder.size() + 1), picture.Bytes, why)) {
        Why = "cannot write " + (page.parent_path() / picture.RelativeName).string() + ": " + why;
        return false;
      }
    }
  }
  // The page is written before the folder is put in place. If writing it fails, the function
  // returns without calling PutInPlace.
  if (!WriteWholeFile(Path, html, why)) {
    Why = "cannot write " + Path + ": " + why;
    return false;
  }
  if (stage && !staged.PutInPlace(why)) {
    Why = "cannot write " + folderPath + ": " + why;
    return false;
  }
  return true;
}

}  // namespace quorix
