#pragma once
// Test helpers: a temporary folder, and data and memo files written byte by
// byte (independently of the layer) as a dBASE III/Clipper program writes them.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kav::xbase::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavxbaseXXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); }

struct RawField {
  std::string name;
  char type;
  int width, decimals;
};

// A .dbf with the given fields and records (each record: deletion flag + fields, exact widths).
inline std::string dbfBytes(const std::vector<RawField>& fields, const std::vector<std::string>& records, bool memo) {
  unsigned recordSize = 1;
  for (const RawField& f : fields) recordSize += static_cast<unsigned>(f.width);
  unsigned headerSize = 32 + 32 * static_cast<unsigned>(fields.size()) + 1;
  std::string b;
  b += static_cast<char>(memo ? 0x83 : 0x03);
  b += "\x7c\x01\x1f";  // 31.01.2024
  b += le32(static_cast<unsigned>(records.size())) + le16(headerSize) + le16(recordSize);
  b += std::string(20, '\0');
  for (const RawField& f : fields) {
    std::string name = f.name;
    name.resize(11, '\0');
    b += name + f.type + std::string(4, '\0') + static_cast<char>(f.width) + static_cast<char>(f.decimals) +
         std::string(14, '\0');
  }
  b += '\x0D';
  for (const std::string& r : records) b += r;
  b += '\x1A';
  return b;
}

// A dBASE III memo file holding the given texts, one per 512-byte block from block 1.
inline std::string dbtBytes(const std::vector<std::string>& texts) {
  std::string b = le32(static_cast<unsigned>(texts.size()) + 1) + std::string(508, '\0');
  for (const std::string& t : texts) {
    std::string block = t + "\x1A\x1A";
    block.resize(512, '\0');
    b += block;
  }
  return b;
}

}  // namespace kav::xbase::testing
