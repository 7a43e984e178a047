// Loading GIF pictures: what a well-formed file gives, which damage is
// tolerated and which raises, the memory bounds against absurd sizes, and
// deep copies. Fixtures are written with our GIF writer, so each test shows
// the file it is about.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "gif_test_util.h"
#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/errors.h"

namespace quorix {
namespace {

using test::AllIndices;
using test::Frame;
using test::GrayTable;
using test::LoadGif;
using test::NoisyIndices;
using test::Picture;

// Builds the shared two-frame fixture. The first frame is 8 x 6 and covers the whole screen, with
// no local table, and has a control extension: delay 25, background disposal, transparent index 7.
// The second frame is 5 x 4 at (2, 1), with a 4-entry grey local table and no extension. The
// loading test expects the picture to come back with a 16-entry grey global table.
test::TOddGifImage TwoFramePicture() {
  test::TOddGifFrame first = Frame(0, 0, 8, 6, NoisyIndices(8, 6, 16, 1));
  first.ControlExtension = true;
  first.Delay = 25;
  first.Disposal = dmBackground;
  first.Transparent = true;
  first.TransparentIndex = 7;
  test::TOddGifFrame second = Frame(2, 1, 5, 4, NoisyIndices(5, 4, 4, 2));
  second.LocalColorTable = GrayTable(4);
  return Picture(8, 6, {first, second});
}

// A picture that has never loaded anything reports itself as transparent by default and as not
// animating.
TEST(GifImage, NewPictureIsEmptyTransparentAndStill) {
  TGIFImage gif;
  EXPECT_TRUE(gif.GetEmpty());
  EXPECT_EQ(gif.GetCount(), 0);
  EXPECT_EQ(gif.GetWidth(), 0);
  EXPECT_TRUE(gif.GetTransparent());
  EXPECT_FALSE(gif.GetAnimate());
  EXPECT_STREQ(gif.ClassName(), "TGIFImage");
}

TEST(GifImage, LoadsFramesRectanglesTablesAndControlExtensions) {
  const test::TOddGifImage picture = TwoFramePicture();
  const auto gif = LoadGif(WriteGif(picture));
  EXPECT_EQ(gif->GetWidth(), 8);
  EXPECT_EQ(gif->GetHeight(), 6);
  EXPECT_EQ(gif->GlobalColorTable(), GrayTable(16));
  ASSERT_EQ(gif->GetCount(), 2);

  const TGIFFrame& first = gif->GetFrame(0);
  EXPECT_EQ(AllIndices(first), picture.Frames[0].Indices);
  EXPECT_FALSE(first.HasLocalColorTable());
  // The addresses are compared, not the contents. A frame without a local table must hand back the
  // image's own global table, not a copy of it.
  EXPECT_EQ(&first.ActiveColorTable(), &gif->GlobalColorTable());
  ASSERT_NE(first.ControlExtension(), nullptr);
  EXPECT_EQ(first.ControlExtension()->GetDelay(), 25);
  EXPECT_EQ(first.ControlExtension()->GetDisposal(), dmBackground);
  EXPECT_EQ(first.ControlExtension()->GetTransparentColorIndex(), 7);
  EXPECT_TRUE(first.GetTransparent());
  EXPECT_FALSE(first.GetEmpty());

  const TGIFFrame& second = gif->GetFrame(1);
  EXPECT_EQ((std::vector<int>{second.Left, second.Top, second.Width, second.Height}), (std::vector<int>{2, 1, 5, 4}));
  EXPECT_EQ(AllIndices(second), picture.Frames[1].Indices);
  EXPECT_EQ(second.LocalColorTable(), GrayTable(4));
  EXPECT_EQ(second.ControlExtension(), nullptr);
  EXPECT_FALSE(second.GetTransparent());
  // An index past the last frame raises rather than returning some default frame.
  EXPECT_THROW(gif->GetFrame(2), EListError);
}

TEST(GifImage, InterlacedAndPlainEncodingsDecodeToTheSameIndices) {
  // Heights around the pass steps (1, 2, 4, 8) reach every pass boundary.
  for (int height : {1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 33}) {
    SCOPED_TRACE(height);
    // The height is also the noise seed, so each height gets different data.
    test::TOddGifFrame frame = Frame(0, 0, 11, height, NoisyIndices(11, height, 16, static_cast<unsigned>(height)));
    test::TOddGifImage plain = Picture(11, height, {frame});
    frame.Interlaced = true;
    test::TOddGifImage interlaced = Picture(11, height, {frame});
    // Both pictures are checked against the same index vector. The interlaced one must therefore
    // come back in display row order, not in file order.
    const auto a = LoadGif(WriteGif(plain));
    const auto b = LoadGif(WriteGif(interlaced));
    ASSERT_EQ(b->GetCount(), 1);
    EXPECT_TRUE(b->GetFrame(0).Interlaced());
    EXPECT_EQ(AllIndices(b->GetFrame(0)), frame.Indices);
    EXPECT_EQ(AllIndices(a->GetFrame(0)), frame.Indices);
  }
}

// Only two signature positions load: offset 0 and offset 4. Three or five bytes of junk raise. The
// version bytes are not checked, so "xyz" loads.
TEST(GifImage, SignatureMayStandFourBytesLateInAnyCase) {
  struct Case {
    const char* name;
    std::string junk;
    std::string version;
    bool loads;
  };
  const std::vector<Case> cases = {
      {"GIF89a", "", "89a", true},
      {"GIF87a", "", "87a", true},
      {"unknown version", "", "xyz", true},
      {"four junk bytes", std::string("\0\1\2\3", 4), "89a", true},
      {"three junk bytes", "abc", "89a", false},
      {"five junk bytes", "abcde", "89a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TOddGifImage picture = Picture(4, 4, {Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 5))});
    picture.JunkBeforeSignature = c.junk;
    picture.Version = c.version;
    if (c.loads) {
      const auto gif = LoadGif(WriteGif(picture));
      EXPECT_EQ(gif->GetCount(), 1);
      EXPECT_EQ(AllIndices(gif->GetFrame(0)), picture.Frames[0].Indices);
    } else {
      EXPECT_THROW(LoadGif(WriteGif(picture)), EInvalidGraphic);
    }
  }
  // The signature is compared in upper case.
  std::string lower = WriteGif(Picture(4, 4, {Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 5))}));
  // With no junk the signature starts at offset 0, so the first three bytes are exactly the
  // signature.
  lower.replace(0, 3, "gIf");
  EXPECT_EQ(LoadGif(lower)->GetCount(), 1);
}

// Each stream starts at position 2, after a two-byte prefix. This shows that a failed load puts
// the stream back where the caller left it, not at zero, and that no partly filled width, table or
// frame remains.
TEST(GifImage, FailuresLeaveAnEmptyPictureAndTheStreamWhereItWas) {
  const std::string good = WriteGif(TwoFramePicture());
  test::TOddGifImage afterExtension = TwoFramePicture();
  // Giving the second frame its own extension and dropping its raw prefix makes the extension sit
  // directly in front of that frame's descriptor.
  afterExtension.Frames[1].ControlExtension = true;
  afterExtension.Frames[1].RawBytesBefore.clear();
  std::string badSeparator = WriteGif(afterExtension);
  // The second frame's extension is followed by its descriptor; spoil the separator.
  const std::size_t gce = badSeparator.rfind(std::string("\x21\xF9\x04", 3));
  badSeparator[gce + 8] = 0x2D;
  // Signature and screen (13 bytes), the global table (48), frame 0's control extension (8).
  const std::size_t firstDescriptor = 13 + 48 + 8;
  // Guards the offset sum. If the writer laid the file out differently, the cut below would land
  // somewhere other than inside the first descriptor.
  ASSERT_EQ(good[firstDescriptor], '\x2C');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty stream", ""},
      {"ends inside the signature", "GIF89"},
      {"no signature", "PNG89a........"},
      {"ends inside the logical screen descriptor", good.substr(0, 10)},
      {"ends inside an image descriptor", good.substr(0, firstDescriptor + 9)},
      {"image descriptor after an extension without 0x2C", badSeparator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGIFImage gif;
    // The "xy" prefix stands before every case, including the empty stream, so the loader starts
    // from a nonzero position each time.
    const std::string bytes = "xy" + c.bytes;
    TMemoryStream stream(bytes);
    stream.SetPosition(2);
    EXPECT_THROW(gif.LoadFromStream(stream), EInvalidGraphic);
    // Restoring the position must hold even for the empty stream, where nothing at all could be
    // read.
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_TRUE(gif.GetEmpty());
    EXPECT_EQ(gif.GetWidth(), 0);
    EXPECT_TRUE(gif.GlobalColorTable().empty());
  }
}

TEST(GifImage, LastFrameCutShortKeepsWhatWasDecoded) {
  test::TOddGifImage picture = Picture(60, 40, {Frame(0, 0, 60, 40, NoisyIndices(60, 40, 16, 7)),
                                            Frame(0, 0, 60, 40, NoisyIndices(60, 40, 16, 8))});
  const std::string whole = WriteGif(picture);
  // The cut is measured from the uncut file. It assumes the second frame's compressed data is
  // longer than the 400 bytes removed from the end, so the cut falls inside that data.
  picture.CutAfter = whole.size() - 400;  // inside the second frame's data
  const auto gif = LoadGif(WriteGif(picture));
  ASSERT_EQ(gif->GetCount(), 2);
  EXPECT_EQ(AllIndices(gif->GetFrame(0)), picture.Frames[0].Indices);
  const TGIFFrame& cut = gif->GetFrame(1);
  EXPECT_FALSE(cut.GetEmpty());
  const auto stored = cut.StoredIndices();
  ASSERT_GT(stored.size(), 0u);
  // 60 x 40 is 2400 pixels. Fewer stored indices means the frame really is partial and not padded
  // to full size.
  ASSERT_LT(stored.size(), 2400u);
  const auto expected = picture.Frames[1].Indices;
  // The stored indices must be an exact prefix of what the frame was written with.
  EXPECT_TRUE(std::equal(stored.begin(), stored.end(), expected.begin()));
  // The last pixel was never decoded, so it reads as index 0 rather than raising.
  EXPECT_EQ(cut.GetIndex(59, 39), 0);
}

// A 6 x 10 frame whose data gives 25 or all 60 indices, stored plainly or
// interlaced (rows 0, 8 | 4 | 2, 6 | 1, 3, 5, 7, 9 in the file).
TEST(GifImage, FramesKnowWhichPixelsTheirDataGave) {
  // Worked example for 25 indices: 25 = 4 x 6 + 1. Plain storage fills rows 0-3 and one pixel of
  // row 4, so the decoded height is 5. Interlaced storage fills rows 0, 8, 4 and 2, then one pixel
  // of row 6. The decoded height is 9 because row 8 is the lowest row touched.
  struct Case {
    const char* name;
    bool interlaced;
    std::size_t given;
    std::vector<int> perRow;  // decoded pixels of each display row
    int height;
  } cases[] = {
      {"plain, cut short", false, 25, {6, 6, 6, 6, 1, 0, 0, 0, 0, 0}, 5},
      {"interlaced, cut short", true, 25, {6, 0, 6, 0, 6, 0, 1, 0, 6, 0}, 9},
      {"plain, whole", false, 60, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10},
      {"interlaced, whole", true, 60, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TOddGifFrame frame = Frame(0, 0, 6, 10, {});
    frame.Interlaced = c.interlaced;
    frame.MinCodeSize = 4;
    // The LZW data replaces the frame's indices. Exactly c.given copies of index 7 are encoded,
    // which may be fewer than the 60 pixels the descriptor declares.
    frame.LzwData = EncodeLzw(std::vector<std::uint8_t>(c.given, 7), 4);
    const auto gif = LoadGif(WriteGif(Picture(6, 10, {frame})));
    ASSERT_EQ(gif->GetCount(), 1);
    const TGIFFrame& f = gif->GetFrame(0);
    std::vector<int> perRow;
    for (int y = 0; y < 10; ++y) perRow.push_back(f.DecodedPixelsInRow(y));
    EXPECT_EQ(perRow, c.perRow);
    EXPECT_EQ(f.DecodedHeight(), c.height);
    EXPECT_EQ(f.GetComplete(), c.given == 60);
    // Indices never decoded still read as 0.
    EXPECT_EQ(f.GetIndex(5, 9), c.given == 60 ? 7 : 0);
    // A copy knows the same.
    TGIFImage copy;
    copy.Assign(gif.get());
    // Row 6 is chosen because it is the row that differs most between the cases: 0 pixels plain, 1
    // pixel interlaced and cut short, 6 pixels whole.
    EXPECT_EQ(copy.GetFrame(0).DecodedPixelsInRow(6), c.perRow[6]);
    EXPECT_EQ(copy.GetFrame(0).GetComplete(), c.given == 60);
  }
}

TEST(GifImage, MissingTrailerLoadsEveryFrame) {
  test::TOddGifImage picture = TwoFramePicture();
  // The stream simply ends after the last frame. The loader accepts this as the end of the
  // picture.
  picture.WriteTrailer = false;
  const auto gif = LoadGif(WriteGif(picture));
  ASSERT_EQ(gif->GetCount(), 2);
  EXPECT_EQ(AllIndices(gif->GetFrame(1)), picture.Frames[1].Indices);
}

TEST(GifImage, EmptyFramesWithoutExtensionsAreDropped) {
  test::TOddGifImage picture = Picture(4, 4, {Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 9))});
  // Three frames with no image data and no extension follow the real one. None of them is counted.
  picture.TrailingEmptyFrames = 3;
  EXPECT_EQ(LoadGif(WriteGif(picture))->GetCount(), 1);

