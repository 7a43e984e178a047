#pragma once
// Reading files (a whole file into a byte buffer, a text file into lines) and
// writing them whole or not at all.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/text.h"

namespace quorix {

/// How reading a whole file went.
enum class ReadFileResult {
  Ok,
  CannotOpen,  ///< missing, a directory, no permission, not a regular file
  TooLarge,    ///< larger than the limit the caller gave; nothing was read
  ReadError,
};

/// Reads the whole file at path (UTF-8 on this platform) into buffer, replacing
/// its content but keeping its capacity, so that one buffer serves many files.
/// With maxSize set, a larger file is not read: the result is TooLarge and
/// fileSize tells its size. Only regular files are read: a folder, a FIFO, a
/// device or a file of /proc or /sys is refused without being opened
/// (CannotOpen), and the file opened must be the one the name showed before,
/// so a name swapped in between is refused too.
QUORIX_RICHVIEW_EXPORT ReadFileResult ReadWholeFile(const std::string& path, std::string& buffer,
                                                    std::size_t maxSize = SIZE_MAX, std::size_t* fileSize = nullptr);
/// The same, appending the file's bytes to buffer instead of replacing its
/// content, so a file lands straight where it belongs in a larger buffer. On
/// any result but Ok the buffer is as it was.
QUORIX_RICHVIEW_EXPORT ReadFileResult ReadWholeFileAppend(const std::string& path, std::string& buffer,
                                                          std::size_t maxSize = SIZE_MAX,
                                                          std::size_t* fileSize = nullptr);

/// Why ReadWholeFile cannot read the file at path, as words that follow the
/// file's name in a message: "not found", "is a directory", "is not a regular
/// file", "cannot be opened: " and the system's reason in lower case ("cannot
/// be opened: permission denied"), or "cannot be read".
QUORIX_RICHVIEW_EXPORT std::string WhyFileCannotBeRead(const std::string& path);

/// Why ReadWholeFile refused a file larger than maxSize, as words that follow
/// the file's name in a message: "too large: more than 64 MB, the most that
/// is read" (the limit in whole MB or GB when it is one, else in bytes).
QUORIX_RICHVIEW_EXPORT std::string WhyFileIsTooLarge(std::size_t maxSize);

/// The system's reason for the error number, in lower case as it reads inside
/// a sentence: "no space left on device", "read-only file system". An
/// all-capital first word stays as it is.
QUORIX_RICHVIEW_EXPORT std::string SystemErrorReason(int error);

/// Writes bytes as the whole content of the file at path, or leaves the file
/// as it was: the bytes go to a new file beside it in the same folder, which
/// is flushed to the disk and then renamed over the path in one step. A
/// failed write removes the new file, so no truncated file is left behind,
/// and puts the reason in why ("no space left on device", ...). A file there
/// keeps its permissions, and its owner and group as far as the process may
/// give them (the superuser always); through a symbolic link the file it
/// leads to is replaced. What is at the path is never opened: a folder, a FIFO or a
/// device there is refused at once ("is a directory", "is not a regular
/// file"), so it can neither block the caller nor be replaced.
QUORIX_RICHVIEW_EXPORT bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& why);

/// Writes bytes as the content of the file at path, creating it or cutting
/// it short first, without a new file beside it and without flushing it to
/// the disk: for files nobody can see yet, in a folder that is put in place
/// whole later (TStagedFolder), which flushes them all at once. False, with
/// the system's reason in why, when not all were written.
QUORIX_RICHVIEW_EXPORT bool WriteFileInPlace(const std::string& path, std::string_view bytes, std::string& why);

/// Writes bytes to standard output in one go. When standard output is a
/// regular file and not all of them can be written (a full disk), the file is
/// cut back to where it was, so no partial output is left in it; on a pipe
/// what went out cannot be taken back. False, with the reason in why, when
/// not all were written.
QUORIX_RICHVIEW_EXPORT bool WriteWholeToStandardOutput(std::string_view bytes, std::string& why);

/// Text file encodings, as the byte-order mark selects them.
enum class TextFileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

/// Splits decoded text into lines at CR LF, LF or CR. A final line end does not
/// start another line; an empty text has no lines.
QUORIX_RICHVIEW_EXPORT std::vector<UnicodeString> SplitLines(std::u16string_view text);

/// Decodes the bytes of a text file: a UTF-16 LE, UTF-16 BE or UTF-8 byte-order
/// mark selects that encoding (the mark is dropped), otherwise the bytes are 8-bit
/// text in codePage. An odd trailing byte of UTF-16 text is dropped.
QUORIX_RICHVIEW_EXPORT UnicodeString DecodeTextFile(std::string_view bytes, int codePage,
                                                    TextFileEncoding* encoding = nullptr);

/// The bytes of a text file in an encoding, as DecodeTextFile reads them
/// back: UTF-8, UTF-16 in either order, or 8-bit text in codePage (where a
/// character the code page cannot hold becomes "?"). With mark set, a
/// Unicode encoding starts with its byte-order mark; 8-bit text has none.
QUORIX_RICHVIEW_EXPORT std::string EncodeTextFile(std::u16string_view text, TextFileEncoding encoding, int codePage,
                                                  bool mark);

/// Reads a text file into lines (DecodeTextFile + SplitLines, the system code page
/// for files without a mark). False when the file cannot be opened or read.
QUORIX_RICHVIEW_EXPORT bool ReadTextFileLines(const std::string& path, std::vector<UnicodeString>& lines,
                                              TextFileEncoding* encoding = nullptr);

}  // namespace quorix
