#pragma once
// The content of an export file as it is to be written, with what the user
// must be told about it.

#include <string>
#include <vector>

namespace kav::exportwriter {

struct RenderedFile {
  std::string bytes;
  // Why the file must not be written (a value that has no place in the
  // format). When not empty, `bytes` is incomplete.
  std::vector<std::string> refusals;
  // "label: text" of every text that was cut to fit its field.
  std::vector<std::string> cutTexts;

  bool writable() const { return refusals.empty(); }
};

}  // namespace kav::exportwriter
