// The control's selection: the calls that set and read it, the pointer
// gestures that make it, copying it, and finding text.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view_accessible.h"
#include "richview/control/rich_view.h"
#include "richview/document/picture_items.h"
#include "richview/document/standalone_document.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/rtf_writer.h"
#include "richview/styles/rv_style.h"

namespace quorix {

// ---------------------------------------------------------------- setting and reading

bool TCustomRichView::SelectionExists() const { return FRVData->SelectionExists(); }

void TCustomRichView::SetSelection(TRVItemPos Anchor, TRVItemPos End) {
  if (Anchor == FRVData->SelAnchor && End == FRVData->SelEnd) return;
  const bool wasShown = FRVData->SelectionExists();
  FRVData->SelAnchor = Anchor;
  FRVData->SelEnd = End;
  if (wasShown || FRVData->SelectionExists()) Invalidate();
  FAccessible->SelectionChanged();
  if (OnSelect) OnSelect(this);
}

void TCustomRichView::SelectAll() {
  const TRVItemRange whole = TRVItemRange::Whole(*FRVData);
  SetSelection(whole.From, whole.To);
}

void TCustomRichView::Deselect() { SetSelection({}, {}); }

void TCustomRichView::SetSelectionBounds(int StartItemNo, int StartOffs, int EndItemNo, int EndOffs) {
  const int count = FRVData->GetItemCount();
  if (count == 0) {
    Deselect();
    return;
  }
  auto valid = [&](int ItemNo, int Offs) {
    ItemNo = std::clamp(ItemNo, 0, count - 1);
    return TRVItemPos{ItemNo,
                      std::clamp(Offs, FRVData->GetOffsBeforeItem(ItemNo), FRVData->GetOffsAfterItem(ItemNo))};
  };
  SetSelection(valid(StartItemNo, StartOffs), valid(EndItemNo, EndOffs));
}

void TCustomRichView::GetSelectionBounds(int& StartItemNo, int& StartOffs, int& EndItemNo, int& EndOffs,
                                         bool Normalize) const {
  TRVItemPos a = FRVData->SelAnchor;
  TRVItemPos b = FRVData->SelEnd;
  if (Normalize && b < a) std::swap(a, b);
  StartItemNo = a.ItemNo;
  StartOffs = a.Offs;
  EndItemNo = b.ItemNo;
  EndOffs = b.Offs;
}

UnicodeString TCustomRichView::GetSelText() const {
  if (!FRVData->SelectionExists()) return {};
  return Utf8ToUtf16(WritePlainText(*FRVData, FRVData->SelectionRange()));
}

// ---------------------------------------------------------------- words and paragraphs

bool TCustomRichView::IsDelimiter(char16_t c) const {
  return c == u' ' || c == u'\t' || c == 0x00A0 || Delimiters.find(c) != UnicodeString::npos;
}

TRVItemRange TCustomRichView::WordAt(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0 || FRVData->GetItemStyle(Pos.ItemNo) < 0) return {{Pos.ItemNo, 0}, {Pos.ItemNo, 1}};
  const UnicodeString text = FRVData->GetItemTextW(Pos.ItemNo);
  const int n = static_cast<int>(text.size());
  int from = std::clamp(Pos.Offs - 1, 0, n);
  int to = from;
  while (from > 0 && !IsDelimiter(text[static_cast<std::size_t>(from - 1)])) --from;
  while (to < n && !IsDelimiter(text[static_cast<std::size_t>(to)])) ++to;
  // Between two delimiters: the character after the position.
  if (from == to && to < n) ++to;
  return {{Pos.ItemNo, from + 1}, {Pos.ItemNo, to + 1}};
}

TRVItemRange TCustomRichView::ParagraphAt(const TRVItemPos& Pos) const {
  if (Pos.ItemNo < 0) return {};
  const int first = FRVData->GetFirstParaItem(Pos.ItemNo);
  int last = Pos.ItemNo;
  while (last + 1 < FRVData->GetItemCount() && !FRVData->IsParaStart(last + 1)) ++last;
  return {{first, FRVData->GetOffsBeforeItem(first)}, {last, FRVData->GetOffsAfterItem(last)}};
}

// ---------------------------------------------------------------- the pointer

bool TCustomRichView::IsTripleClickPress(TShiftState Shift, int X, int Y) const {
  return !Shift.Contains(ssDouble) && FDoubleClickTime >= 0 &&
         GetTickCount64() - FDoubleClickTime <= DoubleClickTime() && std::abs(X - FDoubleClickPos.X) <= 4 &&
         std::abs(Y - FDoubleClickPos.Y) <= 4;
}

