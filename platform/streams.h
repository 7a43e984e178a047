#pragma once
// Streams as pictures load from them: a position, a size, reads and writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace quorix {

/// What a seek offset counts from: the start, the current position, the end.
enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

/// A stream of bytes with a position, read and written in place (the document's load and save take one).
class QUORIX_RICHVIEW_EXPORT TStream {
 public:
  virtual ~TStream() = default;
  /// Reads up to count bytes; returns how many were read (0 at the end).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  /// Writes count bytes at the position; returns how many were written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  /// Moves the position (clamped to 0 .. Size()) and returns the new one.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  /// The stream's size in bytes.
  virtual std::int64_t Size() const = 0;

  /// The position, in bytes from the start.
  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  /// Moves to pos bytes from the start (clamped to the stream).
  void SetPosition(std::int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
  /// How many bytes lie after the position.
  std::int64_t Remaining() { return Size() - Position(); }
};

/// A stream over bytes held in memory. It may own its bytes or read a view of
/// bytes owned elsewhere (a view stream cannot be written).
class QUORIX_RICHVIEW_EXPORT TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  /// A stream that owns bytes, positioned at their start.
  explicit TMemoryStream(std::string bytes) : owned_(std::move(bytes)), view_(owned_) {}
  /// A read-only stream over bytes owned by the caller, who keeps them alive as long as the stream.
  static TMemoryStream View(std::string_view bytes) {
    TMemoryStream s;
    s.view_ = bytes;
    s.isView_ = true;
    return s;
  }
  /// Takes other's bytes and position.
  TMemoryStream(TMemoryStream&& other) noexcept { *this = std::move(other); }
  /// Takes other's bytes and position.
  TMemoryStream& operator=(TMemoryStream&& other) noexcept;
  TMemoryStream(const TMemoryStream&) = delete;
  TMemoryStream& operator=(const TMemoryStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  /// Writes at the position, growing the stream; a view stream writes nothing.
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  /// The number of bytes held.
  std::int64_t Size() const override { return static_cast<std::int64_t>(view_.size()); }

  /// The bytes of the stream and the part from the current position on.
  std::string_view Bytes() const { return view_; }
  /// The bytes from the position on.
  std::string_view RemainingBytes() const { return view_.substr(pos_); }
  /// Empties the stream, which then holds bytes of its own (none yet), at position 0.
  void Clear();

 private:
  std::string owned_;
  std::string_view view_;
  std::size_t pos_ = 0;
  bool isView_ = false;
};

}  // namespace quorix
