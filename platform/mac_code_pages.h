#pragma once
// The Mac code pages glibc's iconv has no converter for (or, for Icelandic,
// one that gives a look-alike letter for Eth), as the bytes in which they
// differ from Mac Roman (which it has): old Mac word processors wrote Greek,
// Arabic, Icelandic, Turkish, Romanian and Croatian text in them.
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
