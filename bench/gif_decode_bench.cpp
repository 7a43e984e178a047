// GIF decoding: our TGIFImage::LoadFromStream against giflib's DGifSlurp on
// the same files in the same run.
//
//   gif_decode_bench [DIR] [benchmark flags]
//
// DIR (or the environment variable QUORIX_GIF_CORPUS) is a directory of .gif
// files. Without one, a corpus is written with our GIF writer into a
// temporary directory: 300 small animated GIFs (20-60 pixels, 2-12 frames,
// flat shapes with noise over them, as smilies are) and a few large ones
// (800 x 600, 1920 x 1080). Before timing, every file is decoded by both and
// the colour indices compared. After the runs, a line per corpus part gives
// both times and the ratio giflib / ours.

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"
#include "platform/streams.h"
#include "tests/support/odd_gif_writer.h"

namespace {

using namespace quorix;

struct Corpus {
  // Each string holds a whole file's bytes, not its path; files of 64 KiB or more go into Large.
  std::vector<std::string> Small;  // files under 64 KiB
  std::vector<std::string> Large;
};

// Function-local static shared by ReadCorpus (which fills it), Verify and both benchmark
// functions, so every step sees the same file bytes.
Corpus& TheCorpus() {
  static Corpus corpus;
  return corpus;
}

// ------------------------------------------------------------ the corpus

// Flat shapes (rectangles and discs) over a background, then noise: some
// pixels moved to a neighbouring index, as dithering and anti-aliasing do.
std::vector<std::uint8_t> ShapesWithNoise(std::mt19937& rng, int w, int h, int colors, int shapes, int noisePercent) {
  // Starts with every pixel set to one random background index, so even a frame with no visible
  // shape is one flat colour.
  std::vector<std::uint8_t> v(static_cast<std::size_t>(w) * h, static_cast<std::uint8_t>(rng() % colors));
  for (int s = 0; s < shapes; ++s) {
    const int cx = static_cast<int>(rng() % w), cy = static_cast<int>(rng() % h);
    // Radii run from 1 to a third of the side; std::max keeps the modulus at least 1 for sides
    // under 3.
    const int rx = 1 + static_cast<int>(rng() % std::max(1, w / 3)), ry = 1 + static_cast<int>(rng() % std::max(1, h / 3));
    const auto c = static_cast<std::uint8_t>(rng() % colors);
    const bool disc = rng() % 2 == 0;
    // The shape's bounding box is clipped to the picture and is half-open, so for cx = 10, rx = 3
    // the columns are 7 to 12.
    for (int y = std::max(0, cy - ry); y < std::min(h, cy + ry); ++y) {
      for (int x = std::max(0, cx - rx); x < std::min(w, cx + rx); ++x) {
        // Offsets are scaled by the radii, so the disc test dx*dx + dy*dy <= 1 draws an ellipse; a
        // rectangle fills the whole box.
        const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
        if (!disc || dx * dx + dy * dy <= 1.0) v[static_cast<std::size_t>(y) * w + x] = c;
      }
    }
  }
  for (auto& p : v) {
    // Noise adds 0 to 4 and wraps modulo the table size, so with 256 colours index 254 plus 3
    // becomes 1.
    if (static_cast<int>(rng() % 100) < noisePercent) p = static_cast<std::uint8_t>((p + rng() % 5) % colors);
  }
  return v;
}

// Each entry gets three random bytes for red, green and blue; count sets the table length.
TGIFColorTable RandomTable(std::mt19937& rng, int count) {
  TGIFColorTable t(static_cast<std::size_t>(count));
  for (auto& c : t) c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
  return t;
}

std::string SmallAnimation(std::mt19937& rng) {
  test::TOddGifImage image;
  // Width and height are each 20 to 60 pixels.
  image.Width = 20 + static_cast<int>(rng() % 41);
  image.Height = 20 + static_cast<int>(rng() % 41);
  // The shift gives 16, 32, 64, 128 or 256 colours, so every index drawn below fits in 8 bits.
  const int colors = 1 << (4 + rng() % 5);  // 16..256
  image.GlobalColorTable = RandomTable(rng, colors);
  image.LoopCount = 0;
  // Some encoders let the table stay full instead of sending a clear code.
  image.ClearCodeWhenFull = rng() % 10 != 0;
  // Between 2 and 12 frames.
  const int frames = 2 + static_cast<int>(rng() % 11);
  for (int i = 0; i < frames; ++i) {
    test::TOddGifFrame f;
    // The first frame covers the screen; later ones often only the part that moves.
    if (i == 0 || rng() % 2 == 0) {
      f.Width = image.Width;
      f.Height = image.Height;
    } else {
      // Because the screen is at least 20 wide, the modulus is at least 17; a partial frame is 4
      // to the screen size wide, e.g. 4 to 20 for a 20-pixel screen.
      f.Width = 4 + static_cast<int>(rng() % (image.Width - 3));
      f.Height = 4 + static_cast<int>(rng() % (image.Height - 3));
      // Left runs from 0 to Width - f.Width, so the frame always stays inside the screen; Top is
      // chosen the same way.
      f.Left = static_cast<int>(rng() % (image.Width - f.Width + 1));
      f.Top = static_cast<int>(rng() % (image.Height - f.Height + 1));
    }
    // Between 3 and 8 shapes and 5 to 34 percent noise per frame.
    f.Indices = ShapesWithNoise(rng, f.Width, f.Height, colors, 3 + static_cast<int>(rng() % 6), 5 + rng() % 30);
    f.Interlaced = rng() % 8 == 0;
    f.ControlExtension = true;
    f.Delay = 5 + static_cast<int>(rng() % 20);
    // Disposal is one of 0, 1 or 2.
    f.Disposal = static_cast<int>(rng() % 3);
    f.Transparent = rng() % 2 == 0;
    // An index is drawn even when Transparent is false, so the random sequence, and thus the
    // corpus, does not depend on that flag.
    f.TransparentIndex = static_cast<int>(rng() % colors);
    image.Frames.push_back(std::move(f));
  }
  return WriteGif(image);
}

// Full-screen frames with 40 shapes, 20 percent noise and a 256-colour table; no control extension
// or loop count is set here.
std::string LargePicture(std::mt19937& rng, int w, int h, int frames) {
  test::TOddGifImage image;
  image.Width = w;
  image.Height = h;
  image.GlobalColorTable = RandomTable(rng, 256);
  for (int i = 0; i < frames; ++i) {
    test::TOddGifFrame f;
    f.Width = w;
    f.Height = h;
    f.Indices = ShapesWithNoise(rng, w, h, 256, 40, 20);
    image.Frames.push_back(std::move(f));
  }
  return WriteGif(image);
}

std::filesystem::path WriteDefaultCorpus() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gif-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place; on failure the empty path returned is reported by main
  // as no corpus directory.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path dir = pattern;
  // A fixed seed makes the generated corpus identical on every run, so timings from different runs
  // compare like with like.
  std::mt19937 rng(20240611);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  // Files are written in order of generation, so all small files consume the random sequence
  // before the large ones.
  for (int i = 0; i < 300; ++i) write("small" + std::to_string(i) + ".gif", SmallAnimation(rng));
  write("large800x600a.gif", LargePicture(rng, 800, 600, 1));
  write("large800x600b.gif", LargePicture(rng, 800, 600, 3));
  write("large1920x1080.gif", LargePicture(rng, 1920, 1080, 1));
  {
    // A large frame with interlacing and without clear codes once the table is full.
    test::TOddGifImage image;
    image.Width = 800;
    image.Height = 600;
    image.GlobalColorTable = RandomTable(rng, 64);
    image.ClearCodeWhenFull = false;
    test::TOddGifFrame f;
    f.Width = 800;
    f.Height = 600;
    f.Interlaced = true;
    f.Indices = ShapesWithNoise(rng, 800, 600, 64, 30, 10);
    image.Frames.push_back(std::move(f));
    write("large800x600c.gif", WriteGif(image));
  }
  return dir;
}

