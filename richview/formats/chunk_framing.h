#pragma once
// A chunk's frame: a four-character id, the payload's length (u32), the
// payload, and the CRC-32 of the id and payload together.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorix {

// The bytes of a chunk's frame around its payload.
constexpr std::size_t RVChunkFrameSize = 12;

std::uint32_t RVChunkCrc(std::string_view id, std::string_view payload);
void AppendRVChunk(std::string& out, std::string_view id, std::string_view payload);

}  // namespace quorix
