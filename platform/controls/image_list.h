#pragma once
// An image list: numbered pictures (from 1) of one size, for the tree.
// The size is fixed before the first picture is added; pictures of another
// size are scaled to it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QPixmap>
#include <QSize>

namespace kav::controls {

class ImageList {
 public:
  // False (and no change) once the list holds pictures. A size of 0 x 0
  // takes the size of the first picture added.
  bool setImageSize(int width, int height);
  QSize imageSize() const { return size_; }

  // Colour (0xRRGGBB) drawn transparent in pictures added from now on.
  void setMaskColor(std::optional<std::uint32_t> color) { mask_ = color; }

  // Inserts a picture at `index` (1 to count() + 1); later pictures move up
  // by one. False, and nothing added, for another index or a file that
  // cannot be loaded.
  bool add(int index, std::string_view path);
  bool add(int index, const QPixmap& picture);

  int count() const { return static_cast<int>(pictures_.size()); }
  QPixmap picture(int index) const;  // null for an index without picture
  void clear() { pictures_.clear(); }

 private:
  QSize size_;
  std::optional<std::uint32_t> mask_;
  std::vector<QPixmap> pictures_;
};

}  // namespace kav::controls
