// A document of large pictures, each different, one a page: RTF read and
// written as PDF page by page, as the list windows write it, by a process
// of its own, which tells the peak of its memory and the time of each step.
// With --logo, a document of many pages whose header shows one large
// picture instead: the PDF's size tells whether the picture was embedded once.
// With --child, two builds (say) write the same document by turns in the
// same run.

#include <QBuffer>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/common/arguments.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/pdf_export.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Same steady clock, but the duration is in milliseconds, which the child prints with no decimals.
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr const char* kUsage =
    "textdoc_pictures_bench [PICTURES [SIDE]] [--runs N] [--child PROGRAM ...]\n"
    "    an RTF of PICTURES (32) different PNG pictures of SIDE x SIDE pixels (4096),\n"
    "    one a page, read and written as PDF page by page by a process of its own,\n"
    "    N times (3) by each PROGRAM (this one; several --child programs, two builds\n"
    "    say, take their turns): the medians of the peak memory of the process and of\n"
    "    the times\n"
    "textdoc_pictures_bench --logo [PAGES [SIDE]] [--runs N] [--child PROGRAM ...]\n"
    "    the same of an RTF of PAGES (51) pages of text whose header shows one PNG\n"
    "    logo of SIDE x SIDE pixels (4096); the PDF's size too\n"
    "textdoc_pictures_bench --write RTF\n"
    "    RTF read and written as PDF page by page by this process: its peak memory and\n"
    "    the times\n";

// A figure of the process's status in KB ("VmHWM:"); -1 when it cannot be
// read.
long statusKilobytes(const char* field) {
  // Reads the status file line by line. The field must include its colon; atol skips the spaces
  // and stops at " kB", so "VmHWM:   123456 kB" gives 123456.
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0) return std::atol(line.c_str() + length);
  return -1;
}

// A picture of its own for each number: stripes of colours that follow from
// the number, which PNG keeps small.
std::string pngPicture(int number, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  // The hue comes from the number: picture 2 gets (2 * 37) % 360 = 74 degrees, so neighbouring
  // pictures differ.
  image.fill(QColor::fromHsv((number * 37) % 360, 160, 230));
  QPainter painter(&image);
  // Stripes are side/64 rows high, at least 1, and one starts every four stripe heights. At 4096
  // pixels, picture 3 starts at row 3 * 64 = 192 and then every 256 rows.
  const int stripe = std::max(1, side / 64);
  for (int y = (number % 7) * stripe; y < side; y += 4 * stripe)
    painter.fillRect(0, y, side, stripe, QColor::fromHsv((number * 71 + y) % 360, 200, 120));
  painter.end();
  // The PNG is encoded into memory and returned as bytes, not written to a file.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data().toStdString();
}

// The RTF picture of a PNG of `side` x `side` pixels drawn `goal` twips wide.
std::string pictureGroup(const std::string& png, int side, int goal) {
  // Each PNG byte becomes two lowercase hex digits, high nibble first.
  static const char digits[] = "0123456789abcdef";
  // The pixel size goes in picw/pich and the drawn size in twips goes in both goals, so the
  // picture stays square.
  std::string group = "{\\pict\\pngblip\\picw" + std::to_string(side) + "\\pich" + std::to_string(side) +
                      "\\picwgoal" + std::to_string(goal) + "\\pichgoal" + std::to_string(goal) + "\n";
  // Reserves two characters a byte, one newline per 64 bytes, and two more.
  group.reserve(group.size() + png.size() * 2 + png.size() / 64 + 2);
  for (size_t i = 0; i < png.size(); ++i) {
    const auto byte = static_cast<unsigned char>(png[i]);
    group += digits[byte >> 4];
    group += digits[byte & 15];
    // A newline after every 64 bytes (128 hex characters) keeps the RTF lines short.
    if (i % 64 == 63) group += '\n';
  }
  return group + "}";
}

// A4 paper with margins of 1134 twips (2 cm), shared by both documents.
constexpr const char* kPage =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838"
    "\\margl1134\\margr1134\\margt1134\\margb1134\n";

