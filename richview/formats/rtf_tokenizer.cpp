/*
 * Splits RTF bytes into tokens, one per call to Next: a brace, a text run, a control symbol, a
 * \'hh byte, or a control word with its optional parameter. TakeBytes hands out raw bytes and
 * advances the same position as Next, so a caller reads \bin data right after the \bin token and
 * then goes on with Next.
 */
#include "richview/formats/rtf_tokenizer.h"

#include <algorithm>

namespace quorix {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The longest control word RTF defines is far shorter; letters beyond this
// end the word.
constexpr std::size_t kMaxWordLength = 32;

}  // namespace

TRtfToken TRtfTokenizer::Next() {
  const std::size_t size = bytes_.size();
  while (at_ < size && (bytes_[at_] == '\r' || bytes_[at_] == '\n')) ++at_;
  TRtfToken token;
  token.Offset = at_;
  if (at_ >= size) return token;
  const char c = bytes_[at_];
  if (c == '{') {
    ++at_;
    token.Kind = TRtfTokenKind::GroupStart;
    return token;
  }
  if (c == '}') {
    ++at_;
    token.Kind = TRtfTokenKind::GroupEnd;
    return token;
  }
  if (c != '\\') {
    std::size_t end = at_;
    while (end < size && bytes_[end] != '\\' && bytes_[end] != '{' && bytes_[end] != '}' && bytes_[end] != '\r' &&
           bytes_[end] != '\n')
      ++end;
    token.Kind = TRtfTokenKind::Text;
    token.Word = bytes_.substr(at_, end - at_);
    at_ = end;
    return token;
  }
  ++at_;
  if (at_ >= size) {
    // A backslash at the very end stands for itself.
    token.Kind = TRtfTokenKind::Text;
    token.Word = bytes_.substr(at_ - 1, 1);
    return token;
  }
  const char next = bytes_[at_];
  if (!IsLetter(next)) {
    ++at_;
    // A \' not followed by two hex digits is returned as the symbol ' and the characters after it
    // are read again as ordinary input: \'zz gives that symbol and then the text run zz.
    if (next == '\'') {
      const int high = at_ < size ? HexValue(bytes_[at_]) : -1;
      const int low = at_ + 1 < size ? HexValue(bytes_[at_ + 1]) : -1;
      if (high >= 0 && low >= 0) {
        at_ += 2;
        token.Kind = TRtfTokenKind::Hex;
        token.Byte = static_cast<unsigned char>(high * 16 + low);
        return token;
      }
    }
    // A line end after a backslash is a paragraph mark.
    token.Kind = TRtfTokenKind::Symbol;
    token.Symbol = next == '\r' || next == '\n' ? '\n' : next;
    return token;
  }
  const std::size_t start = at_;
  while (at_ < size && IsLetter(bytes_[at_]) && at_ - start < kMaxWordLength) ++at_;
  token.Kind = TRtfTokenKind::Word;
  token.Word = bytes_.substr(start, at_ - start);
  bool negative = false;
  if (at_ + 1 < size && bytes_[at_] == '-' && IsDigit(bytes_[at_ + 1])) {
    negative = true;
    ++at_;
  }
  if (at_ < size && IsDigit(bytes_[at_])) {
    long value = 0;
    while (at_ < size && IsDigit(bytes_[at_])) {
      // The running value is held at one past the bound, so it stops growing on long digit runs;
      // the next step brings it to the bound, so 99999999999 becomes 2147483647, negated when a
      // minus sign came first.
      value = std::min(kRtfParameterBound + 1, value * 10 + (bytes_[at_] - '0'));
      ++at_;
    }
    value = std::min(value, kRtfParameterBound);
    token.HasParameter = true;
    token.Parameter = static_cast<int>(negative ? -value : value);
  }
  // Only one space after a control word is its delimiter and is eaten; a second space is text.
  if (at_ < size && bytes_[at_] == ' ') ++at_;
  return token;
}

std::string_view TRtfTokenizer::TakeBytes(std::size_t count) {
  count = std::min(count, bytes_.size() - at_);
  const std::string_view taken = bytes_.substr(at_, count);
  at_ += count;
  return taken;
}

}  // namespace quorix
