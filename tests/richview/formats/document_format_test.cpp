// The component's own document format: a document of every item kind and
// style comes back the same and saves to the same bytes; damaged input of
// every sort fails with the chunk and byte it was found at and leaves the
// control's document and style sheet as they were.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "richview/document/bullet_items.h"
#include "richview/document/control_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/text_item.h"
#include "richview/formats/chunk_framing.h"
#include "richview/formats/document_format.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/format_error.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/every_kind_document.h"

namespace quorix::test {
namespace {

// A chunk as it stands in a file.
struct Chunk {
  std::string Id;
  std::size_t Offset = 0;
  std::string Payload;
};

std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

std::string Le32Bytes(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

std::vector<Chunk> Chunks(const std::string& file) {
  std::vector<Chunk> chunks;
  for (std::size_t at = 12; at < file.size();) {
    const std::uint32_t length = Le32(file, at + 4);
    chunks.push_back({file.substr(at, 4), at, file.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

std::string Assemble(const std::vector<Chunk>& chunks, std::string_view head) {
  std::string out(head);
  for (const Chunk& c : chunks) AppendRVChunk(out, c.Id, c.Payload);
  return out;
}

class DocumentFormatTest : public RichViewFixture {
 protected:
  DocumentFormatTest() {
    MakeEveryKindStyles(sheet);
    AddEveryKindItems(source, &images);
    saved = WriteRVDocument(source, sheet);
  }

  // Loads bytes into the control; the control's own document before is
  // "kept" in style 0 with one paragraph style.
  void ExpectRefused(const std::string& bytes, const std::string& chunk, std::size_t offset,
                     const std::string& words) {
    SCOPED_TRACE(chunk + " at " + std::to_string(offset));
    rv->Clear();
    rv->AddNL(u"kept", 0, 0);
    const int textStyles = style.TextStyles.Count();
    TMemoryStream stream(bytes);
    try {
      rv->LoadFromStream(stream);
      ADD_FAILURE() << "loaded";
    } catch (const ERVFormatError& e) {
      EXPECT_EQ(e.Chunk(), chunk);
      EXPECT_EQ(e.Offset(), offset);
      EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
    ASSERT_EQ(rv->RVData().GetItemCount(), 1);
    EXPECT_EQ(rv->GetItemText(0), u"kept");
    EXPECT_EQ(style.TextStyles.Count(), textStyles);
  }

  TTwoSquares images;
  TRVStyle sheet;
  TestData source{&sheet};
  std::string saved;
};

TEST_F(DocumentFormatTest, EveryKindAndStyleComesBackAndSavesToTheSameBytes) {
  ASSERT_TRUE(IsRVDocument(saved));
  TMemoryStream in(saved);
  rv->LoadFromStream(in, {&images});

  TCustomRVData& loaded = rv->RVData();
  ASSERT_EQ(loaded.GetItemCount(), source.GetItemCount());
  for (int i = 0; i < source.GetItemCount(); ++i) {
    SCOPED_TRACE(i);
    const TCustomRVItemInfo& a = *source.GetItem(i);
    const TCustomRVItemInfo& b = *loaded.GetItem(i);
    EXPECT_EQ(b.ClassType(), a.ClassType());
    EXPECT_EQ(b.StyleNo, a.StyleNo);
    EXPECT_EQ(b.ParaNo, a.ParaNo);
    EXPECT_EQ(b.ItemOptions, a.ItemOptions);
    EXPECT_TRUE(b.Tag.SameAs(a.Tag));
    EXPECT_EQ(b.Hint, a.Hint);
    EXPECT_EQ(b.Text, a.Text);
  }
  ASSERT_EQ(style.TextStyles.Count(), sheet.TextStyles.Count());
  for (int i = 0; i < sheet.TextStyles.Count(); ++i) {
    EXPECT_TRUE(style.TextStyles[i].IsEqual(sheet.TextStyles[i], {})) << i;
    EXPECT_EQ(style.TextStyles[i].StyleName, sheet.TextStyles[i].StyleName);
  }
  ASSERT_EQ(style.ParaStyles.Count(), sheet.ParaStyles.Count());
  for (int i = 0; i < sheet.ParaStyles.Count(); ++i) EXPECT_TRUE(style.ParaStyles[i].IsEqual(sheet.ParaStyles[i], {}));

  // Pictures: GIF and JPEG byte for byte, the bitmap pixel for pixel.
  const auto picture = [&](int kind, int n) {
    for (int i = 0; i < loaded.GetItemCount(); ++i)
      if (loaded.GetItemStyle(i) == kind && n-- == 0) return loaded.GetItem(i)->AsImage();
    return static_cast<TGraphic*>(nullptr);
  };
  const auto* gif = dynamic_cast<TGIFImage*>(picture(rvsPicture, 0));
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->SourceBytes(), EveryKindGifBytes());
  EXPECT_EQ(gif->GetCount(), 2);
  const auto* jpeg = dynamic_cast<TJPEGImage*>(picture(rvsHotPicture, 0));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->SourceBytes(), EveryKindJpegBytes());
  const auto* bitmap = dynamic_cast<TBitmap*>(picture(rvsPicture, 1));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Scanline(1)[2], 0x80102030u);
  EXPECT_TRUE(bitmap->GetTransparent());
  EXPECT_EQ(bitmap->GetTransparentColor(), clFuchsia);
  TRVAnsiString name;
  int index = 0;
  TCustomImageList* list = nullptr;
  const TRVTag* tag = nullptr;
  loaded.GetBulletInfo(loaded.GetItemCount() - 4, name, index, list, tag);
  EXPECT_EQ(name, "bullet");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(list, &images);
  ASSERT_NE(loaded.GetFirstCheckpoint(), nullptr);
  EXPECT_EQ(loaded.GetFirstCheckpoint()->Name, u"start");
  EXPECT_EQ(loaded.GetCheckpointItemNo(loaded.GetFirstCheckpoint()), 0);

  TMemoryStream out;
  rv->SaveToStream(out);
  EXPECT_EQ(out.Bytes(), saved);
  rv->Format();  // the loaded document lays out
}

TEST_F(DocumentFormatTest, HiddenTextComesBackHidden) {
  sheet.TextStyles[1].StyleEx.Include(rvfsHidden);
  TMemoryStream in(WriteRVDocument(source, sheet));
  rv->LoadFromStream(in, {&images});
  ASSERT_EQ(style.TextStyles.Count(), sheet.TextStyles.Count());
  EXPECT_TRUE(style.TextStyles[1].StyleEx.Contains(rvfsHidden));
  EXPECT_TRUE(style.TextStyles[1].IsEqual(sheet.TextStyles[1], {}));
  EXPECT_FALSE(style.TextStyles[0].StyleEx.Contains(rvfsHidden));
}

// A first line that hangs back past its left indent (as rich text and pages
// may give) is saved, and read back as it was.
TEST_F(DocumentFormatTest, AFirstLineHangingPastTheLeftIndentComesBack) {
  for (const int firstIndent : {-24, -16384}) {
    SCOPED_TRACE(firstIndent);
    sheet.ParaStyles[0].LeftIndent = 23;
    sheet.ParaStyles[0].FirstIndent = firstIndent;
    TMemoryStream in(WriteRVDocument(source, sheet));
    ASSERT_NO_THROW(rv->LoadFromStream(in, {&images}));
    EXPECT_EQ(style.ParaStyles[0].LeftIndent, 23);
    EXPECT_EQ(style.ParaStyles[0].FirstIndent, firstIndent);
  }
}

TEST_F(DocumentFormatTest, StringTagsComeBackAsStringsOfTheDocument) {
  // A document that owns tag strings, and one that was given a string tag
  // though its tags are numbers (as an imported page's links are): both are
  // written as documents of string tags, which read back.
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "tag strings owned" : "a string tag among numbers");
    TestData strings{&sheet, owned ? TRVOptions{rvoTagsArePChars} : TRVOptions{}};
    strings.AddItem(u"tagged", RichViewTextItemClass(&strings));
    strings.SetItemTag(0, TRVTag::FromString("a string tag"));
    const std::string bytes = WriteRVDocument(strings, sheet);
    TMemoryStream in(bytes);
    rv->LoadFromStream(in);
    EXPECT_TRUE(rv->Options().Contains(rvoTagsArePChars));
    ASSERT_TRUE(rv->GetItemTag(0).IsString());
    EXPECT_STREQ(rv->GetItemTag(0).String(), "a string tag");
    TMemoryStream out;
    rv->SaveToStream(out);
    EXPECT_EQ(out.Bytes(), bytes);
  }
}

// A control cannot be stored: its record keeps its place, and a reader
// drops it, handing its paragraph start to the item after it.
TEST_F(DocumentFormatTest, AControlIsDroppedAndTheNextItemStartsItsParagraph) {
  TestData doc{&sheet};
  doc.AddItem(u"before", RichViewTextItemClass(&doc));
  auto control = std::make_unique<TRVControlItemInfo>(&doc, nullptr, rvvaBaseline);
  control->ParaNo = 1;
  doc.AddItemR("button", std::move(control));
  auto after = RichViewTextItemClass(&doc);
  after->ParaNo = -1;
  doc.AddItem(u"after", std::move(after));
  TMemoryStream in(WriteRVDocument(doc, sheet));
  rv->LoadFromStream(in);
  ASSERT_EQ(rv->RVData().GetItemCount(), 2);
  EXPECT_EQ(rv->GetItemText(1), u"after");
  EXPECT_TRUE(rv->IsParaStart(1));
  EXPECT_EQ(rv->GetItemPara(1), 1);
}

TEST_F(DocumentFormatTest, ANewerMinorVersionWithAChunkOfItsOwnIsRead) {
  std::vector<Chunk> chunks = Chunks(saved);
  chunks.insert(chunks.begin() + 1, Chunk{"XTRA", 0, "what a later version adds"});
  std::string head = saved.substr(0, 12);
  head[10] = 7;  // version 1.7
  TMemoryStream in(Assemble(chunks, head));
  rv->LoadFromStream(in, {&images});
  TMemoryStream out;
  rv->SaveToStream(out);
  EXPECT_EQ(out.Bytes(), saved);
}

TEST_F(DocumentFormatTest, AFileCutShortAtEveryChunkBoundaryIsRefused) {
  for (const Chunk& c : Chunks(saved)) {
    ExpectRefused(saved.substr(0, c.Offset), "", c.Offset, "ends before its end chunk");
    ExpectRefused(saved.substr(0, c.Offset + 9), c.Id, c.Offset, "only 1 bytes are left");
  }
}

TEST_F(DocumentFormatTest, DamagedFilesAreRefusedWithTheirChunkAndByte) {
  const std::vector<Chunk> chunks = Chunks(saved);
  const auto find = [&](std::string_view id) {
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (chunks[i].Id == id) return i;
    return chunks.size();
  };
  const std::size_t items = find(RVChunkItems);
  const std::size_t picture = find(RVChunkPicture);
  const std::size_t paras = find(RVChunkParaStyles);
  // The first paragraph style's first indent: after the count, the record's
  // size and the style's name.
  const std::size_t firstIndent = 4 + 4 + 4 + 2 * Le32(chunks[paras].Payload, 8);
  // The GIF picture's vertical shift: item 8, named "anim", with no tag,
  // hint or checkpoint; its record's fields up to the shift take 29 bytes.
  std::size_t gifShift = 4;
  for (int i = 0; i < 8; ++i) gifShift += 4 + Le32(chunks[items].Payload, gifShift);
  gifShift += 4 + 29;
  const auto changed = [&](std::size_t n, std::function<void(std::string&)> change) {
    std::vector<Chunk> copy = chunks;
    change(copy[n].Payload);
    return Assemble(copy, saved.substr(0, 12));
  };
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Chunk;
    std::size_t Offset;
    const char* Words;
  };
  std::string badCrc = saved;
  badCrc[chunks[items].Offset + 20] ^= 1;
  std::string newerMajor = saved;
  newerMajor[8] = 2;
  // A picture chunk that declares a gigabyte, in a file of a hundred bytes.
  const std::string gigabyte = saved.substr(0, chunks[picture].Offset) + "PICT" + Le32Bytes(1u << 30) + "tiny";
  const std::vector<Case> cases = {
      {"not ours", "GIF89a and more", "", 0, "not a Quorix rich document"},
      {"newer major version", newerMajor, "", 8, "format version 2.0"},
      {"wrong checksum", badCrc, "ITEM", chunks[items].Offset + 8 + chunks[items].Payload.size(), "checksum"},
      {"2^31 items", changed(items, [](std::string& p) { p.replace(0, 4, Le32Bytes(1u << 31)); }), "ITEM",
       chunks[items].Offset + 8, "a count of 2147483648 items"},
      {"a gigabyte picture", gigabyte, "PICT", chunks[picture].Offset, "declares 1073741824 bytes"},
      {"a picture of 40000 x 40000 pixels",
       changed(picture, [](std::string& p) { p.replace(7, 8, Le32Bytes(40000) + Le32Bytes(40000)); }), "PICT",
       chunks[picture].Offset + 8 + 7, "40000 x 40000"},
      {"a picture that cannot be read", changed(picture, [](std::string& p) { p.replace(15, 3, "XIF"); }), "PICT",
       chunks[picture].Offset + 8 + 15, "GIF picture cannot be read"},
      {"an item of a paragraph style not there",
       changed(items, [](std::string& p) { p.replace(12, 4, Le32Bytes(9)); }), "ITEM", chunks[items].Offset + 8 + 12,
       "paragraph style of 9"},
      {"a first indent no drawing uses",
       changed(paras, [&](std::string& p) { p.replace(firstIndent, 4, Le32Bytes(static_cast<std::uint32_t>(-16385))); }),
       "PSTY", chunks[paras].Offset + 8 + firstIndent, "a first indent of -16385"},
      {"a picture lowered below its line",
       changed(items, [&](std::string& p) { p.replace(gifShift, 4, Le32Bytes(static_cast<std::uint32_t>(-4866))); }),
       "ITEM", chunks[items].Offset + 8 + gifShift, "a vertical shift of -4866"},
      {"no items chunk", Assemble({chunks.begin(), chunks.begin() + static_cast<long>(picture)}, saved.substr(0, 12)) +
                             saved.substr(chunks.back().Offset),
       "QEND", chunks[picture].Offset, "without its items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectRefused(c.Bytes, c.Chunk, c.Offset, c.Words);
  }
}

}  // namespace
}  // namespace quorix::test
