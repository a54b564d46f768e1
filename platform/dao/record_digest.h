#pragma once
// A digest of the values a record holds, in their storage form (each
// value's kind and its bytes: an integer's 64 bits, a real's, a text's or
// a blob's bytes), for telling whether a table still holds a record as it
// was read without keeping its values. Keyed SipHash-2-4 with a 128-bit
// result and a key drawn once per process: two records alike give one
// digest in the process; two that differ give one by a chance of 2^-128,
// and nobody who does not know the key can make them.

#include <cstddef>
#include <cstdint>

struct sqlite3_value;

namespace kav::dao {

struct Digest {
  uint64_t low = 0;
  uint64_t high = 0;
  bool operator==(const Digest&) const = default;
};

class RecordDigest {
 public:
  RecordDigest();
  // One value after the other, in the record's column order.
  void add(sqlite3_value* value);
  Digest finish();

 private:
  void addBytes(const void* bytes, size_t length);
  void compress(uint64_t block);

  uint64_t v0_, v1_, v2_, v3_;
  uint64_t pending_ = 0;  // bytes not yet compressed, from the lowest
  size_t length_ = 0;     // of all bytes added
};

}  // namespace kav::dao
