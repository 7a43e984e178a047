/*
 * Ties each file kind to the reader or writer that moves a view's document between bytes and
 * files. ReadDocument loads a native document from a memory stream and HTML or RTF through their
 * loaders, throwing ERichViewError with the loader's reason; text and unknown kinds go through
 * ReadText, the only path that returns a form other than the default. WriteDocument mirrors this
 * for output and throws for Unknown. FolderOf gives the folder a page's local pictures are looked
 * up in.
 */
#include "richview_qt/document_files.h"

#include "platform/files.h"
#include "platform/streams.h"
#include "richview/control/control_data.h"
#include "richview/document/rv_error.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"

namespace quorix {

namespace {

// A text in the first text and paragraph styles, in the form it came in: a
// mark or UTF-8 throughout decides its encoding, else the system code page.
TRVTextForm ReadText(TRichView& view, std::string_view bytes) {
  TRVTextReadOptions options;
  // The Unicode choice comes from text style 0 only when the sheet has one; otherwise the option
  // keeps its default.
  if (const TRVStyle* sheet = view.RVData().GetRVStyle(); sheet && sheet->TextStyles.Count() > 0)
    options.Unicode = sheet->TextStyles[0].Unicode;
  options.StyleCodePage = view.RVData().GetStyleCodePage(0);
  TRVTextRead read = ReadPlainTextFile(bytes, options);
  // Clearing comes after the read, so a read that throws leaves the view's old content in place.
  view.Clear();
  read.Document.MoveInto(view.RVData(), view.RVData().GetRVStyle());
  return read.Form;
}

}  // namespace

TRVTextForm ReadDocument(TRichView& view, TRVFileKind kind, std::string_view bytes, const std::string& baseFolder) {
  switch (kind) {
    case TRVFileKind::Document: {
      TMemoryStream stream = TMemoryStream::View(bytes);
      view.LoadFromStream(stream);
      break;
    }
    case TRVFileKind::Html: {
      const THtmlLoadResult result = LoadHtml(bytes, baseFolder, view.RVData());
      if (!result.Ok) throw ERichViewError(result.Error);
      break;
    }
    case TRVFileKind::Rtf: {
      const TRtfLoadResult result = LoadRtf(bytes, view.RVData());
      if (!result.Ok) throw ERichViewError(result.Error);
      break;
    }
    case TRVFileKind::Text:
    case TRVFileKind::Unknown: return ReadText(view, bytes);
  }
  // Reached only by Document, Html and Rtf, whose form is the default.
  return {};
}

void WriteDocument(const TRichView& view, TRVFileKind kind, const std::string& path, const TRVTextForm& textForm) {
  std::string why;
  switch (kind) {
    case TRVFileKind::Document: view.SaveToFile(path); return;
    case TRVFileKind::Text:
      // Written whole or not at all, as the control writes its files.
      if (!WriteWholeFile(path, WritePlainText(view.RVData(), textForm), why))
        throw ERichViewError("cannot write " + path + ": " + why);
      return;
    case TRVFileKind::Html:
      if (!SaveHtml(view.RVData(), path, {}, why)) throw ERichViewError(why);
      return;
    case TRVFileKind::Rtf:
      if (!SaveRtf(view.RVData(), path, why)) throw ERichViewError(why);
      return;
    case TRVFileKind::Unknown: break;
  }
  // Unknown, and any value outside the enum, ends here.
  throw ERichViewError("cannot write " + path + ": the formats are " + RVOutputFileExtensions());
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // Only '/' is looked for: "docs/a.rtf" gives "docs/", and "a.rtf" gives "./".
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace quorix
