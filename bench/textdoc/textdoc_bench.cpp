// Filling a list table row by row as the document windows do (caret to the
// row, insert rows, write cells), and saving and reading the result.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/benchmark_options.h"
#include "platform/textdoc/editor.h"

namespace {

using kav::textdoc::Editor;

// Each block puts the caret at row `row` of table 11, inserts rows when the editor allows it, then
// writes the two cells of the row below and sets an attribute on the row after; `row` grows by 2
// per block, so block 0 works on rows 2 and 3 and block 1 on rows 4 and 5.
void fill(Editor& ed, int blocks) {
  ed.loadRtfFile(TEXTDOC_DATA_DIR "/template.rtf");
  int row = 1;
  for (int i = 0; i < blocks; ++i) {
    ed.setSelectionStart(ed.cellStart(11, row, 1));
    if (ed.canInsertRows()) ed.insertRows(2, 3);
    ed.setCellText(11, row + 1, 4, std::to_string(i));
    ed.setCellText(11, row + 1, 5, "Artikeltext\r\nmit zweiter Zeile");
    ed.setCellAttribute(11, row + 2, 5, 1, 7270);
    row += 2;
  }
}

// A new editor each iteration, so every pass reloads the template and is timed with the fill.
void BM_FillRows(benchmark::State& state) {
  for (auto _ : state) {
    Editor ed;
    fill(ed, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(ed.document().parts.size());
  }
  // Gives the library the block count so that Complexity() can fit the times of 100, 400 and 1,600
  // blocks.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillRows)->Arg(100)->Arg(400)->Arg(1600)->Complexity();

// The table is filled once, outside the timed loop; each pass times writing it as RTF text and
// reading that into a fresh editor.
void BM_SaveAndRead(benchmark::State& state) {
  Editor ed;
  fill(ed, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Editor back;
    back.loadRtfText(ed.rtfText());
    benchmark::DoNotOptimize(back.document().parts.size());
  }
}
BENCHMARK(BM_SaveAndRead)->Arg(400)->Arg(1600);

constexpr const char* kUsage =
    "textdoc_bench [--benchmark_repetitions=N] [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS]\n"
    "              [other --benchmark_... options of the benchmark library]\n"
    "    a list table filled row by row in blocks of 100, 400 and 1,600 rows, and\n"
    "    the filled table saved as RTF and read back\n";

}  // namespace

int main(int argc, char** argv) { return kav::bench::runBenchmarks(argc, argv, kUsage); }
