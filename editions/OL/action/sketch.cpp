#include "sketch.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "project_file.h"

namespace ol {
namespace {

// One drawing, two surfaces: rectangles in a 0..1000 x 0..1000 frame that
// each surface scales to its size.
struct Box {
  int left, top, right, bottom;
  kav_color fill;
};

constexpr kav_color kPlanking = KAV_RGB(236, 238, 240);
constexpr kav_color kProfile = KAV_RGB(150, 156, 166);
constexpr kav_color kElement = KAV_RGB(90, 160, 220);
constexpr kav_color kFloor = KAV_RGB(200, 190, 170);

std::vector<Box> boxesOf(const Wall& wall) {
  std::vector<Box> boxes;
  const double aspect = static_cast<double>(wall.height) / wall.width;
  const int w = aspect > 1 ? static_cast<int>(800 / aspect) : 800;
  const int h = aspect > 1 ? 800 : static_cast<int>(800 * aspect);
  const int left = 500 - w / 2, floor = 900, top = floor - h;
  boxes.push_back({0, floor, 1000, 1000, kFloor});
  boxes.push_back({left, top, left + w, floor, wall.planking ? kPlanking : KAV_RGB(255, 255, 255)});
  const int uprights = static_cast<int>(std::ceil(wall.width / 600.0)) + 1;
  for (int i = 0; i < uprights; ++i) {
    const int x = left + i * (w - 12) / (uprights - 1);
    boxes.push_back({x, top, x + 12, floor, kProfile});
  }
  boxes.push_back({left, top, left + w, top + 12, kProfile});
  boxes.push_back({left, floor - 12, left + w, floor, kProfile});
  const auto scaleY = [&](int mm) { return floor - static_cast<int>(static_cast<double>(h) * mm / wall.height); };
  const int elements = wall.type == 5 ? 2 : 1;
  for (int i = 0; i < elements; ++i) {
    const int cx = left + w * (2 * i + 1) / (2 * elements);
    const int ew = w / (3 * elements);
    const int eh = wall.type == 1 || wall.type == 5 ? wall.elementHeight : 1120;
    boxes.push_back({cx - ew / 2, scaleY(eh < wall.height ? eh : wall.height), cx + ew / 2, floor, kElement});
  }
  return boxes;
}

}  // namespace

void drawSketch(const kav_host* host, kav_canvas* canvas, const Wall& wall) {
  const kav_canvas_api* c = host->canvas;
  const int32_t cw = c->width(canvas), ch = c->height(canvas);
  c->clear(canvas, KAV_RGB(255, 255, 255));
  c->set_pen(canvas, KAV_RGB(48, 48, 64), 1, KAV_PEN_SOLID);
  for (const Box& b : boxesOf(wall)) {
    c->set_brush(canvas, b.fill, KAV_BRUSH_SOLID);
    c->rectangle(canvas, b.left * cw / 1000, b.top * ch / 1000, b.right * cw / 1000, b.bottom * ch / 1000);
  }
  c->set_text_color(canvas, KAV_RGB(0, 0, 0));
  c->text(canvas, 4, 4, (std::string(wallTypeText(wall.type)) + ", " + std::to_string(wall.width) + " x " +
                         std::to_string(wall.height) + " mm")
                            .c_str());
}

std::string sketchBitmap(const Wall& wall) {
  const int w = 240, h = 200, stride = (w * 3 + 3) & ~3;
  std::vector<kav_color> pixels(static_cast<size_t>(w) * h, KAV_RGB(255, 255, 255));
  for (const Box& b : boxesOf(wall))
    for (int y = b.top * h / 1000; y < b.bottom * h / 1000 && y < h; ++y)
      for (int x = b.left * w / 1000; x < b.right * w / 1000 && x < w; ++x)
        pixels[static_cast<size_t>(y) * w + x] = b.fill;
  std::string bytes = "BM";
  const auto put32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto put16 = [&bytes](uint16_t v) {
    bytes += static_cast<char>(v & 0xff);
    bytes += static_cast<char>(v >> 8);
  };
  put32(static_cast<uint32_t>(54 + stride * h));
  put32(0);
  put32(54);
  put32(40);
  put32(w);
  put32(h);
  put16(1);
  put16(24);
  put32(0);
  put32(static_cast<uint32_t>(stride * h));
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const kav_color p = pixels[static_cast<size_t>(y) * w + x];
      bytes += static_cast<char>((p >> 16) & 0xff);
      bytes += static_cast<char>((p >> 8) & 0xff);
      bytes += static_cast<char>(p & 0xff);
    }
    bytes.append(static_cast<size_t>(stride - w * 3), '\0');
  }
  return bytes;
}

bool writeSketchBitmap(const std::string& folder, const Wall& wall, std::string* cause) {
  const std::string file = folder + "/" + std::to_string(wall.number) + ".bmp";
  // A sketch of an earlier project under this number goes first, so that
  // no document can take it for this wall's.
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::filesystem::create_directories(folder, ec);
  return writeFileAtomically(file, sketchBitmap(wall), cause);
}

}  // namespace ol