void ReadCorpus(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".gif") files.push_back(entry.path());
  }
  // Sorting fixes the order of files, which directory_iterator leaves unspecified, so passes and
  // the Verify messages are repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    // The whole file is read into memory so that decoding never touches the disk while being
    // timed.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    (bytes.size() < 65536 ? TheCorpus().Small : TheCorpus().Large).push_back(std::move(bytes));
  }
}

// ---------------------------------------------------------------- giflib

struct MemoryInput {
  // Not owned; the string must outlive the giflib handle that reads from it.
  const std::string* Bytes;
  // Offset of the next byte to hand to giflib.
  std::size_t Pos;
};

// giflib's read callback: copies up to count bytes from the current position and advances it.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  // Clamps to what remains, so near the end fewer bytes than asked are returned, and none once
  // every byte is consumed.
  const std::size_t n = std::min(static_cast<std::size_t>(count), in->Bytes->size() - in->Pos);
  std::memcpy(buffer, in->Bytes->data() + in->Pos, n);
  in->Pos += n;
  return static_cast<int>(n);
}

// Decodes with giflib; calls visit(gif) before closing when it succeeded.
template <typename Visit>
bool GiflibDecode(const std::string& bytes, Visit visit) {
  // Lives on the stack for the whole decode; DGifOpen stores its address as the handle's UserData.
  MemoryInput in{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&in, ReadFromMemory, &error);
  if (gif == nullptr) return false;
  const bool ok = DGifSlurp(gif) == GIF_OK;
  // visit runs before DGifCloseFile, because the close releases the SavedImages that visit reads.
  if (ok) visit(*gif);
  // The handle is closed whether or not the slurp succeeded.
  DGifCloseFile(gif, &error);
  return ok;
}

