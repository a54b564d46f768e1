// libFuzzer target: the xBase data file (.dbf) and memo file (.dbt) reader.
// The input is a data file, then (after the 16-bit length of the data file at
// its start) the memo file. A file that opens must read every field of every
// record, take a change of its first record and an appended record, and open
// again with one record more.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/xbase/byte_io.h"
#include "platform/xbase/data_file.h"
#include "tests/xbase/fuzz_scratch.h"

namespace {

using kav::xbase::DataFile;

const std::string& folder() { return kav::xbase::testing::scratchFolder("kav_dbf_fuzz"); }

void readEverything(DataFile& file) {
  for (uint32_t r = 1; r <= file.recordCount(); ++r) {
    if (!file.go(r)) std::abort();  // every counted record is there
    file.deleted();
    for (int f = 0; f < file.fieldCount(); ++f) {
      const std::string text = file.text(f);
      file.number(f);
      file.integer(f);
      file.logical(f);
      if (file.field(f).type == 'D') kav::xbase::formatDate(text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t dbfSize = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string dbf = folder() + "/f.dbf", dbt = folder() + "/f.dbt";
  if (!kav::xbase::replaceFile(dbf, bytes.substr(0, dbfSize)) || !kav::xbase::replaceFile(dbt, bytes.substr(dbfSize)))
    std::abort();

  DataFile file;
  if (!file.open(dbf)) return 0;
  readEverything(file);
  const uint32_t count = file.recordCount();
  if (count > 0 && file.go(1)) {
    file.assignText(0, "ge\xc3\xa4ndert");
    file.write();
  }
  file.appendStart();
  for (int f = 0; f < file.fieldCount(); ++f) file.assignText(f, "1");
  if (!file.append()) return 0;  // a memo file that cannot take the text
  file.close();

  DataFile again;
  if (!again.open(dbf) || again.recordCount() != count + 1) std::abort();
  readEverything(again);
  return 0;
}
