#pragma once
// A small set of enumerators, as the option and state sets of the component
// use them: include, exclude, test, union, compare. Usable in constant
// expressions, so stored descriptions and defaults are written as sets too.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace quorix {

/// A set of the enumerators of E (values 0 to N - 1), held in the smallest unsigned word of N bits: the sets of
/// options, styles and states. A value type.
template <typename E, std::size_t N = 64>
class TSet {
  static_assert(N >= 1 && N <= 64, "a set holds 1 to 64 members");

 public:
  constexpr TSet() = default;
  /// The set of items.
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }

  /// Whether e is in the set.
  constexpr bool Contains(E e) const { return (Bits{bits_} & Bit(e)) != 0; }
  /// Adds e; returns this set.
  constexpr TSet& Include(E e) {
    bits_ = static_cast<Word>(bits_ | Bit(e));
    return *this;
  }
  /// Takes e out; returns this set.
  constexpr TSet& Exclude(E e) {
    bits_ = static_cast<Word>(Bits{bits_} & ~Bit(e));
    return *this;
  }
  /// Empties the set.
  constexpr void Clear() { bits_ = 0; }
  /// Whether the set is empty.
  constexpr bool Empty() const { return bits_ == 0; }

  /// The union with o.
  constexpr TSet operator+(const TSet& o) const { return TSet(Bits{bits_} | o.bits_); }
  /// This set without the members of o.
  constexpr TSet operator-(const TSet& o) const { return TSet(Bits{bits_} & ~Bits{o.bits_}); }
  /// The members both sets have.
  constexpr TSet operator*(const TSet& o) const { return TSet(Bits{bits_} & o.bits_); }
  /// Adds the members of o.
  constexpr TSet& operator+=(const TSet& o) {
    bits_ = static_cast<Word>(bits_ | o.bits_);
    return *this;
  }
  /// Takes out the members of o.
  constexpr TSet& operator-=(const TSet& o) {
    bits_ = static_cast<Word>(Bits{bits_} & ~Bits{o.bits_});
    return *this;
  }
  /// This set with e.
  constexpr TSet operator+(E e) const { return TSet(*this).Include(e); }
  /// This set without e.
  constexpr TSet operator-(E e) const { return TSet(*this).Exclude(e); }
  /// Whether both sets have the same members.
  constexpr bool operator==(const TSet& o) const { return bits_ == o.bits_; }

  /// The set as a bit mask, bit i for the enumerator of value i (for stored
  /// forms and logging). Bits from N on are dropped.
  constexpr unsigned long long ToMask() const { return bits_; }
  /// The set of a bit mask made by ToMask; bits from N on are dropped.
  static constexpr TSet FromMask(unsigned long long mask) { return TSet(mask & kAll); }
  /// Every enumerator below End: the whole set of an enumeration whose last
  /// enumerator counts the others.
  static constexpr TSet Below(E End) {
    const auto count = static_cast<std::size_t>(End);
    return FromMask(count >= 64 ? ~Bits{0} : (Bits{1} << count) - 1);
  }

 private:
  using Bits = unsigned long long;
  // The stored word: a set of item options costs one byte, not eight, in
  // every item of a document.
  using Word = std::conditional_t<
      N <= 8, std::uint8_t,
      std::conditional_t<N <= 16, std::uint16_t, std::conditional_t<N <= 32, std::uint32_t, std::uint64_t>>>;
  static constexpr Bits kAll = N == 64 ? ~Bits{0} : (Bits{1} << N) - 1;

  explicit constexpr TSet(Bits bits) : bits_(static_cast<Word>(bits & kAll)) {}
  /// An enumerator outside the set's range is a programming error.
  static constexpr Bits Bit(E e) {
    const auto index = static_cast<std::size_t>(e);
    if (index >= N) throw std::out_of_range("TSet: enumerator out of range");
    return Bits{1} << index;
  }

  Word bits_ = 0;
};

}  // namespace quorix
