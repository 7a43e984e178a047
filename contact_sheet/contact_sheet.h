#pragma once
// The contact sheet: the whole smilies table on one picture, for review or
// for a message. Each group's name as a heading, then its smilies in rows,
// each with its code beneath, first frames. It is a document of text and
// pictures in our rich-view control, formatted at the sheet's width and
// painted offscreen onto a bitmap with the platform's canvas.

#include <cstdint>

#include "platform/graphics.h"

namespace quorix::tool {

constexpr int DefaultSheetWidth = 640;
constexpr int MinSheetWidth = 200;
constexpr int MaxSheetWidth = 4000;
// The most pixels a sheet may have (256 MiB of 32-bit pixels), so that a
// few small files declaring tall pictures cannot make it take gigabytes. The
// largest real set's sheet, 999 smilies at the default width, has a
// fourteenth of that.
constexpr std::int64_t MaxSheetPixels = std::int64_t{1} << 26;

// The least width at which a sheet shows every smiley of the table whole,
// and the smiley that needs it (-1 for an empty table). Needs the platform's
// application.
struct TSheetFit {
  int Width = 0;
  int Smiley = -1;
};
TSheetFit LeastSheetWidth();

// The sheet of the smilies table as the last read left it (a table shown,
// not damaged); width pixels wide and as tall as the document. Raises
// Exception, before a picture is drawn, for a sheet of more than
// MaxSheetPixels. Needs the platform's application.
TBitmap DrawContactSheet(int width);

}  // namespace quorix::tool
