/*
 * Draws a wall's front view as coloured rectangles computed once in a 1000 x 1000 frame, then
 * either scales them onto a host canvas or rasterises them into an 8-bit run-length compressed
 * bitmap. Rectangles are painted in list order, so later ones cover earlier ones on both surfaces.
 * writeSketches makes one such bitmap per wall, named by wall number. It builds the bitmap once
 * for walls whose rectangles compare equal, and it leaves a file that already holds the bitmap in
 * place, only moving its modification time forward.
 */
#include "sketch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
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
  // The defaulted comparison orders vectors of boxes, so a whole drawing can serve as a key of the
  // map in writeSketches.
  auto operator<=>(const Box&) const = default;
};

constexpr kav_color kPlanking = KAV_RGB(236, 238, 240);
constexpr kav_color kProfile = KAV_RGB(150, 156, 166);
constexpr kav_color kElement = KAV_RGB(90, 160, 220);
constexpr kav_color kFloor = KAV_RGB(200, 190, 170);

std::vector<Box> boxesOf(const Wall& wall) {
  std::vector<Box> boxes;
  // The larger side gets 800 units: a wall 2400 wide and 2600 high has aspect 1.083, giving w 738
  // and h 800, so left is 131 and top is 100; the wall stands on the floor strip at 900.
  const double aspect = static_cast<double>(wall.height) / wall.width;
  const int w = aspect > 1 ? static_cast<int>(800 / aspect) : 800;
  const int h = aspect > 1 ? 800 : static_cast<int>(800 * aspect);
  const int left = 500 - w / 2, floor = 900, top = floor - h;
  boxes.push_back({0, floor, 1000, 1000, kFloor});
  boxes.push_back({left, top, left + w, floor, wall.planking ? kPlanking : KAV_RGB(255, 255, 255)});
  // There is one upright per started 600 mm plus one, spread from the left edge to the right: that
  // wall gets 5 uprights 12 wide at x 131, 312, 494, 675 and 857, the last ending at 869.
  const int uprights = static_cast<int>(std::ceil(wall.width / 600.0)) + 1;
  for (int i = 0; i < uprights; ++i) {
    const int x = left + i * (w - 12) / (uprights - 1);
    boxes.push_back({x, top, x + 12, floor, kProfile});
  }
  boxes.push_back({left, top, left + w, top + 12, kProfile});
  boxes.push_back({left, floor - 12, left + w, floor, kProfile});
  const auto scaleY = [&](int mm) { return floor - static_cast<int>(static_cast<double>(h) * mm / wall.height); };
  // Type 5 gets two elements, each centred in its half and a sixth of the wall wide; other types
  // get one, a third wide. Types 1 and 5 use the wall's element height, the rest 1120 mm, and an
  // element is never drawn above the wall's top.
  const int elements = wall.type == 5 ? 2 : 1;
  for (int i = 0; i < elements; ++i) {
    const int cx = left + w * (2 * i + 1) / (2 * elements);
    const int ew = w / (3 * elements);
    const int eh = wall.type == 1 || wall.type == 5 ? wall.elementHeight : 1120;
    boxes.push_back({cx - ew / 2, scaleY(eh < wall.height ? eh : wall.height), cx + ew / 2, floor, kElement});
  }
  return boxes;
}

// A sketch file that holds the drawing already is not written again; its
// time of change moves on, which tells the program it was drawn for the
// document at hand.
bool markDrawn(const std::string& file) {
  struct stat now {};
  if (::stat(file.c_str(), &now) != 0) return false;
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[1]);
  // A clock coarser than the file system's stamps could give the old time.
  if (times[1].tv_sec < now.st_mtim.tv_sec ||
      (times[1].tv_sec == now.st_mtim.tv_sec && times[1].tv_nsec <= now.st_mtim.tv_nsec)) {
    // If the clock does not pass the stored stamp, one nanosecond past that stamp is used,
    // carrying into the seconds, so the time always moves on.
    times[1] = now.st_mtim;
    if (++times[1].tv_nsec == 1000000000) times[1].tv_sec += 1, times[1].tv_nsec = 0;
  }
  times[0] = times[1];
  return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

