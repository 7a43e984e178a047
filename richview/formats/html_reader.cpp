#include "richview/formats/html_reader.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "platform/errors.h"
#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/rv_data.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/html_bounds.h"
#include "richview/formats/html_charset.h"
#include "richview/formats/html_css.h"
#include "richview/formats/html_pictures.h"
#include "richview/formats/staged_items.h"
#include "richview/formats/staged_styles.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// How a run of text looks: the properties a page can set, compared as a key.
struct TTextLook {
  UnicodeString FontName;
  int Size = 10;
  bool Bold = false, Italic = false, Underline = false, Strike = false, Overline = false;
  bool Hidden = false;  // under display:none: kept, not shown
  TColor Color = clWindowText;
  TColor BackColor = clNone;
  TRVSubSuperScriptType Script = rvsssNormal;
  bool Jump = false;
  auto Key() const {
    return std::tie(FontName, Size, Bold, Italic, Underline, Strike, Overline, Hidden, Color, BackColor, Script,
                    Jump);
  }
  bool operator<(const TTextLook& o) const { return Key() < o.Key(); }
};

struct TParaLook {
  int LeftIndent = 0, RightIndent = 0, FirstIndent = 0, SpaceBefore = 0, SpaceAfter = 0;
  TRVAlignment Alignment = rvaLeft;
  TRVBiDiMode BiDi = rvbdUnspecified;
  TColor BackColor = clNone;
  TRVParaOptions Paging;  // how the paragraph may be parted between pages
  auto Key() const {
    return std::make_tuple(LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, Alignment, BiDi, BackColor,
                           Paging.ToMask());
  }
  bool operator<(const TParaLook& o) const { return Key() < o.Key(); }
};

// What an element hands down to its content.
struct TContext {
  TTextLook Text;
  TParaLook Para;
  bool Preserve = false;   // white space kept (pre, white-space: pre*)
  std::string Href;        // inside a link
  bool InLink = false;
  bool Ordered = false;    // the nearest list
  int* ListCounter = nullptr;
  int CellDepth = 0;       // inside a table cell, blocks do not split the row: they break its line
};

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An attribute's number, bounded so that counting on from it cannot overflow.
int AttributeNumber(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  return static_cast<int>(std::clamp(value, -1000000L, 1000000L));
}

