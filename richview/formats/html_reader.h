#pragma once
// An HTML page read into a document: its text, paragraphs, styles, links,
// lists, tables and pictures, through an HTML5 parser, with the page bounded
// first (html_bounds.h) so that no page costs the parser more than a page of
// its size should.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "richview/formats/paste_format.h"

namespace quorix {

class TCustomRVData;

/// Pages larger than this are refused whole.
constexpr std::size_t kHtmlMaxPageBytes = std::size_t{64} << 20;
/// A picture file or data: address larger than this is shown as a placeholder.
constexpr std::size_t kHtmlMaxPictureBytes = std::size_t{16} << 20;

/// What LoadHtml did: read the page (Ok, with what it read differently) or
/// nothing (with why).
struct QUORIX_RICHVIEW_EXPORT THtmlLoadResult {
  bool Ok = false;  ///< Whether the page was read and the document replaced.
  /// Why nothing was read (Ok false): "the page is larger than 64 MB".
  std::string Error;
  /// What was read differently from the page (Ok true): pictures shown as
  /// placeholders, tags dropped beyond the nesting bound, a charset label
  /// no browser knows, an encoding browsers refuse to read.
  std::vector<std::string> Warnings;
};

/// How LoadHtml reads a page.
struct QUORIX_RICHVIEW_EXPORT THtmlLoadOptions {
  /// Pictures from any file an address names (absolute paths, "../",
  /// file: addresses), for a program that trusts its pages. Off, a page's
  /// pictures are files of its own folder and below, named relative to it,
  /// and a link that leads out of the folder is not followed. Either way
  /// only regular files are opened (no devices, FIFOs, nor /proc or /sys).
  bool PicturesFromAnyFolder = false;
};

/// Reads the page Bytes (any encoding html_charset.h knows) into Target,
/// replacing its items only when the page was read; local pictures are found
/// in BaseFolder (see THtmlLoadOptions; an empty BaseFolder gives none),
/// remote ones never fetched. The text and paragraph
/// styles the page needs are found in Target's style sheet, or added to it.
///
/// What the document gets: a paragraph for each block (p, div, h1-h6, li,
/// pre, blockquote, a table's row), a line break for `<br>`, a break item for
/// `<hr>`, text items in the styles of the elements around them (b, i, u, s,
/// sub, sup, font, span, style attributes and the `<style>` block's simple
/// rules), jumps for `<a href>` whose tag is the address, pictures for `<img>`
/// (hot pictures inside a link), tab items for tabs in preformatted text and
/// between a table row's cells. A picture that cannot be shown (remote, not
/// found, damaged, too large, outside the page's folder) becomes a small
/// placeholder whose hint is the address.
QUORIX_RICHVIEW_EXPORT THtmlLoadResult LoadHtml(std::string_view Bytes, const std::string& BaseFolder,
                                                TCustomRVData& Target);

/// The same, with the page's pictures read as Options say (where they may
/// come from); the form above reads with the default options.
QUORIX_RICHVIEW_EXPORT THtmlLoadResult LoadHtml(std::string_view Bytes, const std::string& BaseFolder,
                                                TCustomRVData& Target, const THtmlLoadOptions& Options);

/// An HTML page as an editor pastes it ("text/html"); its pictures are those
/// of data: addresses only, since a copied page names no folder.
QUORIX_RICHVIEW_EXPORT TRVPasteFormat HtmlPasteFormat();

}  // namespace quorix
