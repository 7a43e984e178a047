/*
 * Implements the one-word tag: a string tag heap-allocates a zero-terminated copy, stores the
 * record's address as the word and adds to a process-wide live count. Moves hand the word over and
 * clear the source only for strings, and move-assignment and destruction release any held record
 * first.
 */
#include "richview/document/tag.h"

#include <atomic>
#include <cstring>

namespace quorix {

namespace {
std::atomic<int> g_liveStrings{0};
}

TRVTag::TagString::TagString(std::string_view s) : chars(std::make_unique<char[]>(s.size() + 1)) {
  std::memcpy(chars.get(), s.data(), s.size());
  chars[s.size()] = '\0';
  ++g_liveStrings;
}

TRVTag::TagString::~TagString() { --g_liveStrings; }

TRVTag TRVTag::FromString(std::string_view s) {
  TRVTag tag;
  // The record's ownership passes to the tag's word; ReleaseString gives it back.
  if (!s.empty()) tag.word_ = reinterpret_cast<std::uintptr_t>(std::make_unique<TagString>(s).release());
  return tag;
}

TRVTag& TRVTag::operator=(TRVTag&& other) noexcept {
  if (this == &other) return *this;
  ReleaseString();
  word_ = other.word_;
  // An integer word stays in the source, since it owns nothing.
  if (other.IsString()) other.word_ = 0;
  return *this;
}

TRVTag::~TRVTag() { ReleaseString(); }

void TRVTag::ReleaseString() {
  // The temporary unique_ptr deletes the record, which lowers the live count.
  if (IsString()) std::unique_ptr<TagString>{Record()}.reset();
  word_ = 0;
}

TRVTag TRVTag::Clone() const {
  if (IsString()) return FromString(String());
  return TRVTag(Value());
}

bool TRVTag::SameAs(const TRVTag& other) const {
  // A string never matches an integer: integer 5 against string "5" gives false.
  if (IsString() || other.IsString())
    return IsString() && other.IsString() && std::strcmp(String(), other.String()) == 0;
  return Value() == other.Value();
}

int TRVTag::LiveStrings() { return g_liveStrings.load(); }

}  // namespace quorix
