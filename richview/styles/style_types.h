#pragma once
// The vocabulary shared by text styles, paragraph styles and the style sheet:
// reading orders, extra font styles, draw states and colour modes.

#include "platform/export.h"
#include "platform/sets.h"

namespace quorix {

/// The direction of text: inherited from around it, left to right, right to left.
enum TRVBiDiMode { rvbdUnspecified, rvbdLeftToRight, rvbdRightToLeft };

/// Font styles beyond bold, italic, underline and strike-out: a line over the text, capitals only, hidden (kept in
/// the document and its files, but not drawn, printed, given room on a line or copied as text).
enum TRVFontStyleEx { rvfsOverline, rvfsAllCaps, rvfsHidden };
/// A set of extra font styles.
using TRVFontStylesEx = TSet<TRVFontStyleEx, 8>;

/// How a jump changes under the pointer beyond its colour: underlined.
enum TRVHoverEffect { rvheUnderline };
/// A set of hover effects.
using TRVHoverEffects = TSet<TRVHoverEffect, 8>;

/// Whether text sits on the line, below it or above it (smaller).
enum TRVSubSuperScriptType { rvsssNormal, rvsssSubscript, rvsssSuperScript };

/// Editing protection of text (the editor is not part of this library).
enum TRVProtectOption {
  rvprStyleProtect,
  rvprModifyProtect,
  rvprDeleteProtect,
  rvprConcateProtect,
  rvprRVFInsertProtect,
  rvprDoNotAutoSwitch,
  rvprParaStartProtect,
  rvprSticking,
  rvprStickToTop,
  rvprStickToBottom,
};
/// A set of protection options.
using TRVProtectOptions = TSet<TRVProtectOption, 16>;

/// Text that is raw markup for export.
enum TRVTextOption { rvteoHTMLCode, rvteoRTFCode };
/// A set of text options.
using TRVTextOptions = TSet<TRVTextOption, 8>;

/// How underlined text is underlined.
enum TRVUnderlineType {
  rvutNormal,
  rvutThick,
  rvutDouble,
  rvutDotted,
  rvutThickDotted,
  rvutDashed,
  rvutThickDashed,
  rvutLongDashed,
  rvutThickLongDashed,
  rvutDashDotted,
  rvutThickDashDotted,
  rvutDashDotDotted,
  rvutThickDashDotDotted,
};

/// The state a piece of text is drawn in.
enum TRVTextDrawState {
  rvtsSelected,
  rvtsHover,
  rvtsItemStart,
  rvtsItemEnd,
  rvtsDrawItemStart,
  rvtsDrawItemEnd,
  rvtsControlFocused,
  rvtsSpecialCharacters,
};
/// A set of text draw states.
using TRVTextDrawStates = TSet<TRVTextDrawState, 8>;

/// How colours are turned into output colours when printing.
enum TRVColorMode { rvcmColor, rvcmPrinterColor, rvcmGrayScale, rvcmBlackAndWhite, rvcmBlackOnWhite };

/// The characters that are marked when special characters are shown.
enum TRVSpecialCharacter { rvscSpace, rvscNBSP, rvscParagraph, rvscSoftHyphen, rvscPlaceholders };
/// A set of special characters.
using TRVSpecialCharacters = TSet<TRVSpecialCharacter, 8>;

/// Extra information for selecting a font: a script height that overrides the
/// one the style computes for sub- and superscript.
struct QUORIX_RICHVIEW_EXPORT TRVExtraFontInfo {
  /// The height of sub- and superscript text in pixels; 0: the style's own.
  int ScriptHeight = 0;
};

/// How a paragraph's lines are aligned between its indents.
enum TRVAlignment { rvaLeft, rvaRight, rvaCenter, rvaJustify };

/// What a paragraph's LineSpacing means: a percentage of the line height, pixels between lines, a least line height
/// or an exact one (pixels).
enum TRVLineSpacingType { rvlsPercent, rvlsSpaceBetween, rvlsLineHeightAtLeast, rvlsLineHeightExact };

/// Switches of a paragraph style.
enum TRVParaOption {
  rvpaoNoWrap,
  rvpaoReadOnly,
  rvpaoStyleProtect,
  rvpaoDoNotWantReturns,
  rvpaoKeepLinesTogether,
  rvpaoKeepWithNext,
  rvpaoWidowOrphanControl,
};
/// A set of paragraph options.
using TRVParaOptions = TSet<TRVParaOption, 8>;
/// The options that say how a paragraph may be parted between pages.
inline constexpr TRVParaOptions rvpaoPaging{rvpaoKeepLinesTogether, rvpaoKeepWithNext, rvpaoWidowOrphanControl};

/// How a paragraph's border is drawn.
enum TRVBorderStyle { rvbNone, rvbSingle, rvbDouble, rvbTriple, rvbThickInside, rvbThickOutside };

/// How text lines up at a tab stop: its start, its end or its middle at the stop.
enum TRVTabAlign { rvtaLeft, rvtaRight, rvtaCenter };

}  // namespace quorix