bool TCustomRichView::BeginSelectionGesture(TShiftState Shift, int X, int Y) {
  const TRVItemPos pos = FRVData->PositionAt(X + FRVData->GetHOffs(), Y + FRVData->GetVOffs());
  if (pos.ItemNo < 0) return false;
  // Which press of a series this is: the toolkit marks the second; a third
  // soon after it, where it was, selects the paragraph.
  int clicks = 1;
  const std::int64_t now = GetTickCount64();
  if (Shift.Contains(ssDouble)) {
    clicks = 2;
    FDoubleClickTime = now;
    FDoubleClickPos = TPoint{X, Y};
  } else if (IsTripleClickPress(Shift, X, Y)) {
    clicks = 3;
    FDoubleClickTime = -1;
  } else {
    FDoubleClickTime = -1;
  }

  FGesture = TSelectionGesture{};
  FGesture.Active = true;
  FGesture.Pressed = pos;
  FGesture.LastX = X;
  FGesture.LastY = Y;
  const TRVSelectionMode mode = FStyle ? FStyle->SelectionMode : rvsmWord;
  FGesture.WholeFirstUnit = clicks > 1;
  if (clicks == 3) {
    FGesture.Unit = rvsmParagraph;
    FGesture.FirstUnit = ParagraphAt(pos);
    SetSelection(FGesture.FirstUnit.From, FGesture.FirstUnit.To);
    return true;
  }
  if (clicks == 2) {
    FGesture.Unit = rvsmWord;
    FGesture.FirstUnit = WordAt(pos);
    SetSelection(FGesture.FirstUnit.From, FGesture.FirstUnit.To);
    return true;
  }
  FGesture.Unit = mode;
  FGesture.FirstUnit = mode == rvsmParagraph ? ParagraphAt(pos) : mode == rvsmWord ? WordAt(pos) : TRVItemRange{pos, pos};
  if (Shift.Contains(ssShift) && FRVData->SelAnchor.ItemNo >= 0) {
    // Shift extends what is there from its anchor, by characters.
    FGesture.Unit = rvsmChar;
    FGesture.Pressed = FRVData->SelAnchor;
    FGesture.FirstUnit = {FRVData->SelAnchor, FRVData->SelAnchor};
    SetSelection(FRVData->SelAnchor, pos);
    return true;
  }
  SetSelection(pos, pos);
  return true;
}

void TCustomRichView::ExtendSelectionGesture(int X, int Y) {
  FGesture.LastX = X;
  FGesture.LastY = Y;
  const TRVItemPos pos = FRVData->PositionAt(X + FRVData->GetHOffs(), Y + FRVData->GetVOffs());
  if (pos.ItemNo < 0) return;
  const TRVItemRange& first = FGesture.FirstUnit;
  // Inside the word (paragraph) a single press began in, characters are
  // selected; a double or triple click keeps its unit whole.
  if (FGesture.Unit == rvsmChar || (first.From <= pos && pos <= first.To)) {
    if (FGesture.WholeFirstUnit)
      SetSelection(first.From, first.To);
    else
      SetSelection(FGesture.Pressed, pos);
    return;
  }
  auto unitAt = [&](const TRVItemPos& p) { return FGesture.Unit == rvsmParagraph ? ParagraphAt(p) : WordAt(p); };
  if (first.To < pos)
    SetSelection(first.From, std::max(unitAt(pos).To, pos));
  else
    SetSelection(first.To, std::min(unitAt(pos).From, pos));
}

// ---------------------------------------------------------------- copying

namespace {

// The page of a copy: pictures inside it, as no files go with a clipboard.
std::string CopiedHtml(const TCustomRVData& Data, const TRVItemRange& Range) {
  THtmlSaveOptions html;
  html.InlinePictures = true;
  std::vector<THtmlPictureFile> files;
  return WriteHtml(Data, Range, html, {}, files);
}

// What a copied selection is written from when a program asks for a richer
// format: the selection in our own format, read back into a document of its
// own, and the sheet's colour, which our format does not carry.
struct TCopiedSelection {
  std::string Bytes;
  TColor SheetColor = clNone;

  template <typename TWrite>
  std::string Write(TWrite WriteFormat) const {
    try {
      TRVStyle style;
      style.Color = SheetColor;
      TStandaloneDocument doc(style);
      ReadRVDocument(Bytes).MoveInto(doc, &style);
      return WriteFormat(doc, TRVItemRange::Whole(doc));
    } catch (const std::exception&) {
      return {};  // asked from the window system's event: nothing to tell the user
    }
  }
};

}  // namespace

