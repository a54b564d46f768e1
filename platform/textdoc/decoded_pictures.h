#pragma once
// The pixels of the pictures painted lately, by content: a document that
// shows one picture many times (the sketches of walls drawn alike), or
// paints a page again, decodes it once.

#include <QImage>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

// `picture` decoded; a null image when its data does not decode.
QImage decodedPicture(const Picture& picture);

}  // namespace kav::textdoc
