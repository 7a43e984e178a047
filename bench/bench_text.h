#pragma once
// The text the layout and painting benchmarks share: paragraphs of words of
// 1 to 10 letters, the same every run, in the Latin alphabet (which the
// formatter measures character by character) or in the Arabic one (which
// joins, so both sides shape it).

#include <string>
#include <string_view>
#include <vector>

namespace quorix::bench {

inline constexpr std::u16string_view kLatinLetters = u"abcdefghijklmnopqrstuvwxyz";
inline constexpr std::u16string_view kArabicLetters =
    u"\u0627\u0628\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633\u0634"
    u"\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u064A";

inline std::vector<std::u16string> MakeParagraphs(int Count, int Length, std::u16string_view Letters = kLatinLetters) {
  std::vector<std::u16string> paragraphs;
  unsigned seed = 2024;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int p = 0; p < Count; ++p) {
    std::u16string text;
    while (static_cast<int>(text.size()) < Length) {
      if (!text.empty()) text += u' ';
      const int length = 1 + static_cast<int>(next() % 10);
      for (int i = 0; i < length; ++i) text += Letters[next() % Letters.size()];
    }
    text.resize(static_cast<std::size_t>(Length));
    paragraphs.push_back(std::move(text));
  }
  return paragraphs;
}

}  // namespace quorix::bench
