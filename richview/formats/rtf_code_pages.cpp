#include "richview/formats/rtf_code_pages.h"

namespace quorix {

namespace {

struct TCharsetCodePage {
  int Charset;
  int CodePage;
};

constexpr TCharsetCodePage kCharsets[] = {
    {0, 1252},   {77, 10000}, {128, 932}, {129, 949}, {130, 1361}, {134, 936},  {136, 950},  {161, 1253},
    {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250},
    {255, 437},
};

}  // namespace

int RtfCodePageOfCharset(int charset) {
  for (const TCharsetCodePage& entry : kCharsets)
    if (entry.Charset == charset) return entry.CodePage;
  return 0;
}

int RtfCharsetOfCodePage(int codePage) {
  for (const TCharsetCodePage& entry : kCharsets)
    if (entry.CodePage == codePage) return entry.Charset;
  return 0;
}

}  // namespace quorix
