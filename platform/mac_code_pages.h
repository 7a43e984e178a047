#pragma once
// The Mac code pages glibc's iconv has no converter for, or one older than
// the Mac's own (its Icelandic gives a look-alike letter for Eth, its
// Cyrillic has no euro sign), as the bytes in which they differ from Mac
// Roman (which it has): old Mac word processors wrote Greek, Arabic,
// Icelandic, Turkish, Romanian, Croatian and Cyrillic text in them.
#include <cstddef>
#include <span>

namespace quorix {

struct TMacByte {
  unsigned char Byte;
  char16_t Char;
};

// The bytes in which the Mac code page differs from Mac Roman (code page
// 10000); empty for code pages that are not among them.
std::span<const TMacByte> MacCodePageDifferences(int codePage);

}  // namespace quorix
