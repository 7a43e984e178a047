// gif-info FILE: the frames of one GIF, as our decoder loads them, as JSON on
// standard output.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "pictures/gif_image.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "smilies/package_builder.h"
#include "tools/smilies_tool/commands.h"

namespace quorix::tool {

namespace {

// The CRC-32 of n zero bytes, by doubling: the indices that a frame does not
// store are 0, and a frame may declare billions of them.
uLong CrcOfZeros(std::uint64_t n) {
  const unsigned char zero = 0;
  uLong result = crc32(0L, Z_NULL, 0);
  uLong block = crc32(0L, &zero, 1);
  std::uint64_t blockLength = 1;
  while (n != 0) {
    if (n & 1) result = crc32_combine(result, block, static_cast<z_off_t>(blockLength));
    block = crc32_combine(block, block, static_cast<z_off_t>(blockLength));
    blockLength *= 2;
    n >>= 1;
  }
  return result;
}

// The CRC-32 of all Width x Height indices of the frame, one byte each, rows
// top to bottom.
uLong IndicesCrc32(const TGIFFrame& frame) {
  const auto stored = frame.StoredIndices();
  uLong crc = crc32_z(0L, stored.data(), stored.size());
  const std::uint64_t rest = frame.PixelCount() - stored.size();
  if (rest != 0) crc = crc32_combine(crc, CrcOfZeros(rest), static_cast<z_off_t>(rest));
  return crc;
}

nlohmann::json FrameJson(const TGIFFrame& frame) {
  const TGIFGraphicControlExtension* gce = frame.ControlExtension();
  return {
      {"left", frame.Left},
      {"top", frame.Top},
      {"width", frame.Width},
      {"height", frame.Height},
      {"interlaced", frame.Interlaced()},
      {"localColorTable", frame.LocalColorTable().size()},
      {"hasControlExtension", gce != nullptr},
      {"delay", gce ? gce->GetDelay() : 0},
      {"disposal", gce ? static_cast<int>(gce->GetDisposal()) : 0},
      {"transparent", frame.GetTransparent()},
      {"transparentIndex", gce ? gce->GetTransparentColorIndex() : 0},
      {"empty", frame.GetEmpty()},
      {"endsEarly", frame.EndsEarly()},
      {"indicesCrc32", static_cast<std::uint32_t>(IndicesCrc32(frame))},
  };
}

}  // namespace

int RunGifInfoCommand(const TCommandArgs& args) {
  if (args.size() != 1) return UsageError("gif-info takes one FILE");
  const std::string& path = args[0];
  if (path.size() > 1 && path[0] == '-') return UsageError("unknown option " + QuotePathForMessage(path) + " for gif-info");
  const std::string file = "file " + QuotePathForMessage(path);
  std::string bytes;
  if (ReadWholeFile(path, bytes) != ReadFileResult::Ok) return ToolFailure(file + " " + WhyFileCannotBeRead(path));
  TGIFImage gif;
  try {
    TMemoryStream stream = TMemoryStream::View(bytes);
    gif.LoadFromStream(stream);
  } catch (const std::exception& e) {
    return ToolFailure(file + " cannot be read as a GIF: " + e.what());
  }
  nlohmann::json frames = nlohmann::json::array();
  for (int i = 0; i < gif.GetCount(); ++i) frames.push_back(FrameJson(gif.GetFrame(i)));
  const std::string earlyEnd = DescribeEarlyEnd(gif);
  const nlohmann::json info = {
      {"width", gif.GetWidth()}, {"height", gif.GetHeight()}, {"endsEarly", !earlyEnd.empty()}, {"frames", frames}};
  std::printf("%s\n", info.dump(2).c_str());
  // It loads, so this is no failure; but what it draws is not all it means to.
  if (!earlyEnd.empty()) {
    std::fprintf(stderr, "%s: warning: %s ends early (%s); it is drawn only in part\n", ToolName, file.c_str(),
                 earlyEnd.c_str());
  }
  if (gif.GetCount() == 0) {
    std::fprintf(stderr, "%s: warning: %s holds no frame (the file ends before its first one, or has none); nothing of it is drawn\n",
                 ToolName, file.c_str());
  }
  return ExitOk;
}

}  // namespace quorix::tool
