// 1,000,000 SetDialogData/GetDialogData pairs through the dispatch interface
// by member name, as the program's dialog refresh makes them; against the
// same pairs on nested standard maps keyed by text, as the store keeps its
// values, in the same run.
//   dialogcontainer_bench [pairs]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

  // The anchor: the same values on maps of maps, the numbers turned into
  // their decimal text as the store's keys are.
  using Names = std::map<std::string, std::vector<std::string>, std::less<>>;
  std::map<std::string, std::map<std::string, Names, std::less<>>, std::less<>> maps;
  for (int32_t d = 1; d <= 50; ++d)
    for (int32_t e = 0; e < 40; ++e)
      for (const char* n : names) maps[std::to_string(d)][std::to_string(e)][n] = {"0"};
  size_t anchorCheck = 0;
  auto anchorStart = std::chrono::steady_clock::now();
  for (long i = 0; i < pairs; ++i) {
    std::string dialog = std::to_string(1 + i % 50);
    std::string element = std::to_string(i % 40);
    const char* name = names[i % 8];
    std::vector<std::string>& values = maps[dialog][element][name];
    values.assign(1, "2,50");
    auto found = maps.find(dialog);
    auto e = found->second.find(element);
    auto v = e->second.find(name);
    std::string value = v->second.empty() ? std::string() : v->second.front();
    anchorCheck += value.size();
  }
  double anchor = std::chrono::duration<double>(std::chrono::steady_clock::now() - anchorStart).count();
  std::printf("the same pairs on nested maps: %.3f s, %.0f ns per pair (check %zu)\n", anchor, anchor * 1e9 / pairs,
              anchorCheck);
  std::printf("ratio (container / nested maps): %.2f\n", seconds / anchor);
  return 0;
}
