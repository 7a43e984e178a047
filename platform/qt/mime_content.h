#pragma once
// What a copy or a drag offers other programs, in the toolkit's form: the
// clipboard and the drags a control starts hand over the same content.

#include <QMimeData>

#include <memory>

#include "platform/clipboard.h"

namespace quorix {

// The content as mime data; the deferred formats are written on the first
// request for them, and then once.
std::unique_ptr<QMimeData> MimeDataOf(const TClipboardContent& content);

}  // namespace quorix
