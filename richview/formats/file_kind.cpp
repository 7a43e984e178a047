#include "richview/formats/file_kind.h"

#include <cctype>

#include "platform/text.h"
#include "richview/formats/document_format.h"

namespace quorix {

namespace {

// The extension of path in lower case, with its dot; empty without one.
std::string Extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return AsciiLowerCase(std::string_view(path).substr(dot));
}

// Whether bytes begin as a page does: "<!DOCTYPE html" or "<html", in any
// case, after a UTF-8 byte-order mark and white space.
bool LooksLikeHtml(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.front()))) bytes.remove_prefix(1);
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (bytes.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(bytes[i])) != prefix[i]) return false;
    return true;
  };
  return startsWithNoCase("<!doctype html") || startsWithNoCase("<html");
}

}  // namespace

TRVFileKind RVOutputFileKind(const std::string& path) {
  const std::string extension = Extension(path);
  if (extension == RVDocExtension) return TRVFileKind::Document;
  if (extension == ".html" || extension == ".htm") return TRVFileKind::Html;
  if (extension == ".rtf") return TRVFileKind::Rtf;
  if (extension == ".txt") return TRVFileKind::Text;
  return TRVFileKind::Unknown;
}

const char* RVOutputFileExtensions() { return ".qrd, .html, .htm, .rtf, .txt"; }

TRVFileKind RVInputFileKind(const std::string& path, std::string_view bytes) {
  const TRVFileKind kind = RVOutputFileKind(path);
  if (kind != TRVFileKind::Unknown) return kind;
  if (IsRVDocument(bytes)) return TRVFileKind::Document;
  if (bytes.starts_with("{\\rtf")) return TRVFileKind::Rtf;
  return LooksLikeHtml(bytes) ? TRVFileKind::Html : TRVFileKind::Text;
}

}  // namespace quorix
