#pragma once
// Reading a document of the component's own format into a staged document.
// Nothing is made before the bytes that call for it have been read, so a
// count or a size that the input cannot hold fails at once, with bounded
// memory. Any damage raises ERVFormatError naming the chunk and the byte.

#include <string_view>

#include "platform/export.h"
#include "platform/image_list.h"
#include "platform/streams.h"
#include "richview/formats/staged_document.h"

namespace quorix {

/// What reading a document needs from outside it.
struct QUORIX_RICHVIEW_EXPORT TRVDocumentReadOptions {
  /// The image list bullets and hotspots draw from (a document does not hold one).
  TCustomImageList* ImageList = nullptr;
};

/// Reads a whole document of the component's own format from bytes into a
/// staged document, which the caller then moves into a document
/// (TRVStagedDocument::MoveInto). Throws ERVFormatError, naming the chunk and
/// the byte offset, on any damage; nothing is changed then.
QUORIX_RICHVIEW_EXPORT TRVStagedDocument ReadRVDocument(std::string_view bytes,
                                                        const TRVDocumentReadOptions& options = {});

/// The bytes of the rest of a stream (a memory stream's without copying them
/// when keep is not needed): what loading from a stream reads.
QUORIX_RICHVIEW_EXPORT std::string_view RemainingStreamBytes(TStream& stream, std::string& keep);

}  // namespace quorix