  // An empty frame that carries an extension stays (the animator counts it
  // off the end itself).
  test::TOddGifFrame withExtension = Frame(0, 0, 4, 4, {});
  // The frame is written with no image data but keeps its control extension, so it must survive as
  // an empty frame.
  withExtension.EmptyImageData = true;
  withExtension.ControlExtension = true;
  picture.Frames.push_back(withExtension);
  picture.TrailingEmptyFrames = 0;
  const auto gif = LoadGif(WriteGif(picture));
  ASSERT_EQ(gif->GetCount(), 2);
  EXPECT_TRUE(gif->GetFrame(1).GetEmpty());
  EXPECT_NE(gif->GetFrame(1).ControlExtension(), nullptr);
}

TEST(GifImage, UnknownBlockEndsTheFrameListQuietly) {
  test::TOddGifImage picture = TwoFramePicture();
  // An unrecognised block byte before the second frame stops the frame list without raising,
  // keeping only the first frame.
  picture.Frames[1].RawBytesBefore = "\x99 whatever follows is not read";
  // The stream is loaded directly rather than through LoadGif, so its remaining bytes can be
  // examined afterwards.
  TMemoryStream stream(WriteGif(picture));
  TGIFImage gif;
  gif.LoadFromStream(stream);
  EXPECT_EQ(gif.GetCount(), 1);
  // Reading stopped at the unknown block.
  EXPECT_EQ(static_cast<unsigned char>(stream.RemainingBytes()[0]), 0x99);
}

