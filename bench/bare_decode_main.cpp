// bare_decode DIR: decodes the set's pictures in DIR as the cycle's yardstick
// does, as a program of its own that loads nothing but giflib and
// libjpeg-turbo, so that the viewer's whole run can be timed beside it
// (hyperfine) and its peak memory compared.

#include <cstdio>

#include "bench/bare_decode.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_decode DIR\n");
    return 2;
  }
  const long long pixels = quorix::bench::BareDecode(quorix::bench::ReadPictures(argv[1]));
  std::printf("%lld pixels decoded\n", pixels);
  return pixels < 0 ? 1 : 0;
}
