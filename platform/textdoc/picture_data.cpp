/*
 * Recognises BMP, PNG and JPEG data, reads their pixel sizes and resolution, adds or strips the
 * 14-byte BMP file header around DIB data, and re-encodes a BMP as a PNG. The byte readers return
 * 0 when a field runs past the data, so truncated input reads as a zero size that describePicture
 * refuses. pngFromBmp goes through readBmp, which uses readRle8 for run-length data, into a Pixels
 * whose rows are stored top first. It then compresses those rows with zlib and writes them as PNG
 * chunks.
 */
#include "platform/textdoc/picture_data.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kav::textdoc {

namespace {
// Little-endian; 0 for any field that does not fit wholly in the data.
uint32_t le32(std::string_view d, size_t at) {
  if (at + 4 > d.size()) return 0;
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 |
         static_cast<uint8_t>(d[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}
uint16_t le16(std::string_view d, size_t at) {
  if (at + 2 > d.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
}
uint32_t be32(std::string_view d, size_t at) {
  if (at + 4 > d.size()) return 0;
  return static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24 | static_cast<uint8_t>(d[at + 1]) << 16 |
         static_cast<uint8_t>(d[at + 2]) << 8 | static_cast<uint8_t>(d[at + 3]);
}
void putLe32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// 1 << 20 is 1048576 pixels.
constexpr int kLimit = 1 << 20;  // pixels per side we accept
// 1440 twips an inch and 0.0254 m an inch give pixels * 1440 * 10000 / (ppm * 254). For 3780 ppm
// and 100 pixels that is 1440000000 / 960120, or 1499 in integer division.
int twipsFor(int pixels, uint32_t pixelsPerMetre) {
  // A missing or implausible resolution falls back to 15 twips a pixel (1440 / 96).
  if (pixelsPerMetre < 100 || pixelsPerMetre > 1000000) return std::min(pixels * 15, kLimit);  // 96 dpi
  return static_cast<int>(std::min<int64_t>(int64_t{pixels} * 1440 * 10000 / (int64_t{pixelsPerMetre} * 254), kLimit));
}
}  // namespace

std::optional<PictureFormat> detectPictureFormat(std::string_view d) {
  // The minimum sizes cover the fields read below: 26 bytes reach a 12-byte BMP header's sizes,
  // and 24 bytes reach PNG's IHDR width and height.
  if (d.size() >= 26 && d.substr(0, 2) == "BM") return PictureFormat::Bmp;
  if (d.size() >= 24 && d.substr(0, 8) == "\x89PNG\r\n\x1a\n") return PictureFormat::Png;
  if (d.size() >= 4 && d.substr(0, 3) == "\xFF\xD8\xFF") return PictureFormat::Jpeg;
  return std::nullopt;
}

bool describePicture(std::string_view d, Picture& pic) {
  auto format = detectPictureFormat(d);
  if (!format) return false;
  pic.format = *format;
  int w = 0, h = 0;
  uint32_t ppm = 0;
  if (*format == PictureFormat::Bmp) {
    // The header size at offset 14 chooses the field layout. A 12-byte header has 16-bit sizes and
    // no resolution, so ppm stays 0 and 96 dpi is used.
    uint32_t header = le32(d, 14);
    if (header == 12) {
      w = le16(d, 18);
      h = le16(d, 20);
    } else {
      w = static_cast<int32_t>(le32(d, 18));
      // Negative for a bitmap stored top down; any size beyond the limit is refused below.
      const int64_t height = static_cast<int32_t>(le32(d, 22));
      // The int64 takes the negation of INT32_MIN. Clamping to kLimit + 1 keeps the value within
      // int and still fails the check below.
      h = static_cast<int>(std::min<int64_t>(height < 0 ? -height : height, int64_t{kLimit} + 1));
      ppm = le32(d, 38);
    }
  } else if (*format == PictureFormat::Png) {
    // Big-endian IHDR fields at 16 and 20. The min keeps the cast into int in range, and the PNG
    // resolution is not read, so ppm stays 0.
    w = static_cast<int>(std::min<uint32_t>(be32(d, 16), kLimit));
    h = static_cast<int>(std::min<uint32_t>(be32(d, 20), kLimit));
  } else {
    // JPEG: walk the markers to the first start-of-frame.
    size_t at = 2;
    // Each segment is 0xFF, a marker and a two-byte length that counts itself. The frame's height
    // and width lie at at + 5 to at + 8, so those bytes must exist. A byte other than 0xFF ends
    // the walk with no size, and the data is refused.
    while (at + 9 < d.size() && static_cast<uint8_t>(d[at]) == 0xFF) {
      uint8_t marker = static_cast<uint8_t>(d[at + 1]);
      size_t len = static_cast<size_t>(static_cast<uint8_t>(d[at + 2]) << 8 | static_cast<uint8_t>(d[at + 3]));
      // C0 to CF are frames except C4, C8 and CC, which are other segment kinds.
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        h = static_cast<uint8_t>(d[at + 5]) << 8 | static_cast<uint8_t>(d[at + 6]);
        w = static_cast<uint8_t>(d[at + 7]) << 8 | static_cast<uint8_t>(d[at + 8]);
        break;
      }
      // A length below 2 would not move past the segment.
      if (len < 2) break;
      at += 2 + len;
    }
  }
  if (w <= 0 || h <= 0 || w > kLimit || h > kLimit) return false;
  pic.pixelWidth = w;
  pic.pixelHeight = h;
  pic.goalWidth = twipsFor(w, ppm);
  pic.goalHeight = twipsFor(h, ppm);
  return true;
}

// Scales are percentages, at least 1. Example: goalWidth 3000 at scaleX 50 gives 1500; with room
// 1000 the width becomes 1000 and the height is multiplied by 2/3.
PictureExtent shownPictureSize(const Picture& picture, double room) {
  const double w = picture.goalWidth > 0 ? picture.goalWidth : picture.pixelWidth * 15.0;
  const double h = picture.goalHeight > 0 ? picture.goalHeight : picture.pixelHeight * 15.0;
  PictureExtent size{w * std::max(1, picture.scaleX) / 100.0, h * std::max(1, picture.scaleY) / 100.0};
  if (room > 0 && size.width > room) {
    size.height *= room / size.width;
    size.width = room;
  }
  return size;
}

// The pixel offset written into the file header is 14 + header + palette. A 40-byte header at 8
// bits with a colour count of 0 has 256 four-byte entries, giving 14 + 40 + 1024 = 1078.
std::string bmpFromDib(std::string_view dib) {
  uint32_t header = le32(dib, 0);
  if (header < 12 || header > dib.size()) return {};
  uint32_t colours = 0;
  uint16_t bits = header == 12 ? le16(dib, 10) : le16(dib, 14);
  if (header >= 40) colours = le32(dib, 32);
  // A count of 0 means a full palette, which only a depth of 8 or less has.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  uint64_t palette = uint64_t{colours} * (header == 12 ? 3 : 4);
  if (header >= 40 && le32(dib, 16) == 3) palette += 12;  // BI_BITFIELDS masks
  uint64_t offset = 14 + header + palette;
  // An offset past the data's end makes the bitmap malformed.
  if (offset > 14 + dib.size()) return {};
  std::string bmp = "BM";
  putLe32(bmp, static_cast<uint32_t>(14 + dib.size()));
  putLe32(bmp, 0);
  putLe32(bmp, static_cast<uint32_t>(offset));
  bmp.append(dib);
  return bmp;
}

// Empty when there is nothing beyond the file header.
std::string_view dibFromBmp(std::string_view bmp) { return bmp.size() > 14 ? bmp.substr(14) : std::string_view(); }

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1;
// Caps the pixel count, so rows hold at most three times 64M bytes.
constexpr int64_t kLargestPixels = 64 << 20;

// A bitmap's pixels, top row first: palette indices when it has a palette,
// else red, green and blue bytes.
struct Pixels {
  int width = 0, height = 0;
  std::string palette;  // red, green, blue per entry
  std::string rows;     // bytes per row: width (indices) or 3 * width
  bool indexed() const { return !palette.empty(); }
};

// The bitmap's row `y` counted from the top, in a file that stores its rows
// from the bottom unless `topDown`.
size_t rowStart(const Pixels& p, int y, bool topDown) {
  const size_t perRow = static_cast<size_t>(p.width) * (p.indexed() ? 1 : 3);
  return static_cast<size_t>(topDown ? y : p.height - 1 - y) * perRow;
}

// Pairs of count and value. A nonzero count repeats value; 0,0 ends the line; 0,1 ends the bitmap;
// 0,2 moves by the next two bytes; 0,n copies n literal bytes. Pixels outside the bitmap are
// dropped, and skipped ones keep index 0 from the zero-filled rows.
bool readRle8(std::string_view data, Pixels& p) {
  size_t at = 0;
  int x = 0, y = 0;  // y counted from the bottom row
  while (at + 2 <= data.size()) {
    const auto count = static_cast<uint8_t>(data[at]), value = static_cast<uint8_t>(data[at + 1]);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < p.width && y < p.height; ++i, ++x)
        p.rows[rowStart(p, y, false) + static_cast<size_t>(x)] = static_cast<char>(value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (at + 2 > data.size()) return false;
      x += static_cast<uint8_t>(data[at]);
      y += static_cast<uint8_t>(data[at + 1]);
      at += 2;
    } else {
      if (at + value > data.size()) return false;
      for (int i = 0; i < value && x < p.width && y < p.height; ++i, ++x)
        p.rows[rowStart(p, y, false) + static_cast<size_t>(x)] = data[at + static_cast<size_t>(i)];
      // Literal runs are padded to an even length, so 3 bytes advance by 4.
      at += value + (value & 1);
    }
  }
  return true;  // a bitmap without its end mark: what it holds
}

bool readBmp(std::string_view bmp, Pixels& p) {
  const uint32_t header = le32(bmp, 14);
  // Only headers of 40 bytes or more with one plane are read; 54 is 14 + 40.
  if (bmp.size() < 54 || bmp.substr(0, 2) != "BM" || header < 40 || le16(bmp, 26) != 1) return false;
  const auto width = static_cast<int32_t>(le32(bmp, 18)), height = static_cast<int32_t>(le32(bmp, 22));
  const uint16_t bits = le16(bmp, 28);
  const uint32_t compression = le32(bmp, 30);
  const bool topDown = height < 0;
  // INT32_MIN is refused because its negation overflows.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  p.width = width;
  p.height = topDown ? -height : height;
  if (int64_t{p.width} * p.height > kLargestPixels) return false;
  const bool rle = compression == kRle8 && bits == 8 && !topDown;
  if (!(compression == kRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32)) && !rle) return false;

