#pragma once
// A document written as an HTML5 page: its text and paragraph styles become
// CSS classes of a <style> block, its items the page's paragraphs, runs of
// text, line breaks, rules, links and pictures.
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/text.h"
#include "richview/document/item_range.h"

namespace quorix {

class TCustomRVData;

/// How a document is written as an HTML page.
struct QUORIX_RICHVIEW_EXPORT THtmlSaveOptions {
  /// Pictures as data: addresses inside the page instead of files beside it.
  bool InlinePictures = false;
  /// The page's `<title>`; empty gives none.
  UnicodeString Title;
};

/// A picture file the page refers to, by its name relative to the page.
struct QUORIX_RICHVIEW_EXPORT THtmlPictureFile {
  std::string RelativeName;  ///< The file name relative to the page ("NAME_files/image1.gif").
  std::string Bytes;  ///< The picture file's bytes, for the caller to write.
};

/// The page's bytes (UTF-8). Pictures not inline are named inside
/// FilesFolder ("NAME_files") and returned in Pictures for the caller to write.
///
/// What each item becomes: a text item a `<span>` of its style's class (inside
/// an `<a>` when the style is a jump), a tab a tab character (the paragraphs
/// keep white space as the document draws it), a line break `<br>`, a break
/// item `<hr>`, a picture `<img>`, a hot picture an `<img>` inside an `<a>`. A jump's
/// address is its tag: a string tag as it is, a number tag N as "#N", no tag
/// as "#". GIF and JPEG pictures keep their file bytes (a GIF its source
/// file's, when the item names one that still reads); other pictures are
/// written as PNG. Every name, address and text is escaped for where it
/// stands (font names as CSS strings), so nothing a document holds adds an
/// element or attribute to the page; a link whose address would run script
/// (javascript:, vbscript:, data:) keeps its text and loses its href.
QUORIX_RICHVIEW_EXPORT std::string WriteHtml(const TCustomRVData& Data, const THtmlSaveOptions& Options,
                                             const std::string& FilesFolder, std::vector<THtmlPictureFile>& Pictures);

/// The page of the part of the document in range: its first and last text
/// items cut at the range's ends, a paragraph begun before it opened with it.
QUORIX_RICHVIEW_EXPORT std::string WriteHtml(const TCustomRVData& Data, const TRVItemRange& Range,
                                             const THtmlSaveOptions& Options, const std::string& FilesFolder,
                                             std::vector<THtmlPictureFile>& Pictures);

/// Writes the page to Path and its pictures into a folder NAME_files beside
/// it (NAME: the page's file name without its extension), the page's
/// addresses for them percent-escaped. The folder is made afresh and put in
/// place once the page is written: pictures an earlier write left there are
/// gone, other files in it are kept, and a failure leaves the page and the
/// folder as they were. False, with the reason in Why ("cannot write FILE:
/// no space left on device"), when a file cannot be written.
QUORIX_RICHVIEW_EXPORT bool SaveHtml(const TCustomRVData& Data, const std::string& Path,
                                     const THtmlSaveOptions& Options, std::string& Why);

}  // namespace quorix
