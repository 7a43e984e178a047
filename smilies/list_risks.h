#pragma once
// What a list risks without failing the build: text the viewer will show
// otherwise than it was written, codes read otherwise than they were meant,
// pictures packed from outside the set's folder, and the file a picture name
// that is not found may have meant. The builder warns about each of them by
// these rules.

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace quorix {

// How messages name a code page: "Windows-1251", or "code page 866".
std::string CodePageName(int codePage);

// Why no list can be read in the system code page: one line naming the code
// page QUORIX_CODEPAGE gave when the platform does not know it (every list
// would read as empty, every group name and code as nothing); empty otherwise.
std::string UnknownCodePageReason();

// The characters of text that the system code page cannot hold, each once, in
// the order they first appear. The smilies table keeps group names and codes
// as 8-bit text, where each of them becomes "?".
UnicodeString CharactersOutsideCodePage(std::u16string_view text);

// A list file without a byte-order mark whose bytes are UTF-8 with at least
// one non-ASCII character, while the system code page is not UTF-8: it is
// read in that code page all the same.
bool IsUtf8ReadInCodePage(std::string_view bytes, TextFileEncoding encoding);

// Where a picture file named by a list lies, judged by its name alone.
enum TPicturePlace {
  ppInSetFolder,   // a relative path that stays inside the working directory
  ppAbsolutePath,  // "/home/me/a.gif"
  ppClimbsOut,     // "../a.gif", "pics/../../a.gif"
};
TPicturePlace PicturePlace(std::u16string_view fileName);

// How the code the builder reads from a smiley line differs from the code its
// author wrote, judged by the list's own cleaning and reading: "8-)" without
// its "(" reads as "-", "(very sad)" as "verysad", "(http://x)" as "http".
struct TCodeChanges {
  // The code as written: the text after the first "|" as the file holds it,
  // without spaces at its ends, and without the comment unless the comment
  // cut into the code.
  UnicodeString Written;
  bool CommentCut = false;      // a "//" inside the code started a comment there
  bool SpacesRemoved = false;   // spaces inside the code were removed
  char16_t OpeningControl = 0;  // a tab (or other control character) first, taken for the opening delimiter
  char16_t ClosingControl = 0;  // the same last, taken for the closing delimiter
  char16_t MissingOpening = 0;  // the bracket the closing one pairs with, absent at the start: "(" for ")"
  char16_t MissingClosing = 0;  // the bracket the opening one pairs with, absent at the end
  bool NoDelimiters = false;    // neither end is a delimiter, or there are not two characters
  bool Empty = false;           // the code read is empty

  // Whether the code read is not the one written.
  bool Any() const {
    return CommentCut || SpacesRemoved || OpeningControl != 0 || ClosingControl != 0 || MissingOpening != 0 ||
           MissingClosing != 0 || NoDelimiters || Empty;
  }
};
// For a line as the file holds it (comment and spaces still in it). A line
// without "|" has no code, and no changes.
TCodeChanges CodeChanges(std::u16string_view fileLine);

// For a picture file that is not found: an existing file its name may have
// meant, read with "\" as a folder separator and with each part matched
// regardless of letter case (for "Pics\cool.gif" the file "pics/Cool.GIF"),
// written with "/". Empty when there is none.
UnicodeString SimilarFileName(std::u16string_view fileName);

}  // namespace quorix
