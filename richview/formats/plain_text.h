#pragma once
// Plain text in and out of a document. In: UTF-8 (with or without a
// byte-order mark), UTF-16 with a mark, else 8-bit text in a code page;
// every line a paragraph of one text and one paragraph style, each tab a tab
// item. Line ends (CR LF, LF or CR) separate lines, so a text that ends with
// a line end has an empty last paragraph, and a text without line ends is
// one paragraph. Nothing in the text is read as markup: a line that starts
// with "# " is a line like any other. Out: UTF-8 without a mark with LF line
// ends, or the form a text was read in (its encoding, its mark and its line
// end), so that a text opened and saved gives its bytes back.

#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/files.h"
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

/// How a text file was written: what saving it back needs to give the same
/// bytes. The default is what WritePlainText writes without one.
struct QUORIX_RICHVIEW_EXPORT TRVTextForm {
  TextFileEncoding Encoding = TextFileEncoding::Utf8;  ///< UTF-8, UTF-16 in either order, or 8-bit text.
  int CodePage = 0;                ///< The code page of Ansi text.
  bool ByteOrderMark = false;      ///< Whether the file starts with a byte-order mark.
  std::u16string LineEnd = u"\n";  ///< The file's first line end (LF when it has none).
};

/// Plain text read: the document, the form the text came in, and what was
/// read differently from the bytes ("the text is not all code page 1251: 3
/// characters cannot be decoded ..."), said in words, never silently.
struct QUORIX_RICHVIEW_EXPORT TRVTextRead {
  TRVStagedDocument Document;        ///< One paragraph per line.
  TRVTextForm Form;                  ///< What writing it back in the same bytes needs.
  std::vector<std::string> Warnings;  ///< What was read differently from the bytes, in words.
};

/// Reads plain text (UTF-8, marked UTF-16, or 8-bit text in a code page) into
/// a staged document: one paragraph per line, each tab a tab item. Never
/// throws for any bytes.
QUORIX_RICHVIEW_EXPORT TRVTextRead ReadPlainTextFile(std::string_view bytes, const TRVTextReadOptions& options);
/// The document of ReadPlainTextFile alone.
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
/// The whole document as a text file in form: its encoding, its mark and
/// its line end after each paragraph and each line break.
QUORIX_RICHVIEW_EXPORT std::string WritePlainText(const TCustomRVData& data, const TRVTextForm& form,
                                                  TRVTextPictures pictures = TRVTextPictures::Nothing);

}  // namespace quorix