// The sketches "<number>.bmp" of walls that are not the project's (an
// earlier, larger project's).
void removeOtherSketches(const std::string& folder, const std::vector<Wall>& walls) {
  std::set<std::string> ours;
  for (const Wall& wall : walls) ours.insert(std::to_string(wall.number) + ".bmp");
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names of one or more digits followed exactly by ".bmp" count as sketches; one with
    // leading zeros such as "007.bmp" matches no to_string number and is removed too. Removal
    // failures are ignored, and a listing error ends the walk.
    const size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || name.substr(digits) != ".bmp" || ours.count(name)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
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
  // Few colours in long runs: an 8-bit bitmap compressed by runs (RLE8)
  // holds it in some kilobytes, where 24 bits a pixel take 144.
  const int w = 240, h = 200;
  const std::vector<Box> boxes = boxesOf(wall);
  // Index 0 is the white the pixels start as; each new fill gets the next index in order of first
  // use, so a wall without planking reuses white and a drawing needs at most five entries.
  std::vector<kav_color> palette{KAV_RGB(255, 255, 255)};
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, 0);
  for (const Box& b : boxes) {
    auto known = std::find(palette.begin(), palette.end(), b.fill);
    const auto index = static_cast<uint8_t>(known - palette.begin());
    if (known == palette.end()) palette.push_back(b.fill);
    for (int y = b.top * h / 1000; y < b.bottom * h / 1000 && y < h; ++y)
      for (int x = b.left * w / 1000; x < b.right * w / 1000 && x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = index;
  }
  std::string runs;
  // Rows go bottom first, as a bitmap with positive height stores them; each run is a count of 1
  // to 255 and a palette index, so a row of 240 equal pixels becomes the pair 240, index.
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* row = &pixels[static_cast<size_t>(y) * w];
    for (int x = 0; x < w;) {
      int length = 1;
      while (x + length < w && length < 255 && row[x + length] == row[x]) ++length;
      runs += static_cast<char>(length);
      runs += static_cast<char>(row[x]);
      x += length;
    }
    runs.append("\0\0", 2);  // end of line
  }
  runs.append("\0\1", 2);  // end of bitmap

  std::string bytes = "BM";
  const auto put32 = [&bytes](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto put16 = [&bytes](uint16_t v) {
    bytes += static_cast<char>(v & 0xff);
    bytes += static_cast<char>(v >> 8);
  };
  const auto colours = static_cast<uint32_t>(palette.size());
  // A 14-byte file header and a 40-byte info header precede 4 bytes per colour: with five colours
  // the pixels start at byte 74.
  const uint32_t offset = 54 + 4 * colours;
  put32(offset + static_cast<uint32_t>(runs.size()));
  put32(0);
  put32(offset);
  put32(40);
  put32(w);
  put32(h);
  put16(1);
  put16(8);
  put32(1);  // BI_RLE8
  put32(static_cast<uint32_t>(runs.size()));
  // 2835 pixels a metre both ways, about 72 dpi.
  put32(2835);
  put32(2835);
  put32(colours);
  put32(colours);
  for (kav_color c : palette) {
    bytes += static_cast<char>((c >> 16) & 0xff);
    bytes += static_cast<char>((c >> 8) & 0xff);
    bytes += static_cast<char>(c & 0xff);
    bytes += '\0';
  }
  return bytes + runs;
}

bool writeSketches(const std::string& folder, const std::vector<Wall>& walls, bool removeOthers, std::string* cause) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  removeLeftoversIn(folder);
  if (removeOthers) removeOtherSketches(folder, walls);
  // Walls drawn alike share one drawing.
  std::map<std::vector<Box>, std::string> drawn;
  bool all = true;
  std::string kept;
  for (const Wall& wall : walls) {
    std::vector<Box> drawing = boxesOf(wall);
    auto it = drawn.find(drawing);
    if (it == drawn.end()) it = drawn.emplace(std::move(drawing), sketchBitmap(wall)).first;
    const std::string file = folder + "/" + std::to_string(wall.number) + ".bmp";
    // A file that already holds exactly these bytes is only stamped anew; if the stamp cannot be
    // set, the file is written again.
    if (readFile(file, it->second.size(), &kept) == ReadResult::Read && kept == it->second && markDrawn(file)) continue;
    std::string failed;
    if (writeFileReplacing(file, it->second, &failed)) continue;
    // A sketch of an earlier project under this number goes, so that no
    // document can take it for this wall's.
    std::filesystem::remove(file, ec);
    // Only the first cause is kept, and the remaining walls are still written.
    if (all && cause) *cause = failed;
    all = false;
  }
  return all;
}

}  // namespace ol
