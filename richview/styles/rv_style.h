#pragma once
// TRVStyle, the style sheet: the text, paragraph and list styles of the
// documents that refer to it, with the colours, cursors and settings shared by
// everything a rich-view control draws. Measuring and drawing go through it so
// that an application can take those steps over through its events.

#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/cursors.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/types.h"
#include "richview/styles/font_info.h"
#include "richview/styles/list_info.h"
#include "richview/styles/para_info.h"
#include "richview/styles/screen_and_device.h"
#include "richview/styles/style_templates.h"
#include "richview/styles/style_types.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

/// The line-selection cursor the style sheet registers (the jump cursor is crJump).
constexpr TCursor crRVFlipArrow = 106;

/// When fields are highlighted: never, the one at the caret, always.
enum TRVFieldHighlightType { rvfhNever, rvfhCurrent, rvfhAlways };
/// What a drag that selects grows by: characters, words or paragraphs.
enum TRVSelectionMode { rvsmChar, rvsmWord, rvsmParagraph };
/// How a selection is painted: item by item, or as whole lines.
enum TRVSelectionStyle { rvssItems, rvssLines };
/// How footnotes and endnotes are numbered: 1, a, A, i or I.
enum TRVSeqType { rvseqDecimal, rvseqLowerAlpha, rvseqUpperAlpha, rvseqLowerRoman, rvseqUpperRoman };
/// A page break the pagination made (soft) or one the document asks for.
enum TRVPageBreakType { rvpbSoftPageBreak, rvpbPageBreak };

/// The next tab position after a point of a line, with what the stop brings.
struct QUORIX_RICHVIEW_EXPORT TRVTabStop {
  /// The stop's position in device pixels from the line's origin.
  int Position = 0;
  /// How the text after the tab lines up at the stop.
  TRVTabAlign Align = rvtaLeft;
  /// The characters that fill the tab's space (empty: none).
  UnicodeString Leader;
};

/// The style sheet a control draws its document with: the text styles (fonts, colours, jumps), paragraph styles
/// (alignment, indents, spacing, borders, tabs) and list styles the items refer to by number, the colours of
/// selection, hover and marks, the cursors, and events that replace the default drawing. A control only refers to
/// its style sheet (TCustomRichView::SetStyle): the program owns it and keeps it alive as long as the control. A
/// new sheet holds the default styles (text styles 0 to 5, paragraph styles 0 and 1).
class QUORIX_RICHVIEW_EXPORT TRVStyle {
 public:
  /// A sheet with the default text and paragraph styles and no list styles.
  TRVStyle();
  TRVStyle(const TRVStyle&) = delete;
  TRVStyle& operator=(const TRVStyle&) = delete;
  virtual ~TRVStyle();

  /// The classes new entries are made of; a descendant sheet may use its own.
  virtual TFontInfoClass GetTextStyleClass() const;
  /// The class new paragraph styles are made of.
  virtual TParaInfoClass GetParaStyleClass() const;
  /// The class new list styles are made of.
  virtual TRVListInfoClass GetListStyleClass() const;

  /// Empty the collection and add the default styles.
  void ResetTextStyles();
  /// Empties the paragraph styles and adds the default ones.
  void ResetParaStyles();
  /// Appends a text style with the defaults; its number.
  int AddTextStyle();
  /// Removes text style Index from TextStyles.
  void DeleteTextStyle(int Index);

