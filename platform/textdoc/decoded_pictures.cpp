#include "platform/textdoc/decoded_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kav::textdoc {
namespace {

// Pictures decoded lately, up to a size in memory (their data and their
// pixels); the one used longest ago goes first. A picture larger than a
// quarter of that is kept apart, one at a time, while it is asked for.
class DecodedPictures {
 public:
  QImage get(const Picture& picture) {
    // (The same data declared as another format are another picture.)
    const size_t key = std::hash<std::string_view>()(picture.data) + static_cast<size_t>(picture.format);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto [from, to] = byContent_.equal_range(key);
      for (auto it = from; it != to; ++it) {
        if (it->second->data != picture.data) continue;
        used_.splice(used_.begin(), used_, it->second);
        return it->second->image;
      }
      if (large_ && large_->key == key && large_->data == picture.data) return large_->image;
    }
    // Never two large pictures at once: the one kept goes before another
    // one that large is decoded.
    if (tooLargeToKeep(picture)) {
      std::lock_guard<std::mutex> lock(mutex_);
      large_.reset();
    }
    // Read as the format it is declared as: data of another format are no
    // picture of this one.
    static const char* const formats[] = {"BMP", "PNG", "JPG"};
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(picture.data.data()), static_cast<int>(picture.data.size()),
                       formats[static_cast<int>(picture.format)]);
    const long long bytes = static_cast<long long>(picture.data.size()) + image.sizeInBytes();
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes > kLargest) {
      if (holders_ > 0 && !image.isNull()) large_ = Entry{key, picture.data, image, bytes};
      return image;
    }
    while (bytes_ + bytes > kBytes && !used_.empty()) forget(std::prev(used_.end()));
    used_.push_front(Entry{key, picture.data, image, bytes});
    byContent_.emplace(key, used_.begin());
    bytes_ += bytes;
    return image;
  }

  void hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++holders_;
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (--holders_ == 0) large_.reset();
  }

 private:
  static constexpr long long kBytes = 64LL << 20;
  static constexpr long long kLargest = kBytes / 4;
  struct Entry {
    size_t key;
    std::string data;
    QImage image;
    long long bytes;
  };

  // Whether the picture, decoded, would take more than the lately decoded
  // keep of one: its size as its data's header tells it.
  bool tooLargeToKeep(const Picture& picture) const {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!large_) return false;
    }
    QByteArray bytes = QByteArray::fromRawData(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return static_cast<long long>(picture.data.size()) + 4LL * size.width() * size.height() > kLargest;
  }

  void forget(std::list<Entry>::iterator entry) {
    auto [from, to] = byContent_.equal_range(entry->key);
    for (auto it = from; it != to; ++it)
      if (it->second == entry) {
        byContent_.erase(it);
        break;
      }
    bytes_ -= entry->bytes;
    used_.erase(entry);
  }

  mutable std::mutex mutex_;
  std::list<Entry> used_;  // most lately used first
  std::unordered_multimap<size_t, std::list<Entry>::iterator> byContent_;
  long long bytes_ = 0;
  std::optional<Entry> large_;  // the last large picture, while someone holds
  int holders_ = 0;
};

DecodedPictures& pictures() {
  // The largest bitmap the reader takes, 8192 x 8192 pixels, decodes to
  // 256 MB of 32-bit pixels: more than Qt decodes by default.
  static constexpr int kLargestDecodedMegabytes = 256;
  static DecodedPictures* pictures = [] {
    QImageReader::setAllocationLimit(std::max(QImageReader::allocationLimit(), kLargestDecodedMegabytes));
    return new DecodedPictures;  // painting may go on while the program ends
  }();
  return *pictures;
}

}  // namespace

QImage decodedPicture(const Picture& picture) { return pictures().get(picture); }

LargePictureKept::LargePictureKept() { pictures().hold(); }
LargePictureKept::~LargePictureKept() { pictures().release(); }

}  // namespace kav::textdoc
