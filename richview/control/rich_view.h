#pragma once
// TCustomRichView, the rich-view control: a scrolling window that owns one
// document, formats it for its width, shows it on its style sheet's
// background and is built and queried through the methods below; TRichView
// is the control as forms use it.
//
// Building never formats or repaints: callers Add* items, then Format. Items,
// their pictures and (with rvoTagsArePChars) their tag strings belong to the
// document from the moment they are handed in.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/format.h"
#include "platform/graphics.h"
#include "platform/image_list.h"
#include "richview/control/item_focus.h"
#include "richview/control/scroller.h"
#include "richview/document/checkpoint.h"
#include "richview/document/item_info.h"
#include "richview/document/item_range.h"
#include "richview/document/rv_data.h"
#include "richview/document/tag.h"
#include "richview/formats/document_format.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/plain_text.h"
#include "richview/layout/background.h"
#include "richview/styles/rv_style.h"

namespace quorix {

class TRVStyle;
/// The control's document, with its layout: the library's own, declared in
/// control_data.h, which is not installed.
class TRichViewRVData;
// What the control tells screen readers (rich_view_accessible.h, not installed).
class TRVAccessibleText;

/// Vertical placement of a document shorter than the window.
enum TTextLayout { tlTop, tlCenter, tlBottom };

/// When animated pictures play: never, when StartAnimation is called, or as soon as the document is formatted.
enum TRVAnimationMode { rvaniDisabled, rvaniManualStart, rvaniOnFormat };

/// Which key moves the focus out of the control: none, Tab, Ctrl+Tab.
enum TRVTabNavigationType { rvtnNone, rvtnTab, rvtnCtrlTab };

/// The control's window timers.
constexpr int kRVScrollTimer = 1;
/// The window timer that drives the animations.
constexpr int kRVAnimationTimer = 2;

/// The options a new control starts with.
inline constexpr TRVOptions RVDefaultOptions{rvoAllowSelection,      rvoScrollToEnd,         rvoShowPageBreaks,
                                             rvoAutoCopyUnicodeText, rvoAutoCopyRVF,         rvoAutoCopyImage,
                                             rvoAutoCopyRTF,         rvoFormatInvalidate,    rvoDblClickSelectsWord,
                                             rvoRClickDeselects,     rvoFastFormatting};

class TCustomRichView;
/// Asked for the hint of item ItemNo of RVData; HintText holds the item's own and may be changed.
using TRVItemHintEvent = std::function<void(TCustomRichView* Sender, TCustomRVData* RVData, int ItemNo,
                                            UnicodeString& HintText)>;
/// A jump was clicked; id is its number (FirstJumpNo plus its place in document order).
using TJumpEvent = std::function<void(TCustomRichView* Sender, int id)>;
/// The pointer moved onto jump id (or off jumps).
using TRVMouseMoveEvent = std::function<void(TCustomRichView* Sender, int id)>;
/// A mouse button over item ItemNo (-1: none) at X, Y (client pixels).
using TRVMouseEvent = std::function<void(TCustomRichView* Sender, TMouseButton Button, TShiftState Shift,
                                         int ItemNo, int X, int Y)>;
/// Lets the program draw on the control's canvas before (Prepaint) and after the document.
using TRVPaintEvent = std::function<void(TCustomRichView* Sender, TCanvas& Canvas, bool Prepaint)>;
/// An event that tells only which control sent it.
using TRVNotifyEvent = std::function<void(TCustomRichView* Sender)>;

/// How SearchText looks: towards the end (else towards the start), letters
/// of the same case only, whole words only.
enum TRVSearchOption { rvsroDown, rvsroMatchCase, rvsroWholeWord };
/// A set of search options.
using TRVSearchOptions = TSet<TRVSearchOption, 8>;
/// What a search that goes round the document found: nothing, a match on
/// the way to the document's end (its start, searching up), or a match only
/// after passing that end and going on from the other one.
enum TRVSearchResult { rvsrNotFound, rvsrFound, rvsrFoundPastEnd };

/// The type the component's own format goes to the clipboard under (the
/// format's own, RVDocMimeType).
inline constexpr const char* RVDocumentMimeType = RVDocMimeType.data();

/// The rich view: a control that shows a document of styled text, pictures, breaks and controls, laid out in
/// paragraphs with the styles of a style sheet (TRVStyle), scrolled, with jumps, hints, the selection, searching,
/// copying, animation and keyboard focus on items. Build the document with the Add functions (or load it), then
/// call Format. The control belongs to its parent window; it only refers to its style sheet, which the program
/// owns. Positions and sizes are pixels.
class QUORIX_RICHVIEW_EXPORT TCustomRichView : public TRVScroller {
 public:
  /// An empty control in parent, without a style sheet yet (SetStyle).
  explicit TCustomRichView(TWinControl* parent);
  ~TCustomRichView() override;

  // --- virtual operations ---
  /// Drops what belongs to the document shown now (the selection, focus, animations); Clear calls it.
  virtual void ClearTemporal();
  /// Sets the style sheet the document is drawn with (the program keeps it alive as long as the control).
  virtual void SetStyle(TRVStyle* Value);

  /// The end of a form's loading: palette, then the first format.
  void Loaded();
  /// Palette copies of the pictures and the background follow the control's palette.
  void UpdatePaletteInfo() override;