  if (bits <= 8) {
    uint32_t colours = le32(bmp, 46);
    // The colour count at 46 is kept only between 1 and 2^bits. Entries are stored blue, green,
    // red and a spare byte, and are reordered to red, green, blue.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    const size_t table = 14 + size_t{header};
    if (table + 4 * size_t{colours} > bmp.size()) return false;
    for (uint32_t i = 0; i < colours; ++i) {
      const size_t c = table + 4 * size_t{i};
      p.palette += {bmp[c + 2], bmp[c + 1], bmp[c]};
    }
  }
  const size_t offset = le32(bmp, 10);
  if (offset > bmp.size()) return false;
  p.rows.assign(static_cast<size_t>(p.width) * p.height * (p.indexed() ? 1 : 3), '\0');
  if (rle) return readRle8(bmp.substr(offset), p);

  // Rows are padded to 4 bytes: 10 pixels at 4 bits are 40 bits, stored as 8 bytes.
  const size_t stride = ((static_cast<size_t>(p.width) * bits + 31) / 32) * 4;
  if (offset + stride * static_cast<size_t>(p.height) > bmp.size()) return false;
  const int colours = static_cast<int>(p.palette.size() / 3);
  for (int y = 0; y < p.height; ++y) {
    const char* in = bmp.data() + offset + stride * static_cast<size_t>(y);
    char* out = p.rows.data() + rowStart(p, y, topDown);
    for (int x = 0; x < p.width; ++x) {
      if (bits <= 8) {
        const int perByte = 8 / bits;
        const auto byte = static_cast<uint8_t>(in[x / perByte]);
        // The leftmost pixel sits in the high bits. At 4 bits, x = 3 reads in[1] shifted by 0,
        // which is the low nibble.
        const int index = (byte >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
        // An index past the palette would make the PNG invalid, so the bitmap is refused.
        if (index >= colours) return false;
        out[x] = static_cast<char>(index);
      } else {
        // Bytes come in as blue, green, red with 3 or 4 bytes a pixel and go out as red, green,
        // blue.
        const char* pixel = in + static_cast<size_t>(x) * (bits / 8);
        out[3 * x] = pixel[2];
        out[3 * x + 1] = pixel[1];
        out[3 * x + 2] = pixel[0];
      }
    }
  }
  return true;
}

void putBe32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}