  /// Selects text style StyleNo's font into the canvas, unless OnApplyStyle does.
  void ApplyStyle(TCanvas& Canvas, int StyleNo, TRVBiDiMode DefBiDiMode, bool CanUseCustomPPI,
                  const TRVExtraFontInfo* ExtraFontInfo = nullptr, bool IgnoreScript = false);
  /// Sets the colours of a draw state, unless OnApplyStyleColor does.
  void ApplyStyleColor(TCanvas& Canvas, int StyleNo, TRVTextDrawStates DrawState, bool Printing,
                       TRVColorMode ColorMode);
  /// Draws a text piece (see TFontInfo::Draw), unless OnDrawStyleText does.
  void DrawStyleText(const TRVRawByteString& s, TCanvas& Canvas, int StyleNo, int SpaceBefore, int Left, int Top,
                     int Width, int Height, TRVTextDrawStates DrawState, bool Printing, TRVColorMode ColorMode,
                     TRVBiDiMode DefBiDiMode);
  /// Whether a jump in this style looks different while hovered.
  bool StyleHoverSensitive(int StyleNo) const;
  /// The colour of text style StyleNo's text under the pointer (its HoverColor, else the sheet's).
  TColor GetHoverColor(int StyleNo) const;
  /// Color, or the sheet's HoverColor when Color is clNone.
  TColor GetHoverColorByColor(TColor Color) const { return Color == clNone ? HoverColor : Color; }
  /// These raise their events; the default marks belong to features not drawn here.
  void DrawTextBack(TCanvas& Canvas, int ItemNo, int StyleNo, int Left, int Top, int Width, int Height,
                    TRVTextDrawStates DrawState);
  /// Draws a checkpoint mark at X, Y (pixels) by raising OnDrawCheckpoint; without it nothing is drawn.
  void DrawCheckpoint(TCanvas& Canvas, int X, int Y, int ItemNo, int XShift, bool RaiseEvent);
  /// Draws a page-break mark at Y: OnDrawPageBreak, or a dashed line across
  /// the canvas's visible width.
  void DrawPageBreak(TCanvas& Canvas, int Y, int XShift, TRVPageBreakType PageBreakType);
  /// Draws paragraph style ParaNo's background into Rect, unless OnDrawParaBack does.
  void DrawParaBack(TCanvas& Canvas, int ParaNo, const TRect& Rect, bool Printing, TRVColorMode ColorMode);
  /// The next tab stop after X (measured from the line's origin in device
  /// pixels); LeftIndent and RightIndent are the line's indents in device pixels.
  TRVTabStop GetNextTab(int ParaNo, int X, const TRVScreenAndDevice* sad, TRVBiDiMode DefBiDiMode, int LeftIndent,
                        int RightIndent) const;

  /// The picture drawn for pictures that cannot be drawn; a default bitmap is
  /// made on first use. Setting stores a copy; nullptr drops it.
  /// Made on first use, so a style sheet that is only read can draw it too.
  TGraphic& GetInvalidPicture() const;
  /// Stores a copy of Picture as the invalid-picture mark; nullptr goes back to the default.
  void SetInvalidPicture(const TGraphic* Picture);

  /// Whether text styles added to the sheet hold UTF-16 text (the default) or 8-bit text.
  bool GetTextStylesUnicode() const { return textStylesUnicode_; }
  /// Sets whether text styles added from now on hold UTF-16 text.
  void SetTextStylesUnicode(bool value) { textStylesUnicode_ = value; }

  /// The text styles, numbered from 0; items refer to them by StyleNo.
  TFontInfos TextStyles{this};
  /// The paragraph styles, numbered from 0; items refer to them by ParaNo.
  TParaInfos ParaStyles{this};
  /// The list styles (numbering and bullets of paragraphs).
  TRVListInfos ListStyles;
  /// Named style templates the text and paragraph styles may follow.
  TRVStyleTemplateCollection StyleTemplates;