  // --- formatting ---
  /// Lays the whole document out again (the scroll position is not kept), repaints with rvoFormatInvalidate
  /// and starts the animations in rvaniOnFormat mode.
  void Format();
  /// Lays the whole document out again, keeping the scroll position.
  void Reformat();
  /// Lays out only the items added since the last format.
  void FormatTail();
  /// After an edit that changed only items FirstItemNo..LastItemNo (as they
  /// are now; LastItemNo = FirstItemNo - 1 when none is left there) and the
  /// item count by ItemCountDelta: lays out again only the paragraphs that
  /// hold them, updates the scroll range and repaints what changed or moved,
  /// as far as it can be seen. The whole document is laid out instead when
  /// the edit changes what the widths depend on.
  void FormatAfterEdit(int FirstItemNo, int LastItemNo, int ItemCountDelta);
  /// The canvas formatting measures on: DefCanvas unless OnGetFormatCanvas answers another.
  TCanvas* GetFormatCanvas(TCanvas* DefCanvas);
  /// The formatted document's height in pixels, margins included.
  int GetDocumentHeight() const;
  /// The document's height and width handed over by the formatting pass.
  void SetDocumentAreaSize(int Width, int Height, bool UpdateH);
  /// Chooses the pixels of a vertical unit so that the document needs no more than 32000 of them.
  void AdjustVScrollUnits();
  void SetVSmallStep(int Value) override;

  // --- animation (timer 2 drives every animator of the document) ---
  // While the control cannot be seen (Viewable), a running animation keeps
  // no timer: its time is counted by the clock, and when the control can be
  // seen again every animator moves on to the frame that time gives and the
  // page is repainted. An animation started while the control cannot be
  // seen begins when it first can, as a page shown once it is built does.
  /// Starts playing the animated pictures.
  void StartAnimation();
  /// Stops playing them (they keep their current frames).
  void StopAnimation();
  /// Stops the timer and destroys every animator; pictures then paint still.
  void KillAnimators();
  /// Every animator back to its first frame.
  void ResetAnimation();

  // --- the keyboard focus on items ---
  // With ArrowKeysMoveFocus, the arrow keys, Home, End, Page Up and Page
  // Down move the keyboard focus among the document's focusable items (hot
  // pictures, hotspots) by the page's layout (FindFocusTarget) instead of
  // scrolling, a press on such an item gives it the focus, and a formatted
  // document that has one always has a focused item (the first, to begin
  // with). The focused item is framed while the control has the focus; when
  // a key moves the focus, or Tab brings it to the control, the page scrolls
  // the item into view and shows its item hint beside it; a key that cannot
  // move the focus (at an end) scrolls. Off by default: the keys scroll and
  // nothing is framed.
  /// Whether the arrow keys move the focus among focusable items (see above) instead of scrolling.
  bool ArrowKeysMoveFocus = false;
  /// The item with the focus; -1 for none.
  int FocusedItem() const;
  /// Gives the item the focus (-1, or an item that cannot take it: none) and
  /// repaints the frames that change.
  void SetFocusedItem(int ItemNo);
  /// Moves the focus as its key does, scrolls the item into view and shows
  /// its hint; false when the focus stays where it is (a move beyond an end,
  /// or no item can take the focus).
  bool MoveFocus(TRVFocusMove Move);

  // --- the selection ---
  // The selection is kept as item positions (see richview/document/
  // item_range.h: a text item's offsets count from 1 before its first
  // character, any other item is 0 before and 1 after it), so it holds
  // through formatting, resizing and scrolling; Clear drops it. The pointer
  // selects only with rvoAllowSelection; these calls select whatever the
  // options say. Each change of the selection raises OnSelect.
  /// Whether something is selected.
  bool SelectionExists() const;
  /// Selects the whole document.
  void SelectAll();
  /// Selects nothing.
  void Deselect();
  /// From the start position to the end one; the end may come first (the
  /// selection then grows backwards). Positions out of range are brought to
  /// the nearest position the document has.
  void SetSelectionBounds(int StartItemNo, int StartOffs, int EndItemNo, int EndOffs);
  /// The ends as set; with Normalize, the one that comes first first. -1
  /// items when nothing was ever selected.
  void GetSelectionBounds(int& StartItemNo, int& StartOffs, int& EndItemNo, int& EndOffs, bool Normalize) const;
  /// The selected text as plain text, paragraphs joined by line ends (LF).
  UnicodeString GetSelText() const;
  /// Puts the selection on the clipboard at once as plain text, an HTML page
  /// (pictures inside it), rich text, the component's own format
  /// (RVDocumentMimeType) and, when it is a single picture, the picture;
  /// nothing without a selection.
  void Copy();
  /// What Copy puts on the clipboard (a drag of the selection offers the same).
  TClipboardContent SelectionContent() const;
  /// Finds Text from the selection on (from the start or end of the document
  /// without one), within paragraphs, across the items and styles of one;
  /// selects the match and scrolls it into view. False when nothing more is
  /// found (the selection stays). Without rvsroMatchCase, letters compare by
  /// Unicode's case folding.
  bool SearchText(const UnicodeString& Text, TRVSearchOptions Options);
  /// SearchText that goes round the document as a find bar does: nothing
  /// found before the end (the start, searching up), it goes on from the
  /// other end; the result tells the user whether it passed the end.
  TRVSearchResult SearchTextAround(const UnicodeString& Text, TRVSearchOptions Options);

