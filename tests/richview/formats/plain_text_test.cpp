// Plain text in and out: every line a paragraph, the encodings a text file
// may come in, and the same bytes back for UTF-8 text with LF line ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richview/document/picture_items.h"
#include "richview/formats/plain_text.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/richview/document/test_data.h"

namespace quorix::test {
namespace {

class PlainTextTest : public RichViewFixture {
 protected:
  PlainTextTest() { style.ParaStyles.Add(); }

  std::vector<UnicodeString> Loaded(const std::string& bytes, int codePage = 0) {
    TMemoryStream in(bytes);
    rv->LoadTextFromStream(in, 0, 1, codePage);
    std::vector<UnicodeString> paragraphs;
    for (int i = 0; i < rv->RVData().GetItemCount(); ++i) {
      EXPECT_TRUE(rv->IsParaStart(i));
      EXPECT_EQ(rv->GetItemPara(i), 1);
      paragraphs.push_back(rv->GetItemText(i));
    }
    return paragraphs;
  }

  std::string Saved(TRVTextPictures pictures = TRVTextPictures::Nothing) {
    TMemoryStream out;
    rv->SaveTextToStream(out, pictures);
    return std::string(out.Bytes());
  }
};

TEST_F(PlainTextTest, UTF8WithLFLineEndsComesBackByteForByte) {
  for (const std::string text : {"", "one line", "ends with a line end\n", "a\nb", "\n\n", "Привет\n\nмир\n"}) {
    SCOPED_TRACE(text);
    Loaded(text);
    EXPECT_EQ(Saved(), text);
  }
}

TEST_F(PlainTextTest, EveryEncodingAndLineEndGivesTheSameParagraphs) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<UnicodeString> Paragraphs;
    std::string Saved;  // UTF-8, LF
  };
  const std::vector<Case> cases = {
      {"UTF-8 with a mark", "\xEF\xBB\xBFz\xC3\xA9\n", {u"zé", u""}, "z\xC3\xA9\n"},
      {"UTF-16 LE", std::string("\xFF\xFEz\0\xE9\0\n\0", 8), {u"zé", u""}, "z\xC3\xA9\n"},
      {"UTF-16 BE", std::string("\xFE\xFF\0z\0\xE9", 6), {u"zé"}, "z\xC3\xA9"},
      {"code page 1251", "\xCF\xF0\xE8", {u"При"}, "\xD0\x9F\xD1\x80\xD0\xB8"},
      {"CR LF and CR", "a\r\nb\rc", {u"a", u"b", u"c"}, "a\nb\nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Loaded(c.Bytes, 1251), c.Paragraphs);
    EXPECT_EQ(Saved(), c.Saved);
  }
}

TEST_F(PlainTextTest, LineBreaksEndLinesAndPicturesAreNothingOrTheirName) {
  rv->Clear();
  rv->AddNL(u"a", 0, 0);
  rv->AddPictureEx("smile", std::make_unique<TBitmap>(2, 2), -1, rvvaBaseline);
  rv->Add(u"b", 0);
  rv->AddTab(0, -1);
  rv->AddNL(u"c", 0, 0);
  rv->RVData().GetItem(rv->RVData().GetItemCount() - 1)->SetBR(true);
  rv->AddNL(u"d", 0, 0);
  EXPECT_EQ(Saved(), "ab\t\nc\nd");
  EXPECT_EQ(Saved(TRVTextPictures::Name), "asmileb\t\nc\nd");
}

// A text file opened and saved in the form it came in gives its bytes back:
// nothing in it is markup, tabs stay, its encoding, mark and line ends stay.
TEST_F(PlainTextTest, OpenedThenSavedInItsFormGivesTheSameBytes) {
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const std::vector<Case> cases = {
      {"tabs", "a\tb\n\tindented\n\t\n\t\tx\t"},
      {"lines starting with # ", "# a comment\n#!/bin/sh\n  # indented\n# \n"},
      {"CR LF", "a\r\n\tb\r\n\r\n"},
      {"CR", "a\rb\r"},
      {"Windows-1251", "\xCF\xF0\xE8\xE2\xE5\xF2\t\xEC\xE8\xF0\n"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF# z\xC3\xA9\tb\r\n"},
      {"UTF-16 LE with its mark", std::string("\xFF\xFE#\0 \0\t\0\x1F\x04\r\0\n\0", 14)},
      {"UTF-16 BE with its mark", std::string("\xFE\xFF\0a\0\t\0\n", 8)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRVTextReadOptions options;
    options.CodePage = 1251;
    TRVTextRead read = ReadPlainTextFile(c.Bytes, options);
    EXPECT_TRUE(read.Warnings.empty());
    rv->Clear();
    read.Document.MoveInto(rv->RVData(), nullptr);
    EXPECT_EQ(WritePlainText(rv->RVData(), read.Form), c.Bytes);
  }
}

// Tabs are tab items between the line's texts; a line is one paragraph.
TEST_F(PlainTextTest, TabsAreTabItems) {
  TRVStagedDocument doc = ReadPlainText("a\tb\n\tc", TRVTextReadOptions{});
  std::vector<std::pair<int, bool>> items;  // style, whether the item starts a paragraph
  for (const auto& entry : doc.Items) items.emplace_back(entry.Item->StyleNo, !entry.Item->GetSameAsPrev());
  const std::vector<std::pair<int, bool>> expected = {{0, true}, {rvsTab, false}, {0, false}, {rvsTab, true}, {0, false}};
  EXPECT_EQ(items, expected);
}

// Bytes that cannot be decoded are said, not silently replaced.
TEST_F(PlainTextTest, BytesThatDoNotDecodeAreSaid) {
  struct Case {
    std::string Bytes;
    int CodePage;
    const char* Warning;  // "" for none
  };
  const std::vector<Case> cases = {
      {"\xCF\x98\xE8", 1251,
       "the text is not all code page 1251: 1 character cannot be decoded (shown as U+FFFD); saving it will not "
       "give its bytes back"},
      {"\xEF\xBB\xBF" "a\xFF", 1251,
       "the text is not all UTF-8: 1 character cannot be decoded (shown as U+FFFD); saving it will not give its "
       "bytes back"},
      {std::string("\xFF\xFE" "a\0b", 5), 1251,
       "the text is not all UTF-16: a byte left over at its end is dropped; saving it will not give its bytes "
       "back"},
      {"\xE9t\xE9", 1252, ""},
      {"\xE9t\xE9", 99999, "code page 99999 is not known: the text is read as ISO 8859-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes);
    TRVTextReadOptions options;
    options.CodePage = c.CodePage;
    const TRVTextRead read = ReadPlainTextFile(c.Bytes, options);
    EXPECT_EQ(read.Warnings, (*c.Warning ? std::vector<std::string>{c.Warning} : std::vector<std::string>{}));
  }
}

TEST_F(PlainTextTest, AStyleNotInTheSheetIsRefusedAndTheDocumentStays) {
  Loaded("kept");
  TMemoryStream in(std::string("new"));
  EXPECT_THROW(rv->LoadTextFromStream(in, 9, 0), ERichViewError);
  EXPECT_EQ(rv->GetItemText(0), u"kept");
}

}  // namespace
}  // namespace quorix::test

namespace quorix::test {
namespace {

// A part of a document written as text: the first and last text items cut
// at the range's ends, 8-bit items as well as UTF-16 ones.
TEST_F(PlainTextTest, ARangeIsWrittenFromItsStartToItsEnd) {
  rv->AddNL(u"one two", 0, 0);
  rv->AddNLATag("three", 0, -1, 0);
  rv->AddTab(0, -1);
  rv->AddNL(u"four", 0, 0);
  rv->AddNL(u"", 0, 0);
  rv->AddNL(u"five", 0, 0);
  struct Case {
    TRVItemRange Range;
    const char* Text;
  };
  for (const Case& c : {Case{{{0, 5}, {1, 3}}, "twoth"}, Case{{{1, 2}, {3, 3}}, "hree\t\nfo"},
                        Case{{{0, 8}, {3, 1}}, "three\t\n"}, Case{{{3, 5}, {5, 5}}, "\n\nfive"},
                        Case{{{2, 0}, {2, 1}}, "\t"}, Case{{{2, 1}, {3, 1}}, ""},
                        Case{TRVItemRange::Whole(rv->RVData()), "one twothree\t\nfour\n\nfive"}}) {
    EXPECT_EQ(WritePlainText(rv->RVData(), c.Range), c.Text)
        << c.Range.From.ItemNo << ":" << c.Range.From.Offs << " - " << c.Range.To.ItemNo << ":" << c.Range.To.Offs;
    EXPECT_EQ(c.Range.IsEmpty(rv->RVData()), std::string(c.Text).empty());
  }
}

}  // namespace
}  // namespace quorix::test
