#pragma once
// The memo file (.dbt) beside a data file: 512-byte blocks, each memo text
// starting at a block and ending with 0x1A. New texts always go to the end,
// and a text that cannot be written whole leaves the file as it was.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/base/status.h"

namespace kav::xbase {

class MemoFile {
 public:
  MemoFile() = default;
  ~MemoFile();
  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  static Status create(const std::string& path);
  Status open(const std::string& path, bool readOnly);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // The 8-bit text stored at `block`; empty when the block lies outside the file.
  std::string read(uint32_t block) const;
  // Stores `bytes` and gives the number of their first block.
  Status append(const std::string& bytes, uint32_t* block);

  // The end of the file and its header, so that the texts appended after
  // it can be taken back (when the record that names them is not written).
  struct End {
    off_t size = 0;
    std::string header;
  };
  End end() const;
  void cutBack(const End& end);

 private:
  std::string writeFailure() const;

  int fd_ = -1;
  std::string path_;
};

}  // namespace kav::xbase
