#include "tests/textdoc/external_tools.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kav::textdoc::test {
namespace {

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string findProgram(const std::string& name) {
  auto out = runCommand("command -v " + shellQuoted(name) + " 2>/dev/null");
  if (!out) return "";
  while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
  return *out;
}

std::string findLibreOffice() {
  std::string p = findProgram("soffice");
  return p.empty() ? findProgram("libreoffice") : p;
}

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

std::vector<std::string> libreOfficeConvert(const std::string& soffice, const std::vector<std::string>& paths,
                                            const std::string& outDir, const std::string& format) {
  // A profile of its own, so that a running LibreOffice is not disturbed.
  std::string profile = "file://" + outDir + "/lo-profile";
  std::string cmd = shellQuoted(soffice) + " -env:UserInstallation=" + shellQuoted(profile) +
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

bool warmLibreOffice(const std::string& soffice, const std::string& outDir) {
  const std::string rtf = outDir + "/warm-up.rtf";
  std::ofstream(rtf, std::ios::binary) << "{\\rtf1\\ansi warm-up\\par}";
  const std::string pdf = libreOfficePdf(soffice, rtf, outDir);
  std::remove(rtf.c_str());
  if (!pdf.empty()) std::remove(pdf.c_str());
  return !pdf.empty();
}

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

}  // namespace kav::textdoc::test