void TCustomRichView::Copy() {
  if (FRVData->SelectionExists()) SetClipboardContent(SelectionContent());
}

TClipboardContent TCustomRichView::SelectionContent() const {
  TClipboardContent content;
  if (!FRVData->SelectionExists()) return content;
  const TRVItemRange range = FRVData->SelectionRange();
  content.Text = Utf8ToUtf16(WritePlainText(*FRVData, range));
  if (FStyle) {
    // Our own format goes on the clipboard as it is; the HTML page and the
    // rich text are written from it only when a program asks for them, so
    // that a copy costs about what its plain text costs.
    auto copied = std::make_shared<TCopiedSelection>();
    copied->Bytes = WriteRVDocument(*FRVData, *FStyle, range);
    copied->SheetColor = FStyle->Color;
    content.Custom.push_back({RVDocumentMimeType, copied->Bytes});
    content.Deferred.push_back({{"text/html"}, [copied] { return copied->Write(CopiedHtml); }});
    content.Deferred.push_back({{"text/rtf", "application/rtf"}, [copied] {
                                  return copied->Write([](const TCustomRVData& Data, const TRVItemRange& Range) {
                                    return WriteRtf(Data, Range);
                                  });
                                }});
  } else {
    content.Html = CopiedHtml(*FRVData, range);
    content.Rtf = WriteRtf(*FRVData, range);
  }
  // A single picture is also the picture itself.
  int pieces = 0;
  int pictureItem = -1;
  RV_ForEachRangePiece(*FRVData, range, [&](const TRVRangePiece& p) {
    if (p.To > p.From || FRVData->GetItemStyle(p.ItemNo) < 0) ++pieces;
    if (FRVData->GetItemStyle(p.ItemNo) < 0) pictureItem = p.ItemNo;
    return pieces <= 1;
  });
  if (pieces == 1 && pictureItem >= 0) {
    if (const auto* graphic = dynamic_cast<const TRVGraphicItemInfo*>(FRVData->GetItem(pictureItem));
        graphic && graphic->Image && graphic->Image->GetWidth() > 0 && graphic->Image->GetHeight() > 0) {
      content.Image.SetSize(graphic->Image->GetWidth(), graphic->Image->GetHeight());
      content.Image.Canvas().Brush.Color = GetColor();
      content.Image.Canvas().FillRect(Rect(0, 0, content.Image.GetWidth(), content.Image.GetHeight()));
      graphic->Image->Draw(content.Image.Canvas(), Rect(0, 0, content.Image.GetWidth(), content.Image.GetHeight()));
    }
  }
  return content;
}

// ---------------------------------------------------------------- finding

namespace {

// A paragraph's text for searching: its text items one after another, every
// other item one object replacement character (a match does not cross it);
// and where each item begins in it.
struct TParagraphText {
  UnicodeString Text;
  struct TPart {
    int Start;
    int ItemNo;
    int Length;
    bool IsText;
  };
  std::vector<TPart> Parts;
};

TParagraphText ParagraphText(const TCustomRVData& Data, int First, int Last) {
  TParagraphText p;
  for (int i = First; i <= Last; ++i) {
    const bool text = Data.GetItemStyle(i) >= 0;
    const int start = static_cast<int>(p.Text.size());
    if (text)
      p.Text += Data.GetItemTextW(i);
    else
      p.Text += u'\uFFFC';
    p.Parts.push_back({start, i, static_cast<int>(p.Text.size()) - start, text});
  }
  return p;
}

// The offset in the paragraph's text of a position in it.
int TextOffsetOf(const TParagraphText& P, const TRVItemPos& Pos) {
  for (const auto& part : P.Parts)
    if (part.ItemNo == Pos.ItemNo) return part.Start + (part.IsText ? Pos.Offs - 1 : Pos.Offs);
  return 0;
}

// The position of an offset of the paragraph's text: in the item whose
// character begins there (AtEnd false) or ends there (AtEnd true).
TRVItemPos PositionOf(const TParagraphText& P, int Offset, bool AtEnd) {
  for (const auto& part : P.Parts) {
    const bool inside = AtEnd ? part.Start < Offset && Offset <= part.Start + part.Length
                              : part.Start <= Offset && Offset < part.Start + part.Length;
    if (inside) return {part.ItemNo, Offset - part.Start + (part.IsText ? 1 : 0)};
  }
  return {};
}

bool IsWordCharacter(char16_t c) { return IsLetterOrDigit(c) || c == u'_'; }

}  // namespace