int ToInt(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

class THtmlReader {
 public:
  THtmlReader(TCustomRVData& target, TRVStyle& sheet, const std::string& baseFolder, const THtmlLoadOptions& options)
      : target_(target), sheet_(sheet), baseFolder_(baseFolder), options_(options) {
    const TFontInfo& base = sheet.TextStyles[0];
    baseText_.FontName = base.FontName;
    baseText_.Size = base.Size;
    baseText_.Bold = base.Style.Contains(fsBold);
    baseText_.Italic = base.Style.Contains(fsItalic);
    baseText_.Underline = base.Style.Contains(fsUnderline);
    baseText_.Strike = base.Style.Contains(fsStrikeOut);
    baseText_.Overline = base.StyleEx.Contains(rvfsOverline);
    baseText_.Color = base.Color;
    baseText_.BackColor = base.BackColor;
    baseText_.Script = base.SubSuperScriptType;
    baseText_.Jump = base.Jump;
    const TParaInfo& para = sheet.ParaStyles[0];
    basePara_.LeftIndent = para.LeftIndent;
    basePara_.RightIndent = para.RightIndent;
    basePara_.Alignment = para.Alignment;
    basePara_.BiDi = para.BiDiMode;
  }

  void Read(const GumboNode* root) {
    TContext context;
    context.Text = baseText_;
    context.Para = basePara_;
    Walk(root, context, 0);
    EndLine();
    if (std::string pastBudget = PicturesPastBudgetWarning(pictureBudget_); !pastBudget.empty())
      Warnings.push_back(std::move(pastBudget));
  }

  // Moves the styles and items into the target document.
  void Commit() {
    RV_AddStagedStyles(sheet_.TextStyles, newTextStyles_);
    RV_AddStagedStyles(sheet_.ParaStyles, newParaStyles_);
    target_.Clear();
    RV_AddStagedItems(target_, items_);
  }

  std::vector<std::string> Warnings;

 private:
  // ---------------------------------------------------------------- styles

  int TextStyleNo(const TTextLook& look) {
    if (auto it = textStyles_.find(look); it != textStyles_.end()) return it->second;
    auto style = std::make_unique<TFontInfo>();
    style->Assign(sheet_.TextStyles[0]);
    style->StyleName.clear();
    style->FontName = look.FontName;
    style->Size = look.Size;
    style->Style = {};
    if (look.Bold) style->Style.Include(fsBold);
    if (look.Italic) style->Style.Include(fsItalic);
    if (look.Underline) style->Style.Include(fsUnderline);
    if (look.Strike) style->Style.Include(fsStrikeOut);
    if (look.Overline) style->StyleEx.Include(rvfsOverline);
    else style->StyleEx.Exclude(rvfsOverline);
    if (look.Hidden) style->StyleEx.Include(rvfsHidden);
    else style->StyleEx.Exclude(rvfsHidden);
    style->Color = look.Color;
    style->BackColor = look.BackColor;
    style->SubSuperScriptType = look.Script;
    style->Jump = look.Jump;
    const int found = RV_FindOrStageStyle(sheet_.TextStyles, newTextStyles_, std::move(style));
    textStyles_.emplace(look, found);
    return found;
  }

  int ParaStyleNo(const TParaLook& look) {
    if (auto it = paraStyles_.find(look); it != paraStyles_.end()) return it->second;
    auto style = std::make_unique<TParaInfo>();
    style->Assign(sheet_.ParaStyles[0]);
    style->StyleName.clear();
    style->LeftIndent = std::max(0, look.LeftIndent);
    style->RightIndent = std::max(0, look.RightIndent);
    style->FirstIndent = look.FirstIndent;
    style->SpaceBefore = std::max(0, look.SpaceBefore);
    style->SpaceAfter = std::max(0, look.SpaceAfter);
    style->Alignment = look.Alignment;
    style->BiDiMode = look.BiDi;
    style->Background.Color = look.BackColor;
    style->Options = style->Options - rvpaoPaging + look.Paging;
    const int found = RV_FindOrStageStyle(sheet_.ParaStyles, newParaStyles_, std::move(style));
    paraStyles_.emplace(look, found);
    return found;
  }

  // ---------------------------------------------------------------- CSS

  void ApplyDeclarations(const TCssDeclarations& declarations, TContext& c, bool block) {
    for (const auto& [name, value] : declarations) Apply(name, value, c, block);
  }

  void Apply(const std::string& name, const std::string& value, TContext& c, bool block) {
    const std::string v = LowerAscii(value);
    const double em = c.Text.Size * 4.0 / 3;
    double px = 0;
    TColor color = clNone;
    if (name == "color") {
      if (ParseCssColor(v, color) && color != clNone) c.Text.Color = color;
    } else if (name == "background-color" || name == "background") {
      // Of a shorthand, the colour only (the whole value, or its first word).
      if (ParseCssColor(v, color) || ParseCssColor(v.substr(0, v.find(' ')), color)) (block ? c.Para.BackColor : c.Text.BackColor) = color;
    } else if (name == "font-size") {
      ParseCssFontSize(v, c.Text.Size, c.Text.Size);
    } else if (name == "font-family") {
      std::string family = value.substr(0, value.find(','));
      family.erase(std::remove_if(family.begin(), family.end(), [](char ch) { return ch == '\'' || ch == '"'; }),
                   family.end());
      while (!family.empty() && family.front() == ' ') family.erase(family.begin());
      while (!family.empty() && family.back() == ' ') family.pop_back();
      family = CssUnescape(family);
      const std::string generic = LowerAscii(family);
      if (generic == "monospace") family = "Courier New";
      else if (generic == "serif") family = "Times New Roman";
      else if (generic == "sans-serif") family = "Arial";
      if (!family.empty() && family.size() < 64) c.Text.FontName = Utf8ToUtf16(family);
    } else if (name == "font-weight") {
      c.Text.Bold = v == "bold" || v == "bolder" || (std::isdigit(static_cast<unsigned char>(v[0])) && AttributeNumber(v.c_str()) >= 600);
    } else if (name == "font-style") {
      c.Text.Italic = v == "italic" || v == "oblique";
    } else if (name == "text-decoration" || name == "text-decoration-line") {
      c.Text.Underline = v.find("underline") != std::string::npos;
      c.Text.Strike = v.find("line-through") != std::string::npos;
      c.Text.Overline = v.find("overline") != std::string::npos;
    } else if (name == "vertical-align") {
      c.Text.Script = v == "sub" ? rvsssSubscript : v == "super" ? rvsssSuperScript : rvsssNormal;
    } else if (name == "display") {
      // What an element hides, its descendants cannot show again.
      if (v == "none") c.Text.Hidden = true;
    } else if (name == "white-space") {
      c.Preserve = v.rfind("pre", 0) == 0 || v == "break-spaces";
    } else if (name == "direction") {
      if (block) SetDirection(v, c);
    } else if (!block) {
      return;  // the rest are a block's
    } else if (name == "text-align") {
      if (v == "left" || v == "start") c.Para.Alignment = rvaLeft;
      else if (v == "right" || v == "end") c.Para.Alignment = rvaRight;
      else if (v == "center") c.Para.Alignment = rvaCenter;
      else if (v == "justify") c.Para.Alignment = rvaJustify;
    } else if (name == "page-break-inside" || name == "break-inside" || name == "page-break-after" ||
               name == "break-after") {
      const TRVParaOption option = name.ends_with("inside") ? rvpaoKeepLinesTogether : rvpaoKeepWithNext;
      if (v == "avoid" || v == "avoid-page")
        c.Para.Paging.Include(option);
      else
        c.Para.Paging.Exclude(option);
    } else if (name == "orphans" || name == "widows") {
      if (AttributeNumber(v.c_str()) >= 2)
        c.Para.Paging.Include(rvpaoWidowOrphanControl);
      else
        c.Para.Paging.Exclude(rvpaoWidowOrphanControl);
    } else if (name == "text-indent") {
      if (ParseCssLength(v, em, px)) c.Para.FirstIndent = ToInt(px);
    } else if (name == "margin-left" || name == "padding-left") {
      if (ParseCssLength(v, em, px)) c.Para.LeftIndent += ToInt(px);
    } else if (name == "margin-right" || name == "padding-right") {
      if (ParseCssLength(v, em, px)) c.Para.RightIndent += ToInt(px);
    } else if (name == "margin-top") {
      if (ParseCssLength(v, em, px)) c.Para.SpaceBefore = ToInt(px);
    } else if (name == "margin-bottom") {
      if (ParseCssLength(v, em, px)) c.Para.SpaceAfter = ToInt(px);
    } else if (name == "margin") {
      // One to four lengths: top, right, bottom, left as CSS spreads them.
      std::vector<double> parts;
      std::size_t at = 0;
      while (at < v.size() && parts.size() < 4) {
        const std::size_t end = std::min(v.find(' ', at), v.size());
        if (end > at) {
          if (!ParseCssLength(v.substr(at, end - at), em, px)) px = 0;
          parts.push_back(px);
        }
        at = end + 1;
      }
      if (parts.empty()) return;
      const double top = parts[0];
      const double right = parts.size() > 1 ? parts[1] : top;
      const double bottom = parts.size() > 2 ? parts[2] : top;
      const double left = parts.size() > 3 ? parts[3] : right;
      c.Para.SpaceBefore = ToInt(top);
      c.Para.SpaceAfter = ToInt(bottom);
      c.Para.LeftIndent += ToInt(left);
      c.Para.RightIndent += ToInt(right);
    }
  }

  // A right-to-left block starts at the right, where a browser puts it (an
  // alignment given after the direction still wins).
  static void SetDirection(const std::string& dir, TContext& c) {
    if (dir == "rtl") {
      c.Para.BiDi = rvbdRightToLeft;
      if (c.Para.Alignment == rvaLeft) c.Para.Alignment = rvaRight;
    } else if (dir == "ltr") {
      c.Para.BiDi = rvbdLeftToRight;
      if (c.Para.Alignment == rvaRight) c.Para.Alignment = rvaLeft;
    }
  }

  void ApplyRules(const GumboElement& e, const std::string& tag, TContext& c, bool block) {
    if (auto it = rules_.ByElement.find(tag); it != rules_.ByElement.end())
      ApplyDeclarations(it->second, c, block);
    if (const GumboAttribute* cls = gumbo_get_attribute(&e.attributes, "class")) {
      const std::string classes = LowerAscii(cls->value);
      std::size_t at = 0;
      while (at < classes.size()) {
        const std::size_t end = std::min(classes.find(' ', at), classes.size());
        if (end > at) {
          const std::string name = classes.substr(at, end - at);
          if (auto it = rules_.ByClass.find(name); it != rules_.ByClass.end()) ApplyDeclarations(it->second, c, block);
          if (auto it = rules_.ByElementClass.find(tag + "." + name); it != rules_.ByElementClass.end())
            ApplyDeclarations(it->second, c, block);
        }
        at = end + 1;
      }
    }
    if (const GumboAttribute* style = gumbo_get_attribute(&e.attributes, "style"))
      ApplyDeclarations(ParseCssDeclarations(style->value), c, block);
    // The hidden attribute is display:none that needs no style sheet.
    if (gumbo_get_attribute(&e.attributes, "hidden")) c.Text.Hidden = true;
  }

  // ---------------------------------------------------------------- items

  std::unique_ptr<TCustomRVItemInfo> NewTextItem(int style) {
    auto item = RichViewTextItemClass(&target_);
    item->StyleNo = style;
    // Every style the page gets is of the sheet's first style's kind.
    if (sheet_.TextStyles[0].Unicode) item->ItemOptions.Include(rvioUnicode);
    return item;
  }

  // Places an item: it starts a paragraph, a line or continues the line.
  void AddItem(std::unique_ptr<TCustomRVItemInfo> item, std::u16string_view text = {}) {
    if (needParagraph_ || items_.empty()) {
      item->ParaNo = ParaStyleNo(paraLook_);
      item->SetBR(false);
      needParagraph_ = false;
      lineBreak_ = false;
      lineParaNo_ = item->ParaNo;
    } else if (lineBreak_) {
      item->ParaNo = lineParaNo_;
      item->SetBR(true);
      lineBreak_ = false;
    } else {
      item->ParaNo = -1;
    }
    item->Text.clear();
    RV_AppendStagedText(*item, text);
    items_.push_back(std::move(item));
  }

  // Before any content: the paragraph look of the block it stands in.
  void BeginContent(const TContext& c) {
    if (needParagraph_ || items_.empty()) paraLook_ = c.Para;
  }

  void AddText(std::u16string_view text, const TContext& c) {
    if (text.empty()) return;
    BeginContent(c);
    TTextLook look = c.Text;
    look.Jump = c.InLink;
    const int style = TextStyleNo(look);
    const bool placed = !needParagraph_ && !lineBreak_ && runItem_ + 1 == items_.size() && !items_.empty();
    if (placed && items_[runItem_]->StyleNo == style && runHref_ == (c.InLink ? c.Href : std::string())) {
      RV_AppendStagedText(*items_[runItem_], text);
      return;
    }
    auto item = NewTextItem(style);
    runHref_ = c.InLink ? c.Href : std::string();
    if (c.InLink) item->Tag = TRVTag::FromString(runHref_);
    AddItem(std::move(item), text);
    runItem_ = items_.size() - 1;
  }

  // Text as a browser collapses it, or kept as it stands.
  void AddCharacters(std::string_view utf8, const TContext& c) {
    const UnicodeString text = Utf8ToUtf16(utf8);
    UnicodeString piece;
    auto flush = [&] {
      AddText(piece, c);
      piece.clear();
    };
    for (char16_t ch : text) {
      if (c.Preserve) {
        if (ch == u'\r') continue;
        if (ch == u'\n') {
          flush();
          LineBreak(c);
          continue;
        }
        if (ch == u'\t') {
          flush();
          AddTab(c);
          continue;
        }
        piece += ch;
        lastSpace_ = false;
        continue;
      }
      if (ch == u' ' || ch == u'\n' || ch == u'\t' || ch == u'\r' || ch == u'\f') {
        if (lastSpace_) continue;
        lastSpace_ = true;
        piece += u' ';
        continue;
      }
      lastSpace_ = false;
      piece += ch;
    }
    flush();
  }

  void AddTab(const TContext& c) {
    BeginContent(c);
    TTextLook look = c.Text;
    look.Jump = false;
    auto tab = std::make_unique<TRVTabItemInfo>(&target_);
    tab->SetAssociatedTextStyleNo(TextStyleNo(look));
    AddItem(std::move(tab));
    lastSpace_ = true;
  }

  // The trailing space of a line is not drawn by a browser.
  void TrimLine() {
    if (!items_.empty() && runItem_ + 1 == items_.size()) {
      TCustomRVItemInfo& item = *items_[runItem_];
      if (RV_StagedTextEndsWith(item, u' ') && item.StyleNo >= 0) RV_DropLastStagedChar(item);
    }
  }

  void EndLine() {
    TrimLine();
    runItem_ = SIZE_MAX;
  }

  void LineBreak(const TContext& c) {
    EndLine();
    if (lineBreak_ || needParagraph_ || items_.empty()) {
      // A line with nothing on it yet still takes its place.
      BeginContent(c);
      AddItem(NewTextItem(TextStyleNo(c.Text)));
    }
    lineBreak_ = true;
    lastSpace_ = true;
  }

  // Inside a table cell (whose row is one paragraph) a block begins and ends
  // a line of it, as a browser shows a cell's blocks one below the other; a
  // line with nothing on it yet is not broken again.
  void CellLineBoundary() {
    if (items_.size() <= cellLineStart_ || needParagraph_) return;
    EndLine();
    lineBreak_ = true;
    lastSpace_ = true;
    cellLineStart_ = items_.size();
  }

  void BlockBoundary() {
    EndLine();
    needParagraph_ = true;
    lineBreak_ = false;
    lastSpace_ = true;
  }

  void AddPicture(const GumboElement& e, const TContext& c) {
    const GumboAttribute* src = gumbo_get_attribute(&e.attributes, "src");
    const std::string source = src ? src->value : "";
    THtmlPicture picture =
        LoadHtmlPicture(source, baseFolder_, kHtmlMaxPictureBytes, pictureBudget_, options_.PicturesFromAnyFolder);
    std::unique_ptr<TGraphic> image = std::move(picture.Image);
    UnicodeString hint;
    if (!image) {
      auto placeholder = std::make_unique<TBitmap>(16, 16);
      placeholder->Fill(RGB(192, 192, 192));
      image = std::move(placeholder);
      hint = Utf8ToUtf16(source.size() > 200 ? source.substr(0, 200) + "..." : source);
      // Those past the budget are told of once, for the whole page.
      if (!picture.PastBudget) Warnings.push_back("picture \"" + Utf16ToUtf8(hint) + "\": " + picture.Why);
    }
    BeginContent(c);
    std::unique_ptr<TRVGraphicItemInfo> item;
    if (c.InLink) {
      item = std::make_unique<TRVHotGraphicItemInfo>(&target_, std::move(image), rvvaBaseline);
      item->Tag = TRVTag::FromString(c.Href);
    } else {
      item = std::make_unique<TRVGraphicItemInfo>(&target_, std::move(image), rvvaBaseline);
    }
    auto size = [&](const char* name, int& out) {
      if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name)) {
        const int v = AttributeNumber(a->value);
        if (v > 0 && v <= 16384 && hint.empty()) out = v;
      }
    };
    size("width", item->ImageWidth);
    size("height", item->ImageHeight);
    if (const GumboAttribute* alt = gumbo_get_attribute(&e.attributes, "alt")) item->Alt = Utf8ToUtf16(alt->value);
    if (const GumboAttribute* title = gumbo_get_attribute(&e.attributes, "title"))
      item->Hint = Utf8ToUtf16(title->value);
    if (!hint.empty()) item->Hint = hint;
    item->ImageFileName = Utf8ToUtf16(picture.FileName);
    AddItem(std::move(item));
    runItem_ = SIZE_MAX;
    lastSpace_ = false;
  }

  void AddRule() {
    BlockBoundary();
    auto item = std::make_unique<TRVBreakItemInfo>(&target_, 1, rvbsLine, clNone);
    item->ParaNo = 0;
    items_.push_back(std::move(item));
    needParagraph_ = true;
  }

  // ---------------------------------------------------------------- the tree

  static bool IsBlock(GumboTag tag) {
    switch (tag) {
      case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
      case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_UL: case GUMBO_TAG_OL:
      case GUMBO_TAG_LI: case GUMBO_TAG_PRE: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_TABLE: case GUMBO_TAG_TR:
      case GUMBO_TAG_DL: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_CENTER:
      case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER:
      case GUMBO_TAG_NAV: case GUMBO_TAG_ASIDE: case GUMBO_TAG_MAIN: case GUMBO_TAG_FIGURE:
      case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_BODY: case GUMBO_TAG_CAPTION: case GUMBO_TAG_FORM:
      case GUMBO_TAG_FIELDSET: case GUMBO_TAG_MENU:
        return true;
      default: return false;
    }
  }

  void Walk(const GumboNode* node, const TContext& parent, int depth) {
    switch (node->type) {
      case GUMBO_NODE_DOCUMENT:
        WalkChildren(node->v.document.children, parent, depth);
        return;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_CDATA:
      case GUMBO_NODE_WHITESPACE:
        AddCharacters(node->v.text.text, parent);
        return;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE:
        Element(node->v.element, parent, depth);
        return;
      default: return;
    }
  }

  void WalkChildren(const GumboVector& children, const TContext& c, int depth) {
    for (unsigned i = 0; i < children.length; ++i) Walk(static_cast<const GumboNode*>(children.data[i]), c, depth + 1);
  }

  void Element(const GumboElement& e, const TContext& parent, int depth) {
    const GumboTag tag = e.tag;
    switch (tag) {
      case GUMBO_TAG_STYLE:
        for (unsigned i = 0; i < e.children.length; ++i) {
          const auto* child = static_cast<const GumboNode*>(e.children.data[i]);
          if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) rules_.Parse(child->v.text.text);
        }
        return;
      case GUMBO_TAG_SCRIPT: case GUMBO_TAG_TITLE: case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_NOSCRIPT:
      case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT: case GUMBO_TAG_SELECT: case GUMBO_TAG_TEXTAREA:
      case GUMBO_TAG_META: case GUMBO_TAG_LINK: case GUMBO_TAG_HEAD:
        if (tag == GUMBO_TAG_HEAD) WalkStylesOnly(e);
        return;
      case GUMBO_TAG_BR:
        LineBreak(parent);
        return;
      case GUMBO_TAG_HR:
        AddRule();
        return;
      case GUMBO_TAG_IMG:
        AddPicture(e, parent);
        return;
      default: break;
    }
    // The parser's tree is as deep as the bounded page lets it be; this
    // guards the recursion against whatever it builds all the same.
    if (depth > 4 * kHtmlMaxOpenElements) return;
    TContext c = parent;
    const bool block = IsBlock(tag) && c.CellDepth == 0;
    if (block) {
      // Margins are a block's own; indents add up.
      c.Para.SpaceBefore = 0;
      c.Para.SpaceAfter = 0;
      c.Para.FirstIndent = 0;
      c.Para.BackColor = clNone;
    }
    const std::string tagName = gumbo_normalized_tagname(tag);
    int listCounter = 0;
    const double em = c.Text.Size * 4.0 / 3;
    switch (tag) {
      case GUMBO_TAG_B: case GUMBO_TAG_STRONG: c.Text.Bold = true; break;
      case GUMBO_TAG_I: case GUMBO_TAG_EM: case GUMBO_TAG_CITE: case GUMBO_TAG_VAR: c.Text.Italic = true; break;
      case GUMBO_TAG_U: case GUMBO_TAG_INS: c.Text.Underline = true; break;
      case GUMBO_TAG_S: case GUMBO_TAG_STRIKE: case GUMBO_TAG_DEL: c.Text.Strike = true; break;
      case GUMBO_TAG_SUB: c.Text.Script = rvsssSubscript; break;
      case GUMBO_TAG_SUP: c.Text.Script = rvsssSuperScript; break;
      case GUMBO_TAG_CODE: case GUMBO_TAG_TT: case GUMBO_TAG_KBD: case GUMBO_TAG_SAMP:
        c.Text.FontName = u"Courier New";
        break;
      case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
      case GUMBO_TAG_H6: {
        static const int sizes[] = {24, 18, 14, 12, 10, 8};
        c.Text.Size = sizes[tag - GUMBO_TAG_H1];
        c.Text.Bold = true;
        c.Para.SpaceBefore = c.Para.SpaceAfter = c.Text.Size * 2 / 3;
        c.Para.Paging.Include(rvpaoKeepWithNext);  // a heading never ends a page
        break;
      }
      case GUMBO_TAG_P: c.Para.SpaceAfter = ToInt(em); break;
      case GUMBO_TAG_PRE:
        c.Preserve = true;
        c.Text.FontName = u"Courier New";
        c.Para.SpaceAfter = ToInt(em);
        break;
      case GUMBO_TAG_BLOCKQUOTE:
        if (block) {
          c.Para.LeftIndent += 40;
          c.Para.RightIndent += 40;
          c.Para.SpaceAfter = ToInt(em);
        }
        break;
      case GUMBO_TAG_CENTER: c.Para.Alignment = rvaCenter; break;
      case GUMBO_TAG_UL: case GUMBO_TAG_OL: case GUMBO_TAG_MENU:
        if (c.CellDepth == 0) c.Para.LeftIndent += 24;
        c.Ordered = tag == GUMBO_TAG_OL;
        c.ListCounter = &listCounter;
        if (const GumboAttribute* start = gumbo_get_attribute(&e.attributes, "start"))
          listCounter = AttributeNumber(start->value) - 1;
        break;
      case GUMBO_TAG_DD: if (block) c.Para.LeftIndent += 40; break;
      case GUMBO_TAG_TH: c.Text.Bold = true; break;
      case GUMBO_TAG_FONT: {
        TColor color = clNone;
        if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "color"); a && ParseCssColor(a->value, color) && color != clNone)
          c.Text.Color = color;
        if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "face")) {
          std::string face = a->value;
          face = face.substr(0, face.find(','));
          if (!face.empty() && face.size() < 64) c.Text.FontName = Utf8ToUtf16(face);
        }
        if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "size")) {
          static const int sizes[] = {8, 10, 12, 14, 18, 24, 36};
          const std::string s = a->value;
          int n = AttributeNumber(s.c_str());
          if (!s.empty() && (s[0] == '+' || s[0] == '-')) n += 3;
          c.Text.Size = sizes[std::clamp(n, 1, 7) - 1];
        }
        break;
      }
      case GUMBO_TAG_A:
        if (const GumboAttribute* href = gumbo_get_attribute(&e.attributes, "href")) {
          c.InLink = true;
          c.Href = href->value;
          // A browser's own look of a link, which the page's rules may change.
          c.Text.Color = RGB(0, 0, 238);
          c.Text.Underline = true;
        }
        break;
      default: break;
    }
    if (const GumboAttribute* dir = gumbo_get_attribute(&e.attributes, "dir"); dir && block)
      SetDirection(LowerAscii(dir->value), c);
    if (const GumboAttribute* align = gumbo_get_attribute(&e.attributes, "align"); align && block)
      Apply("text-align", align->value, c, true);
    ApplyRules(e, tagName, c, block);

    const bool cell = tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH;
    const bool blockInCell = IsBlock(tag) && c.CellDepth > 0;
    if (block) BlockBoundary();
    if (blockInCell) CellLineBoundary();
    if (cell) {
      // What is left pending at the end of the row's previous cell ends with it.
      if (c.CellDepth == 0) lineBreak_ = false;
      if (cellInRow_++ > 0) AddTab(c);
      ++c.CellDepth;
      cellLineStart_ = items_.size();
    }
    // A table inside a cell counts its own cells; the row around it goes on
    // counting where it was.
    const int outerCells = cellInRow_;
    if (tag == GUMBO_TAG_TR) cellInRow_ = 0;
    if (tag == GUMBO_TAG_LI && parent.ListCounter) {
      ++*parent.ListCounter;
      TContext marker = c;
      marker.InLink = false;
      const UnicodeString text =
          parent.Ordered ? Utf8ToUtf16(std::to_string(*parent.ListCounter) + ". ") : UnicodeString(u"\u2022 ");
      AddText(text, marker);
      lastSpace_ = true;
    }
    WalkChildren(e.children, c, depth);
    if (tag == GUMBO_TAG_TR) cellInRow_ = outerCells;
    if (block) BlockBoundary();
    if (blockInCell) CellLineBoundary();
  }

  // The head holds the style block and nothing shown.
  void WalkStylesOnly(const GumboElement& head) {
    for (unsigned i = 0; i < head.children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(head.children.data[i]);
      if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_STYLE) {
        TContext none;
        Element(child->v.element, none, 0);
      }
    }
  }

  TCustomRVData& target_;
  TRVStyle& sheet_;
  const std::string& baseFolder_;
  const THtmlLoadOptions& options_;
  // What the page's pictures may decode to together.
  TDecodedPixelBudget pictureBudget_{kImportedDocumentMaxDecodedPixels};
  TTextLook baseText_;
  TParaLook basePara_;
  TCssRules rules_;
  std::map<TTextLook, int> textStyles_;
  std::map<TParaLook, int> paraStyles_;
  std::vector<std::unique_ptr<TFontInfo>> newTextStyles_;
  std::vector<std::unique_ptr<TParaInfo>> newParaStyles_;
  TRVStagedItems items_;
  // The last text item, which text of its look continues, and its address.
  std::string runHref_;
  std::size_t runItem_ = SIZE_MAX;
  TParaLook paraLook_;
  bool needParagraph_ = true;
  bool lineBreak_ = false;
  int lineParaNo_ = 0;
  bool lastSpace_ = true;
  int cellInRow_ = 0;
  std::size_t cellLineStart_ = 0;  // items_ when the current line of a cell began
};

}  // namespace

