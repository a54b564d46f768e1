#include "platform/forms/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <unordered_map>

#include "platform/base/read_file.h"

namespace kav::forms {
namespace {

// What tells that a file is still the one that was read.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

bool stampOf(const std::string& path, FileStamp* stamp) {
  struct stat s {};
  if (::stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  *stamp = FileStamp{s.st_dev, s.st_ino, s.st_size, s.st_mtim};
  return true;
}

// A file changed just now may change again within the resolution of its
// time of change, unseen: it is read afresh until it is older than this.
constexpr time_t kSettledSeconds = 3;

bool settled(const FileStamp& stamp) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return stamp.changed.tv_sec + kSettledSeconds < now.tv_sec;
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
  FileStamp stamp;
  if (!stampOf(path, &stamp)) {
    files.forget(path);
    return QImage();
  }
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
