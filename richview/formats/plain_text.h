#pragma once
// Plain text in and out of a document. In: UTF-8 (with or without a
// byte-order mark), UTF-16 with a mark, else 8-bit text in a code page;
// every line a paragraph of one text and one paragraph style. Line ends
// (CR LF, LF or CR) separate lines, so a text that ends with a line end has
// an empty last paragraph, and a text without line ends is one paragraph:
// saving gives the same text back. Out: UTF-8 without a mark; paragraphs and
// the line breaks inside them end with LF.

#include <string>
#include <string_view>

#include "platform/export.h"
#include "richview/document/item_range.h"
#include "richview/document/rv_data.h"
#include "richview/formats/staged_document.h"

namespace quorix {

/// How plain text becomes a document: the styles its lines get and the code
/// page of text that says nothing of its encoding.
struct QUORIX_RICHVIEW_EXPORT TRVTextReadOptions {
  int StyleNo = 0;  ///< The text style of every line (an index into the style sheet's TextStyles).
  int ParaNo = 0;   ///< The paragraph style of every line (an index into ParaStyles).
  /// Whether the text style holds UTF-16 text; else its text is 8-bit in
  /// CodePage of the style (what the document keeps for such a style).
  bool Unicode = true;
  TRVCodePage StyleCodePage = CP_ACP;  ///< The code page of the style when it is not Unicode.
  /// The code page of text that is neither marked nor UTF-8.
  int CodePage = 0;  ///< 0: the system's
};

/// Reads plain text (UTF-8, marked UTF-16, or 8-bit text in a code page) into
/// a staged document: one paragraph per line. Never throws for any bytes.
QUORIX_RICHVIEW_EXPORT TRVStagedDocument ReadPlainText(std::string_view bytes, const TRVTextReadOptions& options);

/// What a picture (or any item that is not text) becomes in plain text.
enum class TRVTextPictures {
  Nothing,  ///< Pictures leave no trace in the text.
  Name      ///< A picture is written as its name.
};

/// The whole document as UTF-8 text without a mark: each paragraph, and each
/// line break inside one, ends with LF; pictures as pictures says.
QUORIX_RICHVIEW_EXPORT std::string WritePlainText(const TCustomRVData& data,
                                                  TRVTextPictures pictures = TRVTextPictures::Nothing);
/// The part of the document in range: its first and last text items cut at
/// the range's ends; a paragraph begun before the range starts the text.
QUORIX_RICHVIEW_EXPORT std::string WritePlainText(const TCustomRVData& data, const TRVItemRange& range,
                                                  TRVTextPictures pictures = TRVTextPictures::Nothing);

}  // namespace quorix
