// kavrtfdump FILE.rtf [--resave OUT.rtf] [--pages] [--pdf OUT.pdf | --pdf-only OUT.pdf]
// kavrtfdump --help (or -h) prints the usage and reads no file.
// Prints the document model of an RTF file as the text component reads it:
// parts, paragraphs with their character runs, tables with each row's widths
// and borders, fields and bold runs. With --resave the document is also
// written back as RTF, so the writer's output can be inspected; --pages adds
// the page count as laid out, --pdf writes the document as PDF, --pdf-only
// writes the PDF without printing the model. It exits with
// 1 when the document cannot be read or written, or when some of it is not
// on the pages (text that could not be laid out, cells past the paper's
// right edge, content past its bottom edge, pictures that do not decode).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/probe.h"

namespace {

constexpr const char* kUsage =
    "usage: kavrtfdump FILE.rtf [--resave OUT.rtf] [--pages] [--pdf OUT.pdf | --pdf-only OUT.pdf]\n"
    "       kavrtfdump --help\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// True when an argument asks for the usage ("--help", "-h"): no file is read.
bool asksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  return false;
}

bool fail(const kav::Status& status) {
  if (status) return false;
  std::fprintf(stderr, "kavrtfdump: %s\n", status.message().c_str());
  return true;
}

// The pictures of the pages that do not decode, found by drawing every page
// on a sheet of one pixel.
int picturesNotDrawn(const kav::textdoc::DocumentLayout& layout) {
  QImage sheet(1, 1, QImage::Format_ARGB32);
  QPainter painter(&sheet);
  int missing = 0;
  for (int page = 1; page <= layout.pageCount(); ++page) missing += layout.paintPage(painter, page);
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  if (asksForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2) return usage();
  std::string resave, pdf;
  bool pages = false, model = true;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--resave") == 0 && i + 1 < argc) {
      resave = argv[++i];
    } else if (std::strcmp(argv[i], "--pdf") == 0 && i + 1 < argc) {
      pdf = argv[++i];
    } else if (std::strcmp(argv[i], "--pdf-only") == 0 && i + 1 < argc) {
      pdf = argv[++i];
      model = false;
    } else if (std::strcmp(argv[i], "--pages") == 0) {
      pages = true;
    } else {
      return usage();
    }
  }
  kav::textdoc::Editor editor;
  int tables = 0;
  kav::Status status = editor.loadRtfFile(argv[1], [&](int number) {
    ++tables;
    if (model) std::printf("table created: %d -> %d\n", number, number + 32779);
    return number + 32779;
  });
  if (fail(status)) return 1;
  if (model) std::fputs(kav::textdoc::dumpDocument(editor.document()).c_str(), stdout);
  if (!resave.empty() && fail(editor.saveRtfFile(resave))) return 1;
  if (pages || !pdf.empty()) {
    // Font metrics need a GUI application; none is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    kav::textdoc::DocumentLayout layout(editor.document());
    if (!layout.complete()) {
      std::fprintf(stderr, "kavrtfdump: %s\n", kav::textdoc::kIncompleteLayout);
      return 1;
    }
    if (pages) std::printf("pages: %d\n", layout.pageCount());
    // Text past the paper's edges, and pictures that do not decode, are not
    // on the pages: said, and the exit code tells.
    kav::textdoc::LeftOut leftOut = layout.leftOut();
    if (!pdf.empty() && fail(kav::textdoc::writePdf(layout, pdf, {}, &leftOut))) return 1;
    if (pdf.empty()) leftOut.pictures = picturesNotDrawn(layout);
    if (leftOut.any()) {
      std::fprintf(stderr, "kavrtfdump: %s\n", kav::textdoc::describeLeftOut(leftOut).c_str());
      return 1;
    }
  }
  return 0;
}
