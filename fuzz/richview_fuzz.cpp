// libFuzzer target: the bytes drive a real rich-view control on an offscreen
// form through building (text, pictures, hot pictures, animated GIFs, in
// every style and paragraph of a varied style sheet), formatting, resizing
// (to 0 x 0 too), alignment, border and bar settings, scrolling, pointer
// moves and presses, paints of any rectangle, animation ticks and hiding,
// and edits of the items laid out by FormatAfterEdit, compared with a whole
// pass.
// After every step the layout, the hot areas and the scroll positions are
// checked, every paint is checked to stay inside its rectangle and every
// tick inside the pictures it animates (rich_view_checks.h). A run makes
// its own control and ends by destroying it.

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/rich_view_checks.h"
#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/streams.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "richview/styles/rv_style.h"

using namespace quorix;
using namespace quorix::fuzz;

namespace {

constexpr int kMaxOperations = 300;
constexpr int kMaxTextLength = 48;
constexpr int kMaxSide = 500;

struct TWorld {
  TForm form;
  TRVStyle style;
  ScopedManualClock clock;
  std::vector<std::unique_ptr<TGIFImage>> gifs;
};
TWorld* g_world = nullptr;
// QUORIX_FUZZ_TRACE set: every operation is named on stderr, for replaying a finding.
bool g_trace = false;

// Text styles from tiny to huge, 8-bit and UTF-16, jumps that change when
// hovered; paragraphs of every alignment, wrapping and not, with indents,
// borders, backgrounds and line spacing of every kind.
void MakeStyles(TRVStyle& style) {
  style.Color = clWhite;
  style.HoverColor = clRed;
  {
    TFontInfo& f = style.TextStyles.Add();
    f.Size = 1;
  }
  {
    TFontInfo& f = style.TextStyles.Add();
    f.Size = 48;
    f.CharSpacing = 3;
  }
  {
    TFontInfo& f = style.TextStyles.Add();
    f.Unicode = false;
    f.Jump = true;
    f.HoverColor = clBlue;
    f.HoverBackColor = clYellow;
  }
  {
    TFontInfo& f = style.TextStyles.Add();
    f.VShift = 40;
    f.CharScale = 300;
    f.BackColor = clAqua;
  }
  {
    TFontInfo& f = style.TextStyles.Add();
    f.SubSuperScriptType = rvsssSubscript;
    f.Jump = true;
  }
  const auto para = [&style]() -> TParaInfo& { return style.ParaStyles.Add(); };
  para().Alignment = rvaCenter;
  para().Alignment = rvaRight;
  {
    TParaInfo& p = para();
    p.Alignment = rvaJustify;
    p.FirstIndent = 30;
    p.LeftIndent = 12;
    p.RightIndent = 20;
  }
  {
    TParaInfo& p = para();
    p.Options.Include(rvpaoNoWrap);
    p.FirstIndent = -10;
    p.LeftIndent = 10;
  }
  {
    TParaInfo& p = para();
    p.Border.Style = rvbDouble;
    p.Border.Width = 3;
    p.Border.BorderOffsets.SetAll(4);
    p.Background.Color = clSilver;
    p.Background.BorderOffsets.SetAll(2);
    p.SpaceBefore = 15;
    p.SpaceAfter = 9;
  }
  {
    TParaInfo& p = para();
    p.LineSpacingType = rvlsLineHeightExact;
    p.LineSpacing = 3;
    p.Alignment = rvaJustify;
  }
  {
    TParaInfo& p = para();
    p.LineSpacingType = rvlsSpaceBetween;
    p.LineSpacing = 25;
    p.BiDiMode = rvbdRightToLeft;
  }
  para().LineSpacing = 250;
}

// Animated GIFs: one playing with every disposal, one small frame on a large
// screen, one with transparency that restores the previous frame.
void MakeGifs(std::vector<std::unique_ptr<TGIFImage>>& gifs) {
  const auto table = [](int n) {
    TGIFColorTable t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      t[i] = {static_cast<std::uint8_t>(40 + i * 50), static_cast<std::uint8_t>(200 - i * 30),
              static_cast<std::uint8_t>(i * 60)};
    return t;
  };
  const auto frame = [](int l, int t, int w, int h, int index, int disposal, int delay, bool transparent) {
    TGifWriterFrame f;
    f.Left = l;
    f.Top = t;
    f.Width = w;
    f.Height = h;
    f.Indices.assign(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(index));
    for (std::size_t i = 0; i < f.Indices.size(); i += 3) f.Indices[i] = 1;
    f.ControlExtension = true;
    f.Disposal = disposal;
    f.Delay = delay;
    f.Transparent = transparent;
    f.TransparentIndex = 1;
    return f;
  };
  std::vector<TGifWriterImage> images(3);
  images[0].Width = 12;
  images[0].Height = 10;
  images[0].GlobalColorTable = table(4);
  images[0].LoopCount = 0;
  for (int i = 0; i < 4; ++i) images[0].Frames.push_back(frame(i, i, 12 - 2 * i, 10 - 2 * i, 2 + i % 2, i, 5 * i, i % 2));
  images[1].Width = 300;
  images[1].Height = 40;
  images[1].GlobalColorTable = table(4);
  images[1].Frames.push_back(frame(290, 30, 3, 3, 2, 2, 3, false));
  images[1].Frames.push_back(frame(0, 0, 2, 2, 3, 1, 0, false));
  images[2].Width = 16;
  images[2].Height = 16;
  images[2].GlobalColorTable = table(4);
  images[2].Frames.push_back(frame(0, 0, 16, 16, 2, 1, 2, true));
  images[2].Frames.push_back(frame(4, 4, 8, 8, 3, 3, 1, true));
  images[2].Frames.push_back(frame(2, 6, 10, 4, 0, 2, 4, true));
  for (const TGifWriterImage& image : images) {
    const std::string bytes = WriteGif(image);
    auto gif = std::make_unique<TGIFImage>();
    TMemoryStream stream = TMemoryStream::View(bytes);
    gif->LoadFromStream(stream);
    gifs.push_back(std::move(gif));
  }
}

// Characters text is made of: letters and spaces, line ends of every kind,
// tabs, soft hyphens and no-break spaces, wide and combining characters,
// surrogate pairs and lone halves, and nul.
constexpr std::uint16_t kAlphabet[] = {u'a',    u'b',    u'W',    u' ',    u' ',    u' ',    u'\t',   u'\r',
                                  u'\n',   u'\f',   u'\v',   u'-',    u'.',    u'\u00A0', u'\u00AD', u'\u2028',
                                  u'\u2029', u'\u200B', u'\u0301', u'\u4E2D', u'\u05D0', 0xD83D, 0xDE00, 0xDC00,
                                  u'\0',   u'\u0627', u'x',    u'1'};

UnicodeString Text(TChoices& in) {
  const int length = in.Below(kMaxTextLength + 1);
  UnicodeString s;
  for (int i = 0; i < length; ++i) s += static_cast<char16_t>(kAlphabet[in.Below(static_cast<int>(std::size(kAlphabet)))]);
  return s;
}

std::unique_ptr<TGraphic> Picture(TChoices& in) {
  const int kind = in.Below(5);
  if (kind < 3) {
    const int w = in.Below(4) == 0 ? in.Range(0, 700) : in.Range(0, 40);
    const int h = in.Below(4) == 0 ? in.Range(0, 400) : in.Range(0, 40);
    auto bitmap = std::make_unique<TBitmap>(w, h);
    bitmap->Fill(RGB(in.Byte() & 0xF0, 80, 200));
    return bitmap;
  }
  auto gif = std::make_unique<TGIFImage>();
  gif->Assign(g_world->gifs[in.Below(static_cast<int>(g_world->gifs.size()))].get());
  return gif;
}

TRect AnyRect(TChoices& in) {
  const int l = in.Range(-50, kMaxSide);
  const int t = in.Range(-50, kMaxSide);
  return Rect(l, t, l + in.Range(-10, kMaxSide), t + in.Range(-10, kMaxSide));
}

int ParaNo(TChoices& in, const TRVStyle& style) { return in.Below(style.ParaStyles.Count() + 1) - 1; }
int StyleNo(TChoices& in, const TRVStyle& style) { return in.Below(style.TextStyles.Count()); }

// Whether a tail pass ran since the last whole one (see CheckLayout).
bool g_tailPassed = false;

// The layout as a whole pass leaves it, to compare two passes by.
std::vector<int> LayoutRecord(TRichViewRVData& Data) {
  std::vector<int> r{Data.DocumentHeight, Data.DocumentWidth, Data.TextWidth, Data.NextJumpIndex};
  for (int i = 0; i < Data.DrawItems.Count(); ++i) {
    const TRVDrawLineInfo& d = *Data.DrawItems[i];
    r.insert(r.end(), {d.Left, d.Top, d.Width, d.Height, d.ItemNo, d.Offs, d.Length, d.FromNewLine, d.BiDiLevel,
                       d.GetSpaceBefore(), d.GetExtraSpaceAbove(), d.GetExtraSpaceBelow()});
  }
  for (const auto& j : Data.Jumps) r.insert(r.end(), {j->Id, j->DrawItemNo, j->Left, j->Top, j->Width, j->Height});
  for (int i = 0; i < Data.GetItemCount(); ++i) r.push_back(Data.GetItem(i)->FirstDrawItemNo);
  return r;
}

// An edit made on the items as an editor makes it (text replaced, an item
// deleted, a paragraph joined to the one before or split), laid out by
// FormatAfterEdit, leaves what a whole pass would.
bool EditAndCompare(TFuzzRichView& rv, TChoices& in) {
  TRichViewRVData& data = rv.RVData();
  if (data.GetItemCount() == 0) return false;
  // A tab keeps the width its last layout gave it, which the next pass
  // measures the document's width by: a pass after an edit near one is not
  // the layout the pass after it gives, partial or whole.
  for (int k = 0; k < data.GetItemCount(); ++k)
    if (data.GetItemStyle(k) == rvsTab) return false;
  rv.Format();
  const int count = data.GetItemCount();
  const int i = in.Below(count);
  TCustomRVItemInfo* item = data.GetItem(i);
  const int kind = in.Below(3);
  if (g_trace) fprintf(stderr, "edit %d of item %d of %d\n", kind, i, count);
  switch (kind) {
    case 0:
      if (data.GetItemStyle(i) < 0) return true;
      data.SetItemTextW(i, Text(in));
      rv.FormatAfterEdit(i, i, 0);
      break;
    case 1:
      if (count == 1) return true;
      // What continued the deleted paragraph start begins the paragraph now.
      if (i + 1 < count && data.IsParaStart(i) && !data.IsFromNewLine(i + 1)) {
        data.GetItem(i + 1)->SetSameAsPrev(false);
        data.GetItem(i + 1)->ParaNo = item->ParaNo;
      }
      data.DeleteItems(i, 1);
      rv.FormatAfterEdit(i, i + 1 < count ? i : i - 1, -1);
      break;
    case 2:
      if (i == 0 || item->GetBoolValue(rvbpFullWidth) || data.GetItem(i - 1)->GetBoolValue(rvbpFullWidth)) return true;
      item->SetSameAsPrev(data.IsFromNewLine(i));
      data.NormalizeParas(i);  // a paragraph has one style, as an editor keeps it
      rv.FormatAfterEdit(i, i, 0);
      break;
  }
  const std::vector<int> partial = LayoutRecord(data);
  rv.Format();
  const std::vector<int> whole = LayoutRecord(data);
  if (partial != whole) {
    if (g_trace)
      for (std::size_t k = 0; k < std::max(partial.size(), whole.size()); ++k)
        fprintf(stderr, "%zu: %d %d\n", k, k < partial.size() ? partial[k] : -999, k < whole.size() ? whole[k] : -999);
    if (g_trace)
      for (int k = 0; k < data.GetItemCount(); ++k)
        fprintf(stderr, "item %d: style %d para %d from new line %d br %d length %d\n", k, data.GetItemStyle(k),
                data.GetItemPara(k), data.IsFromNewLine(k), data.GetItem(k)->GetBR(), data.ItemLength(k));
    const auto at = std::mismatch(partial.begin(), partial.end(), whole.begin(), whole.end());
    Broken("the layout after an edit is not a whole pass's", static_cast<int>(at.first - partial.begin()),
           static_cast<int>(whole.size()));
  }
  return true;
}

// One operation; true when it was a whole formatting pass.
bool Step(TFuzzRichView& rv, TChoices& in) {
  TRVStyle& style = g_world->style;
  const int operation = in.Below(25);
  if (g_trace) fprintf(stderr, "operation %d\n", operation);
  switch (operation) {
    case 0: rv.AddNL(Text(in), StyleNo(in, style), ParaNo(in, style)); break;
    case 1: rv.AddTextNLW(Text(in), StyleNo(in, style), ParaNo(in, style), std::max(ParaNo(in, style), 0), in.Below(2)); break;
    case 2: {
      const int para = ParaNo(in, style);
      rv.AddPictureEx("p", Picture(in), para, static_cast<TRVVAlign>(in.Below(5)));
      break;
    }
    case 3:
    case 4: {
      const int para = ParaNo(in, style);
      rv.AddHotPicture("h", Picture(in), para, static_cast<TRVVAlign>(in.Below(5)));
      break;
    }
    case 5: rv.AddBreakEx(static_cast<std::uint8_t>(in.Below(8)), static_cast<TRVBreakStyle>(in.Below(5)), clGray); break;
    case 6: rv.AddTab(StyleNo(in, style), ParaNo(in, style)); break;
    case 7:
      if (in.Below(4) == 0) rv.Clear();
      break;
    case 8: rv.Format(); g_tailPassed = false; return true;
    case 9: rv.Reformat(); g_tailPassed = false; return true;
    case 10: rv.FormatTail(); g_tailPassed = true; break;
    case 11: {
      const bool empty = in.Below(6) == 0;
      rv.SetBounds(0, 0, empty ? 0 : in.Range(0, kMaxSide), empty ? 0 : in.Range(0, kMaxSide));
      break;
    }
    case 12: rv.SetVAlign(static_cast<TTextLayout>(in.Below(3))); break;
    case 13:
      switch (in.Below(6)) {
        case 0: rv.SetBorderStyle(in.Below(2) ? bsSingle : bsNone); break;
        case 1: rv.SetVScrollVisible(in.Below(2)); break;
        case 2: rv.SetHScrollVisible(in.Below(2)); break;
        case 3: rv.SetBiDiModeRV(static_cast<TRVBiDiMode>(in.Below(3))); break;
        case 4:
          rv.SetLeftMargin(in.Range(0, 60));
          rv.SetRightMargin(in.Range(0, 60));
          rv.SetTopMargin(in.Range(0, 60));
          rv.SetBottomMargin(in.Range(0, 60));
          rv.Format();  // margins take effect at the next pass, as callers make one
          g_tailPassed = false;
          return true;
        case 5:
          rv.SetMinTextWidth(in.Range(0, 800));
          rv.SetMaxTextWidth(in.Range(0, 800));
          break;
      }
      break;
    case 14:
      switch (in.Below(5)) {
        case 0: rv.SetVScrollPos(in.Range(-100, 5000)); break;
        case 1: rv.SetHPos(in.Range(-100, 2000)); break;
        case 2: rv.ScrollTo(in.Range(-100, 20000)); break;
        case 3:
          SendScrollCommand(rv, in.Below(2) ? sbVertical : sbHorizontal, static_cast<TScrollCode>(in.Below(9)),
                            in.Range(-50, 3000));
          break;
        case 4: SendWheel(rv, in.Range(-480, 480), in.Range(-20, kMaxSide), in.Range(-20, kMaxSide)); break;
      }
      break;
    case 15:
    case 16: SendMouseMove(rv, in.Range(-40, kMaxSide), in.Range(-40, kMaxSide), in.Below(3) == 0 ? TShiftState{ssLeft} : TShiftState{}); break;
    case 17: {
      const TMouseButton button = static_cast<TMouseButton>(in.Below(3));
      const int x = in.Range(-40, kMaxSide);
      const int y = in.Range(-40, kMaxSide);
      if (in.Below(2)) SendMousePress(rv, button, x, y);
      else SendMouseRelease(rv, button, x, y);
      break;
    }
    case 18:
      switch (in.Below(3)) {
        case 0: SendMouseLeave(rv); break;
        case 1: rv.ScrollTick(); break;
        case 2: SendHintPause(rv, in.Range(0, kMaxSide), in.Range(0, kMaxSide)); break;
      }
      break;
    case 19: PaintAndCheckClip(rv, AnyRect(in)); break;
    case 20: TickAndCheck(rv, g_world->clock, in.Range(0, 3000)); break;
    case 21:
      switch (in.Below(4)) {
        case 0: rv.Hide(); break;
        case 1: rv.Show(); break;
        case 2: g_world->form.Hide(); break;
        case 3: g_world->form.ShowOffScreen(); break;
      }
      break;
    case 22:
      switch (in.Below(5)) {
        case 0: rv.StartAnimation(); break;
        case 1: rv.StopAnimation(); break;
        case 2: rv.ResetAnimation(); break;
        case 3: rv.KillAnimators(); break;
        case 4: rv.SetAnimationMode(static_cast<TRVAnimationMode>(in.Below(3))); break;
      }
      break;
    case 23: rv.SetOptions(rv.Options().Contains(rvoClientTextWidth) ? rv.Options() - rvoClientTextWidth
                                                                       : rv.Options() + rvoClientTextWidth);
      break;
    case 24:
      if (!EditAndCompare(rv, in)) break;
      g_tailPassed = false;
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_trace = getenv("QUORIX_FUZZ_TRACE") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!g_world) {
    g_world = new TWorld;  // stands for the process's life, as the application does
    MakeStyles(g_world->style);
    MakeGifs(g_world->gifs);
    g_world->form.SetBounds(0, 0, 600, 500);
  }
  TChoices in(data, size);
  g_tailPassed = false;
  g_world->form.ShowOffScreen();
  auto rv = std::make_unique<TFuzzRichView>(&g_world->form);
  rv->SetStyle(&g_world->style);
  rv->SetAnimationMode(rvaniOnFormat);
  rv->SetBounds(0, 0, 200, 150);
  for (int i = 0; i < kMaxOperations && !in.Empty(); ++i) {
    const bool whole = Step(*rv, in);
    CheckLayout(*rv, whole, g_tailPassed);
    CheckScroll(*rv);
  }
  rv.reset();
  return 0;
}