// The CRC covers the type and the data, not the length.
void chunk(std::string& png, const char* type, std::string_view data) {
  putBe32(png, static_cast<uint32_t>(data.size()));
  const size_t start = png.size();
  png.append(type, 4);
  png.append(data);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), static_cast<uInt>(png.size() - start));
  putBe32(png, static_cast<uint32_t>(crc));
}

}  // namespace

std::string pngFromBmp(std::string_view bmp) {
  Pixels p;
  if (!readBmp(bmp, p)) return {};
  const size_t perRow = static_cast<size_t>(p.width) * (p.indexed() ? 1 : 3);
  std::string raw;
  raw.reserve((perRow + 1) * static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    // Each PNG row starts with its filter byte.
    raw += '\0';  // no filter
    raw.append(p.rows, static_cast<size_t>(y) * perRow, perRow);
  }
  // compressBound sizes the buffer for the worst case, and compress2 replaces packedSize with the
  // bytes it actually used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBe32(header, static_cast<uint32_t>(p.width));
  putBe32(header, static_cast<uint32_t>(p.height));
  // Indices are one byte each, so depth 8 holds even 1-bit sources.
  header += {8, static_cast<char>(p.indexed() ? 3 : 2), 0, 0, 0};  // depth, colour type, methods, no interlace
  chunk(png, "IHDR", header);
  if (p.indexed()) chunk(png, "PLTE", p.palette);
  // Offsets 38 and 42 hold the horizontal and vertical pixels per metre of the 40-byte header.
  // pHYs is written only when both are set.
  const uint32_t ppm = le32(bmp, 38), ppmY = le32(bmp, 42);
  if (ppm > 0 && ppmY > 0) {
    std::string physical;
    putBe32(physical, ppm);
    putBe32(physical, ppmY);
    physical += '\1';  // per metre
    chunk(png, "pHYs", physical);
  }
  chunk(png, "IDAT", std::string_view(reinterpret_cast<const char*>(packed.data()), packedSize));
  chunk(png, "IEND", {});
  return png;
}

}  // namespace kav::textdoc
