#pragma once
// The editor on a shown form for the editing tests: every character 8 pixels
// wide on a canvas of fixed metrics, no margins, its text styles Unicode,
// documents of plain paragraphs, and the document's bytes in our format to
// compare undo with.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "richview/control/rich_view_edit.h"
#include "richview/formats/document_writer.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/fixed_metrics_canvas.h"

namespace quorix::test {

class EditorFixture : public ::testing::Test {
 protected:
  // TEditor: the editor's class (a test's own, to reach what is protected).
  template <class TEditor = TRichViewEdit>
  explicit EditorFixture(std::type_identity<TEditor> = {}) {
    form.SetBounds(0, 0, 400, 300);
    rv = std::make_unique<TEditor>(&form);
    MakePlain(*rv, style);
    for (int i = 0; i < style.TextStyles.Count(); ++i) style.TextStyles[i].Unicode = true;
    rv->OnGetFormatCanvas = [this](TCustomRichView*, TCanvas*& Canvas) { Canvas = &canvas; };
  }
  ~EditorFixture() override { rv.reset(); }

  // The document made of these paragraphs, the caret at its start, no undo.
  void Start(const std::vector<const char*>& paragraphs) {
    rv->Clear();
    for (const char* p : paragraphs) rv->AddNL(Utf8ToUtf16(p), 0, 0);
    rv->Format();
    rv->SetCaretPos({0, 1});
    rv->ClearUndo();
  }
  std::string Bytes() const { return WriteRVDocument(rv->RVData(), style); }

  TForm form;
  TRVStyle style;
  TFixedMetricsCanvas canvas;
  std::unique_ptr<TRichViewEdit> rv;
};

}  // namespace quorix::test