// Both decoders must agree on every frame's indices, or the timing means nothing.
bool Verify(const std::vector<std::string>& files) {
  int checked = 0;
  for (const std::string& bytes : files) {
    TGIFImage ours;
    TMemoryStream stream = TMemoryStream::View(bytes);
    // A file our decoder rejects is skipped: it counts neither as a disagreement nor as checked.
    try {
      ours.LoadFromStream(stream);
    } catch (const std::exception&) {
      continue;
    }
    bool same = true;
    const bool decoded = GiflibDecode(bytes, [&](const GifFileType& gif) {
      // A different frame count fails the file at once without comparing any pixels.
      if (gif.ImageCount != ours.GetCount()) {
        same = false;
        return;
      }
      // The loop stops at the first frame that differs because same is part of its condition.
      for (int i = 0; i < gif.ImageCount && same; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        const TGIFFrame& frame = ours.GetFrame(i);
        const auto stored = frame.StoredIndices();
        // giflib's RasterBits holds one byte per pixel of the frame rectangle, Width * Height in
        // all, which is what the stored indices are compared against.
        const std::size_t n = static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
        same = frame.Width == image.ImageDesc.Width && frame.Height == image.ImageDesc.Height &&
               stored.size() == n && std::equal(stored.begin(), stored.end(), image.RasterBits);
      }
    });
    // A file giflib cannot decode leaves decoded false and is passed over; only a real
    // disagreement stops the run.
    if (decoded && !same) {
      std::fprintf(stderr, "gif_decode_bench: our decoder and giflib disagree on a file of %zu bytes\n", bytes.size());
      return false;
    }
    // Counts only files that both decoders read.
    checked += decoded ? 1 : 0;
  }
  std::printf("verified %d files: our indices equal giflib's\n", checked);
  return true;
}

// ------------------------------------------------------------- the runs

const std::vector<std::string>& Files(int part) { return part == 0 ? TheCorpus().Small : TheCorpus().Large; }

