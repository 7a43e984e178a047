#pragma once
// The minimal smilies set (samples/minimal): six 16 x 16 two-colour GIFs in
// two groups, the smallest set that still has everything a set is made of.
// Its pictures are as plain as a GIF gets: one image, a two-entry global
// colour table, no extensions.

#include <filesystem>

namespace quorix::samples {

// Writes the pictures and Smilies_serv.txt into dir; 0 on success, 1 when a
// file cannot be written (said on standard error).
int MakeMinimalSet(const std::filesystem::path& dir);

}  // namespace quorix::samples
