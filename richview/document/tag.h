#pragma once
// TRVTag, the caller's tag of an item or checkpoint: a 32-bit value, or a
// zero-terminated 8-bit string that the tag owns. The owning form is what a
// document with rvoTagsArePChars keeps: the string is released exactly once,
// when the item (or checkpoint) goes or the tag is replaced, and never while
// it is still in use. A tag is moved, never copied implicitly; Clone makes an
// independent copy (a new string for a string tag).

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/export.h"

namespace quorix {

/// A value a program attaches to an item or checkpoint: nothing, a 32-bit integer or a string. A tag owns its
/// string; tags move but are copied only by Clone.
class QUORIX_RICHVIEW_EXPORT TRVTag {
 public:
  TRVTag() = default;
  /// An integer tag; 0 means no tag.
  TRVTag(std::int32_t value) : word_(IntegerWord(value)) {}  // NOLINT: tags are written as plain numbers
  /// A string tag holding a copy of s, as the string-duplication routine makes
  /// one; an empty string gives no tag at all (that routine's answer for "").
  static TRVTag FromString(std::string_view s);

  /// Takes other's value (and its string); other is left without one.
  TRVTag(TRVTag&& other) noexcept : word_(other.word_) {
    if (other.IsString()) other.word_ = 0;
  }
  /// Takes other's value (and its string), dropping this tag's own.
  TRVTag& operator=(TRVTag&& other) noexcept;
  TRVTag(const TRVTag&) = delete;
  TRVTag& operator=(const TRVTag&) = delete;
  /// Releases the tag's string, if it has one.
  ~TRVTag();

  /// A tag of the same value (a string tag with a copy of the string).
  TRVTag Clone() const;

  /// Whether the tag holds nothing (integer 0, no string).
  bool IsEmpty() const { return word_ == 0; }
  /// Whether the tag holds a string.
  bool IsString() const { return word_ != 0 && (word_ & kIntegerBit) == 0; }
  /// The integer of an integer tag (0 for a string tag).
  std::int32_t Value() const {
    return (word_ & kIntegerBit) != 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(word_ >> 1)) : 0;
  }
  /// The string of a string tag; nullptr for an integer tag.
  const char* String() const { return IsString() ? Record()->chars.get() : nullptr; }
  /// Same value: equal integers, or strings of equal content.
  bool SameAs(const TRVTag& other) const;

  /// Number of tag strings alive in the process (a leak and ownership check).
  static int LiveStrings();

 private:
  struct TagString {
    explicit TagString(std::string_view s);
    ~TagString();
    TagString(const TagString&) = delete;
    TagString& operator=(const TagString&) = delete;
    std::unique_ptr<char[]> chars;  ///< zero-terminated
  };
  // Every item carries a tag, so a tag is one word: 0 for none; an integer
  // shifted left once with the low bit set; else the address of the string's
  // record, which the tag owns (records are aligned, so that bit is clear).
  static constexpr std::uintptr_t kIntegerBit = 1;
  static_assert(sizeof(std::uintptr_t) >= 8, "an integer tag is kept beside its marker bit in one word");
  static constexpr std::uintptr_t IntegerWord(std::int32_t value) {
    return value == 0 ? 0 : (std::uintptr_t{static_cast<std::uint32_t>(value)} << 1) | kIntegerBit;
  }
  TagString* Record() const { return reinterpret_cast<TagString*>(word_); }
  void ReleaseString();

  std::uintptr_t word_ = 0;
};

}  // namespace quorix