TEST(GifImage, ZeroBytesBetweenBlocksAreSkipped) {
  test::TOddGifImage picture = TwoFramePicture();
  // Zero bytes stand before each frame and before the trailer. All are skipped, and both frames
  // still load.
  picture.Frames[0].RawBytesBefore = std::string(3, '\0');
  picture.Frames[1].RawBytesBefore = std::string(5, '\0');
  picture.RawBytesBeforeTrailer = std::string(2, '\0');
  EXPECT_EQ(LoadGif(WriteGif(picture))->GetCount(), 2);
}

TEST(GifImage, DescriptorWithoutSizeTakesTheLogicalScreen) {
  // The declared width is 0. The loader substitutes the logical screen's width of 7, so the data
  // is supplied for 7 x 5.
  test::TOddGifFrame frame = Frame(0, 0, 0, 5, NoisyIndices(7, 5, 16, 10));
  const auto gif = LoadGif(WriteGif(Picture(7, 5, {frame})));
  ASSERT_EQ(gif->GetCount(), 1);
  EXPECT_EQ(gif->GetFrame(0).Width, 7);
  EXPECT_EQ(gif->GetFrame(0).Height, 5);
  EXPECT_EQ(AllIndices(gif->GetFrame(0)), frame.Indices);
}

TEST(GifImage, SecondControlExtensionStartsTheNextFrame) {
  test::TOddGifFrame frame = Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 11));
  frame.ControlExtension = true;
  frame.Delay = 7;
  // Raw bytes: a complete graphic control extension with delay 9 right before
  // the frame's own one.
  frame.RawBytesBefore = std::string("\x21\xF9\x04\x00\x09\x00\x00\x00", 8);
  // The extra extension has no image of its own before the next extension arrives. It becomes a
  // separate, empty first frame carrying delay 9, and the real frame is second with delay 7.
  const auto gif = LoadGif(WriteGif(Picture(4, 4, {frame})));
  ASSERT_EQ(gif->GetCount(), 2);
  EXPECT_TRUE(gif->GetFrame(0).GetEmpty());
  EXPECT_EQ(gif->GetFrame(0).ControlExtension()->GetDelay(), 9);
  EXPECT_EQ(gif->GetFrame(1).ControlExtension()->GetDelay(), 7);
  EXPECT_EQ(AllIndices(gif->GetFrame(1)), frame.Indices);
}

