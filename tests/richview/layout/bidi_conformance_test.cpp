// Unicode's own test cases of the bidirectional algorithm, run through the
// layout: each case's text as one text item in a paragraph of the case's
// direction, formatted on one line; the levels of the drawing pieces and the
// order the line shows the characters in must be the ones the case gives.
// The file comes with Debian's unicode-data package.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/richview/layout/layout_test_document.h"

namespace quorix {
namespace {

using test::TLayoutTestDocument;

constexpr const char* kCasesFile = "/usr/share/unicode/BidiCharacterTest.txt";

struct BidiCase {
  std::vector<char32_t> CodePoints;
  int Direction = 0;            // 0 left to right, 1 right to left, 2 from the first strong character
  std::vector<int> Levels;      // -1 where the algorithm takes the character out
  std::vector<int> VisualOrder;  // code point indices, left to right, without those taken out
};

std::vector<std::string> Split(const std::string& Text, char Separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(Text);
  while (std::getline(in, part, Separator)) parts.push_back(part);
  if (!Text.empty() && Text.back() == Separator) parts.emplace_back();
  return parts;
}

bool ParseCase(const std::string& Line, BidiCase& Case) {
  const std::vector<std::string> fields = Split(Line, ';');
  if (fields.size() != 5) return false;
  std::istringstream codes(fields[0]);
  std::string word;
  while (codes >> word) Case.CodePoints.push_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
  Case.Direction = std::stoi(fields[1]);
  std::istringstream levels(fields[3]);
  while (levels >> word) Case.Levels.push_back(word == "x" ? -1 : std::stoi(word));
  std::istringstream order(fields[4]);
  while (order >> word) Case.VisualOrder.push_back(std::stoi(word));
  return Case.Levels.size() == Case.CodePoints.size();
}

// What a paragraph of ours can hold: a stated direction (its style's reading
// order) and no paragraph separator inside.
bool Expressible(const BidiCase& Case) {
  if (Case.Direction != 0 && Case.Direction != 1) return false;
  for (char32_t c : Case.CodePoints) {
    if (c == 0x0A || c == 0x0D || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029) return false;
  }
  return true;
}

// The case's text as UTF-16, and for each code unit the code point it belongs to.
std::u16string Utf16Of(const std::vector<char32_t>& CodePoints, std::vector<int>& CodePointOf) {
  std::u16string text;
  for (std::size_t i = 0; i < CodePoints.size(); ++i) {
    const char32_t c = CodePoints[i];
    if (c >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      CodePointOf.push_back(static_cast<int>(i));
    } else {
      text += static_cast<char16_t>(c);
    }
    CodePointOf.push_back(static_cast<int>(i));
  }
  return text;
}

// Empty when the layout gives what the case asks, else what differs.
std::string Check(TLayoutTestDocument& Doc, const BidiCase& Case, int ParaNo) {
  std::vector<int> codePointOf;
  const std::u16string text = Utf16Of(Case.CodePoints, codePointOf);
  Doc.Clear();
  Doc.AddText(text, ParaNo);
  Doc.Format(true);
  if (Doc.LineLengths().size() != 1) return "not one line";
  for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
    const TRVDrawLineInfo* d = Doc.DrawItems[i];
    for (int k = d->Offs - 1; k < d->Offs - 1 + d->Length; ++k) {
      const int expected = Case.Levels[static_cast<std::size_t>(codePointOf[static_cast<std::size_t>(k)])];
      if (expected >= 0 && expected != d->BiDiLevel)
        return "level of " + std::to_string(codePointOf[static_cast<std::size_t>(k)]) + ": " +
               std::to_string(d->BiDiLevel);
    }
  }
  std::vector<int> order;
  for (int unit : Doc.VisualOrder()) {
    const int codePoint = codePointOf[static_cast<std::size_t>(unit)];
    // A surrogate pair counts once, at its first half in reading order.
    if (Case.Levels[static_cast<std::size_t>(codePoint)] < 0) continue;
    if (!order.empty() && order.back() == codePoint) continue;
    order.push_back(codePoint);
  }
  if (order != Case.VisualOrder) {
    std::string shown;
    for (int i : order) shown += std::to_string(i) + " ";
    return "order " + shown;
  }
  return {};
}

TEST(BidiConformanceTest, UnicodeCasesComeOutOfTheLayoutAsUnicodeGivesThem) {
  std::ifstream file(kCasesFile);
  if (!file) GTEST_SKIP() << kCasesFile << " is not installed (Debian package unicode-data)";

  TLayoutTestDocument doc;
  doc.ClientWidth = 4000;  // every case on one line
  int paraNo[2] = {};
  for (int direction = 0; direction < 2; ++direction) {
    TParaInfo& para = doc.AddPara(rvaLeft);
    para.BiDiMode = direction == 0 ? rvbdLeftToRight : rvbdRightToLeft;
    para.Options.Include(rvpaoNoWrap);
    paraNo[direction] = doc.LastParaNo();
  }

  int run = 0;
  int expressible = 0;
  int passed = 0;
  std::string line;
  int lineNo = 0;
  std::vector<std::string> failures;
  while (std::getline(file, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    BidiCase c;
    if (!ParseCase(line, c)) continue;
    ++run;
    if (!Expressible(c)) continue;
    ++expressible;
    const std::string problem = Check(doc, c, paraNo[c.Direction]);
    if (problem.empty()) {
      ++passed;
    } else if (failures.size() < 10) {
      failures.push_back("line " + std::to_string(lineNo) + " (" + line + "): " + problem);
    }
  }
  std::printf("bidi conformance: %d cases run, %d expressible, %d passed\n", run, expressible, passed);
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_GT(run, 0);
  EXPECT_EQ(passed, expressible);
}

}  // namespace
}  // namespace quorix
