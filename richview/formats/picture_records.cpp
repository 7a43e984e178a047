/*
 * Stores a picture as a small header followed by the picture file's bytes up to the payload's end,
 * and reads it back. The header holds the kind, the flags, the transparency mode and colour, the
 * width and the height. GIF and JPEG pictures keep their source bytes, bitmaps are encoded as PNG,
 * and any other class is first drawn on a bitmap. Reading checks the header, takes the pixels from
 * the budget, decodes them, and refuses a picture whose decoded size differs from the declared
 * one.
 */
#include "richview/formats/picture_records.h"

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "richview/formats/document_format.h"

namespace quorix {

namespace {

// Flag bits; a reader refuses any other bit.
constexpr std::uint8_t kTransparent = 1;
constexpr std::uint8_t kAnimate = 2;

// A picture of another class drawn on a bitmap of its size.
TBitmap Rendered(const TGraphic& picture) {
  TBitmap bitmap;
  if (picture.GetEmpty()) return bitmap;
  bitmap.SetSize(picture.GetWidth(), picture.GetHeight());
  const_cast<TGraphic&>(picture).Draw(bitmap.Canvas(), TRect{0, 0, picture.GetWidth(), picture.GetHeight()});
  return bitmap;
}

}  // namespace

void WritePictureRecord(TRVByteWriter& out, const TGraphic& picture) {
  TRVStoredPicture kind = TRVStoredPicture::Png;
  std::string png;
  std::string_view bytes;
  const TBitmap* bitmap = dynamic_cast<const TBitmap*>(&picture);
  std::uint8_t flags = picture.GetTransparent() ? kTransparent : 0;
  // A GIF without source bytes that is not empty cannot be stored as GIF and is drawn and encoded
  // as PNG.
  if (const auto* gif = dynamic_cast<const TGIFImage*>(&picture); gif && (!gif->SourceBytes().empty() || gif->GetEmpty())) {
    kind = TRVStoredPicture::Gif;
    bytes = gif->SourceBytes();
    if (gif->GetAnimate()) flags |= kAnimate;
  } else if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&picture)) {
    kind = TRVStoredPicture::Jpeg;
    bytes = jpeg->SourceBytes();
  } else if (bitmap) {
    png = EncodePngFile(*bitmap);
    bytes = png;
  } else {
    const TBitmap drawn = Rendered(picture);
    png = EncodePngFile(drawn);
    bytes = png;
  }
  out.U8(static_cast<std::uint8_t>(kind));
  out.U8(flags);
  // Only a bitmap has a transparency mode and colour; other pictures store tmAuto and clDefault.
  out.U8(static_cast<std::uint8_t>(bitmap ? bitmap->GetTransparentMode() : tmAuto));
  out.I32(bitmap ? bitmap->GetTransparentColor() : clDefault);
  out.U32(static_cast<std::uint32_t>(picture.GetWidth()));
  out.U32(static_cast<std::uint32_t>(picture.GetHeight()));
  // No length is written, so the bytes must come last: the reader takes everything left.
  out.Raw(bytes);
}

std::unique_ptr<TGraphic> ReadPictureRecord(TRVByteReader& in, TDecodedPixelBudget& budget) {
  const std::size_t kindAt = in.Offset();
  const std::uint8_t kind = in.U8();
  if (kind < static_cast<std::uint8_t>(TRVStoredPicture::Gif) || kind > static_cast<std::uint8_t>(TRVStoredPicture::Png))
    in.FailAt(kindAt, "a picture of kind " + std::to_string(kind) + ", which this version does not know");
  const std::size_t flagsAt = in.Offset();
  const std::uint8_t flags = in.U8();
  if ((flags & ~(kTransparent | kAnimate)) != 0) in.FailAt(flagsAt, "picture flags this version does not know");
  const auto mode = static_cast<TTransparentMode>(in.Enum(tmFixed + 1, "a transparency mode"));
  const TColor transparentColor = in.I32();
  const std::size_t sizeAt = in.Offset();
  const std::uint32_t width = in.U32();
  const std::uint32_t height = in.U32();
  const std::size_t bytesAt = in.Offset();
  const std::string_view bytes = in.Raw(in.Left(), "the picture's bytes");
  const char* name = kind == 1 ? "GIF" : kind == 2 ? "JPEG" : "PNG";
  try {
    // The declared size is checked before anything is decoded, and a failure points at the size
    // fields.
    CheckDeclaredPictureSize(width, height);
  } catch (const EInvalidGraphic& e) {
    in.FailAt(sizeAt, e.what());
  }
  std::unique_ptr<TGraphic> picture;
  try {
    if (kind == static_cast<std::uint8_t>(TRVStoredPicture::Png)) {
      auto bitmap = std::make_unique<TBitmap>();
      if (!bytes.empty()) {
        int w = 0;
        int h = 0;
        // The PNG header's size must match the declared one: 10 x 10 declared with a 10 x 12
        // header fails with "it holds 10 x 12 pixels".
        if (!ReadRasterImageSize(bytes, w, h)) throw EInvalidGraphic("its header cannot be read");
        if (static_cast<std::uint32_t>(w) != width || static_cast<std::uint32_t>(h) != height)
          throw EInvalidGraphic("it holds " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        // The pixel count is taken in 64 bits from the budget before decoding, so an oversized
        // picture fails before its pixels are decoded.
        budget.Take(std::int64_t{w} * h);
        if (!LoadRasterImage(bytes, *bitmap)) throw EInvalidGraphic("its pixels cannot be read");
      }
      bitmap->SetTransparentMode(mode);
      // The colour counts only in fixed mode.
      if (mode == tmFixed) bitmap->SetTransparentColor(transparentColor);
      picture = std::move(bitmap);
    } else if (!bytes.empty()) {
      // The GIF and JPEG loaders take their pixels from the budget themselves.
      TMemoryStream stream = TMemoryStream::View(bytes);
      if (kind == static_cast<std::uint8_t>(TRVStoredPicture::Gif)) {
        auto gif = std::make_unique<TGIFImage>();
        gif->LoadFromStream(stream, budget);
        gif->SetAnimate((flags & kAnimate) != 0);
        picture = std::move(gif);
      } else {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromStream(stream, budget);
        picture = std::move(jpeg);
      }
      // The decoder must use every byte of the payload; trailing bytes are refused.
      if (stream.Position() != stream.Size()) throw EInvalidGraphic("bytes follow the picture's end");
    } else if (kind == static_cast<std::uint8_t>(TRVStoredPicture::Gif)) {
      picture = std::make_unique<TGIFImage>();
    } else {
      picture = std::make_unique<TJPEGImage>();
    }
  } catch (const EInvalidGraphic& e) {
    // A decoding failure becomes a format error at the bytes' offset, naming the picture's kind.
    in.FailAt(bytesAt, std::string("the ") + name + " picture cannot be read: " + e.what());
  }
  // Each kind must decode to its declared size: a GIF declared 16 x 16 that decodes to 16 x 8
  // fails.
  if (static_cast<std::uint32_t>(picture->GetWidth()) != width ||
      static_cast<std::uint32_t>(picture->GetHeight()) != height)
    in.FailAt(sizeAt, std::string("the ") + name + " picture declares " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels and holds " + std::to_string(picture->GetWidth()) +
                          " x " + std::to_string(picture->GetHeight()));
  picture->SetTransparent((flags & kTransparent) != 0);
  return picture;
}

}  // namespace quorix
