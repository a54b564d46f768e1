/*
 * Holds 1-based pictures scaled to one size, which setImageSize can change only while the list is
 * empty.
 */
#include "platform/controls/image_list.h"

#include "platform/controls/picture.h"

namespace kav::controls {

bool ImageList::setImageSize(int width, int height) {
  if (!pictures_.empty() || width < 0 || height < 0) return false;
  size_ = QSize(width, height);
  return true;
}

bool ImageList::add(int index, std::string_view path) { return add(index, loadPicture(path, mask_)); }

bool ImageList::add(int index, const QPixmap& picture) {
  if (picture.isNull() || index < 1 || index > count() + 1) return false;
  // An empty size (either side 0) takes this picture's: after a 32 x 32 first picture, a 16 x 16
  // one is scaled up to 32 x 32.
  if (size_.isEmpty()) size_ = picture.size();
  QPixmap sized = picture.size() == size_ ? picture : picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  pictures_.insert(pictures_.begin() + (index - 1), sized);
  return true;
}

QPixmap ImageList::picture(int index) const {
  if (index < 1 || index > count()) return {};
  return pictures_[static_cast<size_t>(index - 1)];
}

}  // namespace kav::controls
