#pragma once
// The command-line programs some document tests compare with: LibreOffice
// (RTF -> PDF) and poppler's pdftotext/pdfinfo. Absent programs make those
// tests skip.

#include <optional>
#include <string>

namespace kav::textdoc::test {

// The full path of a program on PATH, "" when absent.
std::string findProgram(const std::string& name);
// LibreOffice's soffice (or libreoffice), "" when absent.
std::string findLibreOffice();

// Runs a shell command; its standard output, or nullopt when it failed.
std::optional<std::string> runCommand(const std::string& command);

// Converts an RTF file to PDF with LibreOffice into `outDir`; the PDF's path
// or "" on failure.
std::string libreOfficePdf(const std::string& soffice, const std::string& rtfPath, const std::string& outDir);

int pdfPageCount(const std::string& pdf);                 // -1 on failure
std::string pdfPageText(const std::string& pdf, int page);  // "" on failure

}  // namespace kav::textdoc::test
