// kavmkbmp LIST OUTPUT-FOLDER
//
// Draws the demo edition's pictures from a list file, one picture per line:
//   <path> <style> <width> <height> <red> <green> <blue>
// Paths use "/" and are relative to OUTPUT-FOLDER; "#" starts a comment.
// Styles:
//   tool  a tool or tree symbol on the grey that the bars draw transparent
//   wall  a sketch of a pre-wall frame with the installation element
//   logo  a company logo band
//   icon  like tool, written as a Windows icon (.ico) instead of a bitmap
// Every file is written to a temporary name and renamed.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each channel runs 0 to 255; a default Rgb is black.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// A w×h grid of pixels stored row by row at index y*w+x, with row 0 at the top; the constructor
// fills every pixel with `fill`.
class Canvas {
 public:
  Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // Points outside the canvas are dropped silently, so the draw functions may compute coordinates
  // past an edge (an upright at x-2, for instance) without checking them.
  void set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
  }
  // No bounds check here; callers must keep 0<=x<w and 0<=y<h, as dib's loops do.
  Rgb at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  // Covers the half-open area [x0,x1)×[y0,y1), so it draws nothing when x1<=x0 or y1<=y0.
  void fillRect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c);
  }
  // One-pixel border of the same half-open rectangle, so the right and bottom lines lie at x1-1
  // and y1-1.
  void frameRect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int x = x0; x < x1; ++x) set(x, y0, c), set(x, y1 - 1, c);
    for (int y = y0; y < y1; ++y) set(x0, y, c), set(x1 - 1, y, c);
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// Tool and icon canvases start in this grey, so everything outside drawTool's margin keeps the
// colour the bars draw transparent.
const Rgb kTransparent{192, 192, 192};
const Rgb kWhite{255, 255, 255};
const Rgb kDark{48, 48, 64};
const Rgb kProfile{150, 156, 166};

void drawTool(Canvas& c, Rgb colour) {
  const int w = c.width(), h = c.height();
  // Margin of an eighth of the width. For 32×32, m=4: the coloured square spans 4..27 with a dark
  // frame, and the white centre spans w/3=10 to w-w/3=22.
  const int m = w / 8;
  c.fillRect(m, m, w - m, h - m, colour);
  c.frameRect(m, m, w - m, h - m, kDark);
  c.fillRect(w / 3, h / 3, w - w / 3, h - h / 3, kWhite);
}

void drawWall(Canvas& c, Rgb colour) {
  const int w = c.width(), h = c.height();
  // Floor band is the bottom tenth. Later steps paint over earlier ones: planking, then uprights
  // and rails, then the element, and the frames last so they stay visible.
  const int floor = h - h / 10;
  c.fillRect(0, floor, w, h, Rgb{200, 190, 170});            // floor
  c.fillRect(w / 10, h / 10, w - w / 10, floor, Rgb{236, 238, 240});  // planking
  for (int i = 0; i < 4; ++i) {                               // uprights
    // Four uprights spaced evenly from w/10 to w-w/10. For w=100: 10+i*80/3 gives x=10, 36, 63 and
    // 90.
    const int x = w / 10 + i * (w - w / 5) / 3;
    c.fillRect(x - 2, h / 10, x + 2, floor, kProfile);
  }
  c.fillRect(w / 10, h / 10, w - w / 10, h / 10 + 4, kProfile);  // top rail
  c.fillRect(w / 10, floor - 4, w - w / 10, floor, kProfile);    // bottom rail
  const int ex0 = w / 2 - w / 8, ex1 = w / 2 + w / 8;          // element
  // The element reaches two thirds of the way from the floor up to the top rail. For h=100:
  // floor=90, so ey0=90-80*2/3=37.
  const int ey0 = floor - (floor - h / 10) * 2 / 3;
  c.fillRect(ex0, ey0, ex1, floor, colour);
  c.frameRect(ex0, ey0, ex1, floor, kDark);
  c.frameRect(w / 10, h / 10, w - w / 10, floor, kDark);
}

