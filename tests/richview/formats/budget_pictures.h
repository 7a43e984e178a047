#pragma once
// Pictures for documents whose pictures are each allowed and together decode
// to more pixels than a document read from a page or from rich text may
// hold. Each large one is 8192 x 4096 pixels, 32 M, so that eight of them
// fill the budget.

#include <cstdint>
#include <string>
#include <vector>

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

// A document of pictures, each one of the three given as a reader takes
// them (a page's data: address, a rich text's picture group), and what it
// must show: per picture "W" decoded, "-" a placeholder, and the one warning.
struct TBudgetCase {
  const char* Name;
  std::vector<const std::string*> Pictures;
  std::string Shown;
  std::string Warning;
};

// Large pictures past the budget after a large one of each kind, large
// JPEGs past it alone, and many small PNGs within it.
inline std::vector<TBudgetCase> BudgetCases(const std::string& largePng, const std::string& largeJpeg,
                                            const std::string& smallPng) {
  auto times = [](int n, const std::string& picture) { return std::vector<const std::string*>(n, &picture); };
  auto then = [](std::vector<const std::string*> a, const std::vector<const std::string*>& b) {
    for (const std::string* picture : b) a.push_back(picture);
    return a;
  };
  const std::string pastBudget =
      " shown as placeholders: with the pictures before them, the document's pictures decode to more than " +
      std::to_string(kImportedDocumentMaxDecodedPixels) +
      " pixels (frames x width x height), the most a document read from HTML or RTF may hold";
  const int fit = kLargePicturesInBudget;
  return {
      {"a large PNG, large JPEGs to the budget, then large PNGs and a small one",
       then(then(times(1, largePng), times(fit - 1, largeJpeg)), then(times(2, largePng), times(1, smallPng))),
       std::string(fit, 'W') + "---", "3 pictures" + pastBudget},
      {"four large JPEGs past the budget", times(fit + 4, largeJpeg), std::string(fit, 'W') + "----",
       "4 pictures" + pastBudget},
      {"fifty small PNGs", times(50, smallPng), std::string(50, 'W'), ""},
  };
}

}  // namespace quorix::test
