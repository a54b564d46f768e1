#pragma once
// The pixels of the pictures painted lately, by content: a document that
// shows one picture many times (the sketches of walls drawn alike), or
// paints a page again, decodes it once.

#include <QImage>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

// `picture` decoded; a null image when its data does not decode.
QImage decodedPicture(const Picture& picture);

// Pictures too large to be kept among those decoded lately (a logo of
// 4096 x 4096 pixels) are decoded each time they are drawn, unless some
// LargePictureKept lives: then the last of them drawn stays decoded, so that
// a document that shows it on every page (in its header) decodes it once
// while it is shown, printed or written, and the PDF writer, given the same
// image every time, embeds it once. Only one is kept at a time: it goes
// before another one that large is decoded, and when the last
// LargePictureKept goes.
class LargePictureKept {
 public:
  LargePictureKept();
  ~LargePictureKept();
  LargePictureKept(const LargePictureKept&) = delete;
  LargePictureKept& operator=(const LargePictureKept&) = delete;
};

}  // namespace kav::textdoc