bool writeDocument(const std::string& path, int pictures, int side) {
  std::ofstream out(path, std::ios::binary);
  out << kPage;
  for (int p = 1; p <= pictures; ++p) {
    // Each picture after the first starts a new page, so there is one picture to a page. Each is
    // drawn 9000 twips wide.
    if (p > 1) out << "\\page\n";
    out << "\\pard Bild " << p << "\\par\n\\pard" << pictureGroup(pngPicture(p, side), side, 9000) << "\\par\n";
  }
  out << "}\n";
  // Reports whether every write to the stream succeeded.
  return static_cast<bool>(out);
}

// `pages` pages of text, each headed by the same logo.
bool writeLogoDocument(const std::string& path, int pages, int side) {
  std::ofstream out(path, std::ios::binary);
  // Only one header group holds the logo, one inch (1440 twips) square. Every page shows it, so
  // the PDF's size tells whether it was stored once.
  out << kPage << "{\\header\\pard " << pictureGroup(pngPicture(1, side), side, 1440) << "\\par}\n";
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) out << "\\page\n";
    out << "\\pard Seite " << p << "\\par\n";
  }
  out << "}\n";
  return static_cast<bool>(out);
}

// The child's part: prints "pages N, read X ms, PDF Y ms, peak Z KB".
int writePdfOf(int argc, char** argv, const std::string& rtf) {
  // The child needs an application object of its own; offscreen unless the caller set a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const auto reading = Clock::now();
  kav::textdoc::Editor editor;
  if (!editor.loadRtfFile(rtf)) {
    std::fprintf(stderr, "%s cannot be read\n", rtf.c_str());
    return 1;
  }
  const double read = msSince(reading);
  // VmHWM is the peak so far, so this value is reading's peak alone, and the later value adds
  // writing's.
  const long afterReading = statusKilobytes("VmHWM:");
  const auto writing = Clock::now();
  // The process id in the PDF's name keeps the children from writing over each other's PDFs.
  const std::string pdf = rtf + "." + std::to_string(QCoreApplication::applicationPid()) + ".pdf";
  const bool written = kav::textdoc::writePdf(editor.document(), pdf).isOk();
  const double wrote = msSince(writing);
  const long peak = statusKilobytes("VmHWM:");
  // The error_code overloads keep a missing PDF from throwing; the written flag decides.
  std::error_code ignored;
  const auto pdfBytes = static_cast<long>(fs::file_size(pdf, ignored));
  fs::remove(pdf, ignored);
  // A negative peak means the status file could not be read.
  if (!written || peak < 0) {
    std::fprintf(stderr, "%s cannot be written as PDF\n", rtf.c_str());
    return 1;
  }
  // runChild parses this line with the same format, so a change here must be made there too.
  std::printf("pages %d, read %.0f ms, PDF %.0f ms, peak after reading %ld KB, peak %ld KB, PDF %ld KB\n",
              kav::textdoc::pageCount(editor), read, wrote, afterReading, peak, pdfBytes / 1024);
  return 0;
}

struct Sample {
  double read = 0, pdf = 0, afterReading = 0, peak = 0, pdfKilobytes = 0;
  int pages = 0;
};

