#pragma once
// The text the layout and painting benchmarks share, the same every run:
// paragraphs of words of 1 to 10 letters in the Latin alphabet (which the
// formatter measures character by character) or in the Arabic one (which
// joins, so both sides shape it), and text in the other scripts a layout must
// hold its speed in: Hindi (syllables with vowel signs and conjuncts), Chinese
// (ideographs without spaces, a full stop now and then), and the four mixed
// word by word.

#include <string>
#include <string_view>
#include <vector>

namespace quorix::bench {

inline constexpr std::u16string_view kLatinLetters = u"abcdefghijklmnopqrstuvwxyz";
inline constexpr std::u16string_view kArabicLetters =
    u"\u0627\u0628\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633\u0634"
    u"\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u064A";

enum class Script { Latin, Arabic, Hindi, Chinese, Mixed };

inline const char* ScriptName(Script script) {
  switch (script) {
    case Script::Latin: return "Latin";
    case Script::Arabic: return "Arabic";
    case Script::Hindi: return "Hindi";
    case Script::Chinese: return "Chinese";
    case Script::Mixed: return "Mixed";
  }
  return "";
}

// The same pseudo-random sequence every run.
class TextRandom {
 public:
  unsigned Next() { return (seed_ = seed_ * 1103515245u + 12345u) >> 16; }
  unsigned Below(unsigned n) { return Next() % n; }

 private:
  unsigned seed_ = 2024;
};

// One word of the script, appended to text.
inline void AppendWord(std::u16string& text, Script script, TextRandom& random) {
  switch (script) {
    case Script::Latin:
    case Script::Arabic: {
      const std::u16string_view letters = script == Script::Latin ? kLatinLetters : kArabicLetters;
      const unsigned length = 1 + random.Below(10);
      for (unsigned i = 0; i < length; ++i) text += letters[random.Below(static_cast<unsigned>(letters.size()))];
      break;
    }
    case Script::Hindi: {
      // Syllables: a consonant, then a vowel sign, a conjunct (virama and a
      // second consonant) or nothing.
      const unsigned syllables = 1 + random.Below(4);
      for (unsigned i = 0; i < syllables; ++i) {
        text += static_cast<char16_t>(0x0915 + random.Below(0x0939 - 0x0915 + 1));
        switch (random.Below(3)) {
          case 0:
            text += static_cast<char16_t>(0x093E + random.Below(0x094C - 0x093E + 1));
            break;
          case 1:
            text += u'\u094D';
            text += static_cast<char16_t>(0x0915 + random.Below(0x0939 - 0x0915 + 1));
            break;
          default:
            break;
        }
      }
      break;
    }
    case Script::Chinese: {
      // A phrase of common ideographs, ended by a comma or a full stop.
      const unsigned length = 4 + random.Below(12);
      for (unsigned i = 0; i < length; ++i) text += static_cast<char16_t>(0x4E00 + random.Below(0x2000));
      text += random.Below(3) == 0 ? u'\u3002' : u'\uFF0C';
      break;
    }
    case Script::Mixed:
      AppendWord(text, static_cast<Script>(random.Below(4)), random);
      break;
  }
}

// Count paragraphs of exactly Length code units each (a word may be cut at
// the end); words are separated by spaces, except Chinese phrases, which
// follow each other.
inline std::vector<std::u16string> MakeText(Script script, int Count, int Length) {
  std::vector<std::u16string> paragraphs;
  TextRandom random;
  for (int p = 0; p < Count; ++p) {
    std::u16string text;
    while (static_cast<int>(text.size()) < Length) {
      if (!text.empty() && script != Script::Chinese) text += u' ';
      AppendWord(text, script, random);
    }
    text.resize(static_cast<std::size_t>(Length));
    paragraphs.push_back(std::move(text));
  }
  return paragraphs;
}

inline std::vector<std::u16string> MakeParagraphs(int Count, int Length, std::u16string_view Letters = kLatinLetters) {
  return MakeText(Letters == kArabicLetters ? Script::Arabic : Script::Latin, Count, Length);
}

}  // namespace quorix::bench