TEST(GifImage, ControlExtensionCutShortReadsMissingBytesAsZero) {
  test::TOddGifFrame frame = Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 12));
  // Packed byte 0x05 (disposal 1, transparent), then the delay's low byte only.
  frame.RawBytesBefore = std::string("\x21\xF9\x02\x05\x30\x00", 6);
  const auto gif = LoadGif(WriteGif(Picture(4, 4, {frame})));
  ASSERT_EQ(gif->GetCount(), 1);
  const TGIFGraphicControlExtension* gce = gif->GetFrame(0).ControlExtension();
  ASSERT_NE(gce, nullptr);
  EXPECT_EQ(gce->GetDisposal(), dmNoDisposal);
  EXPECT_TRUE(gce->GetTransparent());
  EXPECT_EQ(gce->GetDelay(), 0x30);
  EXPECT_EQ(gce->GetTransparentColorIndex(), 0);

  // And at the very end of the stream.
  std::string bytes = WriteGif(Picture(4, 4, {frame}));
  // Keeps the introducer, the label, the size byte and the packed byte. The stream ends there, so
  // the frame has no data. It still exists, and its disposal is decoded from the packed byte
  // alone.
  bytes.resize(bytes.find(std::string("\x21\xF9", 2)) + 4);
  const auto cut = LoadGif(bytes);
  ASSERT_EQ(cut->GetCount(), 1);
  EXPECT_TRUE(cut->GetFrame(0).GetEmpty());
  EXPECT_EQ(cut->GetFrame(0).ControlExtension()->GetDisposal(), dmNoDisposal);
}

