#pragma once
// The little-endian fields the document format is made of, written into a
// byte string and read back from a bounded part of the input. Every read is
// checked against the bytes that are there before anything is taken, so a
// field that claims more than is left fails where it stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace quorix {

class TRVByteWriter {
 public:
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void Raw(std::string_view bytes) { out_.append(bytes); }
  // A byte string: its length (u32), then its bytes.
  void Bytes(std::string_view bytes);
  // UTF-16 text: its length in code units (u32), then the units, low byte first.
  void Text(std::u16string_view text);
  // A record: a u32 size that EndRecord fills in with the bytes written since.
  std::size_t BeginRecord();
  void EndRecord(std::size_t start);

  std::size_t Size() const { return out_.size(); }
  std::string& Out() { return out_; }

 private:
  std::string out_;
};

class TRVByteReader {
 public:
  // Reads bytes, which stand at byte base of the input, inside the chunk
  // named chunk (empty outside chunks); failures raise ERVFormatError.
  TRVByteReader(std::string_view bytes, std::size_t base, std::string chunk)
      : bytes_(bytes), base_(base), chunk_(std::move(chunk)) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  bool Bool();
  // An i32 that must lie in min..max.
  int Int(int min, int max, const char* what);
  // A byte value that must be below limit (an enumeration's values).
  int Enum(int limit, const char* what);
  std::string_view Raw(std::size_t count, const char* what);
  std::string_view Bytes(const char* what);
  UnicodeString Text(const char* what);
  // A count of entries of at least minSize bytes each: more than the bytes
  // left can hold is refused before anything is made for them.
  std::uint32_t Count(std::size_t minSize, const char* what);
  // A reader over the next size bytes (a record), which this one skips.
  TRVByteReader Part(std::size_t size, const char* what);
  void Skip(std::size_t count) { Raw(count, "skipped bytes"); }

  std::size_t Left() const { return bytes_.size() - pos_; }
  // The position in the whole input.
  std::size_t Offset() const { return base_ + pos_; }
  const std::string& ChunkId() const { return chunk_; }
  [[noreturn]] void Fail(const std::string& what) const { FailAt(Offset(), what); }
  [[noreturn]] void FailAt(std::size_t offset, const std::string& what) const;

 private:
  void Need(std::size_t count, const char* what) const;

  std::string_view bytes_;
  std::size_t base_;
  std::string chunk_;
  std::size_t pos_ = 0;
};

}  // namespace quorix
