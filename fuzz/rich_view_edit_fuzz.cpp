// libFuzzer target: the bytes drive the editor control on an offscreen form
// as a user would: typed text (Latin, Cyrillic, Arabic, combining marks,
// spaces), composed text, the caret keys with and without Shift and Ctrl,
// Backspace, Delete, Enter, Shift+Enter, Tab, Insert, clicks and drags,
// selections, bold, italic, a bigger font, alignment, pictures and breaks,
// cut, copy and paste (our own format, rich text, HTML, plain text), the
// selection dragged and dropped (moved or copied), text and rich text
// dropped from outside, undo and redo. After every step the document keeps its rules (no empty
// text item, no two mergeable neighbours, one paragraph style per
// paragraph, nothing continuing a full-width item), the drawing items cover
// every item, and the caret stands at a position the document has. At the
// end, undoing every step gives back the starting document byte for byte,
// and redoing as many the document the steps made.

#include <stdio.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/rich_view_checks.h"
#include "platform/clipboard.h"
#include "platform/testing/input.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/document_edits.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/rtf_reader.h"
#include "richview/styles/rv_style.h"

using namespace quorix;
using namespace quorix::fuzz;

namespace {

constexpr int kMaxOperations = 200;

struct TWorld {
  TForm form;
};
TWorld* g_world = nullptr;
bool g_trace = false;

class TFuzzEdit : public TRichViewEdit {
 public:
  using TRichViewEdit::TRichViewEdit;
};

std::unique_ptr<TBitmap> Picture(int side) {
  auto bitmap = std::make_unique<TBitmap>(side, side);
  bitmap->Fill(RGB(20, 120, 220));
  return bitmap;
}

// A start with something of every kind: styles, a line break, a picture in
// a line, a right-to-left paragraph, a break, an empty paragraph.
void Build(TFuzzEdit& rv, TRVStyle& style, int Kind) {
  rv.Clear();
  if (Kind == 0) return;  // an empty document
  rv.AddNL(u"Hello world, ", 0, 0);
  rv.AddNL(u"bold", 1, -1);
  rv.AddNL(u" e\u0301t\u00E9", 0, -1);
  rv.AddNL(u"second line", 0, 0);
  rv.GetItem(rv.GetLineCount() - 1)->SetBR(true);
  rv.AddPictureEx("", Picture(12), -1, rvvaBaseline);
  rv.AddNL(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", 0, style.ParaStyles.Count() - 1);
  if (Kind > 1) {
    rv.AddBreak();
    rv.AddNL(u"", 0, 0);
    rv.AddNL(u"\u041F\u0440\u0438\u0432\u0435\u0442", 0, 1);
  }
}

const char16_t* const kTexts[] = {u"a", u"b", u" ", u"Z", u"\u0436", u"\u0645", u"\u0301", u"word ", u"\u05D0",
                                  u"\u65E5", u".", u"\U0001F600"};

// One operation of a user at the editor.
void Step(TFuzzEdit& rv, TChoices& in) {
  const int op = in.Below(23);
  if (g_trace) fprintf(stderr, "op %d\n", op);
  static constexpr int kMoveKeys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
  switch (op) {
    case 0:
    case 1:
    case 2: SendText(rv, kTexts[in.Below(static_cast<int>(std::size(kTexts)))]); break;
    case 3: SendKey(rv, 'A' + in.Below(26)); break;
    case 4:
    case 5: {
      TShiftState shift;
      if (in.Below(3) == 0) shift.Include(ssShift);
      if (in.Below(3) == 0) shift.Include(ssCtrl);
      SendKey(rv, kMoveKeys[in.Below(8)], shift);
      break;
    }
    case 6: SendKey(rv, VK_BACK, in.Below(4) == 0 ? TShiftState{ssCtrl} : TShiftState{}); break;
    case 7: SendKey(rv, VK_DELETE, in.Below(4) == 0 ? TShiftState{ssCtrl} : TShiftState{}); break;
    case 8: SendKey(rv, VK_RETURN, in.Below(3) == 0 ? TShiftState{ssShift} : TShiftState{}); break;
    case 9: SendKey(rv, in.Below(2) ? VK_TAB : VK_INSERT); break;
    case 10:
    case 11: SendKey(rv, in.Below(2) ? 'Z' : 'Y', {ssCtrl}); break;
    case 12: {
      const int x = in.Range(0, 300);
      const int y = in.Range(0, 200);
      SendMousePress(rv, mbLeft, x, y, in.Below(3) == 0 ? TShiftState{ssShift} : TShiftState{});
      if (in.Below(2)) SendMouseMove(rv, in.Range(0, 300), in.Range(0, 200), {ssLeft});
      SendMouseRelease(rv, mbLeft, x, y);
      break;
    }
    case 13: {
      const int count = rv.GetLineCount();
      if (count == 0) break;
      const int a = in.Below(count);
      const int b = in.Below(count);
      rv.SetSelectionBounds(a, in.Below(8), b, in.Below(8));
      break;
    }
    case 14:
      switch (in.Below(4)) {
        case 0: rv.ApplyStyleConversion([](TFontInfo& f) { f.Style = f.Style.Contains(fsBold) ? f.Style - fsBold : f.Style + fsBold; }); break;
        case 1: rv.ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsItalic); }); break;
        case 2: rv.ApplyStyleConversion([](TFontInfo& f) { f.Size += 4; }); break;
        case 3: rv.ApplyTextStyle(in.Below(2)); break;
      }
      break;
    case 15: {
      const TRVAlignment alignment = static_cast<TRVAlignment>(in.Below(4));
      rv.ApplyParaConversion([alignment](TParaInfo& p) { p.Alignment = alignment; });
      break;
    }
    case 16:
      switch (in.Below(3)) {
        case 0: rv.InsertPicture("", Picture(in.Range(1, 40)), rvvaBaseline); break;
        case 1: rv.InsertHotPicture("hot", Picture(8), rvvaMiddle); break;
        case 2: rv.InsertBreak(1, rvbsLine, clNone); break;
      }
      break;
    case 17: SendInputMethod(rv, in.Below(2) ? u"\u00E9" : u"", in.Below(2) ? u"\u00B4" : u""); break;
    case 18: rv.SetBounds(0, 0, in.Range(40, 400), in.Range(20, 300)); break;
    case 19: rv.SetReadOnly(in.Below(4) == 0); break;
    case 20: {
      static constexpr int kClipboardKeys[] = {'C', 'X', 'V', 'V'};
      const int key = kClipboardKeys[in.Below(4)];
      SendKey(rv, key, key == 'V' && in.Below(3) == 0 ? TShiftState{ssCtrl, ssShift} : TShiftState{ssCtrl});
      break;
    }
    case 21: {
      // The selection dragged from a point (a drag starts only inside it)
      // and dropped at another, moved or, with Ctrl, copied.
      const int x = in.Range(0, 300);
      const int y = in.Range(0, 200);
      SendMousePress(rv, mbLeft, x, y);
      SendMouseMove(rv, x + DragDistance() + 1, y, {ssLeft});
      const TDragFormats dragged = TakeCaughtDrag();
      if (dragged.empty()) {
        SendMouseRelease(rv, mbLeft, x, y);
        break;
      }
      const int dx = in.Range(0, 300);
      const int dy = in.Range(0, 200);
      const TShiftState shift = in.Below(3) == 0 ? TShiftState{ssCtrl} : TShiftState{};
      if (SendDragEnter(rv, dragged, dx, dy, shift) != daNone) SendDrop(rv, dragged, dx, dy, shift);
      break;
    }
    case 22: {
      // Dropped from another program.
      static const TDragFormats kOutside[] = {
          {{"text/plain", "dropped text\nsecond line"}},
          {{"text/rtf", "{\\rtf1 plain {\\b bold}\\par next}"}},
          {{"text/html", "<p>one <b>two</b></p><p dir=rtl>\u0645\u0631</p>"}},
      };
      const TDragFormats& formats = kOutside[in.Below(3)];
      const int x = in.Range(0, 300);
      const int y = in.Range(0, 200);
      if (SendDragEnter(rv, formats, x, y) != daNone) SendDrop(rv, formats, x, y);
      break;
    }
  }
}

