/*
 * Reads a picture file and optionally makes one colour transparent.
 */
#include "platform/controls/picture.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include "platform/base/paths.h"
#include "platform/forms/picture_files.h"

namespace kav::controls {

QPixmap loadPicture(std::string_view path, std::optional<std::uint32_t> transparent) {
  if (path.empty()) return {};
  QImage image = forms::readPictureFile(resolvePath(path));
  if (image.isNull()) return {};
  if (!transparent) return QPixmap::fromImage(image);
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced opaque in the key and in each pixel compared, so the match uses only red,
  // green and blue; a match becomes 0, fully transparent.
  const QRgb key = 0xFF000000u | (*transparent & 0xFFFFFFu);
  for (int y = 0; y < argb.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
  }
  return QPixmap::fromImage(argb);
}

}  // namespace kav::controls
