#pragma once
// Files a test reads back the way the user would find them: the bytes of a
// file, its lines, and the pages of a PDF file.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kav::testfiles {

// The file's bytes; "" when it cannot be read.
inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's lines without their line ends (LF or CR LF); none when it
// cannot be read.
inline std::vector<std::string> fileLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The records of one type of a GAEB 90 file's lines: the text of each after
// its two-digit type.
inline std::vector<std::string> gaebRecords(const std::vector<std::string>& lines, const std::string& type) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(type, 0) == 0) out.push_back(l.substr(2, 72));
  return out;
}

// The page objects ("/Type /Page", not "/Pages") of a PDF file's bytes.
inline int pdfPageCount(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
    std::size_t name = at + 5;
    while (name < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[name]))) ++name;
    if (pdf.compare(name, 5, "/Page") != 0) continue;
    const std::size_t after = name + 5;
    if (after < pdf.size() && (std::isalnum(static_cast<unsigned char>(pdf[after])) || pdf[after] == '_')) continue;
    ++pages;
  }
  return pages;
}

}  // namespace kav::testfiles