  // --- repainting ---
  void Invalidate() override;
  /// Repaints the whole control, background included.
  void FullInvalidate();
  /// Replays the last pointer position, so that what is under a resting
  /// pointer after a scroll is tracked.
  void GenerateMouseMove();
  /// Where the pointer is, in client coordinates: the place a wheel event
  /// being handled carries, else the window system's answer.
  TPoint PointerPosition() const;

  // --- building ---
  /// Empties the document (items, checkpoints, selection, animations); format
  /// the control afterwards.
  void Clear();
  /// Appends text s in text style StyleNo; ParaNo >= 0 starts a paragraph of that style, -1 continues the current
  /// one.
  void AddNL(const UnicodeString& s, int StyleNo, int ParaNo) { AddNLTag(s, StyleNo, ParaNo, 0); }
  /// As AddNL, with a tag.
  void AddNLTag(const UnicodeString& s, int StyleNo, int ParaNo, TRVTag Tag);
  /// As AddNLTag.
  void AddNLWTag(const UnicodeString& s, int StyleNo, int ParaNo, TRVTag Tag) {
    AddNLTag(s, StyleNo, ParaNo, std::move(Tag));
  }
  /// Appends text s in text style StyleNo to the current paragraph.
  void Add(const UnicodeString& s, int StyleNo) { AddNLTag(s, StyleNo, -1, 0); }
  /// As Add, with a tag.
  void AddTag(const UnicodeString& s, int StyleNo, TRVTag Tag) { AddNLTag(s, StyleNo, -1, std::move(Tag)); }
  /// Appends s as a new paragraph of paragraph style 1 (centred in the default sheet).
  void AddCenterLine(const UnicodeString& s, int StyleNo) { AddNLTag(s, StyleNo, 1, 0); }
  /// Appends s as a new paragraph of paragraph style 0.
  void AddFromNewLine(const UnicodeString& s, int StyleNo) { AddNLTag(s, StyleNo, 0, 0); }
  /// Appends text made by FormatText from FormatStr and Args (see AddNL for StyleNo and ParaNo).
  void AddFmt(const UnicodeString& FormatStr, std::span<const TFormatArg> Args, int StyleNo, int ParaNo);
  /// As AddNLTag, for 8-bit text in the style's code page.
  void AddNLATag(const TRVAnsiString& s, int StyleNo, int ParaNo, TRVTag Tag);
  /// As AddNL, for text already in the stored form (see TRVRawByteString).
  void AddNLR(const TRVRawByteString& s, int StyleNo, int ParaNo) { AddNLRTag(s, StyleNo, ParaNo, 0); }
  /// As AddNLR, with a tag.
  void AddNLRTag(const TRVRawByteString& s, int StyleNo, int ParaNo, TRVTag Tag);
  /// As Add, for text in the stored form.
  void AddR(const TRVRawByteString& s, int StyleNo) { AddNLRTag(s, StyleNo, -1, 0); }
  /// As AddR, with a tag.
  void AddRTag(const TRVRawByteString& s, int StyleNo, TRVTag Tag) { AddNLRTag(s, StyleNo, -1, std::move(Tag)); }
  /// Multi-line text: one item per line (see the line-end rules in the source).
  void AddTextNL(const UnicodeString& s, int StyleNo, int FirstParaNo, int OtherParaNo) {
    AddTextNLW(s, StyleNo, FirstParaNo, OtherParaNo, false);
  }
  /// As AddTextNL, the first line continuing the current paragraph, the others in paragraph style 0.
  void AddText(const UnicodeString& s, int StyleNo) { AddTextNL(s, StyleNo, -1, 0); }
  /// As AddTextNL, every line a paragraph of style 0.
  void AddTextFromNewLine(const UnicodeString& s, int StyleNo) { AddTextNL(s, StyleNo, 0, 0); }
  /// As AddTextNL; with AsSingleParagraph the lines after the first are line breaks inside one paragraph.
  void AddTextNLW(const UnicodeString& s, int StyleNo, int FirstParaNo, int OtherParaNo, bool AsSingleParagraph);
  /// As AddTextNL, for 8-bit text.
  void AddTextNLA(const TRVAnsiString& s, int StyleNo, int FirstParaNo, int OtherParaNo);
  /// As AddTextNL, for text in the stored form.
  void AddTextNLR(const TRVRawByteString& s, int StyleNo, int FirstParaNo, int OtherParaNo);
  /// Appends 8-bit multi-line text as one paragraph of style ParaNo, its lines joined by line breaks.
  void AddTextBlockNLA(const TRVAnsiString& s, int StyleNo, int ParaNo);

