/*
 * Shared helpers for the textdoc tests: fixture and scratch paths, list-window loading, table
 * markers, whole-part text and a dump filter for pictures.
 */
#include "tests/textdoc/test_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "platform/base/numbers.h"

namespace kav::textdoc::test {

std::string dataPath(const std::string& name) { return std::string(TEXTDOC_DATA_DIR) + "/" + name; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string tempPath(const std::string& name) {
  // One directory per process id, created on each call, so concurrent test runs do not share
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("kav_textdoc_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

Loaded loadLikeListWindow(Editor& editor, const std::string& path) {
  Loaded out;
  out.status = editor.loadRtfFile(path, [&](int number) {
    out.numbers.push_back(number);
    // Records each number and answers number + 32779, so -32768 becomes 11 and -32755 becomes 24.
    return static_cast<int16_t>(number + 32779);
  });
  return out;
}

std::vector<int> scanMarkedTables(Editor& editor, int highest) {
  std::vector<int> ids;
  for (int t = 11; t <= highest; ++t) {
    if (Val(editor.cellText(t, 1, 1)) == t) {
      ids.push_back(t);
      editor.setCellText(t, 1, 1, "");
    }
  }
  return ids;
}

std::string partText(Editor& editor, int part) {
  int before = editor.currentPart();
  editor.selectPart(part);
  // The selection saved belongs to the part just selected, and is restored before the previous
  // part is selected again.
  int start = editor.selectionStart(), length = editor.selectionLength();
  editor.setSelectionStart(0);
  editor.setSelectionLength(1 << 30);
  std::string text = editor.selectedText();
  editor.setSelectionStart(start);
  editor.setSelectionLength(length);
  editor.selectPart(before);
  return text;
}

std::string withPicturesAsWritten(const std::string& dump) {
  static const std::regex picture(R"(<picture id (-?\d+) (bmp|png) (.*?) bytes \d+ [0-9a-f]{16}>)");
  // Keeps id and description but drops format, byte count and hash, so a bmp written back as png
  // compares equal.
  return std::regex_replace(dump, picture, "<picture id $1 $3>");
}

}  // namespace kav::textdoc::test
