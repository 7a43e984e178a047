#pragma once
// Which of the formats the component reads and writes a file is in: by its
// name's extension first, and, for a file to read whose name says nothing,
// by how its bytes begin. Programs that open "any document" go through this
// one place, so they agree on what a file is.

#include <string>
#include <string_view>

namespace quorix {

enum class TRVFileKind {
  Unknown,
  Document,  // the component's own format, .qrd
  Html,      // an HTML page, .html or .htm
  Rtf,       // rich text format, .rtf
  Text,      // plain text, .txt
};

// The format a file to write is in, by its extension (.qrd, .html, .htm,
// .rtf, .txt, in any case); Unknown for any other.
TRVFileKind RVOutputFileKind(const std::string& path);
// The extensions RVOutputFileKind knows, for messages: ".qrd, .html, .htm, .rtf, .txt".
const char* RVOutputFileExtensions();
// What a file to read is: by its extension as RVOutputFileKind says, and,
// when the extension says nothing, by its content: a document starts with
// the format's signature, a page with "<!DOCTYPE html" or "<html" (after a
// byte-order mark and white space, in any case), rich text with "{\rtf";
// anything else is text.
TRVFileKind RVInputFileKind(const std::string& path, std::string_view bytes);

}  // namespace quorix
