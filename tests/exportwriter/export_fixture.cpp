/*
 * Implements the shared writer fixture: SetUp pins the clock to the fixture's fixed clock and
 * creates a fresh scratch folder, and TearDown undoes both, so every test between them sees a
 * stable time and a folder of its own. The free helpers read a whole file, compare output with a
 * golden file, and split CR LF text into lines.
 */
#include "tests/exportwriter/export_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kav::exportwriter {

namespace fs = std::filesystem;

void ExportFixture::SetUp() {
  Clock::setCurrent(&clock_);
  std::string pattern = (fs::temp_directory_path() / "kav-export-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the name of the folder
  // it created.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  scratch_ = pattern;
}

void ExportFixture::TearDown() {
  Clock::setCurrent(nullptr);
  fs::remove_all(scratch_);
}

std::vector<std::string> ExportFixture::scratchEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(scratch_)) names.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified, so the names are sorted to give tests a stable
  // order.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<ui::FileDialogRequest> ExportFixture::fileDialogs() const {
  std::vector<ui::FileDialogRequest> out;
  for (const auto& e : ui_.events())
    if (e.kind == ui::UiEvent::Kind::FileDialog) out.push_back(e.file);
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void expectGolden(const std::string& name, const std::string& bytes) {
  std::string path = std::string(std::getenv("KAV_SOURCE_DIR")) + "/tests/exportwriter/golden/" + name;
  // When KAV_UPDATE_GOLDEN is set to any value, the golden file is rewritten with the current
  // bytes and nothing is compared.
  if (std::getenv("KAV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(bytes, readFile(path)) << "differs from " << path;
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(bytes.substr(start, end - start));
  // A final piece without CR LF is kept: "a\r\nb" gives {"a", "b"}, while "a\r\n" gives only
  // {"a"}.
  if (start < bytes.size()) out.push_back(bytes.substr(start));
  return out;
}

}  // namespace kav::exportwriter
