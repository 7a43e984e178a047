/*
 * Writes and reads the records of the items chunk, one field after another in a fixed order that
 * WriteItemRecord and ReadItemRecord must keep alike. Every record opens with the fields all items
 * share: kind, paragraph, options, tag, text, hint and checkpoint. A non-text kind then adds its
 * own fields, chosen by the item's class when writing and by the class CreateRichViewItem builds
 * when reading. Reading checks each field against the document's style counts and fixed limits and
 * fails at that field's offset. A kind IsStoredItemKind refuses ends after the shared fields and
 * comes back with no item.
 */
#include "richview/formats/item_records.h"

#include <climits>
#include <string>

#include "pictures/picture_limits.h"
#include "richview/document/break_item.h"
#include "richview/document/bullet_items.h"
#include "richview/document/control_item.h"
#include "richview/document/item_registry.h"
#include "richview/document/marker_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/formats/document_format.h"

namespace quorix {

namespace {

// An animation's interval, in hundredths of a second: ten minutes at most.
constexpr int kMaxInterval = 60000;

// Every option bit from bit 0 up to rvioGroupWithNext's bit; a record with any other bit set is
// refused.
constexpr unsigned kKnownOptions = (1u << (rvioGroupWithNext + 1)) - 1;

// Non-negative style numbers are text styles; the negative ones name the other item kinds.
bool IsText(int StyleNo) { return StyleNo >= 0; }

// One kind byte, then the string's bytes or a 32-bit number; an empty tag writes the kind byte
// alone.
void WriteTag(TRVByteWriter& out, const TRVTag& tag) {
  if (tag.IsString()) {
    out.U8(static_cast<std::uint8_t>(TRVStoredTag::String));
    out.Bytes(tag.String());
  } else if (!tag.IsEmpty()) {
    out.U8(static_cast<std::uint8_t>(TRVStoredTag::Number));
    out.I32(tag.Value());
  } else {
    out.U8(static_cast<std::uint8_t>(TRVStoredTag::None));
  }
}

// The kind byte's offset is kept so that a refused string tag is reported where its record begins.
TRVTag ReadTag(TRVByteReader& in, bool stringsAllowed) {
  const std::size_t at = in.Offset();
  switch (static_cast<TRVStoredTag>(in.Enum(3, "a tag kind"))) {
    case TRVStoredTag::None: return TRVTag();
    case TRVStoredTag::Number: return TRVTag(in.I32());
    case TRVStoredTag::String: {
      // A document whose tags are numbers can hold no string tag.
      if (!stringsAllowed) in.FailAt(at, "a string tag in a document whose tags are numbers");
      const std::string_view s = in.Bytes("a tag");
      if (s.empty() || s.find('\0') != std::string_view::npos)
        in.FailAt(at, "a string tag that is empty or holds a zero byte");
      return TRVTag::FromString(s);
    }
  }
  return TRVTag();
}

}  // namespace

// A control or an application's kind is written like any item but read back only as a placeholder.
bool IsStoredItemKind(int StyleNo) {
  switch (StyleNo) {
    case rvsBreak:
    case rvsPicture:
    case rvsHotPicture:
    case rvsBullet:
    case rvsHotspot:
    case rvsTab:
    case rvsListMarker: return true;
    default: return IsText(StyleNo);
  }
}

// The whole item, opening a paragraph exactly when it does not continue the previous one.
void WriteItemRecord(TRVByteWriter& out, const TCustomRVItemInfo& item, std::uint32_t Picture) {
  WriteItemRecord(out, item, Picture, item.Text, !item.GetSameAsPrev());
}

// ParaStart lets the first item of a part open a paragraph even when in the document it continues
// a line.
void WriteItemRecord(TRVByteWriter& out, const TCustomRVItemInfo& item, std::uint32_t Picture,
                     const TRVRawByteString& Text, bool ParaStart) {
  const int kind = item.StyleNo;
  out.I32(kind);
  out.I32(item.ParaNo);
  TRVItemOptions options = item.ItemOptions;
  // Clearing SameAsPrev is what makes a reader start a new paragraph here.
  if (ParaStart) options.Exclude(rvioSameAsPrev);
  // A line break inside a paragraph means nothing at the start of a part.
  if (ParaStart && item.GetSameAsPrev()) options.Exclude(rvioBR);
  // A single byte; ReadItemRecord refuses any bit outside kKnownOptions.
  out.U8(static_cast<std::uint8_t>(options.ToMask()));
  WriteTag(out, item.Tag);
  // For a Unicode item these are UTF-16 bytes, which the reader requires to be of even count.
  out.Bytes(Text);
  out.Text(item.Hint);
  // A presence flag, then the checkpoint's name, its raise-event flag and its own tag.
  if (const TRVCPInfo* cp = item.Checkpoint.get()) {
    out.Bool(true);
    out.Text(cp->Name);
    out.Bool(cp->RaiseEvent);
    WriteTag(out, cp->Tag);
  } else {
    out.Bool(false);
  }
  // Text items end here; the fields below follow the order ReadItemRecord reads them in.
  if (IsText(kind)) return;
  const auto* nonText = dynamic_cast<const TRVNonTextItemInfo*>(&item);
  if (!nonText) return;
  out.Bool(nonText->DeleteProtect);
  // A break stores line width, style and colour, and none of the rectangle fields.
  if (const auto* br = dynamic_cast<const TRVBreakItemInfo*>(&item)) {
    out.U8(br->LineWidth);
    out.U8(static_cast<std::uint8_t>(br->Style));
    out.I32(br->Color);
    return;
  }
  // Rectangle items share height on page, alignment, shift and spacing before their own fields.
  const auto* rect = dynamic_cast<const TRVRectItemInfo*>(&item);
  if (!rect) return;
  out.I32(rect->MinHeightOnPage);
  out.U8(static_cast<std::uint8_t>(rect->VAlign));
  out.I32(rect->VShift);
  out.Bool(rect->VShiftAbs);
  out.I32(rect->Spacing);
  // The picture's chunk number comes first; the reader hands it to TakePicture.
  if (const auto* pic = dynamic_cast<const TRVGraphicItemInfo*>(&item)) {
    out.U32(Picture);
    out.Bool(pic->Resizable);
    out.I32(pic->ImageWidth);
    out.I32(pic->ImageHeight);
    out.I32(pic->Interval);
    out.Bool(pic->NoHTMLImageSize);
    out.Text(pic->Alt);
    out.Text(pic->ImageFileName);
  } else if (const auto* bullet = dynamic_cast<const TRVBulletItemInfo*>(&item)) {
    out.I32(bullet->ImageIndex);
    // A hotspot's second index sits between the image index and the size flag, where the reader
    // looks for it.
    if (const auto* hotspot = dynamic_cast<const TRVHotspotItemInfo*>(&item)) out.I32(hotspot->HotImageIndex);
    out.Bool(bullet->NoHTMLImageSize);
    out.Text(bullet->Alt);
  } else if (const auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
    // Only what a reader needs to keep the control's place: its size.
    out.I32(control->GetImageWidth(nullptr));
    out.I32(control->GetImageHeight(nullptr));
    out.Bool(control->Resizable);
    out.I32(control->PercentWidth);
    out.Bool(control->GetVisible());
  } else if (const auto* tab = dynamic_cast<const TRVTabItemInfo*>(&item)) {
    out.I32(tab->TextStyleNo);
  }
}

// The shared fields are read in the writer's order. The caller gets the item's text in read.Text,
// not in the item.
TRVReadItem ReadItemRecord(TRVByteReader& in, const TRVItemReadContext& context) {
  TRVReadItem read;
  const std::size_t kindAt = in.Offset();
  const int kind = in.I32();
  // Only text styles are checked here: with three styles, 0 to 2 pass and 3 fails. Negative kinds
  // go on to IsStoredItemKind.
  if (IsText(kind) && kind != rvsDefStyle && kind >= context.TextStyleCount)
    in.FailAt(kindAt, "text style " + std::to_string(kind) + ", and the document has " +
                          std::to_string(context.TextStyleCount));
  read.StyleNo = kind;
  read.ParaNo = in.Int(0, context.ParaStyleCount - 1, "paragraph style");
  const std::size_t optionsAt = in.Offset();
  const unsigned options = in.U8();
  if ((options & ~kKnownOptions) != 0) in.FailAt(optionsAt, "item options this version does not know");
  read.Options = TRVItemOptions::FromMask(options);
  // Continuing the previous item's line while breaking or paging before it is contradictory.
  if (read.Options.Contains(rvioSameAsPrev) &&
      (read.Options.Contains(rvioBR) || read.Options.Contains(rvioPageBreakBefore)))
    in.FailAt(optionsAt, "an item that both continues its line and starts a new one");
  TRVTag tag = ReadTag(in, context.TagsAreStrings);
  const std::size_t textAt = in.Offset();
  read.Text = TRVRawByteString(in.Bytes("the item's text"));
  // Two bytes per UTF-16 unit: a Unicode text of 5 bytes fails.
  if (IsText(kind) && read.Options.Contains(rvioUnicode) && read.Text.size() % 2 != 0)
    in.FailAt(textAt, "UTF-16 text of an odd number of bytes");
  UnicodeString hint = in.Text("the item's hint");
  std::unique_ptr<TRVCPInfo> checkpoint;
  if (in.Bool()) {
    checkpoint = std::make_unique<TRVCPInfo>();
    checkpoint->Name = in.Text("a checkpoint's name");
    checkpoint->RaiseEvent = in.Bool();
    checkpoint->Tag = ReadTag(in, context.TagsAreStrings);
  }
  // The rest of a placeholder's record is left to the caller to skip.
  if (!IsStoredItemKind(kind)) return read;

  // The item is built from its kind alone; its text stays in read.Text for the caller to place.
  std::unique_ptr<TCustomRVItemInfo> item = CreateRichViewItem(kind, nullptr);
  item->StyleNo = kind;
  item->ParaNo = read.ParaNo;
  item->ItemOptions = read.Options;
  item->Tag = std::move(tag);
  item->Hint = std::move(hint);
  item->Checkpoint = std::move(checkpoint);
  if (!IsText(kind)) {
    // A reference cast: a stored non-text kind whose item is not a TRVNonTextItemInfo throws
    // std::bad_cast.
    auto& nonText = dynamic_cast<TRVNonTextItemInfo&>(*item);
    nonText.DeleteProtect = in.Bool();
    if (auto* br = dynamic_cast<TRVBreakItemInfo*>(item.get())) {
      br->LineWidth = in.U8();
      br->Style = static_cast<TRVBreakStyle>(in.Enum(rvbsDashed + 1, "a break style"));
      br->Color = in.I32();
    } else {
      // Every stored non-text kind other than a break reads the rectangle fields.
      auto& rect = dynamic_cast<TRVRectItemInfo&>(*item);
      rect.MinHeightOnPage = in.I32();
      rect.VAlign = static_cast<TRVVAlign>(in.Enum(rvvaAbsMiddle + 1, "a vertical alignment"));
      // Raised only: the line formatting takes a line's ascent from the item
      // that opens it, and an item lowered past its baseline would lift the
      // line's other items above the page.
      rect.VShift = in.Int(0, kPictureMaxSide, "a vertical shift");
      rect.VShiftAbs = in.Bool();
      rect.Spacing = in.Int(0, kPictureMaxSide, "a spacing");
      if (auto* pic = dynamic_cast<TRVGraphicItemInfo*>(item.get())) {
        const std::uint32_t picture = in.U32();
        // RVNoPicture leaves the item without an image; any other number is handed over by
        // TakePicture.
        if (picture != RVNoPicture) pic->Image = context.TakePicture(in, picture);
        pic->Resizable = in.Bool();
        pic->ImageWidth = in.Int(0, kPictureMaxSide, "an image width");
        pic->ImageHeight = in.Int(0, kPictureMaxSide, "an image height");
        pic->Interval = in.Int(0, kMaxInterval, "an animation interval");
        pic->NoHTMLImageSize = in.Bool();
        pic->Alt = in.Text("the picture's alternative text");
        pic->ImageFileName = in.Text("the picture's file name");
      } else if (auto* bullet = dynamic_cast<TRVBulletItemInfo*>(item.get())) {
        // The list comes from the reader's context, since the document does not store it.
        bullet->ImageList = context.ImageList;
        // Any index while no list is given: nothing is drawn then.
        const int last = context.ImageList ? context.ImageList->GetCount() - 1 : INT_MAX;
        // With a list of four images, indexes 0 to 3 pass.
        bullet->ImageIndex = in.Int(0, last, "an image index");
        if (auto* hotspot = dynamic_cast<TRVHotspotItemInfo*>(item.get()))
          hotspot->HotImageIndex = in.Int(0, last, "an image index");
        bullet->NoHTMLImageSize = in.Bool();
        bullet->Alt = in.Text("the bullet's alternative text");
      } else if (auto* tab = dynamic_cast<TRVTabItemInfo*>(item.get())) {
        // A tab's associated style must be an existing text style.
        tab->TextStyleNo = in.Int(0, context.TextStyleCount - 1, "a tab's text style");
      }
    }
  }
  // Only stored kinds reach this point, so a placeholder's Item stays null.
  read.Item = std::move(item);
  return read;
}

}  // namespace quorix