  /// Appends picture gr (the document owns it from here on) named Name, aligned VAlign in its line; ParaNo as in
  /// AddNL.
  void AddPictureEx(const TRVAnsiString& Name, std::unique_ptr<TGraphic> gr, int ParaNo, TRVVAlign VAlign) {
    AddPictureExTag(Name, std::move(gr), ParaNo, VAlign, 0);
  }
  /// As AddPictureEx, with a tag.
  void AddPictureExTag(const TRVAnsiString& Name, std::unique_ptr<TGraphic> gr, int ParaNo, TRVVAlign VAlign,
                       TRVTag Tag);
  /// Appends picture gr as a new centred paragraph (paragraph style 1).
  void AddPicture(std::unique_ptr<TGraphic> gr) { AddPictureExTag({}, std::move(gr), 1, rvvaBaseline, 0); }
  /// As AddPictureEx, a picture that is a jump.
  void AddHotPicture(const TRVAnsiString& Name, std::unique_ptr<TGraphic> gr, int ParaNo, TRVVAlign VAlign) {
    AddHotPictureTag(Name, std::move(gr), ParaNo, VAlign, 0);
  }
  /// As AddHotPicture, with a tag.
  void AddHotPictureTag(const TRVAnsiString& Name, std::unique_ptr<TGraphic> gr, int ParaNo, TRVVAlign VAlign,
                        TRVTag Tag);
  /// Appends image ImageIndex of ImageList (which stays the program's) as a bullet; ParaNo as in AddNL.
  void AddBulletEx(const TRVAnsiString& Name, int ImageIndex, TCustomImageList* ImageList, int ParaNo) {
    AddBulletExTag(Name, ImageIndex, ImageList, ParaNo, 0);
  }
  /// As AddBulletEx, with a tag.
  void AddBulletExTag(const TRVAnsiString& Name, int ImageIndex, TCustomImageList* ImageList, int ParaNo,
                      TRVTag Tag);
  /// As AddBulletEx without a name, starting a paragraph of style 0 when FromNewLine.
  void AddBullet(int ImageIndex, TCustomImageList* ImageList, bool FromNewLine) {
    AddBulletExTag({}, ImageIndex, ImageList, FromNewLine ? 0 : -1, 0);
  }
  /// Appends a hotspot: image ImageIndex of ImageList, HotImageIndex under the pointer, a jump.
  void AddHotspotEx(const TRVAnsiString& Name, int ImageIndex, int HotImageIndex, TCustomImageList* ImageList,
                    int ParaNo) {
    AddHotspotExTag(Name, ImageIndex, HotImageIndex, ImageList, ParaNo, 0);
  }
  /// As AddHotspotEx, with a tag.
  void AddHotspotExTag(const TRVAnsiString& Name, int ImageIndex, int HotImageIndex, TCustomImageList* ImageList,
                       int ParaNo, TRVTag Tag);
  /// As AddHotspotEx with one image and no name, starting a paragraph of style 0 when FromNewLine.
  void AddHotspot(int ImageIndex, TCustomImageList* ImageList, bool FromNewLine) {
    AddHotspotExTag({}, ImageIndex, ImageIndex, ImageList, FromNewLine ? 0 : -1, 0);
  }
  /// The control must already be a child of this control (the platform's
  /// controls get their parent when they are made).
  void AddControlEx(const TRVAnsiString& Name, TControl* ctrl, int ParaNo, TRVVAlign VAlign) {
    AddControlExTag(Name, ctrl, ParaNo, VAlign, 0);
  }
  /// As AddControlEx, with a tag.
  void AddControlExTag(const TRVAnsiString& Name, TControl* ctrl, int ParaNo, TRVVAlign VAlign, TRVTag Tag);
  /// As AddControlEx without a name, as a new paragraph of style 1 (Center) or 0.
  void AddControl(TControl* ctrl, bool Center) { AddControlExTag({}, ctrl, Center ? 1 : 0, rvvaBaseline, 0); }
  /// Appends a horizontal line Width pixels thick in Style and Color (clNone: the text colour) as its own
  /// paragraph.
  void AddBreakEx(std::uint8_t Width, TRVBreakStyle Style, TColor Color) { AddBreakExTag(Width, Style, Color, 0); }
  /// As AddBreakEx, with a tag.
  void AddBreakExTag(std::uint8_t Width, TRVBreakStyle Style, TColor Color, TRVTag Tag);
  /// Appends a thin horizontal line.
  void AddBreak() { AddBreakExTag(1, rvbsLine, clNone, 0); }
  /// As AddBreak, with a tag.
  void AddBreakTag(TRVTag Tag) { AddBreakExTag(1, rvbsLine, clNone, std::move(Tag)); }
  /// Appends a tab in text style TextStyleNo; ParaNo as in AddNL.
  void AddTab(int TextStyleNo, int ParaNo);
  /// Adds a checkpoint before the next item appended; returns its number.
  int AddNamedCheckpointExTag(const UnicodeString& Name, bool RaiseEvent, TRVTag Tag);
  /// As AddNamedCheckpointExTag without a tag.
  int AddNamedCheckpointEx(const UnicodeString& Name, bool RaiseEvent) {
    return AddNamedCheckpointExTag(Name, RaiseEvent, 0);
  }
  /// As AddNamedCheckpointEx, raising no event.
  int AddNamedCheckpoint(const UnicodeString& Name) { return AddNamedCheckpointExTag(Name, false, 0); }
  /// As AddNamedCheckpointExTag without a name.
  int AddCheckpointTag(TRVTag Tag) { return AddNamedCheckpointExTag({}, false, std::move(Tag)); }
  /// Adds an unnamed checkpoint.
  int AddCheckpoint() { return AddNamedCheckpointExTag({}, false, 0); }
  /// \copydoc TCustomRVData::AddItem
  void AddItem(const UnicodeString& Text, std::unique_ptr<TCustomRVItemInfo> Item);
  /// \copydoc TCustomRVData::AddItemR
  void AddItemR(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item);

