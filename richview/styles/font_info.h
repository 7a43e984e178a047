#pragma once
// Text styles: how a run of text looks (font, colours for each state, jump
// behaviour, typographic extras), and the style sheet's collection of them.

#include <memory>

#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/export.h"
#include "platform/sets.h"
#include "platform/text.h"
#include "platform/types.h"
#include "richview/styles/collection.h"
#include "richview/styles/custom_info.h"
#include "richview/styles/style_types.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

class TFontInfos;
class TRVStyle;

/// The jump cursor the style sheet registers.
constexpr TCursor crJump = 101;

/// The properties of a text style, for comparing styles and for recording which
/// ones differ from a template.
enum TRVFontInfoProperty {
  rvfiFontName,
  rvfiSize,
  rvfiCharset,
  rvfiUnicode,
  rvfiBold,
  rvfiItalic,
  rvfiUnderline,
  rvfiStrikeout,
  rvfiOverline,
  rvfiAllCaps,
  rvfiSubSuperScriptType,
  rvfiVShift,
  rvfiColor,
  rvfiBackColor,
  rvfiJump,
  rvfiHoverBackColor,
  rvfiHoverColor,
  rvfiHoverUnderline,
  rvfiJumpCursor,
  rvfiNextStyleNo,
  rvfiProtection,
  rvfiCharScale,
  rvfiBiDiMode,
  rvfiCharSpacing,
  rvfiHTMLCode,
  rvfiRTFCode,
  rvfiUnderlineType,
  rvfiUnderlineColor,
  rvfiHoverUnderlineColor,
  rvfiHidden,
  rvfiCount_  // not a property: the number of them
};
/// A set of text style properties (to compare or to ignore).
using TRVFontInfoProperties = TSet<TRVFontInfoProperty, 64>;

/// The properties of a text style: font, size (points), colours, effects under the pointer, whether it is a jump,
/// spacing and direction.
class QUORIX_RICHVIEW_EXPORT TCustomRVFontInfo : public TCustomRVInfo {
 public:
  /// A style with the defaults (Arial, 10 points) in collection (which owns it), or alone.
  explicit TCustomRVFontInfo(TFontInfos* collection = nullptr);

  /// Copies every property from another text style.
  void Assign(const TCustomRVInfo& source) override;
  /// Takes name, size, colour, style and character set from a platform font.
  void AssignFont(const TFont& font);
  /// Gives a platform font this style's name, size, colour, style and character set.
  void AssignTo(TFont& font) const;

  /// Selects the style's font into the canvas and sets its reading order.
  void Apply(TCanvas& Canvas, TRVBiDiMode DefBiDiMode, bool CanUseCustomPPI, const TRVExtraFontInfo* ExtraFontInfo,
             bool IgnoreScript) const;
  /// Sets the canvas's font colour, brush colour and brush style for a draw state.
  void ApplyColor(TCanvas& Canvas, const TRVStyle& RVStyle, TRVTextDrawStates DrawState, bool Printing,
                  TRVColorMode ColorMode) const;
  /// Sets the reading order and character spacing of the canvas.
  void ApplyBiDiMode(TCanvas& Canvas, TRVBiDiMode DefBiDiMode) const;
  /// The character height of sub- or superscript text for the font now selected
  /// in the canvas (0 for normal text).
  int GetScriptHeight(TCanvas& Canvas) const;
  /// Fills LogFont with the style's font at the canvas's resolution (without the underline when NoUnderline).
  void AssignToLogFont(TLogFont& LogFont, TCanvas& Canvas, bool CanUseCustomPPI, bool NoUnderline) const;

  /// Equal in every property except those in IgnoreList (names compared
  /// without regard to case; the style's name and bookkeeping not compared).
  virtual bool IsEqual(const TCustomRVFontInfo& Value, const TRVFontInfoProperties& IgnoreList) const;

  /// The collection the style belongs to, or nullptr.
  TFontInfos* GetCollection() const { return collection_; }
  /// Position in the collection, -1 outside one (the invalid style).
  int GetIndex() const;

  /// The font family.
  UnicodeString FontName = u"Arial";
  /// The font size in points.
  int Size = 10;
  /// The font's character set, which gives 8-bit text its code page.
  int Charset = DEFAULT_CHARSET;
  /// Bold, italic, underline, strike-out.
  TFontStyles Style;
  /// Overline, capitals only, hidden.
  TRVFontStylesEx StyleEx;
  /// How far the text is raised above the baseline, in percent of the font height (negative: lowered).
  int VShift = 0;
  /// The text colour.
  TColor Color = clWindowText;
  /// The text's background colour; clNone: none.
  TColor BackColor = clNone;
  /// The colour of a jump's text under the pointer; clNone: the sheet's HoverColor.
  TColor HoverColor = clNone;
  /// The background of a jump's text under the pointer; clNone: unchanged.
  TColor HoverBackColor = clNone;
  /// What else changes under the pointer.
  TRVHoverEffects HoverEffects;
  /// Whether text in this style is a jump (a link): it is numbered, clickable and takes the focus.
  bool Jump = false;
  /// The pointer's cursor over a jump in this style.
  TCursor JumpCursor = crJump;
  /// The characters' width in percent of the normal.
  int CharScale = 100;
  /// Extra space between characters, in pixels.
  int CharSpacing = 0;
  /// The text's direction; unspecified: the paragraph's.
  TRVBiDiMode BiDiMode = rvbdUnspecified;
  /// Whether the text is a subscript or superscript.
  TRVSubSuperScriptType SubSuperScriptType = rvsssNormal;
  /// What editing may not do to text in this style.
  TRVProtectOptions Protection;
  /// Whether the text is raw markup for export.
  TRVTextOptions Options;
  /// How underlined text is underlined.
  TRVUnderlineType UnderlineType = rvutNormal;
  /// The underline's colour; clNone: the text's.
  TColor UnderlineColor = clNone;
  /// The underline's colour under the pointer; clNone: unchanged.
  TColor HoverUnderlineColor = clNone;