TEST(GifImage, CodesOutOfRangeEndTheFrameAndLoadingGoesOn) {
  // The codes are 5 bits wide from the start. Trace: 16 clears the table, 3 outputs index 3, and 4
  // outputs index 4 and defines entry 18. Code 30 lies beyond the next free code, 19, so decoding
  // stops with indices 3 and 4. The trailing 5 is never read.
  TGifCodePacker packer;  // minimum code size 4: clear 16, end 17, first free 18
  for (unsigned code : {16u, 3u, 4u, 30u, 5u}) packer.Put(code, 5);
  test::TOddGifFrame broken = Frame(0, 0, 4, 4, {});
  broken.MinCodeSize = 4;
  broken.LzwData = packer.Bytes();
  test::TOddGifImage picture = Picture(4, 4, {broken, Frame(0, 0, 4, 4, NoisyIndices(4, 4, 16, 13))});
  const auto gif = LoadGif(WriteGif(picture));
  ASSERT_EQ(gif->GetCount(), 2);
  // The undecoded rest of the damaged frame reads as zeros. The following frame still loads fully.
  EXPECT_EQ(AllIndices(gif->GetFrame(0)), (std::vector<std::uint8_t>{3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(AllIndices(gif->GetFrame(1)), picture.Frames[1].Indices);
}

TEST(GifImage, LoadsFromAnyStreamAndLeavesItAfterTheTrailer) {
  // A stream that is not a memory stream, with bytes after the picture.
  class ChunkStream : public TStream {
   public:
    explicit ChunkStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(void* buffer, std::size_t count) override {
      // Never more than 3 bytes per call, so the loader has to keep reading after short reads
      // instead of treating them as the end.
      const std::size_t n = std::min({count, bytes_.size() - pos_, std::size_t{3}});
      std::memcpy(buffer, bytes_.data() + pos_, n);
      pos_ += n;
      return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
      const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                                : origin == TSeekOrigin::soCurrent ? static_cast<std::int64_t>(pos_)
                                                                   : Size();
      // Seeks outside the data are pinned to the range from 0 to the size, as a real stream would
      // do.
      pos_ = static_cast<std::size_t>(std::clamp<std::int64_t>(base + offset, 0, Size()));
      return static_cast<std::int64_t>(pos_);
    }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

   private:
    std::string bytes_;
    std::size_t pos_ = 0;
  };
  const std::string gifBytes = WriteGif(TwoFramePicture());
  ChunkStream stream(gifBytes + "tail");
  TGIFImage gif;
  gif.LoadFromStream(stream);
  EXPECT_EQ(gif.GetCount(), 2);
  // The position ends exactly after the picture's bytes. The four "tail" bytes are left for
  // whoever reads next.
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(gifBytes.size()));
}

// A frame of 65535 x 65535 pixels (on a logical screen within the bounds a
// picture may declare) with a handful of bytes of data: what is stored
// follows what was decoded, not the sizes the file declares.
TEST(GifImage, HugeDeclaredSizesCostWhatTheDataDecodesTo) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    // Only 100 indices of value 3 are supplied, against a declared 65535 x 65535. All of them fall
    // in the first row.
    test::TOddGifFrame frame = Frame(0, 0, 65535, 65535, std::vector<std::uint8_t>(100, 3));
    frame.Interlaced = interlaced;
    const auto gif = LoadGif(WriteGif(Picture(16384, 4096, {frame})));
    ASSERT_EQ(gif->GetCount(), 1);
    const TGIFFrame& f = gif->GetFrame(0);
    // PixelCount reports the declared size, while the stored count further down reflects only what
    // decoding produced.
    EXPECT_EQ(f.PixelCount(), std::uint64_t{65535} * 65535);
    EXPECT_FALSE(f.GetEmpty());
    EXPECT_EQ(f.GetIndex(99, 0), 3);
    // Pixel (99, 0) is the last decoded index, and (100, 0) is the first pixel that was never
    // decoded.
    EXPECT_EQ(f.GetIndex(100, 0), 0);
    EXPECT_EQ(f.GetIndex(65534, 65534), 0);
    // The first row, at most: the 100 decoded indices all lie in it.
    EXPECT_LE(gif->StoredPixelCount(), 65535u);
  }
  // Data that would decode to more than a frame may store is cut at the
  // frame bound: a run of index 1 written as the codes 1, 6, 7, ... 4095 (each
  // the string just defined, one longer than the last), then code 4095 (4091
  // indices) over and over with the table left full.
  TGifCodePacker packer;
  // Minimum code size 2 gives clear 4, end 5, first free code 6 and a start width of 3 bits.
  // `next` tracks the code the decoder will define next.
  int codeSize = 3;
  unsigned next = 6;
  auto put = [&](unsigned code, bool first) {
    packer.Put(code, codeSize);
    // No entry is defined after a clear or after the first code that follows it. Once `next`
    // reaches 4096 the table is full and nothing more is defined.
    if (first || next >= 4096) return;
    // The width grows as soon as `next` reaches the current limit. For example, defining up to
    // code 7 makes `next` 8, so the following codes are 4 bits wide, up to the 12-bit maximum.
    if (++next == (1u << codeSize) && codeSize < 12) ++codeSize;
  };
  put(4, true);
  put(1, true);
  // Each code 6, 7, ... is the string just defined, one index longer than the last. Code k
  // therefore stands for k - 4 copies of index 1.
  for (unsigned code = 6; code < 4096; ++code) put(code, false);
  for (int i = 0; i < 18000; ++i) put(4095, false);  // 8.4 + 73.6 million indices
  // The end code is written at whatever width the loop finished with.
  put(5, false);
  test::TOddGifFrame big = Frame(0, 0, 65535, 2048, {});
  big.MinCodeSize = 2;
  big.LzwData = packer.Bytes();
  const auto gif = LoadGif(WriteGif(Picture(16384, 2048, {big})));
  // The declared 65535 x 2048 frame exceeds the cap, so the stored count stops exactly at
  // kGIFMaxFramePixels rather than at the declared size.
  EXPECT_EQ(gif->StoredPixelCount(), kGIFMaxFramePixels);
  // Row 1023 still holds index 1 and row 1099 does not. This places the cap above 1023 x 65535
  // pixels and at or below 1099 x 65535.
  EXPECT_EQ(gif->GetFrame(0).GetIndex(0, 1023), 1);
  EXPECT_EQ(gif->GetFrame(0).GetIndex(0, 1099), 0);
}

