#pragma once
// What the toolkit's two canvases (the raster one on a bitmap's pixels and
// the page one on a painter's device) keep alike: the font selected and how
// its text measures, the text alignment and letter spacing, the clipping
// rectangle, the origin and the pen's place, and the stack of saved states.
// Each canvas draws in its own way on top of it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt/font_cache.h"

namespace quorix::qt {

template <class Base>
class TCanvasCommon : public Base {
 public:
  using Base::Base;

  // --- text measured ---
  TSize TextExtent(std::u16string_view text) override {
    FontEntry& font = CurrentFont();
    return TSize{TextWidth(text, font), font.TextMetric().tmHeight};
  }
  TSize TextExtentFit(std::u16string_view text, int maxExtent, int& fit, std::vector<int>* dx) override {
    FontEntry& font = CurrentFont();
    std::vector<int>& widths = dx != nullptr ? *dx : scratch_;
    font.PrefixWidths(text, extra_, widths, RightToLeft());
    fit = 0;
    while (static_cast<std::size_t>(fit) < widths.size() && widths[fit] <= maxExtent) ++fit;
    return TSize{widths.empty() ? 0 : widths.back(), font.TextMetric().tmHeight};
  }
  TTextMetric GetTextMetrics() override { return CurrentFont().TextMetric(); }
  bool GetOutlineTextMetrics(TOutlineTextMetric& metrics) override {
    metrics = CurrentFont().OutlineMetric();
    return true;
  }
  void SetTextCharacterExtra(int extra) override { extra_ = extra; }
  int GetTextCharacterExtra() const override { return extra_; }
  void SetTextAlign(unsigned flags) override { align_ = flags; }
  unsigned GetTextAlign() const override { return align_; }

  // --- origin and saved states ---
  void SetOrigin(int x, int y) override { origin_ = {x, y}; }
  TPoint GetOrigin() const override { return origin_; }
  void SaveState() override {
    saved_.push_back(State{this->Font, this->Brush, this->Pen, clip_, origin_, penPos_, align_, extra_});
  }
  void RestoreState() override {
    if (saved_.empty()) return;
    const State& s = saved_.back();
    this->Font = s.font;
    this->Brush = s.brush;
    this->Pen = s.pen;
    clip_ = s.clip;
    origin_ = s.origin;
    penPos_ = s.penPos;
    align_ = s.align;
    extra_ = s.extra;
    saved_.pop_back();
    ClipChanged();
  }

 protected:
  // Text is read right to left (the bidirectional order of a right-to-left paragraph).
  bool RightToLeft() const { return (align_ & TA_RTLREADING) != 0; }
  FontEntry& CurrentFont() { return font_.For(this->Font); }
  // The width of text in font, its letter spacing included.
  int TextWidth(std::u16string_view text, FontEntry& font) {
    return font.Width(text, RightToLeft()) + static_cast<int>(text.size()) * extra_;
  }
  // The top left of the cell of text width wide that the alignment puts at x, y.
  TPoint Aligned(int x, int y, int width, FontEntry& font) const {
    return TextCellOrigin(x, y, width, align_, font.TextMetric());
  }
  // Told when a restored state brought another clipping rectangle.
  virtual void ClipChanged() {}
  // No saved states (a new page starts afresh).
  void ForgetSavedStates() { saved_.clear(); }

  std::optional<TRect> clip_;
  TPoint origin_;
  TPoint penPos_;
  unsigned align_ = TA_LEFT | TA_TOP;
  int extra_ = 0;

 private:
  struct State {
    TFont font;
    TBrush brush;
    TPen pen;
    std::optional<TRect> clip;
    TPoint origin;
    TPoint penPos;
    unsigned align;
    int extra;
  };

  std::vector<State> saved_;
  SelectedFont font_;
  std::vector<int> scratch_;
};

}  // namespace quorix::qt
