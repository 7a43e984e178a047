#pragma once
// Byte strings, UTF-16 text and the 8-bit code pages.
//
// A byte string is a std::string used as a counted run of bytes (zero bytes
// allowed); text is UTF-16 in a std::u16string; 8-bit text is a std::string in
// some code page, by default the system one.

#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace quorix {

using RawByteString = std::string;  ///< bytes, no encoding implied
/// Text as the library holds it: UTF-16.
using UnicodeString = std::u16string;
using AnsiString = std::string;     ///< 8-bit text in a code page

/// The code page number of UTF-8.
constexpr int CP_UTF8 = 65001;

/// The system's 8-bit code page: 1251 unless QUORIX_CODEPAGE names another one
/// (read once, on first use).
QUORIX_RICHVIEW_EXPORT int SystemCodePage();

/// Whether the platform knows how to convert this code page.
QUORIX_RICHVIEW_EXPORT bool IsCodePageSupported(int codePage);

/// UTF-16 to 8-bit text in codePage. A character the code page cannot hold
/// becomes the default character "?" (one per character, surrogate pairs
/// included). An unknown code page converts nothing and yields "".
QUORIX_RICHVIEW_EXPORT AnsiString UnicodeToAnsi(std::u16string_view text, int codePage);
QUORIX_RICHVIEW_EXPORT AnsiString UnicodeToAnsi(std::u16string_view text);  ///< system code page

/// 8-bit text in codePage to UTF-16; a byte (sequence) that does not decode
/// becomes U+FFFD.
QUORIX_RICHVIEW_EXPORT UnicodeString AnsiToUnicode(std::string_view text, int codePage);
QUORIX_RICHVIEW_EXPORT UnicodeString AnsiToUnicode(std::string_view text);  ///< system code page

/// UTF-8 <-> UTF-16 for file names, JSON and diagnostics. Invalid input decodes
/// to U+FFFD; a lone surrogate encodes as U+FFFD.
QUORIX_RICHVIEW_EXPORT std::string Utf16ToUtf8(std::u16string_view text);
/// UTF-8 to UTF-16; invalid input decodes to U+FFFD.
QUORIX_RICHVIEW_EXPORT UnicodeString Utf8ToUtf16(std::string_view text);
/// Whether the bytes are UTF-8 throughout: no stray or missing continuation
/// bytes, no overlong forms, no surrogates, nothing beyond U+10FFFF.
QUORIX_RICHVIEW_EXPORT bool IsValidUtf8(std::string_view text);

/// Letter-case mapping of the characters the system meets in lists and codes:
/// ASCII, Latin-1 and Cyrillic. Other characters stay as they are.
QUORIX_RICHVIEW_EXPORT char16_t CharLower(char16_t c);
/// The capital of c (ASCII, Latin-1, Cyrillic); other characters as they are.
QUORIX_RICHVIEW_EXPORT char16_t CharUpper(char16_t c);
/// text with CharLower applied to each character.
QUORIX_RICHVIEW_EXPORT UnicodeString LowerCase(std::u16string_view text);
/// text with CharUpper applied to each character.
QUORIX_RICHVIEW_EXPORT UnicodeString UpperCase(std::u16string_view text);
/// Unicode's simple case folding, for comparing text without regard to case
/// in any script (Cyrillic, Greek, Latin with its accents): each UTF-16 unit
/// folds to one, so offsets in the folded text are those of the original.
QUORIX_RICHVIEW_EXPORT UnicodeString CaseFolded(std::u16string_view text);
/// Bytes with the ASCII capitals made small and everything else as it is: file
/// name endings, and the names and values of markup, which are ASCII.
QUORIX_RICHVIEW_EXPORT std::string AsciiLowerCase(std::string_view text);

/// The previous-character function: the start of the character that ends at
/// pos, where a character is what a reader takes for one and a line must never
/// split: a base with its combining marks, a surrogate pair, a sequence joined
/// by zero width joiners, a conjunct of consonants joined by a virama. A
/// position inside a surrogate pair counts from the pair's first half. Pos 0
/// (or less) gives 0; a pos past the end counts from the end.
QUORIX_RICHVIEW_EXPORT int CharPrevPos(std::u16string_view text, int pos);
/// The same clusters for a whole text at once: starts[p] tells whether a
/// cluster starts at position p (0 <= p <= text.size(); both ends always do).
QUORIX_RICHVIEW_EXPORT void ClusterStarts(std::u16string_view text, std::vector<bool>& starts);

/// The reading order a text asks for: that of its first character of a strong
/// direction (a letter of a left-to-right or a right-to-left script) outside
/// any isolate (U+2066-U+2069); Neutral when it has none (spaces,
/// punctuation, digits, explicit controls only).
enum class TTextDirection { Neutral, LeftToRight, RightToLeft };
/// The reading order text asks for (see TTextDirection).
QUORIX_RICHVIEW_EXPORT TTextDirection StrongDirection(std::u16string_view text);

/// Whether the character is a letter or a decimal digit, of any script.
QUORIX_RICHVIEW_EXPORT bool IsLetterOrDigit(char16_t c);

/// Parses an optionally signed decimal integer that fills the whole text
/// (surrounding spaces not allowed). False when the text is not one or the value
/// does not fit 32 bits.
QUORIX_RICHVIEW_EXPORT bool TryStrToInt(std::u16string_view text, int& value);

/// Convenience for literals in code: ASCII / UTF-8 to text.
inline UnicodeString U(std::string_view utf8) { return Utf8ToUtf16(utf8); }

}  // namespace quorix
