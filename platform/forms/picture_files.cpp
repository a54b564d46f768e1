#include "platform/forms/picture_files.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <optional>
#include <unordered_map>

#include "platform/base/file_stamp.h"
#include "platform/base/read_file.h"

namespace kav::forms {
namespace {

// A file changed just now may change again within the resolution of its
// time of change, unseen: it is read afresh until it is older than this.
constexpr time_t kSettledSeconds = 3;

bool settled(const FileStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return stamp.changedSeconds + kSettledSeconds < now.tv_sec;
}

struct Kept {
  FileStamp stamp;
  QImage image;
};

// Small pictures only (tools, tree items, buttons), and not without end.
constexpr qsizetype kMaxPictureBytes = 256 * 1024;
constexpr qsizetype kMaxKeptBytes = 8 * 1024 * 1024;

struct PictureFiles {
  std::unordered_map<std::string, Kept> kept;
  qsizetype keptBytes = 0;

  void forget(const std::string& path) {
    auto it = kept.find(path);
    if (it == kept.end()) return;
    keptBytes -= it->second.image.sizeInBytes();
    kept.erase(it);
  }
  void keep(const std::string& path, const FileStamp& stamp, const QImage& image) {
    const qsizetype bytes = image.sizeInBytes();
    if (bytes > kMaxPictureBytes) return;
    if (keptBytes + bytes > kMaxKeptBytes) {
      kept.clear();
      keptBytes = 0;
    }
    kept.emplace(path, Kept{stamp, image});
    keptBytes += bytes;
  }
};

PictureFiles& pictureFiles() {
  static PictureFiles files;
  return files;
}

// The picture of the regular file `path`; none for a name that is no
// regular file (a pipe would hold the program until some other program wrote
// to it).
QImage readImage(const std::string& path) {
  const int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0) return QImage();
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return QImage();
  }
  return QImageReader(&file).read();
}

}  // namespace

QImage readPictureFile(const std::string& path) {
  PictureFiles& files = pictureFiles();
  const std::optional<FileStamp> read = fileStampOf(path);
  if (!read) {
    files.forget(path);
    return QImage();
  }
  const FileStamp& stamp = *read;
  auto it = files.kept.find(path);
  if (it != files.kept.end()) {
    if (it->second.stamp == stamp) return it->second.image;
    files.forget(path);
  }
  QImage image = readImage(path);
  if (!image.isNull() && settled(stamp)) files.keep(path, stamp, image);
  return image;
}

void forgetPictureFiles() {
  PictureFiles& files = pictureFiles();
  files.kept.clear();
  files.keptBytes = 0;
}

}  // namespace kav::forms
