#pragma once
// Pictures for documents whose pictures are each allowed and together decode
// to more pixels than a document read from a page or from rich text may
// hold. Each large one is 8192 x 4096 pixels, 32 M, so that eight of them
// fill the budget.

#include <cstdint>
#include <string>

#include "richview/formats/html_pictures.h"
#include "platform/graphics.h"
#include "tests/pictures/jpeg_test_util.h"

namespace quorix::test {

constexpr int kLargePictureWidth = 8192;
constexpr int kLargePictureHeight = 4096;
// How many of them a document's budget holds.
constexpr int kLargePicturesInBudget =
    static_cast<int>(kImportedDocumentMaxDecodedPixels / (std::int64_t{kLargePictureWidth} * kLargePictureHeight));

// A PNG of one colour: a few KB that the platform's reader decodes whole.
inline const std::string& LargePng() {
  static const std::string png = [] {
    TBitmap bitmap(kLargePictureWidth, kLargePictureHeight);
    bitmap.Fill(RGB(10, 120, 200));
    return EncodePngFile(bitmap);
  }();
  return png;
}

// A JPEG that declares the large size over the data of a small one: reading
// it takes the size from its header and leaves decoding to its first draw,
// so a test can fill most of the budget with them at no cost in memory.
inline const std::string& LargeJpeg() {
  static const std::string jpeg = WithDeclaredSize(EncodeJpeg({}), kLargePictureWidth, kLargePictureHeight);
  return jpeg;
}

inline const std::string& SmallPng() {
  static const std::string png = [] {
    TBitmap bitmap(16, 12);
    bitmap.Fill(RGB(200, 10, 10));
    return EncodePngFile(bitmap);
  }();
  return png;
}

}  // namespace quorix::test
