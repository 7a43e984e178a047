/*
 * Decodes a directory's GIF and JPEG pictures with giflib and libjpeg and nothing else, and
 * returns the number of pixels decoded. ReadPictures loads the matching files, in name order, into
 * memory as whole byte strings, each flagged as GIF or not. BareDecode then hands each one to
 * DecodeGif or DecodeJpeg and adds up what they return. GIFs are read from memory through the
 * ReadFromMemory callback, and JPEGs through libjpeg's memory source.
 */
#include "bench/bare_decode.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quorix::bench {
namespace {

// Cursor over the bytes of one GIF; Pos is how many have been handed to giflib so far.
struct TMemoryInput {
  const std::string* Bytes;
  std::size_t Pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
  auto* in = static_cast<TMemoryInput*>(gif->UserData);
  // Capped at what remains, so Pos never passes the size; at the end this returns 0.
  const std::size_t n = std::min(static_cast<std::size_t>(count), in->Bytes->size() - in->Pos);
  std::memcpy(buffer, in->Bytes->data() + in->Pos, n);
  in->Pos += n;
  return static_cast<int>(n);
}

// The frames' pixels giflib decoded, as a check that it did the work.
long long DecodeGif(const std::string& bytes) {
  TMemoryInput in{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&in, ReadFromMemory, &error);
  if (gif == nullptr) return -1;
  // Stays -1 when DGifSlurp fails; the file is still closed below.
  long long pixels = -1;
  if (DGifSlurp(gif) == GIF_OK) {
    pixels = 0;
    // Sum of every frame's width times height: frames of 10x20 and 5x4 give 220.
    for (int i = 0; i < gif->ImageCount; ++i)
      pixels += static_cast<long long>(gif->SavedImages[i].ImageDesc.Width) * gif->SavedImages[i].ImageDesc.Height;
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

// The whole image as RGB rows, as a viewer needs it; the pixel count.
long long DecodeJpeg(const std::string& bytes, std::vector<unsigned char>& rgb) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // the generator's files are whole; the default handler will do
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // Three bytes per pixel in JCS_RGB: a width of 640 gives rows of 1920 bytes.
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  rgb.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    // Each scanline is written straight into its own row of rgb, read one at a time.
    JSAMPROW row = rgb.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // Taken before the decompressor is finished and destroyed.
  const long long pixels = static_cast<long long>(info.output_width) * info.output_height;
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

}  // namespace

std::vector<TPictureFile> ReadPictures(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string ext = e.path().extension().string();
    // Matched exactly, so ".GIF" or ".jpeg" files are left out.
    if (ext == ".gif" || ext == ".jpg") paths.push_back(e.path());
  }
  // Sorting gives name order, which directory_iterator does not promise.
  std::sort(paths.begin(), paths.end());
  std::vector<TPictureFile> files;
  for (const fs::path& p : paths) {
    TPictureFile f;
    f.Gif = p.extension() == ".gif";
    std::ifstream in(p, std::ios::binary);
    f.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    files.push_back(std::move(f));
  }
  return files;
}

long long BareDecode(const std::vector<TPictureFile>& files) {
  // One buffer for every JPEG, resized to each image's size in turn.
  std::vector<unsigned char> rgb;
  long long pixels = 0;
  // Anything not flagged as a GIF is decoded as a JPEG.
  for (const TPictureFile& f : files) pixels += f.Gif ? DecodeGif(f.Bytes) : DecodeJpeg(f.Bytes, rgb);
  return pixels;
}

}  // namespace quorix::bench
