#include "richview_qt/document_files.h"

#include "platform/streams.h"
#include "richview/control/control_data.h"
#include "richview/document/rv_error.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"

namespace quorix {

void ReadDocument(TRichView& view, TRVFileKind kind, std::string_view bytes, const std::string& baseFolder) {
  switch (kind) {
    case TRVFileKind::Document: {
      TMemoryStream stream = TMemoryStream::View(bytes);
      view.LoadFromStream(stream);
      return;
    }
    case TRVFileKind::Html: {
      const THtmlLoadResult result = LoadHtml(bytes, baseFolder, view.RVData());
      if (!result.Ok) throw ERichViewError(result.Error);
      return;
    }
    case TRVFileKind::Rtf: {
      const TRtfLoadResult result = LoadRtf(bytes, view.RVData());
      if (!result.Ok) throw ERichViewError(result.Error);
      return;
    }
    case TRVFileKind::Text:
    case TRVFileKind::Unknown: {
      // The text's own encoding (a mark, or UTF-8) decides, as for a file.
      TMemoryStream stream = TMemoryStream::View(bytes);
      view.LoadTextFromStream(stream, 0, 0);
      return;
    }
  }
}

void WriteDocument(const TRichView& view, TRVFileKind kind, const std::string& path) {
  std::string why;
  switch (kind) {
    case TRVFileKind::Document: view.SaveToFile(path); return;
    case TRVFileKind::Text: view.SaveTextToFile(path); return;
    case TRVFileKind::Html:
      if (!SaveHtml(view.RVData(), path, {}, why)) throw ERichViewError(why);
      return;
    case TRVFileKind::Rtf:
      if (!SaveRtf(view.RVData(), path, why)) throw ERichViewError(why);
      return;
    case TRVFileKind::Unknown: break;
  }
  throw ERichViewError("cannot write " + path + ": the formats are " + RVOutputFileExtensions());
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace quorix
