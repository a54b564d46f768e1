// Bitmaps as PNG: the same pixels as Qt reads from the bitmap, for each kind
// of bitmap the conversion takes.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/textdoc/picture_data.h"

namespace kav::textdoc::test {
namespace {

// Seven is odd, so no row fills its bytes evenly: a 24-bit row of 21 bytes is padded to 24, a
// 4-bit row ends in half a byte, and the run-length rows end in a run of one pixel.
constexpr int kWidth = 7, kHeight = 3;
// Written little-endian, each entry becomes blue, green, red and a zero byte, which is the
// bitmap's order for both palette entries and direct 24- and 32-bit pixels.
const uint32_t kColours[] = {0xFFFFFF, 0x3366CC, 0x000000, 0xE0C090};
// The colour changes every two pixels and shifts by one per row; for example, x 5, y 1 gives (2 +
// 1) % 4 = 3. One-bit bitmaps use only the first two colours.
int colourAt(int x, int y, int bits) { return (x / 2 + y) % (bits == 1 ? 2 : 4); }

void put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct Kind {
  const char* name;
  int bits;
  bool rle;
  bool topDown;
};

// The test picture as a bitmap of `kind`.
std::string bitmap(const Kind& kind) {
  std::string pixels;
  for (int row = 0; row < kHeight; ++row) {
    const int y = kind.topDown ? row : kHeight - 1 - row;
    if (kind.rle) {
      // Each run is two bytes: the count in the low byte (2, or 1 for the last pixel at x 6) and
      // the palette index in the high byte. This works because colourAt keeps pairs of pixels
      // alike. The zero pair that follows ends the row.
      for (int x = 0; x < kWidth; x += 2) put(pixels, (x + 2 <= kWidth ? 2 : 1) | colourAt(x, y, kind.bits) << 8, 2);
      put(pixels, 0, 2);
      continue;
    }
    std::string line;
    uint32_t packed = 0;
    int filled = 0;
    for (int x = 0; x < kWidth; ++x) {
      if (kind.bits >= 24) {
        put(line, kColours[colourAt(x, y, kind.bits)], kind.bits / 8);
        continue;
      }
      // Pixels are packed from the high bits down, and a byte is written once eight bits are full:
      // two 4-bit pixels or eight 1-bit pixels.
      packed = packed << kind.bits | static_cast<uint32_t>(colourAt(x, y, kind.bits));
      if ((filled += kind.bits) == 8) line += static_cast<char>(packed), packed = 0, filled = 0;
    }
    // A partial byte is shifted to the high end. For example, the seventh 4-bit pixel moves up by
    // 4 bits, and seven 1-bit pixels move up by 1 bit.
    if (filled) line += static_cast<char>(packed << (8 - filled));
    line.resize((line.size() + 3) / 4 * 4, '\0');
    pixels += line;
  }
  if (kind.rle) put(pixels, 0x0100, 2);
  // There are two palette entries for 1 bit and four for 4 and 8 bits. Bitmaps of 24 and 32 bits
  // carry no palette.
  const uint32_t colours = kind.bits == 1 ? 2 : kind.bits <= 8 ? 4 : 0;
  std::string bmp = "BM";
  // The file size counts the 14-byte file header and the 40-byte info header, which make 54, plus
  // the palette and the pixels.
  put(bmp, 54 + 4 * colours + static_cast<uint32_t>(pixels.size()), 4);
  put(bmp, 0, 4);
  put(bmp, 54 + 4 * colours, 4);
  put(bmp, 40, 4);
  put(bmp, kWidth, 4);
  // A negative height marks rows stored top row first, which matches the row order chosen above.
  put(bmp, static_cast<uint32_t>(kind.topDown ? -kHeight : kHeight), 4);
  put(bmp, 1, 2);
  put(bmp, static_cast<uint32_t>(kind.bits), 2);
  put(bmp, kind.rle ? 1 : 0, 4);
  put(bmp, static_cast<uint32_t>(pixels.size()), 4);
  put(bmp, 2835, 4);
  put(bmp, 2835, 4);
  put(bmp, colours, 4);
  put(bmp, 0, 4);
  for (uint32_t i = 0; i < colours; ++i) put(bmp, kColours[i], 4);
  return bmp + pixels;
}

QImage decoded(const std::string& data) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()));
  return image.convertToFormat(QImage::Format_RGB32);
}

TEST(PngFromBmp, EveryKindKeepsItsPixels) {
  const Kind kinds[] = {{"24 bits", 24, false, false}, {"32 bits", 32, false, false},
                        {"8 bits", 8, false, false},   {"4 bits", 4, false, false},
                        {"1 bit", 1, false, false},    {"8 bits, run-length", 8, true, false},
                        {"24 bits, top down", 24, false, true}, {"8 bits, top down", 8, false, true}};
  for (const Kind& kind : kinds) {
    const std::string bmp = bitmap(kind);
    const QImage original = decoded(bmp);
    ASSERT_FALSE(original.isNull()) << kind.name;
    ASSERT_EQ(original.width(), kWidth);
    const std::string png = pngFromBmp(bmp);
    ASSERT_FALSE(png.empty()) << kind.name;
    EXPECT_EQ(decoded(png), original) << kind.name;
    // This checks against the intended colour, not only against Qt's reading. For pixel (2, 0),
    // colourAt gives 1, which is 0x3366CC. The mask drops the alpha byte.
    EXPECT_EQ(decoded(png).pixel(2, 0) & 0xFFFFFFu, kColours[colourAt(2, 0, kind.bits)]) << kind.name;
  }
}

TEST(PngFromBmp, RefusesWhatItDoesNotRead) {
  std::string sixteen = bitmap({"16 bits", 24, false, false});
  // Byte 28 is the bit count in the info header (14 bytes of file header plus 14 into the info
  // header). The pixels stay those of a 24-bit bitmap.
  sixteen[28] = 16;
  std::string cut = bitmap({"24 bits", 24, false, false});
  // The file is now 5 bytes shorter than its header and pixel size say.
  cut.resize(cut.size() - 5);
  for (const std::string& bmp : {sixteen, cut, std::string("BM"), std::string()}) EXPECT_EQ(pngFromBmp(bmp), "");
}

}  // namespace
}  // namespace kav::textdoc::test
