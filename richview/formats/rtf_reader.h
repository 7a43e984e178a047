#pragma once
// Rich text format (RTF) read into a document: paragraphs with their
// alignment, indents, spacing and direction; text in the fonts, sizes,
// styles and colours it asks for; tabs and line breaks; pictures (PNG and
// JPEG); HYPERLINK fields as jumps; lists' bullet text; a table's rows as
// paragraphs with tabs between the cells; footnotes as text in brackets.
// Headers, footers, annotations, document information and destinations
// marked as ignorable that we do not know are skipped.
//
// Nothing is half-loaded: the document is replaced only when the whole input
// was read. What is repaired instead of refused (Warnings says so):
//   - groups left open at the end of the input are closed there;
//   - a picture's hex data of odd length loses its last half byte;
//   - a picture that cannot be decoded (a Windows metafile among them) is a
//     grey placeholder whose hint says why;
//   - a code page the platform cannot convert is read as code page 1252;
//   - a control word's parameter beyond 32 bits is clamped, and a font size,
//     indent or spacing beyond what a page can hold is clamped to it;
//   - groups nested deeper than kRtfMaxDepth are read on in the state of the
//     deepest group kept (their formatting is not undone when they close).
// What is refused (Error): input that does not start with "{\rtf", input
// larger than kRtfMaxBytes, \bin data longer than the rest of the input.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "richview/formats/paste_format.h"

namespace quorix {

class TCustomRVData;

/// Inputs larger than this (256 MiB) are refused whole.
constexpr std::size_t kRtfMaxBytes = std::size_t{256} << 20;
/// Groups nested deeper than this keep no state of their own.
constexpr int kRtfMaxDepth = 1000;

/// What LoadRtf did: read the input (Ok, with what it repaired) or nothing
/// (with why).
struct QUORIX_RICHVIEW_EXPORT TRtfLoadResult {
  bool Ok = false;  ///< Whether the input was read and the document replaced.
  std::string Error;                  ///< why nothing was read (Ok false)
  std::vector<std::string> Warnings;  ///< what was repaired (Ok true)
};

/// Reads Bytes into Target, replacing its items only when all was read. The
/// text and paragraph styles the input needs are found in Target's style
/// sheet, or added to it.
QUORIX_RICHVIEW_EXPORT TRtfLoadResult LoadRtf(std::string_view Bytes, TCustomRVData& Target);

/// Rich text as an editor pastes it ("text/rtf", "application/rtf").
QUORIX_RICHVIEW_EXPORT TRVPasteFormat RtfPasteFormat();

}  // namespace quorix