// A graphic of another class whose methods do nothing. It exists only to be handed to
// TGIFImage::Assign.
class OtherGraphic : public TGraphic {
 public:
  int GetWidth() const override { return 1; }
  int GetHeight() const override { return 1; }
  void Draw(TCanvas&, const TRect&) override {}
  void Assign(const TGraphic*) override {}
  void LoadFromStream(TStream&) override {}
  std::unique_ptr<TGraphic> CreateEmpty() const override { return std::make_unique<OtherGraphic>(); }
  const char* ClassName() const override { return "TOther"; }
};

TEST(GifImage, AssignCopiesEverythingAndTheCopyOutlivesItsSource) {
  test::TOddGifImage picture = TwoFramePicture();
  // Adds a second extension to the first frame, so the copy has to reproduce more than the control
  // extension.
  picture.Frames[0].Extensions.push_back({0xFE, "a comment"});
  auto source = LoadGif(WriteGif(picture));
  source->SetTransparent(false);
  source->SetAnimate(true);

  TGIFImage copy;
  copy.Assign(source.get());
  EXPECT_EQ(copy.GetWidth(), 8);
  EXPECT_EQ(copy.GlobalColorTable(), source->GlobalColorTable());
  EXPECT_FALSE(copy.GetTransparent());
  EXPECT_TRUE(copy.GetAnimate());
  ASSERT_EQ(copy.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const TGIFFrame& a = source->GetFrame(i);
    const TGIFFrame& b = copy.GetFrame(i);
    EXPECT_EQ(AllIndices(b), AllIndices(a));
    // The copy's frame carries its active table as its own.
    EXPECT_EQ(b.LocalColorTable(), a.ActiveColorTable());
    ASSERT_EQ(b.Extensions().size(), a.Extensions().size());
    for (std::size_t e = 0; e < a.Extensions().size(); ++e) {
      EXPECT_EQ(b.Extensions()[e].Label, a.Extensions()[e].Label);
      EXPECT_TRUE(std::ranges::equal(b.Extensions()[e].Data, a.Extensions()[e].Data));
    }
  }
  const TGIFGraphicControlExtension* gce = copy.GetFrame(0).ControlExtension();
  ASSERT_NE(gce, nullptr);
  // The copy's control extension must be the first entry of the copy's own extension list, not an
  // object belonging to the source.
  EXPECT_EQ(gce, &copy.GetFrame(0).Extensions()[0]);
  EXPECT_EQ(gce->GetDelay(), 25);

  // The copy outlives its source.
  source.reset();
  EXPECT_EQ(AllIndices(copy.GetFrame(1)), picture.Frames[1].Indices);
  EXPECT_EQ(copy.GetFrame(0).ControlExtension()->GetTransparentColorIndex(), 7);
}