  // --- the document in the component's own format and as plain text ---
  // As TRichViewRVData's members of the same names: a load that fails
  // leaves the document as it was; neither formats.
  /// Writes the document in the component's own format to Stream.
  void SaveToStream(TStream& Stream) const;
  /// Reads a document of the component's own format from Stream in place of this one; throws ERVFormatError (the
  /// document unchanged) on damage.
  void LoadFromStream(TStream& Stream, const TRVDocumentReadOptions& Options = {});
  /// As SaveToStream, to a file.
  void SaveToFile(const std::string& FileName) const;
  /// As LoadFromStream, from a file.
  void LoadFromFile(const std::string& FileName, const TRVDocumentReadOptions& Options = {});
  /// Writes the document as UTF-8 plain text (see WritePlainText).
  void SaveTextToStream(TStream& Stream, TRVTextPictures Pictures = TRVTextPictures::Nothing) const;
  /// Reads plain text in place of the document, every line a paragraph of ParaNo in text style StyleNo (see
  /// ReadPlainText).
  void LoadTextFromStream(TStream& Stream, int StyleNo, int ParaNo, int CodePage = 0);
  /// As SaveTextToStream, to a file.
  void SaveTextToFile(const std::string& FileName, TRVTextPictures Pictures = TRVTextPictures::Nothing) const;
  /// As LoadTextFromStream, from a file.
  void LoadTextFromFile(const std::string& FileName, int StyleNo, int ParaNo, int CodePage = 0);