  /// The background colour of a control that has no background picture.
  TColor Color = clWindow;
  /// The colour of a jump's text under the pointer for styles that name none; clNone: unchanged.
  TColor HoverColor = clNone;
  /// The frame colour of the item at the caret; clNone: none.
  TColor CurrentItemColor = clNone;
  /// The background of selected text in a focused control.
  TColor SelColor = clHighlight;
  /// The colour of selected text in a focused control.
  TColor SelTextColor = clHighlightText;
  /// The background of selected text in a control without the focus.
  TColor InactiveSelColor = clHighlight;
  /// The colour of selected text in a control without the focus.
  TColor InactiveSelTextColor = clHighlightText;
  /// The colour of checkpoint marks (shown with rvoShowCheckpoints).
  TColor CheckpointColor = clGreen;
  /// The colour of marks of checkpoints that raise an event.
  TColor CheckpointEvColor = clLime;
  /// The colour of the marks of page breaks the document asks for.
  TColor PageBreakColor = clBtnShadow;
  /// The colour of the marks of page breaks the pagination made.
  TColor SoftPageBreakColor = clBtnFace;
  /// The colour of the underline of misspelt words.
  TColor LiveSpellingColor = clRed;
  /// The background of highlighted fields.
  TColor FieldHighlightColor = clBtnFace;
  /// Which fields are highlighted.
  TRVFieldHighlightType FieldHighlightType = rvfhCurrent;
  /// The pointer's cursor over jumps (the pointing hand).
  TCursor JumpCursor = crJump;
  /// The pointer's cursor in the left margin, where a click selects lines.
  TCursor LineSelectCursor = crRVFlipArrow;
  /// When above 0, tabs in text added to a control become this many spaces instead of tab items.
  int SpacesInTab = 0;
  /// The distance between default tab stops, in pixels at 96 pixels per inch.
  int DefTabWidth = 48;
  /// Whether scrolling repaints the whole window (needed under a background that does not scroll).
  bool FullRedraw = false;
  /// Whether the editor may beep when an edit is refused (a setting kept with the sheet).
  bool UseSound = true;
  /// What a selecting drag grows by.
  TRVSelectionMode SelectionMode = rvsmWord;
  /// How the selection is painted.
  TRVSelectionStyle SelectionStyle = rvssItems;
  /// How footnotes are numbered.
  TRVSeqType FootnoteNumbering = rvseqDecimal;
  /// How endnotes are numbered.
  TRVSeqType EndnoteNumbering = rvseqLowerRoman;
  /// Whether footnote numbers start again on each page.
  bool FootnotePageReset = true;
  /// The text style that Unicode text is put in when the current style is not Unicode; -1: none.
  int DefUnicodeStyle = -1;
  /// The code page of 8-bit text whose style names none (CP_ACP: the system's).
  TRVCodePage DefCodePage = CP_ACP;

  /// Replaces selecting a text style's font into a canvas; set DoDefault to false to skip the default.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int StyleNo, bool& DoDefault)> OnApplyStyle;
  /// Called after a text style's font was selected into a canvas, to change it further.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int StyleNo)> OnAfterApplyStyle;
  /// Replaces setting the colours of a text style in a draw state (selected, hovered); DoDefault as OnApplyStyle.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int StyleNo, TRVTextDrawStates DrawState, bool& DoDefault)>
      OnApplyStyleColor;
  /// Replaces drawing a piece of text (in stored bytes) at Left, Top in a Width by Height box (pixels); DoDefault
  /// as OnApplyStyle.
  std::function<void(TRVStyle& Sender, const TRVRawByteString& s, TCanvas& Canvas, int StyleNo, int SpaceBefore,
                     int Left, int Top, int Width, int Height, TRVTextDrawStates DrawState, bool& DoDefault)>
      OnDrawStyleText;
  /// Decides whether a jump style looks different under the pointer.
  std::function<void(const TRVStyle& Sender, int StyleNo, bool& Sensitive)> OnStyleHoverSensitive;
  /// Draws the background of a text item (pixels) before its text.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int ItemNo, int StyleNo, int Left, int Top, int Width,
                     int Height, TRVTextDrawStates DrawState)>
      OnDrawTextBack;
  /// Replaces drawing a checkpoint mark.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int X, int Y, int ItemNo, int XShift, bool RaiseEvent)>
      OnDrawCheckpoint;
  /// Replaces drawing a page-break mark at Y (pixels).
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int Y, int XShift, TRVPageBreakType PageBreakType)>
      OnDrawPageBreak;
  /// Replaces drawing a paragraph's background into Rect (pixels); DoDefault as OnApplyStyle.
  std::function<void(TRVStyle& Sender, TCanvas& Canvas, int ParaNo, const TRect& Rect, bool& DoDefault)>
      OnDrawParaBack;

 private:
  bool textStylesUnicode_ = true;
  mutable std::unique_ptr<TGraphic> invalidPicture_;
};

}  // namespace quorix
