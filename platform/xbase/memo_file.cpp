#include "platform/xbase/memo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/file_error.h"
#include "platform/base/read_file.h"
#include "platform/xbase/byte_io.h"

namespace kav::xbase {

namespace {
constexpr size_t kBlock = 512;
constexpr char kEnd = 0x1A;
// dBASE IV memo blocks start with this marker and the text's length.
constexpr unsigned char kLengthMarker[4] = {0xFF, 0xFF, 0x08, 0x00};
// Far longer than any memo text: a damaged file (a missing end mark before
// a large hole) is not read further.
constexpr size_t kLongestText = size_t{1} << 24;
}  // namespace

MemoFile::~MemoFile() { close(); }

Status MemoFile::create(const std::string& path) {
  std::string header(kBlock, '\0');
  putU32(header, 0, 1);  // next free block
  return replaceFile(path, header);
}

Status MemoFile::open(const std::string& path, bool readOnly) {
  close();
  fd_ = openRegularFile(path, readOnly ? O_RDONLY : O_RDWR);
  if (fd_ < 0 && errno == ENOENT) return Status::error("Die Memodatei " + path + " wurde nicht gefunden.");
  if (fd_ < 0) return Status::error("Die Memodatei " + path + " konnte nicht geöffnet werden. " + fileErrorText(errno));
  path_ = path;
  return Status::ok();
}

void MemoFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

std::string MemoFile::read(uint32_t block) const {
  std::string out;
  if (fd_ < 0 || block == 0) return out;
  off_t at = static_cast<off_t>(block) * static_cast<off_t>(kBlock);
  char buf[kBlock];
  ssize_t n = ::pread(fd_, buf, kBlock, at);
  if (n >= 8 && std::memcmp(buf, kLengthMarker, 4) == 0) {
    std::string head(buf, 8);
    uint32_t length = getU32(head, 4);
    if (length < 8 || length - 8 > kLongestText) return out;
    out.resize(length - 8);
    ssize_t got = ::pread(fd_, out.data(), out.size(), at + 8);
    out.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return out;
  }
  while (n > 0 && out.size() < kLongestText) {
    const char* end = static_cast<const char*>(std::memchr(buf, kEnd, static_cast<size_t>(n)));
    if (end) {
      out.append(buf, static_cast<size_t>(end - buf));
      return out;
    }
    out.append(buf, static_cast<size_t>(n));
    at += n;
    n = ::pread(fd_, buf, kBlock, at);
  }
  return out;
}

Status MemoFile::append(const std::string& bytes, uint32_t* block) {
  if (fd_ < 0) return Status::error("no memo file is open");
  const End before = end();
  if (before.header.size() != 4) return Status::error("Die Memodatei " + path_ + " konnte nicht gelesen werden.");
  // New texts go to the end of the file: never over a text behind a stale
  // header, never far behind the end when the header is damaged.
  const off_t endBlock = (before.size + static_cast<off_t>(kBlock) - 1) / static_cast<off_t>(kBlock);
  if (endBlock > UINT32_MAX - 1) return Status::error("the memo file is full");
  const uint32_t next = std::max<uint32_t>(static_cast<uint32_t>(endBlock), 1);
  std::string data = bytes;
  data.push_back(kEnd);
  data.push_back(kEnd);
  data.resize((data.size() + kBlock - 1) / kBlock * kBlock, '\0');
  std::string header(4, '\0');
  putU32(header, 0, next + static_cast<uint32_t>(data.size() / kBlock));
  if (!writeAt(fd_, data, static_cast<off_t>(next) * static_cast<off_t>(kBlock)) || !writeAt(fd_, header, 0)) {
    Status failed = Status::error(writeFailure());
    cutBack(before);
    return failed;
  }
  *block = next;
  return Status::ok();
}

MemoFile::End MemoFile::end() const {
  End e;
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return e;
  e.size = st.st_size;
  e.header.assign(4, '\0');
  if (::pread(fd_, e.header.data(), 4, 0) != 4) e.header.clear();
  return e;
}

// Puts back the header and drops what was written behind the old end; the
// old blocks take no new room on the disk.
void MemoFile::cutBack(const End& end) {
  if (fd_ < 0 || end.header.size() != 4) return;
  const int error = errno;
  writeAt(fd_, end.header, 0);
  truncateTo(fd_, end.size);
  errno = error;
}

std::string MemoFile::writeFailure() const {
  return "Die Memodatei " + path_ + " konnte nicht geschrieben werden. " + fileErrorText(errno);
}

}  // namespace kav::xbase
