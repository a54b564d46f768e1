// The lists a user waits for: a demo project of 50 walls entered through the
// demo action library into a program started as the program starts (every
// dialog with its defaults), saved and opened again from its file as "Datei",
// "Öffnen..." opens it, then the tender, calculation, material and detail
// lists built through the list window's builders and each written as PDF, as
// the list window does. With --rtf each list is saved as RTF as well, and the
// text component's conversion of those four RTFs to PDF (read, laid out,
// written) is compared with LibreOffice converting the same RTFs in the same
// run, its start-up measured apart (skipped when it is not installed or with
// --no-libreoffice). Each run has a program folder and a user folder (where
// the wall sketches go) of its own.
// With --window each list is built by the OL list window instead, as the
// user opens it: loaded, shown and its preview drawn (with --keep, the PDF of
// the pages it shows and of its document laid out anew); its time and processor
// time from the window's creation to the drawn preview, and the peak of the
// process's memory meanwhile. --planner opens the tender's window and then
// the calculation's in one process, as a planner does. Under callgrind each
// window's instructions go to a dump of their own, named by the list.
// With --pdf-memory each list is written as PDF twice more, in one process
// and in turn: from a layout of a copy of the whole list, as the list windows
// did, and page by page from the list itself, as they do now; the memory the
// process took above what it held with the list built (its peak, reset
// before each) and the time of each. Since the peak is reset, a measure
// from outside (/usr/bin/time) sees only the peak since the last reset: the
// run says so at its end, with its own peak over the whole run.
// The allocator is set as the program sets it at start-up, unless
// --default-allocator.

#include <QApplication>
#include <QWidget>

#include <malloc.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/client.h"
#include "bench/common/arguments.h"
#include "platform/base/allocator.h"
#include "bench/common/libreoffice.h"
#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_defaults.h"
#include "program/startup/dialog_items.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_state.h"
#include "tests/editions/demo_wall.h"
#include "tests/program/demo_folder.h"
#include "tests/program/main_window_stub.h"
#include "tests/textdoc/external_tools.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
// The processor time of the process, in ms: steadier than the clock on a
// busy machine.
double processorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void act(int32_t dialog, const std::string& name) {
  kav::program::app().DialogContainer.call("Action", {1, dialog, name});
}
void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
  kav::program::SetContainerValue(0, dialog, element, name, value, false);
}

// A wall entered in dialog 20 as the panel does.
void enterWall(int type, int width, int height, int planking, int count, const std::string& name) {
  act(20, "Action20");
  for (const kav::editiontest::DialogEntry& e :
       kav::editiontest::demoWallEntries(type, width, height, planking, count, name))
    set(20, e.element, e.name, e.value);
  act(20, "Action206");
  act(20, "Action225");  // "Übernehmen"
}

const char* const kKinds[] = {"Ausschreibung", "Kalkulation", "Material", "Details"};
constexpr const char* kEntering = "Eingabe";
constexpr const char* kProcessor = "processor ";
constexpr const char* kPeak = "peak ";

// Copies `file` into the folder `keep`; false, with the cause said, when it
// cannot.
bool kept(const std::string& file, const std::string& keep) {
  std::error_code error;
  fs::copy_file(file, fs::path(keep) / fs::path(file).filename(), fs::copy_options::overwrite_existing, error);
  if (error) std::fprintf(stderr, "%s cannot be kept in %s: %s\n", file.c_str(), keep.c_str(), error.message().c_str());
  return !error;
}

// A figure of the process's status in KB ("VmRSS:", "VmHWM:"); -1 when
// it cannot be read.
long statusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  return -1;
}

struct PdfCost {
  double ms = 0;
  long aboveKilobytes = -1;  // the peak above what the process held before
};

// The process's peak memory in KB over the run, the peaks before each reset
// of its counter (pdfCost) among them.
long peakKilobytesBeforeResets = -1;
long runPeakKilobytes() { return std::max(peakKilobytesBeforeResets, statusKilobytes("VmHWM:")); }

