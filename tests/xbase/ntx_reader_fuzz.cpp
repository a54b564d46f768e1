// libFuzzer target: the Clipper index (.ntx) reader, on a data file of its
// own. An index file that opens must walk the records in the order a fresh
// index of its expression gives, find every record's key, and still open,
// in that order, after a record was appended through it.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/xbase/byte_io.h"
#include "platform/xbase/data_file.h"
#include "tests/xbase/fuzz_scratch.h"

namespace {

using kav::xbase::DataFile;
using kav::xbase::IndexId;

const std::string& folder() { return kav::xbase::testing::scratchFolder("kav_ntx_fuzz"); }

// Twelve records with repeated keys, one of them deleted.
void makeDataFile(const std::string& path) {
  if (!DataFile::create(path, {{"NR", 'C', 3, 0}, {"NAME", 'C', 8, 0}, {"N", 'N', 6, 2}, {"D", 'D', 8, 0}}))
    std::abort();
  DataFile file;
  if (!file.open(path)) std::abort();
  const char* const rows[][4] = {
      {"002", "Zander", "3", "20240301"}, {"001", "alpha", "-12.5", "19991231"}, {"002", "Bauer", "0", ""},
      {"010", "\xc3\x84rger", "-3", "20240229"}, {"001", "bauer", "100", "20000101"}, {"", "", "", ""},
      {"007", "Emil", "7.25", "20261231"}, {"003", "Zange", "999.99", "20270102"}, {"002", "Anker", "0.5", ""},
      {"100", "Beton", "-99.99", "19000101"}, {"005", "Dübel", "5", "20240131"}, {"001", "alpha", "1", ""}};
  for (const auto& row : rows) {
    file.blankRecord();
    for (int f = 0; f < 4; ++f) file.assignText(f, row[f]);
    if (!file.append()) std::abort();
  }
  if (!file.go(6) || !file.markDeleted()) std::abort();
}

std::vector<uint32_t> order(DataFile& file) {
  std::vector<uint32_t> seen;
  for (bool ok = file.top(); ok && seen.size() <= file.recordCount(); ok = file.skip()) seen.push_back(file.recordNumber());
  return seen;
}

// The order of a fresh index of `expression`.
std::vector<uint32_t> freshOrder(DataFile& file, const std::string& expression, bool unique) {
  auto fresh = file.createIndex(folder() + "/fresh.ntx", expression, unique);
  if (!fresh || !file.selectIndex(*fresh)) std::abort();
  std::vector<uint32_t> seen = order(file);
  file.closeIndex(*fresh);
  return seen;
}

bool sameOrder(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool unique) {
  return unique ? a.size() == b.size() : a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dbf = folder() + "/f.dbf", ntx = folder() + "/f.ntx";
  makeDataFile(dbf);
  if (!kav::xbase::replaceFile(ntx, std::string(reinterpret_cast<const char*>(data), size))) std::abort();

  DataFile file;
  if (!file.open(dbf)) std::abort();
  std::optional<IndexId> id = file.openIndex(ntx);
  if (!id) return 0;
  const std::string expression = file.indexExpression(*id);
  file.selectIndex(*id);
  const std::vector<uint32_t> walked = order(file);
  if (expression == "NR")
    for (uint32_t r : walked)
      if (!file.go(r) || !file.seek(file.text(0))) std::abort();
  file.selectIndex(std::nullopt);
  // An index that leaves out records is a unique one (one record of every
  // key, not necessarily the first): only its length is known.
  const bool unique = walked.size() < file.recordCount();
  if (!sameOrder(walked, freshOrder(file, expression, unique), unique)) std::abort();

  // Appending keeps the index; written back, it opens again in that order.
  file.selectIndex(*id);
  file.blankRecord();
  file.assignText(0, "004");
  file.assignText(1, "Neu");
  if (!file.append()) std::abort();
  file.close();
  DataFile again;
  if (!again.open(dbf)) std::abort();
  std::optional<IndexId> reopened = again.openIndex(ntx);
  if (!reopened || !again.selectIndex(*reopened)) std::abort();
  const std::vector<uint32_t> after = order(again);
  again.selectIndex(std::nullopt);
  if (!sameOrder(after, freshOrder(again, expression, unique), unique)) std::abort();
  return 0;
}
