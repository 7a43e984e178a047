/*
 * Tests the platform's value helpers against worked cases: rounded and truncated integer division,
 * colour packing and system colours, rectangle intersection and union, and the bit set over an
 * enumeration, both at run time and in constant expressions.
 */
#include "platform/types.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sets.h"

namespace quorix {
namespace {

TEST(MulDivTest, RoundsToNearestWithWideIntermediate) {
  struct Case {
    int a, b, c, expected;
  };
  // Each row is a, b, c and a*b/c rounded to nearest: 5*1/3 is 1.67, giving 2; a half rounds away
  // from zero, so 7/2 gives 4 and -7/2 gives -4; a divisor of 0 gives -1.
  const Case cases[] = {
      {10, 80, 40, 20},       {30, 80, 40, 60},        {7, 1, 2, 4},   {-7, 1, 2, -4},
      {5, 1, 3, 2},           {4, 1, 3, 1},            {2, 2, 3, 1},   {1, 1, 3, 0},
      {20, 96, 96, 20},       {100000, 100000, 100000, 100000},  // 10^10 needs 64 bits
      {-13, 2, 3, -9},        {13, 2, -3, -9},         {1, 1, 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// Unlike MulDiv, the quotient is truncated: -7/2 gives -3 and -1/2 gives 0.
TEST(IntDivTest, TruncatesTowardZero) {
  EXPECT_EQ(IntDiv(7, 2), 3);
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(-1, 2), 0);
}

TEST(ColorTest, RedIsTheLowByteAndSystemColoursResolve) {
  // Red goes in the low byte and blue in the third, so 0x12, 0x34, 0x56 pack as 0x563412.
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(GetRValue(clRed), 255);
  EXPECT_FALSE(IsSystemColor(clNone));
  EXPECT_TRUE(IsSystemColor(clBtnFace));
  // A system colour resolves to a plain one, while a plain colour comes back unchanged.
  EXPECT_FALSE(IsSystemColor(ColorToRGB(clBtnFace)));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
}

TEST(RectTest, IntersectAndUnion) {
  TRect r;
  EXPECT_TRUE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  EXPECT_EQ(r, Rect(5, 5, 10, 10));
  // Rectangles meeting only at x = 10 share no pixel, so the call returns false and leaves r
  // empty.
  EXPECT_FALSE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(UnionRect(Rect(0, 0, 0, 0), Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
  EXPECT_EQ(UnionRect(Rect(0, 0, 2, 2), Rect(1, 1, 3, 4)), Rect(0, 0, 3, 4));
}

enum TestFlag { tfA, tfB, tfC };

TEST(SetTest, IncludeExcludeAndAlgebra) {
  TSet<TestFlag, 8> s{tfA, tfC};
  EXPECT_TRUE(s.Contains(tfA));
  EXPECT_FALSE(s.Contains(tfB));
  s.Exclude(tfA).Include(tfB);
  EXPECT_EQ(s, (TSet<TestFlag, 8>{tfB, tfC}));
  // {tfB, tfC} less {tfC} leaves tfB alone, which is bit 1, so the mask is 2.
  EXPECT_EQ((s - TSet<TestFlag, 8>{tfC}).ToMask(), 2u);
  EXPECT_TRUE((s * TSet<TestFlag, 8>{tfA}).Empty());
}

TEST(SetTest, WorksInConstantExpressions) {
  using Flags = TSet<TestFlag, 8>;
  constexpr Flags s{tfA, tfC};
  static_assert(s.Contains(tfC) && !s.Contains(tfB));
  static_assert((s + tfB).ToMask() == 7u && (s - tfA).ToMask() == 4u);
  static_assert((s * Flags{tfC, tfB}) == Flags{tfC});
  static_assert(Flags::FromMask(0x105).ToMask() == 5u);  // bits from the set's size on are dropped
  static_assert(TSet<TestFlag, 64>::FromMask(~0ull).ToMask() == ~0ull);
  static_assert(Flags::Below(tfC) == Flags{tfA, tfB} && Flags::Below(tfA).Empty());
  EXPECT_EQ(s.ToMask(), 5u);
}

TEST(SetTest, AnEnumeratorBeyondTheSetIsRefused) {
  // A set of size 2 holds only tfA and tfB; tfC, at 2, throws on Include and Contains, and the
  // refused Include leaves the set empty.
  TSet<TestFlag, 2> s;
  EXPECT_THROW(s.Include(tfC), std::out_of_range);
  EXPECT_THROW((void)s.Contains(tfC), std::out_of_range);
  EXPECT_TRUE(s.Empty());
}

}  // namespace
}  // namespace quorix
