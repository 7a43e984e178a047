#pragma once
// The code pages RTF names through font character sets (\fcharset) and the
// document's \ansicpg, and the \fcharset that stands for a code page.

namespace quorix {

// The code page of an RTF font character set; 0 when the set names none
// (the default set, symbols), so that the document's code page applies.
int RtfCodePageOfCharset(int charset);

// The character set of a code page for \fcharset; 0 (ANSI) for code pages
// without one of their own.
int RtfCharsetOfCodePage(int codePage);

}  // namespace quorix
