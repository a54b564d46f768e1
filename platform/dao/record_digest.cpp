/*
 * Computes a keyed SipHash-2-4 digest with a 128-bit result over a record's values. The
 * constructor mixes the process key into the four state words. add turns each value into a kind
 * byte and eight bytes of number or length, followed by the value's text or blob bytes. addBytes
 * gathers these into 8-byte blocks for compress, keeping the bytes that do not fill a block in
 * pending_ across calls. finish folds in the total length and runs the finalization rounds.
 */
#include "platform/dao/record_digest.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>

namespace kav::dao {

namespace {

struct Key {
  uint64_t k0, k1;
};

const Key& processKey() {
  // The key is drawn once, on the first use, from two 32-bit draws per half.
  static const Key key = [] {
    std::random_device source;
    auto draw = [&] { return (static_cast<uint64_t>(source()) << 32) ^ source(); };
    return Key{draw(), draw()};
  }();
  return key;
}

// One SipRound of SipHash's add, rotate and xor steps over the four state words.
inline void round(uint64_t& v0, uint64_t& v1, uint64_t& v2, uint64_t& v3) {
  v0 += v1;
  v1 = std::rotl(v1, 13);
  v1 ^= v0;
  v0 = std::rotl(v0, 32);
  v2 += v3;
  v3 = std::rotl(v3, 16);
  v3 ^= v2;
  v0 += v3;
  v3 = std::rotl(v3, 21);
  v3 ^= v0;
  v2 += v1;
  v1 = std::rotl(v1, 17);
  v1 ^= v2;
  v2 = std::rotl(v2, 32);
}

}  // namespace

RecordDigest::RecordDigest() {
  const Key& key = processKey();
  // SipHash's initial words are each combined with one half of the key; the 0xee on v1 selects the
  // 128-bit output.
  v0_ = 0x736f6d6570736575ull ^ key.k0;
  v1_ = 0x646f72616e646f6dull ^ key.k1 ^ 0xee;
  v2_ = 0x6c7967656e657261ull ^ key.k0;
  v3_ = 0x7465646279746573ull ^ key.k1;
}

// Two rounds per block make the "2" of SipHash-2-4.
void RecordDigest::compress(uint64_t block) {
  v3_ ^= block;
  round(v0_, v1_, v2_, v3_);
  round(v0_, v1_, v2_, v3_);
  v0_ ^= block;
}

namespace {

// `count` bytes at `p` (at most 8) as SipHash reads a block: the first the lowest.
uint64_t littleEndian(const unsigned char* p, size_t count) {
  uint64_t word = 0;
  if (std::endian::native == std::endian::little && count == 8) {
    std::memcpy(&word, p, 8);
  } else {
    for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(p[i]) << (8 * i);
  }
  return word;
}

}  // namespace

void RecordDigest::addBytes(const void* bytes, size_t length) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  // For example, when length_ is 9, one byte waits; adding 9 bytes fills the block with 7 of them,
  // compresses it, and leaves 2 bytes in pending_.
  const size_t filled = length_ % 8;
  length_ += length;
  if (filled != 0) {
    const size_t taken = std::min(length, 8 - filled);
    pending_ |= littleEndian(p, taken) << (8 * filled);
    p += taken;
    length -= taken;
    if (filled + taken < 8) return;
    compress(pending_);
    pending_ = 0;
  }
  for (; length >= 8; p += 8, length -= 8) compress(littleEndian(p, 8));
  pending_ = littleEndian(p, length);
}

void RecordDigest::add(sqlite3_value* value) {
  // The kind first, and a text's or a blob's length: no two records give
  // the same bytes.
  const int kind = sqlite3_value_type(value);
  // The value's eight bytes are copied in the machine's byte order. A null adds only its kind
  // byte.
  unsigned char head[9] = {static_cast<unsigned char>(kind)};
  switch (kind) {
    case SQLITE_INTEGER: {
      const int64_t number = sqlite3_value_int64(value);
      std::memcpy(head + 1, &number, sizeof number);
      addBytes(head, sizeof head);
      break;
    }
    case SQLITE_FLOAT: {
      const double number = sqlite3_value_double(value);
      std::memcpy(head + 1, &number, sizeof number);
      addBytes(head, sizeof head);
      break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* bytes = kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value))
                                              : sqlite3_value_blob(value);
      const uint64_t length = static_cast<uint64_t>(sqlite3_value_bytes(value));
      std::memcpy(head + 1, &length, sizeof length);
      addBytes(head, sizeof head);
      if (bytes) addBytes(bytes, static_cast<size_t>(length));
      break;
    }
    default: addBytes(head, 1); break;
  }
}

Digest RecordDigest::finish() {
  // Only the low byte of the total length goes into the top byte of the last block, as in SipHash.
  compress(pending_ | (static_cast<uint64_t>(length_) << 56));
  v2_ ^= 0xee;
  // finish changes the state, so a second call gives another result.
  for (int i = 0; i < 4; ++i) round(v0_, v1_, v2_, v3_);
  Digest d;
  d.low = v0_ ^ v1_ ^ v2_ ^ v3_;
  v1_ ^= 0xdd;
  for (int i = 0; i < 4; ++i) round(v0_, v1_, v2_, v3_);
  d.high = v0_ ^ v1_ ^ v2_ ^ v3_;
  return d;
}

}  // namespace kav::dao
