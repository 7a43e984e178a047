#pragma once
// The system code page as platform/text.cpp keeps it behind SystemCodePage
// (platform/text.h): 0 until it is first asked for, when QUORIX_CODEPAGE is
// read.
//
// Private to the platform: platform/testing/ puts a code page in place
// through it.

namespace quorix {

int& SystemCodePageSetting();

}  // namespace quorix
