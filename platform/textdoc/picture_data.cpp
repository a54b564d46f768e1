#include "platform/textdoc/picture_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace kav::textdoc {

namespace {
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
constexpr int kLimit = 1 << 20;  // pixels per side we accept
int twipsFor(int pixels, uint32_t pixelsPerMetre) {
  if (pixelsPerMetre < 100 || pixelsPerMetre > 1000000) return std::min(pixels * 15, kLimit);  // 96 dpi
  return static_cast<int>(std::min<int64_t>(int64_t{pixels} * 1440 * 10000 / (int64_t{pixelsPerMetre} * 254), kLimit));
}
}  // namespace

std::optional<PictureFormat> detectPictureFormat(std::string_view d) {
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
    uint32_t header = le32(d, 14);
    if (header == 12) {
      w = le16(d, 18);
      h = le16(d, 20);
    } else {
      w = static_cast<int32_t>(le32(d, 18));
      // Negative for a bitmap stored top down; any size beyond the limit is refused below.
      const int64_t height = static_cast<int32_t>(le32(d, 22));
      h = static_cast<int>(std::min<int64_t>(height < 0 ? -height : height, int64_t{kLimit} + 1));
      ppm = le32(d, 38);
    }
  } else if (*format == PictureFormat::Png) {
    w = static_cast<int>(std::min<uint32_t>(be32(d, 16), kLimit));
    h = static_cast<int>(std::min<uint32_t>(be32(d, 20), kLimit));
  } else {
    // JPEG: walk the markers to the first start-of-frame.
    size_t at = 2;
    while (at + 9 < d.size() && static_cast<uint8_t>(d[at]) == 0xFF) {
      uint8_t marker = static_cast<uint8_t>(d[at + 1]);
      size_t len = static_cast<size_t>(static_cast<uint8_t>(d[at + 2]) << 8 | static_cast<uint8_t>(d[at + 3]));
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        h = static_cast<uint8_t>(d[at + 5]) << 8 | static_cast<uint8_t>(d[at + 6]);
        w = static_cast<uint8_t>(d[at + 7]) << 8 | static_cast<uint8_t>(d[at + 8]);
        break;
      }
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

std::string bmpFromDib(std::string_view dib) {
  uint32_t header = le32(dib, 0);
  if (header < 12 || header > dib.size()) return {};
  uint32_t colours = 0;
  uint16_t bits = header == 12 ? le16(dib, 10) : le16(dib, 14);
  if (header >= 40) colours = le32(dib, 32);
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  uint64_t palette = uint64_t{colours} * (header == 12 ? 3 : 4);
  if (header >= 40 && le32(dib, 16) == 3) palette += 12;  // BI_BITFIELDS masks
  uint64_t offset = 14 + header + palette;
  if (offset > 14 + dib.size()) return {};
  std::string bmp = "BM";
  putLe32(bmp, static_cast<uint32_t>(14 + dib.size()));
  putLe32(bmp, 0);
  putLe32(bmp, static_cast<uint32_t>(offset));
  bmp.append(dib);
  return bmp;
}

std::string_view dibFromBmp(std::string_view bmp) { return bmp.size() > 14 ? bmp.substr(14) : std::string_view(); }

}  // namespace kav::textdoc