std::optional<Sample> runChild(const std::string& program, const std::string& rtf) {
  // Program and RTF are quoted so that paths with spaces pass whole to the shell.
  const std::string command = "'" + program + "' --write '" + rtf + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  Sample s;
  long afterReading = 0, peak = 0, pdfKilobytes = 0;
  char line[512];
  bool seen = false;
  // Every output line is tried; only one that fills all six fields counts, and the last such line
  // wins.
  while (std::fgets(line, sizeof line, out))
    if (std::sscanf(line, "pages %d, read %lf ms, PDF %lf ms, peak after reading %ld KB, peak %ld KB, PDF %ld KB",
                    &s.pages, &s.read, &s.pdf, &afterReading, &peak, &pdfKilobytes) == 6)
      seen = true;
  s.pdfKilobytes = static_cast<double>(pdfKilobytes);
  // A nonzero exit status or no result line makes the whole sample fail.
  if (pclose(out) != 0 || !seen) return std::nullopt;
  // KB to MiB: 524288 KB gives 512.
  s.afterReading = static_cast<double>(afterReading) / 1024.0;
  s.peak = static_cast<double>(peak) / 1024.0;
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using kav::bench::positiveCount;
  using kav::bench::refused;
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  // Exactly "--write RTF" makes this process the child; anything else is the parent.
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return writePdfOf(argc, argv, argv[2]);
  std::vector<long> counts;
  std::vector<std::string> programs;
  int runs = 3;
  bool logo = false;
  for (int i = 1; i < argc; ++i) {
    const std::optional<long> count = positiveCount(argv[i]);
    if (std::strcmp(argv[i], "--logo") == 0) logo = true;
    else if (std::strcmp(argv[i], "--child") == 0 && i + 1 < argc) programs.push_back(argv[++i]);
    else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && positiveCount(argv[i + 1]) &&
             *positiveCount(argv[i + 1]) <= 100)
      runs = static_cast<int>(*positiveCount(argv[++i]));
    else if (count && counts.size() < 2 && *count <= (counts.empty() ? 1000 : 8192)) counts.push_back(*count);
    else return refused(argv[i], kUsage);
  }
  // 51 pages with --logo, 32 pictures without.
  const int pictures = counts.size() > 0 ? static_cast<int>(counts[0]) : logo ? 51 : 32;
  const int side = counts.size() > 1 ? static_cast<int>(counts[1]) : 4096;
  // With no --child, the parent runs copies of itself.
  if (programs.empty()) programs.push_back(argv[0]);

  const fs::path dir = fs::temp_directory_path() / ("kav_pictures_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string rtf = (dir / "pictures.rtf").string();
  {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!(logo ? writeLogoDocument(rtf, pictures, side) : writeDocument(rtf, pictures, side))) {
      std::fprintf(stderr, "%s cannot be written\n", rtf.c_str());
      return 1;
    }
  }
  // The decoded size is 4 bytes a pixel: 4096 * 4096 * 4 bytes is 64 MiB, so 32 pictures print
  // 2048 MB.
  if (logo)
    std::printf("document: %d pages headed by one picture of %d x %d pixels, RTF %.1f MB, decoded %.0f MB\n",
                pictures, side, side, static_cast<double>(fs::file_size(rtf)) / 1e6, side * 4.0 * side / (1 << 20));
  else
    std::printf("document: %d pictures of %d x %d pixels, RTF %.1f MB, decoded %.0f MB\n", pictures, side, side,
                static_cast<double>(fs::file_size(rtf)) / 1e6, pictures * (side * 4.0 * side) / (1 << 20));
  std::vector<std::vector<Sample>> samples(programs.size());
  // Each run goes through every program in turn, so a change in the machine's load meets them
  // alike.
  for (int run = 0; run < runs; ++run)
    for (size_t p = 0; p < programs.size(); ++p) {
      std::optional<Sample> s = runChild(programs[p], rtf);
      if (!s) {
        std::printf("%s did not write the document\n", programs[p].c_str());
        fs::remove_all(dir);
        // One failed child ends the bench with its files removed.
        return 1;
      }
      samples[p].push_back(*s);
    }
  fs::remove_all(dir);
  std::printf("median of %d runs       pages   read ms    PDF ms   peak MB after reading   peak MB    PDF KB\n", runs);
  for (size_t p = 0; p < programs.size(); ++p) {
    // Takes the median over the runs of the one member the pointer names.
    auto of = [&](double Sample::*field) {
      std::vector<double> v;
      for (const Sample& s : samples[p]) v.push_back(s.*field);
      return median(v);
    };
    // The page count is taken from the first run, not as a median.
    std::printf("%s\n                       %5d  %8.0f  %8.0f  %22.0f  %8.0f  %8.0f\n", programs[p].c_str(),
                samples[p].front().pages, of(&Sample::read), of(&Sample::pdf), of(&Sample::afterReading),
                of(&Sample::peak), of(&Sample::pdfKilobytes));
  }
  return 0;
}
