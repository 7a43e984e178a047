#pragma once
// A document on a style sheet it is given and nothing of a window: for
// reading and writing document files away from any control (a copied
// selection written in another format when a program asks for it, tools,
// fuzz targets, benchmarks).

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