// The items, for replaying a finding: style, paragraph, line start, text.
void Trace(TFuzzEdit& rv) {
  for (int i = 0; i < rv.GetLineCount(); ++i) {
    const TCustomRVItemInfo* item = rv.GetItem(i);
    fprintf(stderr, "  %d: style %d para %d %s \"%s\"\n", i, item->StyleNo, item->ParaNo,
            item->GetSameAsPrev() ? "~" : item->GetBR() ? "/" : "|", Utf16ToUtf8(rv.GetItemTextW(i)).c_str());
  }
  const TRVItemPos caret = rv.CaretPos();
  fprintf(stderr, "  caret %d.%d anchor %d.%d\n", caret.ItemNo, caret.Offs, rv.RVData().SelAnchor.ItemNo,
          rv.RVData().SelAnchor.Offs);
}

void Check(TFuzzEdit& rv) {
  if (g_trace) Trace(rv);
  const std::string rules = RV_CheckDocumentRules(rv.RVData());
  if (!rules.empty()) {
    fprintf(stderr, "broken invariant: %s\n", rules.c_str());
    abort();
  }
  CheckLayout(rv, true);
  const TRVItemPos caret = rv.CaretPos();
  const int count = rv.GetLineCount();
  if (count == 0) {
    if (caret.ItemNo != -1) Broken("a caret in an empty document", caret.ItemNo);
    return;
  }
  if (caret.ItemNo < 0 || caret.ItemNo >= count || caret.Offs < rv.GetOffsBeforeItem(caret.ItemNo) ||
      caret.Offs > rv.GetOffsAfterItem(caret.ItemNo))
    Broken("a caret outside the document", caret.ItemNo, caret.Offs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_trace = getenv("QUORIX_FUZZ_TRACE") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!g_world) {
    g_world = new TWorld;  // lives for the process: the toolkit is started once
    g_world->form.SetBounds(0, 0, 500, 400);
    g_world->form.ShowOffScreen();
    CatchDrags(true);
  }
  TChoices in(data, size);
  TRVStyle style;
  style.TextStyles.Add().Style.Include(fsBold);
  style.ParaStyles.Add().BiDiMode = rvbdRightToLeft;
  for (int i = 0; i < style.TextStyles.Count(); ++i) style.TextStyles[i].Unicode = in.Below(8) != 0;
  // Each input starts from an empty clipboard, so that a finding replays.
  SetClipboardContent({});
  auto rv = std::make_unique<TFuzzEdit>(&g_world->form);
  rv->PasteFormats = {RtfPasteFormat(), HtmlPasteFormat()};
  rv->SetStyle(&style);
  rv->SetBounds(0, 0, 300, 200);
  rv->SetUndoLimit(kMaxOperations + 10);
  Build(*rv, style, in.Below(3));
  rv->Format();
  const std::string start = WriteRVDocument(rv->RVData(), style);
  Check(*rv);
  for (int i = 0; i < kMaxOperations && !in.Empty(); ++i) {
    Step(*rv, in);
    Check(*rv);
  }
  rv->SetReadOnly(false);
  // A composition still shown is the input method's, not yet the
  // document's: it ends (given up) before the document is taken as it is.
  SendInputMethod(*rv, u"", u"");
  Check(*rv);
  const std::string end = WriteRVDocument(rv->RVData(), style);
  int steps = 0;
  while (rv->CanUndo()) {
    rv->Undo();
    Check(*rv);
    ++steps;
  }
  if (WriteRVDocument(rv->RVData(), style) != start) Broken("undoing everything does not give the start back");
  // Steps undone before the end stay undone.
  for (int i = 0; i < steps; ++i) {
    rv->Redo();
    Check(*rv);
  }
  if (WriteRVDocument(rv->RVData(), style) != end) Broken("redoing everything does not give the end back");
  rv.reset();
  return 0;
}
