#pragma once
// A document with a style sheet of its own and nothing of a window, for the
// fuzz targets, seeds and benchmarks that read and write document files.

#include "richview/document/rv_data.h"
#include "richview/styles/rv_style.h"

namespace quorix {

class TStandaloneDocument : public TCustomRVData {
 public:
  explicit TStandaloneDocument(TRVStyle& style) : style_(style) {}
  ~TStandaloneDocument() override { Clear(); }
  TRVStyle* GetRVStyle() const override { return &style_; }
  TRVFlags GetFlags() const override { return flags_; }
  void SetFlags(TRVFlags flags) override { flags_ = flags; }

 private:
  TRVStyle& style_;
  TRVFlags flags_;
};

}  // namespace quorix