THtmlLoadResult LoadHtml(std::string_view Bytes, const std::string& BaseFolder, TCustomRVData& Target,
                         const THtmlLoadOptions& Options) {
  THtmlLoadResult result;
  TRVStyle* sheet = Target.GetRVStyle();
  if (!sheet || sheet->TextStyles.Count() == 0 || sheet->ParaStyles.Count() == 0) {
    result.Error = "the document has no style sheet";
    return result;
  }
  if (Bytes.size() > kHtmlMaxPageBytes) {
    result.Error = "the page is larger than " + std::to_string(kHtmlMaxPageBytes >> 20) + " MB";
    return result;
  }
  int codePage = 0;
  const std::string utf8 = HtmlBytesToUtf8(Bytes, codePage, result.Warnings);
  int dropped = 0;
  int droppedAttributes = 0;
  const std::string bounded = BoundHtmlNesting(utf8, dropped, droppedAttributes);
  if (dropped > 0)
    result.Warnings.push_back(std::to_string(dropped) + " tags nested deeper than " +
                              std::to_string(kHtmlMaxOpenElements) + " elements left out");
  if (droppedAttributes > 0)
    result.Warnings.push_back(std::to_string(droppedAttributes) + " attributes beyond the first " +
                              std::to_string(kHtmlMaxAttributes) + " of a tag left out");
  // The parser's list of the page's errors is of no use here, and a broken
  // page would fill it with one entry per fault.
  static const GumboOptions options = [] {
    GumboOptions o = kGumboDefaultOptions;
    o.max_errors = 0;
    return o;
  }();
  std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
      gumbo_parse_with_options(&options, bounded.data(), bounded.size()),
      [](GumboOutput* o) { gumbo_destroy_output(&options, o); });
  if (!output) {
    result.Error = "the page cannot be parsed";
    return result;
  }
  THtmlReader reader(Target, *sheet, BaseFolder, Options);
  reader.Read(output->document);
  output.reset();
  reader.Commit();
  result.Warnings.insert(result.Warnings.end(), reader.Warnings.begin(), reader.Warnings.end());
  result.Ok = true;
  return result;
}

THtmlLoadResult LoadHtml(std::string_view Bytes, const std::string& BaseFolder, TCustomRVData& Target) {
  return LoadHtml(Bytes, BaseFolder, Target, THtmlLoadOptions{});
}

TRVPasteFormat HtmlPasteFormat() {
  return {{"text/html"}, [](std::string_view Bytes, TCustomRVData& Into) { return LoadHtml(Bytes, {}, Into).Ok; }};
}

}  // namespace quorix
