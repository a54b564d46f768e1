#pragma once
// The command-line programs some document tests compare with: LibreOffice
// (RTF -> PDF) and poppler's pdftotext/pdfinfo. Absent programs make those
// tests skip.

#include <optional>
#include <string>
#include <vector>

namespace kav::textdoc::test {

// The full path of a program on PATH, "" when absent.
std::string findProgram(const std::string& name);
// LibreOffice's soffice (or libreoffice), "" when absent.
std::string findLibreOffice();

// Runs a shell command; its standard output, or nullopt when it failed.
std::optional<std::string> runCommand(const std::string& command);

// Converts documents with LibreOffice (one run) into `outDir`, to the format
// named by its file extension ("pdf", "rtf"); the results' paths, "" for each
// that failed.
std::vector<std::string> libreOfficeConvert(const std::string& soffice, const std::vector<std::string>& paths,
                                            const std::string& outDir, const std::string& format);
std::vector<std::string> libreOfficePdfs(const std::string& soffice, const std::vector<std::string>& rtfPaths,
                                         const std::string& outDir);
std::string libreOfficePdf(const std::string& soffice, const std::string& rtfPath, const std::string& outDir);
// Converts a one-line RTF in `outDir`, which creates the LibreOffice profile
// that later conversions there use: what a comparison times is then the
// conversion alone. False when it failed.
bool warmLibreOffice(const std::string& soffice, const std::string& outDir);

int pdfPageCount(const std::string& pdf);                 // -1 on failure
std::string pdfPageText(const std::string& pdf, int page);  // "" on failure

// A picture of a PDF, in the order pdfimages lists them, with the size it
// is drawn at in points.
struct PdfImage {
  int page = 0;
  double width = 0, height = 0;
};
std::vector<PdfImage> pdfImages(const std::string& pdf);

// The words of a page's line that holds `word` (those beside its first
// occurrence), with their heights in points (the size of their type); empty
// when the page does not hold it.
struct PdfWord {
  std::string text;
  double height = 0;
};
std::vector<PdfWord> pdfWordsOfLine(const std::string& pdf, int page, const std::string& word);

}  // namespace kav::textdoc::test
