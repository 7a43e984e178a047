#pragma once
// The picture chunk's payload: a picture's kind, its transparency, its
// declared size and its own bytes. GIF and JPEG pictures keep the bytes of
// the file they were read from; every other picture is stored as PNG (and
// comes back as a bitmap).

#include <memory>
#include <string>

#include "pictures/picture_limits.h"
#include "platform/graphics.h"
#include "richview/formats/byte_fields.h"

namespace quorix {

void WritePictureRecord(TRVByteWriter& out, const TGraphic& picture);

// The picture of a payload (the whole of in); its pixels are taken from
// budget before they are decoded. A picture that cannot be read, or whose
// bytes hold another size than the one declared, raises ERVFormatError.
std::unique_ptr<TGraphic> ReadPictureRecord(TRVByteReader& in, TDecodedPixelBudget& budget);

}  // namespace quorix