bool TCustomRichView::SearchText(const UnicodeString& Text, TRVSearchOptions Options) {
  if (FRVData->GetItemCount() == 0) return false;
  const bool down = Options.Contains(rvsroDown);
  // Down from the end of the selection, up from its start; without one,
  // from the document's start or end.
  TRVItemPos from;
  if (FRVData->SelAnchor.ItemNo >= 0) {
    const TRVItemRange sel = FRVData->SelectionRange();
    from = down ? sel.To : sel.From;
  } else {
    const TRVItemRange whole = TRVItemRange::Whole(*FRVData);
    from = down ? whole.From : whole.To;
  }
  return SearchTextFrom(from, Text, Options);
}

TRVSearchResult TCustomRichView::SearchTextAround(const UnicodeString& Text, TRVSearchOptions Options) {
  if (SearchText(Text, Options)) return rvsrFound;
  if (FRVData->GetItemCount() == 0) return rvsrNotFound;
  // Again from the other end: the whole document, so that a match before
  // where the search began (the one selected, even) is found too.
  const TRVItemRange whole = TRVItemRange::Whole(*FRVData);
  return SearchTextFrom(Options.Contains(rvsroDown) ? whole.From : whole.To, Text, Options) ? rvsrFoundPastEnd
                                                                                            : rvsrNotFound;
}

bool TCustomRichView::SearchTextFrom(const TRVItemPos& from, const UnicodeString& Text, TRVSearchOptions Options) {
  const int count = FRVData->GetItemCount();
  if (Text.empty() || count == 0) return false;
  const bool down = Options.Contains(rvsroDown);
  const bool matchCase = Options.Contains(rvsroMatchCase);
  const UnicodeString needle = matchCase ? Text : CaseFolded(Text);

  int first = FRVData->GetFirstParaItem(std::clamp(from.ItemNo, 0, count - 1));
  bool startParagraph = true;
  while (first >= 0 && first < count) {
    int last = first;
    while (last + 1 < count && !FRVData->IsParaStart(last + 1)) ++last;
    TParagraphText para = ParagraphText(*FRVData, first, last);
    const UnicodeString hay = matchCase ? para.Text : CaseFolded(para.Text);
    const std::size_t n = needle.size();
    auto wholeWord = [&](std::size_t at) {
      if (!Options.Contains(rvsroWholeWord)) return true;
      if (at > 0 && IsWordCharacter(hay[at - 1])) return false;
      if (at + n < hay.size() && IsWordCharacter(hay[at + n])) return false;
      return true;
    };
    std::size_t found = UnicodeString::npos;
    if (down) {
      std::size_t at = startParagraph ? static_cast<std::size_t>(std::max(TextOffsetOf(para, from), 0)) : 0;
      while ((at = hay.find(needle, at)) != UnicodeString::npos) {
        if (wholeWord(at)) {
          found = at;
          break;
        }
        ++at;
      }
    } else if (hay.size() >= n) {
      std::size_t limit = startParagraph ? static_cast<std::size_t>(std::max(TextOffsetOf(para, from), 0)) : hay.size();
      if (limit >= n) {
        std::size_t at = limit - n;
        while ((at = hay.rfind(needle, at)) != UnicodeString::npos) {
          if (wholeWord(at)) {
            found = at;
            break;
          }
          if (at == 0) break;
          --at;
        }
      }
    }
    if (found != UnicodeString::npos) {
      const TRVItemPos start = PositionOf(para, static_cast<int>(found), false);
      const TRVItemPos end = PositionOf(para, static_cast<int>(found + n), true);
      SetSelection(start, end);
      ScrollPositionIntoView(end);
      ScrollPositionIntoView(start);
      return true;
    }
    startParagraph = false;
    first = down ? last + 1 : (first > 0 ? FRVData->GetFirstParaItem(first - 1) : -1);
  }
  return false;
}

void TCustomRichView::ScrollPositionIntoView(const TRVItemPos& Pos) {
  const TRect box = FRVData->PositionRect(Pos);
  if (box.IsEmpty() && box.Top == 0 && box.Bottom == 0) return;
  const int e = GetExtraVOffs();
  const int shown = FRVData->GetVOffs();
  if (box.Top < shown)
    SetVScrollPos((box.Top + e) / VSmallStep);
  else if (box.Bottom > shown + ClientHeight())
    SetVScrollPos(std::min((box.Bottom + e - ClientHeight() + VSmallStep - 1) / VSmallStep, (box.Top + e) / VSmallStep));
}

}  // namespace quorix
