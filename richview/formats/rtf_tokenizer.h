#pragma once
// The tokens of rich text format: group braces, control words with their
// parameters, control symbols, hex bytes (\'hh) and runs of text. Line ends
// between tokens are dropped, as RTF says; \bin data is taken by the reader,
// which knows its length from the control word's parameter.
#include <cstddef>
#include <string_view>

namespace quorix {

enum class TRtfTokenKind { GroupStart, GroupEnd, Word, Symbol, Hex, Text, End };

// A control word's parameter outside these bounds is clamped to them; no
// control word means anything with a larger one.
constexpr long kRtfParameterBound = 0x7FFFFFFF;

struct TRtfToken {
  TRtfTokenKind Kind = TRtfTokenKind::End;
  std::string_view Word;  // Word: its letters; Text: the bytes of the run
  bool HasParameter = false;
  int Parameter = 0;
  char Symbol = 0;         // Symbol: the character after the backslash
  unsigned char Byte = 0;  // Hex: the byte
  std::size_t Offset = 0;  // where the token starts in the input
};

class TRtfTokenizer {
 public:
  explicit TRtfTokenizer(std::string_view bytes) : bytes_(bytes) {}

  TRtfToken Next();

  // The next Count bytes as they are (\bin data); fewer when the input ends
  // before them.
  std::string_view TakeBytes(std::size_t count);

  std::size_t Offset() const { return at_; }
  std::size_t Remaining() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace quorix