// Writes a PDF by `write`, with the freed heap given back and the process's
// peak reset before: the time and the memory it took above what was there.
template <class Write>
PdfCost pdfCost(Write&& write) {
  peakKilobytesBeforeResets = runPeakKilobytes();
  malloc_trim(0);
  const bool reset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
  const long before = statusKilobytes("VmRSS:");
  const auto start = Clock::now();
  if (!write()) return {};
  PdfCost cost;
  cost.ms = msSince(start);
  const long peak = statusKilobytes("VmHWM:");
  if (reset && before >= 0 && peak >= 0) cost.aboveKilobytes = peak - before;
  return cost;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The times of one project built by a process of its own: "Eingabe" (the
// walls entered) and each list's build, in ms; with kProcessor before the
// list's name, the processor time of its build.
std::map<std::string, double> runProject(const std::string& self, int walls, const std::string& only, bool window,
                                         bool planner) {
  std::map<std::string, double> times;
  std::string command = "'" + self + "' " + std::to_string(walls) + " --no-libreoffice";
  if (!only.empty()) command += " --only " + only;
  if (planner) command += " --planner";
  else if (window) command += " --window";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return times;
  char line[512];
  while (std::fgets(line, sizeof line, out)) {
    char kind[64];
    int pages = 0, count = 0;
    double ms = 0, processor = 0;
    int read = std::sscanf(
        line, "%63s %d pages: built %lf ms, laid out and written as PDF %*f ms (processor: built %lf", kind, &pages,
        &ms, &processor);
    if (read < 3)
      read = std::sscanf(line, "%63s %d pages: in the list window %lf ms (processor %lf", kind, &pages, &ms, &processor);
    if (read >= 3) {
      times[kind] = ms;
      if (read == 4) times[kProcessor + std::string(kind)] = processor;
      long peak = 0;
      const char* peakAt = std::strstr(line, "peak memory ");
      if (peakAt && std::sscanf(peakAt, "peak memory %ld MiB", &peak) == 1) times[kPeak + std::string(kind)] = peak;
    } else if (std::sscanf(line, "project: %d walls entered in %lf ms", &count, &ms) == 2) {
      times[kEntering] = ms;
    }
  }
  if (pclose(out) != 0) times.clear();
  return times;
}

// Each project size built `runs` times by each program, the programs and
// sizes by turns, so that a change in the machine's load meets them alike.
int compareSizes(const std::vector<std::string>& programs, const std::vector<int>& sizes, int runs,
                 const std::string& only, bool window, bool planner) {
  std::vector<std::string> lists;
  if (planner) lists = {kKinds[0], kKinds[1]};
  else if (!only.empty()) lists = {only};
  else lists.assign(std::begin(kKinds), std::end(kKinds));
  // program -> list -> walls -> times
  std::vector<std::map<std::string, std::map<int, std::vector<double>>>> samples(programs.size());
  for (int run = 0; run < runs; ++run)
    for (int walls : sizes)
      for (size_t p = 0; p < programs.size(); ++p) {
        std::map<std::string, double> times = runProject(programs[p], walls, only, window, planner);
        if (std::count_if(lists.begin(), lists.end(), [&](const std::string& l) { return times.count(l) > 0; }) <
                static_cast<long>(lists.size())) {
          std::printf("the project of %d walls was not built by %s\n", walls, programs[p].c_str());
          return 1;
        }
        for (const auto& [kind, ms] : times) samples[p][kind][walls].push_back(ms);
      }
  std::vector<std::string> rows{kEntering};
  rows.insert(rows.end(), lists.begin(), lists.end());
  const int smallest = sizes.front(), largest = sizes.back();
  for (size_t p = 0; p < programs.size(); ++p) {
    if (programs.size() > 1) std::printf("%s\n", programs[p].c_str());
    std::printf("median of %d runs, ms     ", runs);
    for (int walls : sizes) std::printf(" %8d", walls);
    std::printf("   %d/%d  (of processor time)\n", largest, smallest);
    for (const std::string& kind : rows) {
      std::map<int, std::vector<double>>& s = samples[p][kind];
      std::printf("%-26s", kind == kEntering ? "walls entered" : (kind + (window ? " in window" : " built")).c_str());
      for (int walls : sizes) std::printf(" %8.0f", median(s[walls]));
      auto growth = [&](std::map<int, std::vector<double>>& of) {
        const double small = median(of[smallest]), large = median(of[largest]);
        return small > 0 ? large / small : 0;
      };
      std::printf("   %6.2f", growth(s));
      if (kind != kEntering) std::printf("  (%.2f)", growth(samples[p][kProcessor + kind]));
      std::printf("\n");
      if (kind == kEntering) continue;
      for (const char* figure : {kProcessor, kPeak}) {
        std::map<int, std::vector<double>>& f = samples[p][figure + kind];
        if (f.empty()) continue;
        std::printf("  %-24s", figure == kPeak ? "peak memory, MiB" : "processor time, ms");
        for (int walls : sizes) std::printf(" %8.0f", median(f[walls]));
        std::printf("\n");
      }
    }
  }
  return 0;
}

// The list of that name; nullptr for any other name.
const char* listNamed(const char* name) {
  auto named =
      std::find_if(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return std::strcmp(k, name) == 0; });
  return named == std::end(kKinds) ? nullptr : *named;
}

// "800,3200" as sizes in rising order, at least two of them (the growth
// from the smallest to the largest is what they are for); empty when it is
// no such list.
std::vector<int> sizesOf(const std::string& text) {
  std::vector<int> sizes;
  size_t at = 0;
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    const std::optional<long> n = kav::bench::positiveCount(std::string_view(text).substr(at, comma - at));
    if (!n || *n > 100000 || (!sizes.empty() && *n <= sizes.back())) return {};
    sizes.push_back(static_cast<int>(*n));
    at = comma + 1;
  }
  if (sizes.size() < 2) return {};
  return sizes;
}

}  // namespace

