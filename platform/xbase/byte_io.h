#pragma once
// Little-endian integers in file buffers, and whole-file reading and writing.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace kav::xbase {

inline uint16_t getU16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}
inline uint32_t getU32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(getU16(b, at)) | static_cast<uint32_t>(getU16(b, at + 2)) << 16;
}
inline void putU16(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
inline void putU32(std::string& b, size_t at, uint32_t v) {
  putU16(b, at, static_cast<uint16_t>(v & 0xFFFF));
  putU16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

Status readWholeFile(const std::string& path, std::string* out);
// Writes all of `bytes` at `at`, going on after a write that took only a
// part; false with errno saying why when the file takes no more.
bool writeAt(int fd, std::string_view bytes, off_t at);
// Cuts the file back (or out) to `size` bytes.
bool truncateTo(int fd, off_t size);
// Writes to a temporary file beside `path` and renames it into place.
Status replaceFile(const std::string& path, const std::string& bytes);

}  // namespace kav::xbase
