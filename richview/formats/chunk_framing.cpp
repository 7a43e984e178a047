/*
 * Builds chunk frames. RVChunkCrc computes zlib's CRC-32 over the id followed by the payload, and
 * AppendRVChunk writes the id, the payload's u32 length, the payload and that CRC, each number low
 * byte first.
 */
#include "richview/formats/chunk_framing.h"

#include <zlib.h>

#include <algorithm>

#include "richview/formats/byte_fields.h"

namespace quorix {

std::uint32_t RVChunkCrc(std::string_view id, std::string_view payload) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(id.data()), static_cast<uInt>(id.size()));
  // zlib's length is 32 bits wide: long payloads go in pieces.
  while (!payload.empty()) {
    // Pieces of at most 2^30 bytes fit zlib's uInt length. Feeding the CRC in pieces gives the
    // same value as a single call would.
    const std::size_t piece = std::min<std::size_t>(payload.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(piece));
    payload.remove_prefix(piece);
  }
  return static_cast<std::uint32_t>(crc);
}

void AppendRVChunk(std::string& out, std::string_view id, std::string_view payload) {
  TRVByteWriter frame;
  frame.Raw(id);
  frame.U32(static_cast<std::uint32_t>(payload.size()));
  out += frame.Out();
  out += payload;
  TRVByteWriter crc;
  crc.U32(RVChunkCrc(id, payload));
  out += crc.Out();
}

}  // namespace quorix