constexpr const char* kUsage =
    "wall_lists_bench [--runs N] [--sizes A,B,...] [--only LIST] [--window | --planner] [--child PROGRAM ...]\n"
    "    projects of A, B, ... walls (50,200,400; two sizes at least, rising), each\n"
    "    built N times (3) by a process of its own (PROGRAM: this one; several\n"
    "    --child programs, two builds say, take their turns in the same run); the\n"
    "    median times of entering the walls and of each list's build (or of LIST's\n"
    "    alone), and their growth from the smallest project to the largest;\n"
    "    --window: of each list's window instead; --planner: of the tender's window\n"
    "    and then the calculation's, in one process\n"
    "wall_lists_bench WALLS [--rtf] [--no-libreoffice] [--keep FOLDER] [--only LIST] [--pdf-memory]\n"
    "                 [--default-allocator] [--window | --planner]\n"
    "    one project of WALLS walls: each list (or the LIST named: Ausschreibung,\n"
    "    Kalkulation, Material, Details) built, laid out and written as PDF;\n"
    "    --rtf saves each list as RTF too (its time and size) and compares the text\n"
    "    component's conversion of the four RTFs to PDF with LibreOffice's (its\n"
    "    start-up measured apart) unless --no-libreoffice; FOLDER (made when it is\n"
    "    missing) keeps the PDFs (and RTFs) and the project file; --pdf-memory\n"
    "    writes each PDF from a layout of a copy of the list and page by page from\n"
    "    the list, in turn: memory above\n"
    "    the built list, a page, and time of each (the process's peak-memory counter\n"
    "    is reset before each, so /usr/bin/time reports less than the run used: the\n"
    "    run's own peak is printed at its end); --default-allocator leaves the C\n"
    "    library's allocator as it is (the program sets it at start-up); --window\n"
    "    builds each list by the OL list window as the user opens it (loaded, shown,\n"
    "    its preview drawn) and tells that time and the process's peak memory meanwhile\n"
    "    instead (FOLDER keeps the PDF of the pages it shows, LIST-window.pdf, and of\n"
    "    its document laid out anew); --planner opens the tender's window and then the calculation's, as\n"
    "    a planner does (under callgrind, each window's instructions are dumped apart)\n";

