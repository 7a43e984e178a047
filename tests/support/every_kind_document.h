#pragma once
// A document with every item kind the component's own format stores and
// styles that differ from the defaults in every stored property: the
// fixture of the format's round-trip tests, the seed of its fuzz target and
// the pictures of its benchmark.

#include <string>

#include "platform/image_list.h"
#include "richview/document/rv_data.h"
#include "richview/styles/rv_style.h"

namespace quorix::test {

// A GIF of two frames and a 12 x 10 JPEG, as files.
std::string EveryKindGifBytes();
std::string EveryKindJpegBytes();

// Replaces sheet's styles with four text styles (one of them 8-bit) and two
// paragraph styles, every stored property set away from its default.
void MakeEveryKindStyles(TRVStyle& sheet);

// Appends to data (whose sheet MakeEveryKindStyles made) text in every style
// and the default style, a line break, a tab, a break line, a GIF, a JPEG
// and a bitmap picture (one of them hot), a bullet and a hotspot of images,
// a list marker, number tags, a hint and a checkpoint.
void AddEveryKindItems(TCustomRVData& data, TCustomImageList* images);

// An image list of two 8 x 8 squares, for bullets and hotspots.
class TTwoSquares : public TCustomImageList {
 public:
  int GetWidth() const override { return 8; }
  int GetHeight() const override { return 8; }
  int GetCount() const override { return 2; }
  void Draw(TCanvas& canvas, int x, int y, int index) override;
};

}  // namespace quorix::test
