// libFuzzer target: any bytes as "Smilies_serv.txt" in a folder of a few
// pictures (those of list_builder_fuzz: a GIF, a JPEG, an empty file, a GIF
// whose screen is too large to load, a file over the picture limit, a
// folder named like a picture), drawn with sheet as the tool runs it, to a
// PNG in a folder of its own. Then:
// - it succeeds with a PNG written, at least the default sheet width wide,
//   or fails (exit status 1, with a message) with nothing written;
// - the list file, the pictures and the rest of the set's folder are as
//   they were.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "contact_sheet/contact_sheet.h"
#include "fuzz/set_fixtures.h"
#include "fuzz/tool_output.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "smilies/list_file.h"
#include "tests/support/temp_dir.h"
#include "tools/smilies_tool/commands.h"

using namespace quorix;

namespace {

namespace fs = std::filesystem;

using fuzz::Require;

// Files no bigger than this are compared byte for byte; the sparse one
// over the picture limit by its size and time.
constexpr std::uintmax_t kComparedBytes = 1u << 20;

// Made once; removed when the process ends.
struct TListFolder : test::TempDir {
  TListFolder() { fuzz::WriteListFolder(*this); }
};

struct TWorld {
  TListFolder set;
  test::TempDir out;  // where the sheet goes, empty between inputs
};

const TWorld& World() {
  static const TWorld world;
  return world;
}

// What a folder holds: each entry's kind, size, time and (for a small file)
// bytes, by name.
using TFolderState = std::map<std::string, std::tuple<fs::file_type, std::uintmax_t, fs::file_time_type, std::string>>;

TFolderState StateOf(const fs::path& dir) {
  TFolderState state;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const fs::file_type type = entry.symlink_status().type();
    const std::uintmax_t size = type == fs::file_type::regular ? entry.file_size() : 0;
    std::string bytes;
    if (type == fs::file_type::regular && size <= kComparedBytes) ReadWholeFile(entry.path().string(), bytes);
    state[entry.path().filename().string()] = {type, size, entry.last_write_time(), std::move(bytes)};
  }
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  World();
  // Drawing starts the toolkit for the whole process; sheet then finds it
  // running and leaves it running, instead of starting and ending it on
  // every input.
  TBitmap bitmap(1, 1);
  bitmap.Canvas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TWorld& world = World();
  world.set.Write(SmiliesListFileName, std::string(reinterpret_cast<const char*>(data), size));
  const TFolderState before = StateOf(world.set.Path());
  const std::string sheet = world.out.File("sheet.png");

  int status = -1;
  // sheet ends in the set's folder; InFolder comes back.
  const fuzz::TToolOutput output = fuzz::TakeOutput([&] {
    fuzz::InFolder(world.out.Path(), [&] { status = tool::RunSheetCommand({world.set.Path().string(), sheet}); });
  });

  Require(StateOf(world.set.Path()) == before, output);
  if (status == tool::ExitOk) {
    std::string png;
    Require(ReadWholeFile(sheet, png) == ReadFileResult::Ok, output);
    int width = 0;
    int height = 0;
    Require(png.starts_with("\x89PNG\r\n\x1a\n") && ReadRasterImageSize(png, width, height), output);
    Require(width >= tool::DefaultSheetWidth && width <= tool::MaxSheetWidth && height >= 1, output);
    Require(std::int64_t{width} * height <= tool::MaxSheetPixels, output);
    fs::remove(sheet);
  } else {
    Require(status == tool::ExitFailure && !output.Err.empty(), output);
  }
  // Nothing else, and nothing at all after a failure.
  Require(fs::is_empty(world.out.Path()), output);
  return 0;
}
