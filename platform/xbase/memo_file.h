#pragma once
// The memo file (.dbt) beside a data file: 512-byte blocks, each memo text
// starting at a block and ending with 0x1A. New texts always go to the end.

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

 private:
  int fd_ = -1;
};

}  // namespace kav::xbase
