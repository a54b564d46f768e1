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

}  // namespace kav::textdoc::test
