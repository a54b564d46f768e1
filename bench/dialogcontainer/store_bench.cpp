// 1,000,000 SetDialogData/GetDialogData pairs through the dispatch interface
// by member name, as the program's dialog refresh makes them.
//   dialogcontainer_bench [pairs]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/client.h"
#include "automation/registry.h"

int main(int argc, char** argv) {
  using namespace kav::automation;
  if (!std::getenv("KAV_REGISTRY")) Registry::setDefaultPath(KAV_BENCH_REGISTRY);
  const long pairs = argc > 1 ? std::atol(argv[1]) : 1000000;
  AutoRef container = CreateObject("kavOrloServer2.kavDialogContainer2");

  // A store of realistic size: 50 dialogs of 40 elements with 8 names each.
  const char* names[] = {"Caption", "Value", "Action", "Visible", "Enabled", "ErrorMsg", "Limit", "IsNumeric"};
  for (int32_t d = 1; d <= 50; ++d)
    for (int32_t e = 0; e < 40; ++e)
      for (const char* n : names) container.call("SetDialogData", {0, d, e, n, "0", 0});

  size_t check = 0;
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < pairs; ++i) {
    int32_t dialog = static_cast<int32_t>(1 + i % 50);
    int32_t element = static_cast<int32_t>(i % 40);
    const char* name = names[i % 8];
    container.call("SetDialogData", {0, dialog, element, name, "2,50", 0});
    check += container.call("GetDialogData", {0, dialog, element, name, 0}).str().size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld SetDialogData/GetDialogData pairs: %.3f s, %.0f ns per pair, %.0f ns per call (check %zu)\n", pairs,
              seconds, seconds * 1e9 / pairs, seconds * 1e9 / (2.0 * pairs), check);
  return 0;
}
