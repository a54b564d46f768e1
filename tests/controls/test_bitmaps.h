#pragma once
// Small bitmaps written by the tests into a temporary folder.

#include <QColor>
#include <QImage>
#include <QString>

namespace kav::controls::testing {

// A w x h bitmap of `background` with a `foreground` square in the middle.
inline QString writeBitmap(const QString& path, int w, int h, QColor background, QColor foreground) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(background);
  for (int y = h / 4; y < 3 * h / 4; ++y)
    for (int x = w / 4; x < 3 * w / 4; ++x) image.setPixelColor(x, y, foreground);
  image.save(path, "BMP");
  return path;
}

}  // namespace kav::controls::testing