void drawLogo(Canvas& c, Rgb colour) {
  const int w = c.width(), h = c.height();
  c.fillRect(0, 0, w, h, kWhite);
  c.fillRect(0, 0, w / 4, h, colour);
  c.fillRect(w / 4 + 4, h / 3, w - 4, h / 3 + h / 6, colour);
  c.fillRect(w / 4 + 4, h - h / 3, w - w / 3, h - h / 3 + h / 8, kProfile);
  c.frameRect(0, 0, w, h, kDark);
}

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// BITMAPINFOHEADER followed by bottom-up 24-bit rows padded to 4 bytes.
std::string dib(const Canvas& c, int heightInHeader, bool withMask) {
  const int w = c.width(), h = c.height();
  // Row bytes rounded up to a multiple of 4: w=10 gives 30, which becomes 32.
  const int stride = (w * 3 + 3) & ~3;
  // One bit per pixel, with each row rounded up to whole 32-bit words: w=10 gives 4 bytes.
  const int maskStride = ((w + 31) / 32) * 4;
  std::string out;
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  // Passed in separately because an icon's header gives twice the pixel height (colour image plus
  // mask).
  put32(out, static_cast<uint32_t>(heightInHeader));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  // The image size counts the padded colour rows plus the mask rows, if any.
  put32(out, static_cast<uint32_t>(stride * h + (withMask ? maskStride * h : 0)));
  // Horizontal and vertical resolution in pixels per metre.
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  // Rows go out from the bottom up, which is what a positive height in the header means; each
  // pixel is stored as blue, green, red.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgb p = c.at(x, y);
      out += static_cast<char>(p.b);
      out += static_cast<char>(p.g);
      out += static_cast<char>(p.r);
    }
    out.append(static_cast<size_t>(stride - w * 3), '\0');
  }
  if (withMask) out.append(static_cast<size_t>(maskStride * h), '\0');  // all opaque
  return out;
}

// The 14-byte file header: the signature, the total file size, a reserved zero, and the pixel data
// offset of 14+40, since no palette follows the info header.
std::string bmpFile(const Canvas& c) {
  const std::string body = dib(c, c.height(), false);
  std::string out = "BM";
  put32(out, static_cast<uint32_t>(14 + body.size()));
  put32(out, 0);
  put32(out, 14 + 40);
  return out + body;
}

// A 6-byte header (reserved, type, count) followed by one 16-byte directory entry, so the image
// starts at offset 22.
std::string icoFile(const Canvas& c) {
  const std::string body = dib(c, c.height() * 2, true);
  std::string out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 1);  // one image
  // A size byte holds at most 255; 0 stands for 256 or more, which main allows since it accepts up
  // to 2048.
  out += static_cast<char>(c.width() >= 256 ? 0 : c.width());
  out += static_cast<char>(c.height() >= 256 ? 0 : c.height());
  out += '\0';  // no palette
  out += '\0';
  put16(out, 1);
  put16(out, 24);
  put32(out, static_cast<uint32_t>(body.size()));
  put32(out, 6 + 16);
  return out + body;
}

// Writes to path+".tmp" and renames the result onto path. If the folders cannot be created, that
// shows up as the write failing.
bool writeAtomically(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kavmkbmp LIST OUTPUT-FOLDER\n");
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::fprintf(stderr, "kavmkbmp: cannot read %s\n", argv[1]);
    return 1;
  }
  const fs::path folder = argv[2];
  std::string line;
  int lineNo = 0;
  // For each line: cut it at '#', skip it if blank, otherwise parse the seven fields. The first
  // bad line or failed write ends the run, and files already written stay in place.
  while (std::getline(list, line)) {
    ++lineNo;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string path, style;
    int w = 0, h = 0, r = 0, g = 0, b = 0;
    // Lines that are blank or hold only a comment are skipped, but lineNo still counts them, so
    // messages give the list file's own line numbers.
    if (!(in >> path)) continue;
    // Width and height must be 1..2048; an unreadable number fails the whole extraction.
    if (!(in >> style >> w >> h >> r >> g >> b) || w <= 0 || h <= 0 || w > 2048 || h > 2048) {
      std::fprintf(stderr, "kavmkbmp: %s:%d: bad line\n", argv[1], lineNo);
      return 1;
    }
    // Colour values are not range-checked; the cast keeps the low 8 bits, so 256 becomes 0 and -1
    // becomes 255.
    const Rgb colour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    Canvas canvas(w, h, style == "tool" || style == "icon" ? kTransparent : kWhite);
    if (style == "tool" || style == "icon") drawTool(canvas, colour);
    else if (style == "wall") drawWall(canvas, colour);
    else if (style == "logo") drawLogo(canvas, colour);
    else {
      std::fprintf(stderr, "kavmkbmp: %s:%d: unknown style %s\n", argv[1], lineNo, style.c_str());
      return 1;
    }
    const std::string bytes = style == "icon" ? icoFile(canvas) : bmpFile(canvas);
    // The path is joined under the output folder, so its "/" separators add subfolders, which
    // writeAtomically creates.
    if (!writeAtomically(folder / path, bytes)) {
      std::fprintf(stderr, "kavmkbmp: cannot write %s\n", (folder / path).c_str());
      return 1;
    }
  }
  return 0;
}
