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
  TRVTag(std::int32_t value) : value_(value) {}  // NOLINT: tags are written as plain numbers
  /// A string tag holding a copy of s, as the string-duplication routine makes
  /// one; an empty string gives no tag at all (that routine's answer for "").
  static TRVTag FromString(std::string_view s);

  /// Takes other's value (and its string); other is left without one.
  TRVTag(TRVTag&&) noexcept = default;
  /// Takes other's value (and its string), dropping this tag's own.
  TRVTag& operator=(TRVTag&&) noexcept = default;
  TRVTag(const TRVTag&) = delete;
  TRVTag& operator=(const TRVTag&) = delete;

  /// A tag of the same value (a string tag with a copy of the string).
  TRVTag Clone() const;

  /// Whether the tag holds nothing (integer 0, no string).
  bool IsEmpty() const { return !str_ && value_ == 0; }
  /// Whether the tag holds a string.
  bool IsString() const { return str_ != nullptr; }
  /// The integer of an integer tag (0 for a string tag).
  std::int32_t Value() const { return str_ ? 0 : value_; }
  /// The string of a string tag; nullptr for an integer tag.
  const char* String() const { return str_ ? str_->chars.get() : nullptr; }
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
  std::int32_t value_ = 0;
  std::unique_ptr<TagString> str_;
};

}  // namespace quorix
