#include "richview/formats/rtf_code_pages.h"

namespace quorix {

namespace {

struct TCharsetCodePage {
  int Charset;
  int CodePage;
};

// The character sets Word and the Mac writers name. Where two sets share a
// code page, the first is the one written for it. The default (1) and symbol
// (2) sets name none; Mac Johab (82) has no converter.
constexpr TCharsetCodePage kCharsets[] = {
    {0, 1252},     {77, 10000},  {78, 10001},  {79, 10003},  {80, 10008},  {81, 10002},  {83, 10005},
    {84, 10004},   {85, 10006},  {86, 10081},  {87, 10021},  {88, 10029},  {89, 10007},  {128, 932},
    {129, 949},    {130, 1361},  {134, 936},   {136, 950},   {161, 1253},  {162, 1254},  {163, 1258},
    {177, 1255},   {178, 1256},  {179, 1256},  {180, 1256},  {181, 1255},  {186, 1257},  {204, 1251},
    {222, 874},    {238, 1250},  {255, 437},   {254, 437},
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
