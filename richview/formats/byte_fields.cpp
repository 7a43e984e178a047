/*
 * Implements the little-endian field writer and the bounds-checked reader declared alongside it.
 * The writer appends to one growing string, builds wider integers from narrower ones low byte
 * first, and puts a u32 length before byte strings, text and records. A record's length is
 * reserved by BeginRecord and patched by EndRecord, so the two must be paired around the record's
 * bytes. The reader walks a view with a position and calls Need before taking any bytes. Failures
 * go through FailAt as ERVFormatError, carrying the chunk name and the offset in the whole input,
 * which is base plus position.
 */
#include "richview/formats/byte_fields.h"

#include "richview/formats/format_error.h"

namespace quorix {

// Low byte first: 0x1234 is written as 0x34 then 0x12.
void TRVByteWriter::U16(std::uint16_t v) {
  U8(static_cast<std::uint8_t>(v));
  U8(static_cast<std::uint8_t>(v >> 8));
}

// Two u16 halves, low half first, give the bytes one at a time from the lowest: 0x11223344 becomes
// 44 33 22 11.
void TRVByteWriter::U32(std::uint32_t v) {
  U16(static_cast<std::uint16_t>(v));
  U16(static_cast<std::uint16_t>(v >> 16));
}

void TRVByteWriter::Bytes(std::string_view bytes) {
  U32(static_cast<std::uint32_t>(bytes.size()));
  Raw(bytes);
}

// The length counts UTF-16 code units, not bytes or characters, so a surrogate pair counts as two.
void TRVByteWriter::Text(std::u16string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  for (char16_t c : text) U16(static_cast<std::uint16_t>(c));
}

// Returns the offset of the placeholder zero size, which EndRecord needs. Records can nest, since
// each call keeps its own offset and EndRecord touches only those four bytes.
std::size_t TRVByteWriter::BeginRecord() {
  const std::size_t start = out_.size();
  U32(0);
  return start;
}

void TRVByteWriter::EndRecord(std::size_t start) {
  // The size leaves out the four size bytes themselves. A record begun at offset 10 that ends at
  // 20 gets 20 - 10 - 4 = 6, stored low byte first as U32 would write it.
  const auto size = static_cast<std::uint32_t>(out_.size() - start - 4);
  for (int i = 0; i < 4; ++i) out_[start + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
}

void TRVByteReader::FailAt(std::size_t offset, const std::string& what) const {
  throw ERVFormatError(chunk_, offset, what);
}

// The count is compared against Left rather than added to the position, so a huge count cannot
// wrap the sum.
void TRVByteReader::Need(std::size_t count, const char* what) const {
  if (count > Left())
    Fail(std::string(what) + " needs " + std::to_string(count) + " bytes, and only " + std::to_string(Left()) +
         " are left");
}

std::uint8_t TRVByteReader::U8() {
  Need(1, "a byte");
  return static_cast<std::uint8_t>(bytes_[pos_++]);
}

// The cast to unsigned char keeps bytes of 0x80 and above from sign-extending before they are
// shifted.
std::uint16_t TRVByteReader::U16() {
  Need(2, "a 16-bit number");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 2;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t TRVByteReader::U32() {
  Need(4, "a 32-bit number");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
  pos_ += 4;
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

bool TRVByteReader::Bool() {
  // The offset is taken before the read so that the error points at the flag itself, not past it.
  const std::size_t at = Offset();
  const std::uint8_t v = U8();
  if (v > 1) FailAt(at, "a flag of value " + std::to_string(v) + " (0 or 1 expected)");
  return v != 0;
}

int TRVByteReader::Int(int min, int max, const char* what) {
  const std::size_t at = Offset();
  const int v = I32();
  if (v < min || v > max)
    FailAt(at, std::string(what) + " of " + std::to_string(v) + " (" + std::to_string(min) + " to " +
                   std::to_string(max) + " expected)");
  return v;
}

int TRVByteReader::Enum(int limit, const char* what) {
  const std::size_t at = Offset();
  // The value comes from a single byte, so a limit above 255 accepts every value.
  const int v = U8();
  if (v >= limit) FailAt(at, std::string(what) + " of value " + std::to_string(v) + " (below " + std::to_string(limit) +
                                 " expected)");
  return v;
}

std::string_view TRVByteReader::Raw(std::size_t count, const char* what) {
  Need(count, what);
  const std::string_view part = bytes_.substr(pos_, count);
  pos_ += count;
  return part;
}

// A length larger than what is left fails in Raw, at the offset just after the length field.
std::string_view TRVByteReader::Bytes(const char* what) {
  const std::uint32_t size = U32();
  return Raw(size, what);
}

UnicodeString TRVByteReader::Text(const char* what) {
  const std::uint32_t units = U32();
  // The count is widened to size_t before doubling, so a count near 2^32 cannot wrap. Raw checks
  // the doubled size before the string below is allocated.
  const std::string_view raw = Raw(std::size_t{units} * 2, what);
  UnicodeString text(units, u'\0');
  for (std::size_t i = 0; i < units; ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                    (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
  return text;
}

// Dividing Left by minSize, rather than multiplying count, keeps the check from overflowing. With
// 100 bytes left and a minSize of 8, at most 12 entries pass, and a count of 13 fails before any
// entry is read.
std::uint32_t TRVByteReader::Count(std::size_t minSize, const char* what) {
  const std::size_t at = Offset();
  const std::uint32_t count = U32();
  if (std::size_t{count} > Left() / minSize)
    FailAt(at, "a count of " + std::to_string(count) + " " + what + " in the " + std::to_string(Left()) +
                   " bytes left, which hold at most " + std::to_string(Left() / minSize));
  return count;
}

// The child reader's base is the part's absolute offset, so its errors still give positions in the
// whole input under this reader's chunk name.
TRVByteReader TRVByteReader::Part(std::size_t size, const char* what) {
  const std::size_t at = Offset();
  const std::string_view part = Raw(size, what);
  return TRVByteReader(part, at, chunk_);
}

}  // namespace quorix