void SetCounters(benchmark::State& state, const std::vector<std::string>& files) {
  std::size_t bytes = 0;
  for (const auto& f : files) bytes += f.size();
  // One iteration is one pass over every file of the part, so bytes and items are the part's
  // totals times the iteration count.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
}

void OurDecoder(benchmark::State& state, int part) {
  const auto& files = Files(part);
  // Each iteration decodes the whole part, so the reported time is per pass, not per file.
  for (auto _ : state) {
    for (const std::string& bytes : files) {
      TGIFImage gif;
      TMemoryStream stream = TMemoryStream::View(bytes);
      gif.LoadFromStream(stream);
      // Using the frame count keeps the decode from being optimised away.
      benchmark::DoNotOptimize(gif.GetCount());
    }
  }
  SetCounters(state, files);
}

void Giflib(benchmark::State& state, int part) {
  const auto& files = Files(part);
  for (auto _ : state) {
    for (const std::string& bytes : files) {
      // giflib's success flag is ignored here; Verify has already run on the same files.
      GiflibDecode(bytes, [](const GifFileType& gif) { benchmark::DoNotOptimize(gif.ImageCount); });
    }
  }
  SetCounters(state, files);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints as usual, then keeps the CPU time of each plain run by name for PrintRatios.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Only iteration runs are kept, not aggregates; a later run of the same name overwrites an
      // earlier one.
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void PrintRatios() const {
    for (const char* part : {"small", "large"}) {
      const double* ours = Find(std::string("decode/ours/") + part);
      const double* giflib = Find(std::string("decode/giflib/") + part);
      // A part is skipped if either run is missing or ours took zero time, which would divide by
      // zero.
      if (ours && giflib && *ours > 0) {
        std::printf("%s: ours %.3f ms, giflib %.3f ms CPU per pass, giflib / ours = %.2f\n", part, *ours, *giflib,
                    *giflib / *ours);
      }
    }
  }

 private:
  // Returns the time of the first stored name, in map order, that begins with prefix, or null if
  // none does.
  const double* Find(const std::string& prefix) const {
    for (const auto& [name, time] : times_) {
      // rfind from position 0 succeeds only when prefix matches at the start.
      if (name.rfind(prefix, 0) == 0) return &time;
    }
    return nullptr;
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Initialize removes the library's own flags from argv first, so argv[1] is the corpus directory
  // and not a benchmark flag.
  benchmark::Initialize(&argc, argv);
  std::filesystem::path dir;
  bool generated = false;
  // A command-line directory wins over the environment variable, which wins over a generated
  // corpus.
  if (argc > 1) {
    dir = argv[1];
  } else if (const char* env = std::getenv("QUORIX_GIF_CORPUS"); env && *env) {
    dir = env;
  } else {
    dir = WriteDefaultCorpus();
    generated = true;
  }
  // An empty path here means WriteDefaultCorpus could not make its directory.
  if (dir.empty() || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "gif_decode_bench: no corpus directory\n");
    return 1;
  }
  ReadCorpus(dir);
  // The generated directory can be removed straight away because every file's bytes are now in
  // memory.
  if (generated) std::filesystem::remove_all(dir);
  std::printf("corpus: %zu small files, %zu large files\n", TheCorpus().Small.size(), TheCorpus().Large.size());
  // Both parts are verified before any benchmark is registered; any disagreement ends the program
  // with status 1 and no timings.
  if (!Verify(TheCorpus().Small) || !Verify(TheCorpus().Large)) return 1;

  const char* parts[] = {"small", "large"};
  for (int part = 0; part < 2; ++part) {
    // An empty part registers no benchmarks, so PrintRatios finds no times for it and prints
    // nothing.
    if (Files(part).empty()) continue;
    // These names are the prefixes PrintRatios looks for; the times are in milliseconds, which its
    // output assumes.
    benchmark::RegisterBenchmark((std::string("decode/ours/") + parts[part]).c_str(), OurDecoder, part)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("decode/giflib/") + parts[part]).c_str(), Giflib, part)
        ->Unit(benchmark::kMillisecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