int main(int argc, char** argv) {
  using kav::bench::positiveCount;
  using kav::bench::refused;
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  if (argc == 1 || std::strcmp(argv[1], "--runs") == 0 || std::strcmp(argv[1], "--child") == 0 ||
      std::strcmp(argv[1], "--sizes") == 0 || std::strcmp(argv[1], "--only") == 0 ||
      std::strcmp(argv[1], "--window") == 0 || std::strcmp(argv[1], "--planner") == 0) {
    int runs = 3;
    bool window = false, planner = false;
    std::vector<int> sizes{50, 200, 400};
    std::vector<std::string> children;
    std::string only;
    for (int i = 1; i < argc; i += 2) {
      if (std::strcmp(argv[i], "--window") == 0 || std::strcmp(argv[i], "--planner") == 0) {
        window = true;
        planner = planner || std::strcmp(argv[i], "--planner") == 0;
        --i;
        continue;
      }
      if (i + 1 == argc) return refused(argv[i], kUsage);
      const std::optional<long> count = positiveCount(argv[i + 1]);
      if (std::strcmp(argv[i], "--runs") == 0 && count && *count <= 1000) runs = static_cast<int>(*count);
      else if (std::strcmp(argv[i], "--child") == 0) children.push_back(argv[i + 1]);
      else if (std::strcmp(argv[i], "--sizes") == 0 && !sizesOf(argv[i + 1]).empty()) sizes = sizesOf(argv[i + 1]);
      else if (std::strcmp(argv[i], "--only") == 0 && listNamed(argv[i + 1])) only = listNamed(argv[i + 1]);
      else if (std::strcmp(argv[i], "--runs") == 0 || std::strcmp(argv[i], "--sizes") == 0 ||
               std::strcmp(argv[i], "--only") == 0)
        return refused(argv[i + 1], kUsage);
      else return refused(argv[i], kUsage);
    }
    if (children.empty()) children.push_back(argv[0]);
    if (planner && !only.empty()) return refused("--only", kUsage);
    return compareSizes(children, sizes, runs, only, window, planner);
  }
  int walls = 50;
  bool wallsGiven = false;
  bool libreOffice = true, rtf = false, pdfMemory = false, defaultAllocator = false, inWindow = false;
  std::string keep;
  std::vector<const char*> kinds(std::begin(kKinds), std::end(kKinds));
  for (int i = 1; i < argc; ++i) {
    const std::optional<long> count = positiveCount(argv[i]);
    if (std::strcmp(argv[i], "--no-libreoffice") == 0) libreOffice = false;
    else if (std::strcmp(argv[i], "--rtf") == 0) rtf = true;
    else if (std::strcmp(argv[i], "--pdf-memory") == 0) pdfMemory = true;
    else if (std::strcmp(argv[i], "--default-allocator") == 0) defaultAllocator = true;
    else if (std::strcmp(argv[i], "--window") == 0) inWindow = true;
    else if (std::strcmp(argv[i], "--planner") == 0) {
      inWindow = true;
      kinds = {kKinds[0], kKinds[1]};
    }
    else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) keep = argv[++i];
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      const char* only = argv[++i];
      if (!listNamed(only)) return refused(only, kUsage);
      kinds = {listNamed(only)};
    }
    else if (count && *count <= 100000 && !wallsGiven) {
      walls = static_cast<int>(*count);
      wallsGiven = true;  // a second count would silently replace the first
    }
    else return refused(argv[i], kUsage);
  }
  if (!keep.empty()) {
    std::error_code made;
    fs::create_directories(keep, made);
    if (made || !fs::is_directory(keep)) {
      std::fprintf(stderr, "the folder %s cannot be made: %s\n", keep.c_str(), made.message().c_str());
      return 1;
    }
  }
  if (!defaultAllocator) kav::setUpProgramHeap();
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string self = argv[0];
  fs::path program = fs::path(self.substr(0, self.rfind('/') + 1)) / ".." / "bin";
  setenv("KAV_REGISTRY", (program / "kav-servers.reg").c_str(), 1);
  // A private copy of the program folder's demo data.
  fs::path root = fs::temp_directory_path() / ("kav_wall_lists_bench_" + std::to_string(QCoreApplication::applicationPid()));
  fs::remove_all(root);
  fs::create_directories(root / "user");
  kav::program::testing::copyDemoData(program, root);
  // The wall sketches go to a user folder of this run: no other run
  // replaces them meanwhile, and none are there before.
  setenv("XDG_DATA_HOME", (root / "user").c_str(), 1);

  kav::RegionalSettings::setCurrent(kav::RegionalSettings::germany());
  kav::FixedClock clock{kav::CivilDate{2026, 3, 5, 10, 0, 0}};
  kav::Clock::setCurrent(&clock);
  kav::ui::RecordingUi ui;
  kav::ui::ScopedHostUi scope(ui);
  kav::program::resetApp();
  kav::walllists::resetListState();
  kav::program::testing::pointAtDemoEdition(root);
  kav::program::testing::createServers();
  kav::program::AppState& a = kav::program::app();
  a.DialogContainer.call("SetActionDLL", {kav::nativePath(a.ManufacturerFolder + "OLAction.so")});
  a.DialogContainer.call("SetdataBase", {kav::nativePath(a.DialogDatabasePath)});
  // Every dialog with its defaults, as the program's start gives them (the
  // print options' prefix of the wall number among them).
  kav::program::testing::MainWindowStub mainWindow;
  kav::program::SetAllDialogsNewDefault(mainWindow);
  act(-2, "ActionStart");

  auto entering = Clock::now();
  for (int w = 0; w < walls; ++w) {
    enterWall(1 + w % 5, 1000 + 100 * (w % 8), 1150 + 50 * (w % 3), w % 3 == 0 ? 0 : w % 3 == 1 ? 18 : 25, 1 + w % 4,
              "Wand " + std::to_string(w + 1));
  }
  set(92, 1018, "Caption", "19");
  set(92, 1017, "Caption", "50");
  set(92, 1167, "Caption", "Preisliste2026");
  std::printf("project: %d walls entered in %.0f ms\n", walls, msSince(entering));
  // Saved, and opened from its file as "Datei", "Öffnen..." opens a project:
  // the action library reads it, the container takes its values.
  const auto reopening = Clock::now();
  const std::string projectFile = (root / "Projekt.qdl").string();
  ui.queueFile(projectFile);
  act(-2, "ActionQDLDateiSpeichern");
  ui.queueFile(projectFile);
  act(-2, "ActionLaden");
  a.DialogContainer.call("Load", {std::string()});
  const int opened = kav::walllists::mainCount("Material");
  if (opened != walls) {
    std::printf("the project saved as %s opened with %d walls instead of %d\n", projectFile.c_str(), opened, walls);
    return 1;
  }
  std::printf("project: saved and opened from its file in %.0f ms\n", msSince(reopening));
  if (!keep.empty() && !kept(projectFile, keep)) return 1;

  std::vector<std::string> rtfs;
  double total = 0;
  for (const char* kind : kinds) {
    auto start = Clock::now();
    const double startProcessor = processorMs();
    kav::walllists::setMainText("frmListenDatei", kind);
    if (inWindow) {
      // The freed heap is not given back: the program keeps it for the
      // next window (allocator.h).
      const bool peakReset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5");
      CALLGRIND_ZERO_STATS;
      kav::walllists::frmListenOL window(nullptr);
      window.load();
      if (window.outcome() != kav::walllists::LoadOutcome::Built) {
        std::printf("%s: not built\n", kind);
        return 1;
      }
      window.window()->show();
      window.window()->grab();  // the preview drawn
      const double opened = msSince(start);
      const double openedProcessor = processorMs() - startProcessor;
      CALLGRIND_DUMP_STATS_AT(kind);
      const long peak = peakReset ? statusKilobytes("VmHWM:") : -1;
      const int pages = kav::textdoc::pageCount(window.document());
      if (!keep.empty()) {
        // The pages the window shows and prints, and the document laid out
        // anew page by page: the same text.
        const std::string shown = (fs::path(keep) / (std::string(kind) + "-window.pdf")).string();
        const std::string paged = (fs::path(keep) / (std::string(kind) + ".pdf")).string();
        if (!kav::textdoc::writePdf(kav::textdoc::pageLayout(window.document()), shown) ||
            !kav::textdoc::writePdf(std::as_const(window.document()).document(), paged))
          return 1;
      }
      window.unload();
      total += opened;
      std::printf("%-13s %3d pages: in the list window %6.0f ms (processor %6.0f ms), peak memory %s MiB\n", kind,
                  pages, opened, openedProcessor, peak < 0 ? "?" : std::to_string(peak / 1024).c_str());
      continue;
    }
    kav::textdoc::Editor doc;
    kav::walllists::ListDocument pipeline(doc, {}, kav::walllists::olEdition());
    if (pipeline.load() != kav::walllists::LoadOutcome::Built) {
      std::printf("%s: not built\n", kind);
      return 1;
    }
    double built = msSince(start);
    const double builtProcessor = processorMs() - startProcessor;
    auto writing = Clock::now();
    const double writingProcessor = processorMs();
    std::string pdf = (root / (std::string(kind) + ".pdf")).string();
    const kav::textdoc::Document& list = std::as_const(doc).document();
    if (!kav::textdoc::writePdf(list, pdf)) return 1;
    double written = msSince(writing);
    const double writtenProcessor = processorMs() - writingProcessor;
    total += built + written;
    const int pages = kav::textdoc::pageCount(doc);
    std::printf("%-13s %3d pages: built %6.0f ms, laid out and written as PDF %6.0f ms"
                " (processor: built %6.0f ms, PDF %6.0f ms)\n",
                kind, pages, built, written, builtProcessor, writtenProcessor);
    if (!keep.empty() && !kept(pdf, keep)) return 1;
    if (pdfMemory) {
      const PdfCost paged = pdfCost([&] { return kav::textdoc::writePdf(list, pdf).isOk(); });
      const PdfCost whole = pdfCost([&] { return kav::textdoc::writePdf(kav::textdoc::DocumentLayout(list), pdf).isOk(); });
      if (whole.aboveKilobytes < 0 || paged.aboveKilobytes < 0) {
        std::printf("%-13s memory: not measured\n", kind);
        return 1;
      }
      std::printf("%-13s PDF above the built list: layout of a copy %5.0f MB, %3.0f KB a page, %6.0f ms;"
                  " page by page %5.0f MB, %3.0f KB a page, %6.0f ms\n",
                  kind, whole.aboveKilobytes / 1024.0, static_cast<double>(whole.aboveKilobytes) / pages, whole.ms,
                  paged.aboveKilobytes / 1024.0, static_cast<double>(paged.aboveKilobytes) / pages, paged.ms);
    }
    if (!rtf) continue;
    rtfs.push_back((root / (std::string(kind) + ".rtf")).string());
    auto saving = Clock::now();
    if (!doc.saveRtfFile(rtfs.back())) return 1;
    std::printf("%-13s saved as RTF %6.0f ms, %.1f MB\n", kind, msSince(saving),
                static_cast<double>(fs::file_size(rtfs.back())) / 1e6);
    if (!keep.empty() && !kept(rtfs.back(), keep)) return 1;
  }
  std::printf("%s: %.0f ms\n",
              kinds.size() == std::size(kKinds) ? "four lists" : kinds.size() == 1 ? kinds.front() : "both lists", total);
  if (pdfMemory) {
    const long peak = runPeakKilobytes();
    std::printf("peak memory of the run: %s MB; --pdf-memory resets the process's peak-memory counter before each"
                " PDF it measures, so a measure from outside (/usr/bin/time) reports only the peak since the last"
                " reset, less than the run used\n",
                peak < 0 ? "not known" : std::to_string((peak + 512) / 1024).c_str());
  }

  std::string soffice = rtf && libreOffice ? kav::textdoc::test::findLibreOffice() : "";
  if (!rtf) {
  } else if (soffice.empty()) {
    std::printf("LibreOffice: not run, comparison skipped\n");
  } else {
    // The same work on both sides: the four saved RTFs read, laid out and
    // written as PDF.
    auto converting = Clock::now();
    for (const std::string& file : rtfs) {
      kav::textdoc::Editor read;
      if (!read.loadRtfFile(file)) return 1;
      kav::textdoc::DocumentLayout layout(read.document());
      if (!kav::textdoc::writePdf(layout, (root / (fs::path(file).stem().string() + "-read.pdf")).string())) return 1;
    }
    const double ours = msSince(converting);
    std::printf("text component RTF->PDF of the four lists: %.0f ms\n", ours);
    std::string outDir = (root / "lo").string();
    fs::create_directories(outDir);
    const kav::bench::LibreOfficeTimes lo = kav::bench::timeLibreOffice(soffice, rtfs, outDir, 1);
    if (!lo.ok) {
      std::printf("LibreOffice: conversion failed, comparison skipped\n");
    } else {
      std::printf("LibreOffice start-up (a one-line RTF converted): %.0f ms\n", lo.startup * 1e3);
      std::printf("LibreOffice RTF->PDF of the four lists: %.0f ms, without its start-up %.0f ms%s\n", lo.total * 1e3,
                  lo.converting() * 1e3, lo.pdfs == static_cast<int>(rtfs.size()) ? "" : " (some failed)");
      std::printf("ratio (LibreOffice converting without its start-up / text component converting): %sx\n",
                  kav::fixedNumberText(lo.converting() * 1e3 / ours, 1).c_str());
    }
  }
  kav::program::resetApp();
  kav::Clock::setCurrent(nullptr);
  fs::remove_all(root);
  return 0;
}