  // --- queries and setters (an item number out of range raises the list error) ---
  /// \copydoc TCustomRVData::GetItem
  TCustomRVItemInfo* GetItem(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemNo
  int GetItemNo(const TCustomRVItemInfo* Item) const;
  /// The number of items.
  int GetLineCount() const;
  /// \copydoc TCustomRVData::GetItemStyle
  int GetItemStyle(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemPara
  int GetItemPara(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemTag
  const TRVTag& GetItemTag(int ItemNo) const;
  /// \copydoc TCustomRVData::SetItemTag
  void SetItemTag(int ItemNo, TRVTag Tag);
  /// \copydoc TCustomRVData::IsParaStart
  bool IsParaStart(int ItemNo) const;
  /// \copydoc TCustomRVData::IsFromNewLine
  bool IsFromNewLine(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemText
  UnicodeString GetItemText(int ItemNo) const { return GetItemTextW(ItemNo); }
  /// \copydoc TCustomRVData::GetItemTextW
  UnicodeString GetItemTextW(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemTextA
  TRVAnsiString GetItemTextA(int ItemNo) const;
  /// \copydoc TCustomRVData::GetItemTextR
  TRVRawByteString GetItemTextR(int ItemNo) const;
  /// \copydoc TCustomRVData::SetItemText
  void SetItemText(int ItemNo, const UnicodeString& s) { SetItemTextW(ItemNo, s); }
  /// \copydoc TCustomRVData::SetItemTextW
  void SetItemTextW(int ItemNo, const UnicodeString& s);
  /// \copydoc TCustomRVData::SetItemTextA
  void SetItemTextA(int ItemNo, const TRVAnsiString& s);
  /// Replaces the stored bytes as they are.
  void SetItemTextR(int ItemNo, const TRVRawByteString& Text);
  /// \copydoc TCustomRVData::GetTextInfo
  void GetTextInfo(int ItemNo, UnicodeString& Text, const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::GetPictureInfo
  void GetPictureInfo(int ItemNo, TRVAnsiString& Name, TGraphic*& gr, TRVVAlign& VAlign, const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::SetPictureInfo
  bool SetPictureInfo(int ItemNo, const TRVAnsiString& Name, std::unique_ptr<TGraphic> gr, TRVVAlign VAlign,
                      TRVTag Tag);
  /// \copydoc TCustomRVData::GetBreakInfo
  void GetBreakInfo(int ItemNo, std::uint8_t& Width, TRVBreakStyle& Style, TColor& Color, const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::SetBreakInfo
  void SetBreakInfo(int ItemNo, std::uint8_t Width, TRVBreakStyle Style, TColor Color, TRVTag Tag);
  /// \copydoc TCustomRVData::GetBulletInfo
  void GetBulletInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, TCustomImageList*& ImageList,
                     const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::SetBulletInfo
  void SetBulletInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex, TCustomImageList* ImageList, TRVTag Tag);
  /// \copydoc TCustomRVData::GetHotspotInfo
  void GetHotspotInfo(int ItemNo, TRVAnsiString& Name, int& ImageIndex, int& HotImageIndex,
                      TCustomImageList*& ImageList, const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::SetHotspotInfo
  void SetHotspotInfo(int ItemNo, const TRVAnsiString& Name, int ImageIndex, int HotImageIndex,
                      TCustomImageList* ImageList, TRVTag Tag);
  /// \copydoc TCustomRVData::GetControlInfo
  void GetControlInfo(int ItemNo, TRVAnsiString& Name, TControl*& ctrl, TRVVAlign& VAlign, const TRVTag*& Tag) const;
  /// \copydoc TCustomRVData::SetControlInfo
  void SetControlInfo(int ItemNo, const TRVAnsiString& Name, TRVVAlign VAlign, TRVTag Tag);
  /// \copydoc TCustomRVData::GetItemExtraIntProperty
  bool GetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int& Value) const;
  /// \copydoc TCustomRVData::SetItemExtraIntProperty
  bool SetItemExtraIntProperty(int ItemNo, TRVExtraItemProperty Prop, int Value);
  /// \copydoc TCustomRVData::GetItemExtraStrProperty
  bool GetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, UnicodeString& Value) const;
  /// \copydoc TCustomRVData::SetItemExtraStrProperty
  bool SetItemExtraStrProperty(int ItemNo, TRVExtraItemStrProperty Prop, const UnicodeString& Value);
  /// \copydoc TCustomRVData::GetOffsBeforeItem
  int GetOffsBeforeItem(int ItemNo) const;
  /// \copydoc TCustomRVData::GetOffsAfterItem
  int GetOffsAfterItem(int ItemNo) const;
  /// \copydoc TCustomRVData::SetAddParagraphMode
  void SetAddParagraphMode(bool AllowNewPara);
  /// \copydoc TCustomRVData::GetFirstCheckpoint
  TRVCPInfo* GetFirstCheckpoint() const;
  /// \copydoc TCustomRVData::GetNextCheckpoint
  TRVCPInfo* GetNextCheckpoint(const TRVCPInfo* CP) const;
  /// \copydoc TCustomRVData::GetLastCheckpoint
  TRVCPInfo* GetLastCheckpoint() const;
  /// \copydoc TCustomRVData::GetPrevCheckpoint
  TRVCPInfo* GetPrevCheckpoint(const TRVCPInfo* CP) const;
  /// \copydoc TCustomRVData::GetCheckpointByNo
  TRVCPInfo* GetCheckpointByNo(int No) const;
  /// \copydoc TCustomRVData::GetCheckpointNo
  int GetCheckpointNo(const TRVCPInfo* CP) const;
  /// \copydoc TCustomRVData::GetCheckpointItemNo
  int GetCheckpointItemNo(const TRVCPInfo* CP) const;
  /// \copydoc TCustomRVData::GetItemCheckpoint
  TRVCPInfo* GetItemCheckpoint(int ItemNo) const;
  /// \copydoc TCustomRVData::FindCheckpointByName
  TRVCPInfo* FindCheckpointByName(const UnicodeString& Name) const;
  /// \copydoc TCustomRVData::FindCheckpointByTag
  TRVCPInfo* FindCheckpointByTag(const TRVTag& Tag) const;
  /// \copydoc TCustomRVData::GetCheckpointInfo
  void GetCheckpointInfo(const TRVCPInfo* CP, const TRVTag*& Tag, UnicodeString& Name, bool& RaiseEvent) const;
  /// \copydoc TCustomRVData::SetCheckpointInfo
  void SetCheckpointInfo(int ItemNo, TRVTag Tag, const UnicodeString& Name, bool RaiseEvent);
  /// \copydoc TCustomRVData::RemoveCheckpoint
  bool RemoveCheckpoint(int ItemNo);
  /// The number the first jump gets (0 by default); the others follow in document order.
  int GetFirstJumpNo() const;
  /// Sets the number the first jump gets.
  void SetFirstJumpNo(int Value);

  // --- properties ---
  /// The style sheet, or nullptr.
  TRVStyle* Style() const { return FStyle; }
  /// The control's document with its layout (its type is the library's own; see Document).
  TRichViewRVData& RVData() const { return *FRVData; }
  /// The control's document as the formats' readers and writers take it
  /// (LoadHtml, LoadRtf, WriteHtml, WriteRtf): RVData seen as its base class,
  /// for programs that see only the installed headers. The control owns it.
  TCustomRVData& Document() const;
  /// The control's background (the control owns it).
  TRVBackground& Background() const { return *FBackground; }
  /// The left margin in pixels.
  int LeftMargin() const { return FLeftMargin; }
  /// The right margin in pixels.
  int RightMargin() const { return FRightMargin; }
  /// The top margin in pixels.
  int TopMargin() const { return FTopMargin; }
  /// The bottom margin in pixels.
  int BottomMargin() const { return FBottomMargin; }
  /// Sets the left margin (pixels; format afterwards).
  void SetLeftMargin(int Value) { FLeftMargin = Value; }
  /// Sets the right margin (pixels; format afterwards).
  void SetRightMargin(int Value) { FRightMargin = Value; }
  /// Sets the top margin (pixels; format afterwards).
  void SetTopMargin(int Value) { FTopMargin = Value; }
  /// Sets the bottom margin (pixels; format afterwards).
  void SetBottomMargin(int Value) { FBottomMargin = Value; }
  /// The least width text is laid out in, pixels (a narrower window scrolls); 0: none.
  int MinTextWidth() const { return FMinTextWidth; }
  /// The most width text is laid out in, pixels; 0: the window's.
  int MaxTextWidth() const { return FMaxTextWidth; }
  /// Sets MinTextWidth (format afterwards).
  void SetMinTextWidth(int Value) { FMinTextWidth = Value; }
  /// Sets MaxTextWidth (format afterwards).
  void SetMaxTextWidth(int Value) { FMaxTextWidth = Value; }
  /// The control's options.
  TRVOptions Options() const { return FOptions; }
  /// Sets the control's options.
  void SetOptions(TRVOptions Value) { FOptions = Value; }
  /// Where a document shorter than the window is placed.
  TTextLayout VAlign() const { return FVAlign; }
  /// Sets where a short document is placed, and repaints.
  void SetVAlign(TTextLayout Value);
  /// When animated pictures play.
  TRVAnimationMode AnimationMode() const { return FAnimationMode; }
  /// Sets when animated pictures play.
  void SetAnimationMode(TRVAnimationMode Value);
  /// Which key moves the focus out of the control.
  TRVTabNavigationType TabNavigation() const;
  /// Sets which key moves the focus out of the control.
  void SetTabNavigation(TRVTabNavigationType Value);
  /// The background colour; clNone: the style sheet's.
  TColor Color() const { return FColor; }
  /// Sets the background colour (clNone: the style sheet's) and repaints.
  void SetColor(TColor Value);
  /// The style sheet's colour where Color is clNone (the window colour without a sheet).
  TColor GetColor() const;
  /// The colour of a jump's text under the pointer: Color, or the sheet's hover colour for clNone.
  TColor GetHoverColor(TColor Color) const;
  /// The control's normal cursor (the one shown away from hot items).
  TCursor Cursor() const { return FCursor; }
  /// Sets the control's normal cursor.
  void SetCursor(TCursor Value);
  /// Shows a cursor over the control without changing the normal one.
  void ShowCursor(TCursor Value) { TRVScroller::SetCursor(Value); }
  /// How the background picture is placed.
  TBackgroundStyle BackgroundStyle() const { return FBackground->ImageStyle; }
  /// Sets how the background picture is placed, and repaints.
  void SetBackgroundStyle(TBackgroundStyle Value);
  /// The background picture.
  const TBitmap& BackgroundBitmap() const { return FBackground->GetBitmap(); }
  /// Makes the background picture a copy of Value, and repaints.
  void SetBackgroundBitmap(const TBitmap& Value);
  /// Takes a change of the background picture into account (scrolling, palette, repaint).
  void DoOnBackBitmapChange();
  /// The control's vertical-alignment offset: how far a short document is moved down.
  int GetExtraVOffs() const;
  /// The document's properties (name=value lines), kept with the document.
  std::vector<UnicodeString>& DocProperties() { return FDocProperties; }
  /// Whether the control is being destroyed.
  bool Destroying() const { return FDestroying; }

  /// Whether lines wrap at the window's width.
  bool WordWrap = true;
  /// The most characters an editor may hold; 0: no limit.
  int MaxLength = 0;
  /// The name screen readers give the control's document (a page's title).
  UnicodeString AccessibleName;
  /// The characters that, with white space, part words (double clicks, whole-word search).
  UnicodeString Delimiters = u" .;,:(){}\"/\\<>!?[]\u2013\u2014";
  /// Whether the control shows hints as its parent does.
  bool ParentShowHint = true;
  /// Sets the control's hint; raises OnHintChange when it differs.
  void ChangeHint(const UnicodeString& Hint);

  /// Asked for an item's hint before it shows.
  TRVItemHintEvent OnItemHint;
  /// Raised when a jump is clicked (or activated by a key).
  TJumpEvent OnJump;
  /// Raised when the pointer moves onto another jump, or off one.
  TRVMouseMoveEvent OnRVMouseMove;
  /// Raised when a mouse button goes down in the document.
  TRVMouseEvent OnRVMouseDown;
  /// Raised when a mouse button goes up in the document.
  TRVMouseEvent OnRVMouseUp;
  /// Raised after the vertical position changed.
  TRVNotifyEvent OnVScrolled;
  /// Raised after the horizontal position changed.
  TRVNotifyEvent OnHScrolled;
  /// Lets the program draw on the control before and after the document.
  TRVPaintEvent OnPaint;
  /// Raised when the selection changes.
  TRVNotifyEvent OnSelect;
  /// Raised after the control's hint (Hint()) changed: the pointer came onto
  /// an item with another hint or left it, or a key moved the focus to one.
  TRVNotifyEvent OnHintChange;
  /// Lets the program give the canvas formatting measures on.
  std::function<void(TCustomRichView* Sender, TCanvas*& Canvas)> OnGetFormatCanvas;

 protected:
  /// The control's part for screen readers; the editor puts in its own.
  void SetAccessibleText(std::unique_ptr<TRVAccessibleText> Value);
  void AfterCreateWnd1() override;
  void AfterCreateWnd2() override;
  void DestroyWnd() override;
  void AfterVScroll() override;
  void AfterHScroll() override;
  void Paint() override;
  void Resize() override;
  void FocusChanged(bool Gained) override;
  /// The focus-moving keys (ArrowKeysMoveFocus), then the scroller's keys.
  void KeyDown(int& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  /// Scrolls as the scroller does; the pointer's place and keys for what is
  /// under it afterwards come from the wheel's event.
  bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void Timer(int Id) override;
  void ViewableChanged(bool Viewable) override;
  /// Sets the selection's ends; repaints and raises OnSelect when they change.
  void SetSelection(TRVItemPos Anchor, TRVItemPos End);
  /// The word (Delimiters and white space part words) and the paragraph
  /// around a position.
  TRVItemRange WordAt(const TRVItemPos& Pos) const;
  /// The paragraph around Pos.
  TRVItemRange ParagraphAt(const TRVItemPos& Pos) const;
  /// Whether c parts words (Delimiters or white space).
  bool IsDelimiter(char16_t c) const;
  /// Scrolls until the position shows.
  void ScrollPositionIntoView(const TRVItemPos& Pos);
  /// Whether a press at (X, Y) is the third of a triple click: soon after
  /// a double click, where it was.
  bool IsTripleClickPress(TShiftState Shift, int X, int Y) const;

 private:
  /// The formatting pass behind Format, Reformat and FormatTail.
  void Format_(bool KeepPosition, bool Force, TCanvas* Canvas, bool OnlyTail, bool NoCaching, bool Reformatting);
  /// SearchText from a position (down from it or up to it).
  bool SearchTextFrom(const TRVItemPos& From, const UnicodeString& Text, TRVSearchOptions Options);
  /// The running animation's timer is stopped while nothing can be seen, and
  /// started again with the time that passed accounted.
  void ParkAnimation();
  void ResumeAnimation();
  /// How much later than Period after the last one this tick came; moves the
  /// animators' clock reading on.
  std::int64_t AnimationLateness(int Period);
  /// Drag auto-scroll: the directions from a pointer position, the timer.
  void UpdateAutoScroll(int X, int Y);
  void StartScrollTimer();
  void StopScrollTimer();
  void ScrollTimerTick();
  /// The selection by the pointer (rich_view_selection.cpp): a press begins
  /// a gesture, moves and auto-scroll ticks extend it, the release ends it.
  /// True when the press began one.
  bool BeginSelectionGesture(TShiftState Shift, int X, int Y);
  void ExtendSelectionGesture(int X, int Y);
  struct TSelectionGesture {
    bool Active = false;
    TRVSelectionMode Unit = rvsmChar;  ///< what the selection grows by outside FirstUnit
    TRVItemRange FirstUnit;             ///< the word or paragraph the gesture began in
    bool WholeFirstUnit = false;        ///< it stays selected whole (double, triple click)
    TRVItemPos Pressed;                 ///< where the press was
    int LastX = 0;                      ///< the pointer's last place, client coordinates
    int LastY = 0;
  };
  TSelectionGesture FGesture;
  /// The last double click, for the third press that makes a triple one.
  std::int64_t FDoubleClickTime = -1;
  TPoint FDoubleClickPos{};
  /// The text style a text item of (StyleNo, ParaNo) is drawn in.
  int ActualTextStyle(int StyleNo, int ParaNo) const;
  void PaintNoStyleMessage();
  /// The focused item's part: its box repainted, scrolled into view, its hint
  /// shown beside it.
  void InvalidateItemBox(int ItemNo);
  void ScrollIntoView(int ItemNo);
  void ShowFocusedItemHint();
  /// The item's box in client coordinates.
  TRect ClientItemBox(int ItemNo) const;
  /// Appends multi-line text one item per line. The text comes as UTF-16
  /// units, 8-bit text one byte per unit (Eight: AddNLATag for each line,
  /// Raw: AddNLRTag, RawUnicode: raw UTF-16LE text decoded to units); only
  /// UTF-16 text breaks at VT, U+2028 and U+2029.
  enum TLineText { ltUnicode, ltEight, ltRaw, ltRawUnicode };
  void AddTextLines(const UnicodeString& s, int StyleNo, int FirstParaNo, int OtherParaNo, bool AsSingleParagraph,
                    TLineText Kind);
  /// Its steps, inline: they are called from AddTextLines' file only.
  /// One line of such text, with a tab item for each tab when tabs are items.
  inline void AddTextLine(std::u16string_view Line, int StyleNo, int ParaNo, bool TabItems, TLineText Kind);
  /// One piece of a line: a text item of the kind's family.
  inline void AddTextPiece(std::u16string_view Piece, int StyleNo, int ParaNo, TLineText Kind);
  /// The first item of a line: after a line break inside the paragraph it is
  /// a BR item; after a form feed it begins a page.
  inline void MarkLineStart(int ItemNo, bool LineBreak, bool PageBreak);

  friend class TRVAccessibleText;
  std::unique_ptr<TRichViewRVData> FRVData;
  std::unique_ptr<TRVBackground> FBackground;
  std::unique_ptr<TRVAccessibleText> FAccessible;
  TRVStyle* FStyle = nullptr;
  int FLeftMargin = 5;
  int FRightMargin = 5;
  int FTopMargin = 5;
  int FBottomMargin = 5;
  int FMinTextWidth = 0;
  int FMaxTextWidth = 0;
  TRVOptions FOptions = RVDefaultOptions;
  TTextLayout FVAlign = tlTop;
  TRVAnimationMode FAnimationMode = rvaniManualStart;
  /// The clock reading (GetTickCount64) that the animators' time has been
  /// counted up to (none for an animation started while the control could
  /// not be seen, until it is), and whether the animation runs without its
  /// timer because the control cannot be seen.
  std::optional<std::int64_t> FAnimationTime;
  bool FAnimationParked = false;
  TColor FColor = clNone;
  TCursor FCursor = crDefault;
  std::vector<UnicodeString> FDocProperties;
  bool FDestroying = false;
  /// While a wheel event is handled: the pointer's place and keys it carries.
  struct TPointerState {
    TShiftState Shift;
    TPoint Pos;
  };
  std::optional<TPointerState> FWheelPointer;

 protected:
  /// The vertical auto-scroll step while a drag is beyond the edges, pixels.
  int FVAutoScroll = 0;
  /// The horizontal auto-scroll step, pixels.
  int FHAutoScroll = 0;
  /// Whether the auto-scroll timer runs.
  bool FScrollTimerActive = false;
};

/// The control as forms place it.
class QUORIX_RICHVIEW_EXPORT TRichView : public TCustomRichView {
 public:
  /// An empty rich view in parent (see TCustomRichView).
  explicit TRichView(TWinControl* parent) : TCustomRichView(parent) {}
};

}  // namespace quorix