 protected:
  /// The collection the style belongs to.
  TFontInfos* collection_ = nullptr;
};

/// A text style of a style sheet (TRVStyle::TextStyles).
class QUORIX_RICHVIEW_EXPORT TFontInfo : public TCustomRVFontInfo {
 public:
  /// A style with the defaults in collection (which owns it), or alone.
  explicit TFontInfo(TFontInfos* collection = nullptr);

  void Assign(const TCustomRVInfo& source) override;
  bool IsEqual(const TCustomRVFontInfo& Value, const TRVFontInfoProperties& IgnoreList) const override;
  /// The obsolete stored property "SingleSymbols": true protects the style.
  void ReadSingleSymbols(bool value);

  /// Draws a piece of text s (UTF-16LE bytes for a Unicode style, else 8-bit
  /// text in the style's character set) whose rectangle is (Left, Top, Left +
  /// Width, Top + Height); the text starts SpaceBefore pixels into it. The
  /// canvas holds the style's font and the colours of DrawState.
  void Draw(const TRVRawByteString& s, TCanvas& Canvas, int ThisStyleNo, int SpaceBefore, int Left, int Top, int Width,
            int Height, const TRVStyle& RVStyle, TRVTextDrawStates DrawState, bool Printing, TRVColorMode ColorMode,
            TRVBiDiMode DefBiDiMode) const;

  /// The text style an editor switches to after a paragraph break in this one; -1: the same.
  int NextStyleNo = -1;
  /// Whether text in this style is held as UTF-16 (else as 8-bit text in the style's character set).
  bool Unicode = true;
  /// Which properties differ from the style template's.
  TRVFontInfoProperties ModifiedProperties;
};

/// A text-style class: makes a new style of that class in a collection.
using TFontInfoClass = std::unique_ptr<TFontInfo> (*)(TFontInfos* collection);

/// A style sheet's text styles, numbered from 0; the collection owns them.
class QUORIX_RICHVIEW_EXPORT TFontInfos : public TRVCollection<TFontInfo> {
 public:
  /// An empty collection of owner's (the sheet that holds it), or alone.
  explicit TFontInfos(TRVStyle* owner = nullptr) : owner_(owner) {}

  /// The style sheet the collection belongs to, or nullptr.
  TRVStyle* GetOwner() const { return owner_; }

  /// Appends a style with the defaults (of the owner's text-style class).
  TFontInfo& Add();
  /// Appends a style of font Name at Size points in Color on BackColor with Style; returns it.
  TFontInfo& AddFont(const UnicodeString& Name, int Size, TColor Color, TColor BackColor, TFontStyles Style);
  /// As AddFont, with a character set.
  TFontInfo& AddFontEx(const UnicodeString& Name, int Size, TColor Color, TColor BackColor, TFontStyles Style,
                       int Charset);

  /// The style at Index; the invalid style for an index out of range.
  TFontInfo& GetItem(int Index) const;
  /// As GetItem.
  TFontInfo& operator[](int Index) const { return GetItem(Index); }
  /// Makes the style at Index a copy of Value.
  void SetItem(int Index, const TFontInfo& Value);

  /// Each returns BaseStyle when it already has the wanted value, else the
  /// first other style that has it and equals BaseStyle otherwise, else -1.
  int FindStyleWithFont(int BaseStyle, const TFont& Font) const;
  /// A style like BaseStyle of Size points (see FindStyleWithFont).
  int FindStyleWithFontSize(int BaseStyle, int Size) const;
  /// A style like BaseStyle in Color on BackColor (see FindStyleWithFont).
  int FindStyleWithColor(int BaseStyle, TColor Color, TColor BackColor) const;
  /// A style like BaseStyle in font FontName (see FindStyleWithFont).
  int FindStyleWithFontName(int BaseStyle, const UnicodeString& FontName) const;
  /// A style like BaseStyle in character set Charset (see FindStyleWithFont).
  int FindStyleWithCharset(int BaseStyle, int Charset) const;
  /// A style like BaseStyle whose font styles in Mask are those of Value (see FindStyleWithFont).
  int FindStyleWithFontStyle(int BaseStyle, TFontStyles Value, TFontStyles Mask) const;
  /// A style like BaseStyle that equals Style in the properties of Mask (see FindStyleWithFont).
  int FindSuchStyle(int BaseStyle, const TFontInfo& Style, const TRVFontInfoProperties& Mask) const;

  /// The style answered for style numbers that do not exist: style 0's look in
  /// white on red. Made on first use.
  TFontInfo& GetInvalidItem() const;
  /// Makes the invalid style a copy of Value.
  void SetInvalidItem(const TFontInfo& Value);

  /// When not 0, fonts are sized for this resolution where the caller allows it.
  int CustomPixelsPerInch = 0;

 private:
  std::unique_ptr<TFontInfo> NewStyle();
  TRVStyle* owner_ = nullptr;
  mutable std::unique_ptr<TFontInfo> invalid_;
};

}  // namespace quorix
