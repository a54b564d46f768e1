/*
 * Runs outside programs through the shell for tests that check documents with them: finding a
 * program on the PATH, converting files with LibreOffice, and reading page counts, page text,
 * image sizes and word boxes out of PDFs with pdfinfo, pdftotext and pdfimages. Every command goes
 * through runCommand, which gives nothing when the pipe cannot be opened or the command exits
 * non-zero. Callers turn that failure into an empty string, -1 or an empty list. Every path or
 * name is passed through shellQuoted before it is joined into a command line.
 */
#include "tests/textdoc/external_tools.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/base/numbers.h"

namespace kav::textdoc::test {
namespace {

// Wraps the string in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// command -v exits non-zero for an unknown program, so runCommand fails and the result is "". The
// found path has its trailing line ends trimmed.
std::string findProgram(const std::string& name) {
  auto out = runCommand("command -v " + shellQuoted(name) + " 2>/dev/null");
  if (!out) return "";
  while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
  return *out;
}

// Prefers soffice and falls back to libreoffice; "" if neither is found.
std::string findLibreOffice() {
  std::string p = findProgram("soffice");
  return p.empty() ? findProgram("libreoffice") : p;
}

// Collects all of standard output; anything read is dropped if the exit status is non-zero.
std::optional<std::string> runCommand(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

// Converts every path in a single run. Each input maps to outDir/<stem>.<format>, or to "" if the
// run failed or that file is absent. Inputs with the same stem map to the same output path.
std::vector<std::string> libreOfficeConvert(const std::string& soffice, const std::vector<std::string>& paths,
                                            const std::string& outDir, const std::string& format) {
  // A profile and a home of its own, so that a running LibreOffice is not
  // disturbed and the user's settings change nothing.
  std::string profile = "file://" + outDir + "/lo-profile";
  std::string cmd = "HOME=" + shellQuoted(outDir) + " " + shellQuoted(soffice) + " -env:UserInstallation=" + shellQuoted(profile) +
                    " --headless --norestore --convert-to " + format + " --outdir " + shellQuoted(outDir);
  for (const std::string& path : paths) cmd += " " + shellQuoted(path);
  bool ran = runCommand(cmd + " >/dev/null 2>&1").has_value();
  std::vector<std::string> out;
  for (const std::string& path : paths) {
    std::string result = outDir + "/" + std::filesystem::path(path).stem().string() + "." + format;
    out.push_back(ran && std::filesystem::exists(result) ? result : "");
  }
  return out;
}

std::vector<std::string> libreOfficePdfs(const std::string& soffice, const std::vector<std::string>& rtfPaths,
                                         const std::string& outDir) {
  return libreOfficeConvert(soffice, rtfPaths, outDir, "pdf");
}

std::string libreOfficePdf(const std::string& soffice, const std::string& rtfPath, const std::string& outDir) {
  return libreOfficePdfs(soffice, {rtfPath}, outDir).front();
}

// Converts a one-line document, removes the RTF and any PDF, and reports whether a PDF appeared.
bool warmLibreOffice(const std::string& soffice, const std::string& outDir) {
  const std::string rtf = outDir + "/warm-up.rtf";
  std::ofstream(rtf, std::ios::binary) << "{\\rtf1\\ansi warm-up\\par}";
  const std::string pdf = libreOfficePdf(soffice, rtf, outDir);
  std::remove(rtf.c_str());
  if (!pdf.empty()) std::remove(pdf.c_str());
  return !pdf.empty();
}

// Reads the number after "Pages:" in pdfinfo's output; atoi skips the spaces in between. Gives -1
// if the tool fails or the line is missing.
int pdfPageCount(const std::string& pdf) {
  auto out = runCommand("pdfinfo " + shellQuoted(pdf) + " 2>/dev/null");
  if (!out) return -1;
  size_t at = out->find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(out->c_str() + at + 6);
}

std::string pdfPageText(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  auto out = runCommand("pdftotext -layout -f " + n + " -l " + n + " " + shellQuoted(pdf) + " - 2>/dev/null");
  return out.value_or("");
}

std::vector<PdfImage> pdfImages(const std::string& pdf) {
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  std::vector<PdfImage> images;
  auto out = runCommand("pdfimages -list " + shellQuoted(pdf) + " 2>/dev/null");
  if (!out) return images;
  std::istringstream lines(*out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string field; words >> field;) fields.push_back(field);
    if (fields.size() < 14 || fields[2] != "image") continue;  // headings; soft masks belong to their image
    const auto page = wholeNumber(fields[0]), pixelsWide = wholeNumber(fields[3]), pixelsHigh = wholeNumber(fields[4]);
    const auto ppiX = wholeNumber(fields[12]), ppiY = wholeNumber(fields[13]);
    if (!page || !pixelsWide || !pixelsHigh || !ppiX || !ppiY || *ppiX <= 0 || *ppiY <= 0) continue;
    PdfImage image;
    image.page = static_cast<int>(*page);
    // Pixels to points: 300 pixels at 150 ppi give 300 * 72 / 150 = 144 points.
    image.width = *pixelsWide * 72.0 / *ppiX;
    image.height = *pixelsHigh * 72.0 / *ppiY;
    images.push_back(image);
  }
  return images;
}

// Parses pdftotext's -bbox word boxes for one page. Finds the first word equal to `word` and
// returns it with every word on that line, each with its box height; returns nothing if the word
// is absent.
std::vector<PdfWord> pdfWordsOfLine(const std::string& pdf, int page, const std::string& word) {
  const std::string n = std::to_string(page);
  auto out = runCommand("pdftotext -bbox -f " + n + " -l " + n + " " + shellQuoted(pdf) + " - 2>/dev/null");
  if (!out) return {};
  struct Placed {
    PdfWord word;
    double top, bottom;
  };
  std::vector<Placed> placed;
  const std::regex pattern(R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(out->begin(), out->end(), pattern); it != std::sregex_iterator(); ++it) {
    // A coordinate that wholeNumber cannot read counts as 0.
    const double top = wholeNumber((*it)[1].str()).value_or(0), bottom = wholeNumber((*it)[2].str()).value_or(0);
    placed.push_back(Placed{PdfWord{(*it)[3].str(), bottom - top}, top, bottom});
  }
  auto found = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.word.text == word; });
  if (found == placed.end()) return {};
  // The words beside it: those that share a stretch of its height.
  std::vector<PdfWord> line;
  for (const Placed& p : placed)
    if (p.top < found->bottom && p.bottom > found->top) line.push_back(p.word);
  return line;
}

}  // namespace kav::textdoc::test
