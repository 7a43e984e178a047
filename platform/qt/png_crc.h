#pragma once
// The CRC-32 that closes every chunk of a PNG file (over its type and
// data), for the encoder that writes chunks and the check that reads them.
// Only the toolkit's core is needed, as for the encoder.

#include <array>
#include <cstdint>

namespace quorix::qt {

constexpr std::array<std::uint32_t, 256> MakePngCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

inline constexpr std::array<std::uint32_t, 256> kPngCrcTable = MakePngCrcTable();

inline std::uint32_t PngCrc(const char* begin, const char* end) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char* p = begin; p != end; ++p) c = kPngCrcTable[(c ^ static_cast<unsigned char>(*p)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace quorix::qt
