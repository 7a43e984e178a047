#pragma once
// The records of the text-style and paragraph-style chunks: every property
// of a style that changes what is drawn, and the style's name. A record
// read back gives a style equal to the one written.

#include "richview/formats/byte_fields.h"
#include "richview/styles/font_info.h"
#include "richview/styles/para_info.h"

namespace quorix {

void WriteTextStyleRecord(TRVByteWriter& out, const TFontInfo& style);
// Reads the fields into style; fields after the known ones (a newer minor
// version's) are left to the caller to skip.
void ReadTextStyleRecord(TRVByteReader& in, TFontInfo& style);

void WriteParaStyleRecord(TRVByteWriter& out, const TParaInfo& style);
void ReadParaStyleRecord(TRVByteReader& in, TParaInfo& style);

}  // namespace quorix
