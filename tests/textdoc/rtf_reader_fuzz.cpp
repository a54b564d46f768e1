// libFuzzer target: the RTF reader must never crash or hang, and whatever it
// reads must come back unchanged through the writer.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/textdoc/document.h"
#include "platform/textdoc/probe.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/textdoc/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kav::textdoc;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Document doc;
  if (!readRtf(input, doc)) return 0;
  std::string dump = dumpDocument(doc);
  Document back;
  if (!readRtf(writeRtf(doc), back) || dumpDocument(back) != dump) std::abort();
  return 0;
}