// Everything a caller can see of a picture, drawn pixels included.
struct TPictureState {
  int Width, Height, Count, BackgroundIndex;
  bool Transparent, Animate;
  TGIFColorTable Global;
  struct TFrameState {
    int Left, Top, Width, Height, DecodedHeight;
    bool Empty, Complete, Interlaced, HasBitmap;
    std::vector<std::uint8_t> Indices;
    TGIFColorTable Local, Active;
    std::vector<std::pair<int, std::vector<std::uint8_t>>> Extensions;
    int Delay, Disposal, TransparentIndex;
    friend bool operator==(const TFrameState&, const TFrameState&) = default;
  };
  std::vector<TFrameState> Frames;
  std::vector<TPixel> Drawn;
  friend bool operator==(const TPictureState&, const TPictureState&) = default;
};

// Collects the snapshot. Delay, disposal and transparent index stay -1 when a frame has no control
// extension.
TPictureState StateOf(TGIFImage& gif) {
  TPictureState s{gif.GetWidth(), gif.GetHeight(), gif.GetCount(), gif.BackgroundColorIndex(), gif.GetTransparent(),
                  gif.GetAnimate(), gif.GlobalColorTable(), {}, {}};
  for (int i = 0; i < gif.GetCount(); ++i) {
    const TGIFFrame& f = gif.GetFrame(i);
    TPictureState::TFrameState fs{f.Left, f.Top, f.Width, f.Height, f.DecodedHeight(), f.GetEmpty(), f.GetComplete(),
                                  f.Interlaced(), f.HasBitmap(), AllIndices(f), f.LocalColorTable(),
                                  f.ActiveColorTable(), {}, -1, -1, -1};
    for (const TGIFExtension& e : f.Extensions())
      fs.Extensions.emplace_back(e.Label, std::vector<std::uint8_t>(e.Data.begin(), e.Data.end()));
    if (const TGIFGraphicControlExtension* gce = f.ControlExtension()) {
      fs.Delay = gce->GetDelay();
      fs.Disposal = gce->GetDisposal();
      fs.TransparentIndex = gce->GetTransparentColorIndex();
    }
    s.Frames.push_back(std::move(fs));
  }
  // Drawn twice the size on grey, as a page would show it; drawing builds
  // the frame's caches, so the caches are left as they were.
  std::vector<bool> hadBitmap;
  for (int i = 0; i < gif.GetCount(); ++i) hadBitmap.push_back(gif.GetFrame(i).HasBitmap());
  TBitmap canvas(16, 12);
  canvas.Fill(clGray);
  gif.Draw(canvas.Canvas(), Rect(0, 0, 16, 12));
  // The 8 x 6 picture is drawn into a 16 x 12 bitmap, so all 192 pixels are recorded.
  s.Drawn.assign(canvas.Pixels(), canvas.Pixels() + 16 * 12);
  for (int i = 0; i < gif.GetCount(); ++i) {
    // Only the flags that were clear before drawing are cleared again. Frames that already held a
    // bitmap are left alone, so taking a snapshot does not itself change the state it records.
    if (!hadBitmap[static_cast<std::size_t>(i)]) gif.GetFrame(i).SetHasBitmap(false);
  }
  return s;
}

