#pragma once
// A rich view's document read from bytes and written to files in the
// formats the component knows, for the widgets: the one place that ties a
// file kind to its reader and writer. Private to richview_qt.

#include <string>
#include <string_view>

#include "richview/control/rich_view.h"
#include "richview/formats/file_kind.h"
#include "richview/formats/plain_text.h"

namespace quorix {

// Replaces what view holds with bytes read as kind says (a page's local
// pictures found in baseFolder); does not format. Raises Exception (with
// the reason) when nothing could be read; the view then holds what it held.
// Returns the form a text came in (its encoding, mark and line ends), which
// writing it as text again keeps; the default form for the other kinds.
TRVTextForm ReadDocument(TRichView& view, TRVFileKind kind, std::string_view bytes, const std::string& baseFolder);

// Writes what view holds to path in the format kind names, a text in the
// form given; raises ERichViewError with the reason when it cannot.
void WriteDocument(const TRichView& view, TRVFileKind kind, const std::string& path,
                   const TRVTextForm& textForm = {});

// The folder of path, with its slash; "./" for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace quorix
