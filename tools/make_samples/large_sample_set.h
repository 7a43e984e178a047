#pragma once
// A large smilies set for measuring: N smilies (up to the 999 a set may hold),
// each with a picture of its own, drawn by the generator. Most are GIFs and
// most of those are animated, in the sizes and frame counts real sets have
// (small faces, some wider scenes with many frames); one in ten is a JPEG.
// They are spread over up to ten groups of falling size, the first the
// largest, as chat sets are. The output is the same on every run.

#include <filesystem>

namespace quorix::samples {

constexpr int kLargeSetMaxSmilies = 999;

// Writes the pictures and Smilies_serv.txt into dir; 0 on success, 1 when a
// file cannot be written (said on standard error).
int MakeLargeSet(const std::filesystem::path& dir, int smilies);

}  // namespace quorix::samples