// The copy shares the source's decoded data, so every change a caller can
// make to either picture is tried on each side: the other must stay exactly
// as it was.
TEST(GifImage, AChangeToACopyOrItsSourceNeverShowsInTheOther) {
  // This picture differs from the fixture in size, frame count, interlacing and local table, so
  // loading or assigning it changes almost everything.
  test::TOddGifImage interlacedPicture = Picture(6, 5, {Frame(0, 0, 6, 5, NoisyIndices(6, 5, 16, 9))});
  interlacedPicture.Frames[0].Interlaced = true;
  interlacedPicture.Frames[0].LocalColorTable = GrayTable(16);
  const std::string other = WriteGif(interlacedPicture);
  struct TChange {
    const char* name;
    std::function<void(TGIFImage&)> apply;
  };
  const std::vector<TChange> changes = {
      {"load another file", [&](TGIFImage& g) { TMemoryStream in(other); g.LoadFromStream(in); }},
      {"a load that fails", [](TGIFImage& g) {
         // The stream ends inside the logical screen descriptor, so the load must fail.
         TMemoryStream in(std::string("GIF89a\x08"));
         EXPECT_THROW(g.LoadFromStream(in), EInvalidGraphic);
       }},
      {"assign another picture", [&](TGIFImage& g) { g.Assign(LoadGif(other).get()); }},
      {"assign nothing", [](TGIFImage& g) { g.Assign(nullptr); }},
      {"clear", [](TGIFImage& g) { g.Clear(); }},
      {"transparent flag", [](TGIFImage& g) { g.SetTransparent(!g.GetTransparent()); }},
      {"animate flag", [](TGIFImage& g) { g.SetAnimate(!g.GetAnimate()); }},
      {"release the palette", [](TGIFImage& g) {
         TBitmap b(8, 6);
         g.Draw(b.Canvas(), Rect(0, 0, 8, 6));
         // The picture is drawn first, so there is a palette to release.
         g.SetPalette(0);
       }},
      {"clear the frame list", [](TGIFImage& g) { g.FrameList().Clear(); }},
      {"add a frame", [](TGIFImage& g) { g.FrameList().Add(std::make_unique<TGIFFrame>(&g)); }},
      {"move and resize a frame", [](TGIFImage& g) {
         // Frame 1 exists because each change starts from a fresh two-frame fixture.
         TGIFFrame& f = g.GetFrame(1);
         f.Left = 0;
         f.Top = 0;
         f.Width = 3;
         f.Height = 9;
       }},
      {"build the caches", [](TGIFImage& g) {
         for (int i = 0; i < g.GetCount(); ++i) {
           TBitmap b(8, 6);
           g.GetFrame(i).Draw(b.Canvas(), Rect(0, 0, 8, 6), true, false);
           g.GetFrame(i).SetHasBitmap(true);
         }
       }},
      {"release the caches", [](TGIFImage& g) {
         for (int i = 0; i < g.GetCount(); ++i) {
           g.GetFrame(i).SetHasBitmap(false);
           g.GetFrame(i).FreeMask();
           g.GetFrame(i).SetPalette(0);
         }
       }},
      {"destroy", [](TGIFImage& g) { g.~TGIFImage(); new (&g) TGIFImage(); }},
  };
  // Every change runs against a new source and copy pair, once on each side. No change sees the
  // effects of an earlier one.
  for (const TChange& change : changes) {
    for (bool changeTheCopy : {false, true}) {
      SCOPED_TRACE(std::string(change.name) + (changeTheCopy ? ", on the copy" : ", on the source"));
      test::TOddGifImage picture = TwoFramePicture();
      picture.Frames[0].Extensions.push_back({0xFE, "a comment"});
      auto source = LoadGif(WriteGif(picture));
      TGIFImage copy;
      copy.Assign(source.get());
      TGIFImage& changed = changeTheCopy ? copy : *source;
      TGIFImage& other = changeTheCopy ? *source : copy;
      // The snapshot is taken after the copy is made but before the change, so only the change
      // itself can alter it.
      const TPictureState before = StateOf(other);
      ASSERT_EQ(before.Count, 2);
      change.apply(changed);
      EXPECT_TRUE(StateOf(other) == before);
    }
  }
}

TEST(GifImage, AssignOfNothingClearsAndOfAnotherClassRaises) {
  auto gif = LoadGif(WriteGif(TwoFramePicture()));
  OtherGraphic other;
  // The failed assignment must leave both frames in place.
  EXPECT_THROW(gif->Assign(&other), EInvalidGraphic);
  EXPECT_EQ(gif->GetCount(), 2);
  gif->Assign(nullptr);
  EXPECT_TRUE(gif->GetEmpty());
  EXPECT_EQ(gif->GetWidth(), 0);
  // Assigning an empty picture to itself keeps it empty.
  gif->Assign(gif.get());
  EXPECT_TRUE(gif->GetEmpty());
}

TEST(GifImage, LoadingReplacesThePreviousContent) {
  auto gif = LoadGif(WriteGif(TwoFramePicture()));
  TMemoryStream stream(WriteGif(Picture(3, 3, {Frame(0, 0, 3, 3, NoisyIndices(3, 3, 16, 14))})));
  // The second load discards both earlier frames and the 8 x 6 screen; it does not append to them.
  gif->LoadFromStream(stream);
  EXPECT_EQ(gif->GetCount(), 1);
  EXPECT_EQ(gif->GetWidth(), 3);
}

}  // namespace
}  // namespace quorix
