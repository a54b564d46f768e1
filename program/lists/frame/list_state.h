#pragma once
// The state the list windows share: the list kind, the page count, the price
// settings as the user typed them and the money sums of the document being
// built, plus the main window's container values (dialog -2, element 0) by key.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kav::walllists {

// The VELT tender tells long (1) from short (2) texts; the OL tender is 2.
enum ListKindCode : int16_t {
  kMaterialList = 0,
  kLongTenderList = 1,
  kShortTenderList = 2,
  kTenderList = 2,
  kCalculationList = 3
};

struct ListState {
  int16_t ListKind = 0;
  int16_t PageCount = 0;
  std::string VatPercent, DiscountPercent, HourlyRate;
  // The element of the price dialog whose caption names the project's price
  // list, as the edition's price settings were read last (catalogue.h).
  int32_t PriceListElement = 1167;
  // The project's single articles are being listed (article_lookups.h).
  bool SingleArticles = false;
  double NetTotal = 0, WallSum = 0, WallMaterialSum = 0, WallLabourSum = 0, ProjectCalcTotal = 0, SectionSum = 0,
         TotalAssemblyTime = 0, FrameLabourSum = 0, PlankingLabourSum = 0, WallLabourSubtotal = 0;
  double SumBlockTotal = 0;
  // Why the list being built cannot be billed (a price or rate; empty: none
  // stands in its way), why it lacks what the manufacturer's data must give
  // it (empty: nothing is missing), and whether the list built last was
  // refused (list_refusal.h).
  std::string Refusal;
  std::string MissingData;
  bool Refused = false;
  // The template loaded last, and its tables with the rows each holds below
  // its first (template_tables.h).
  std::string TemplateFile;
  std::vector<std::pair<int, int>> TemplateRowsBelow;
};

// The one state of the running program (tests reset it).
ListState& listState();
void resetListState();

// Values of the main window's dialog (-2) in the container.
std::string mainText(const std::string& key, int32_t element = 0, int32_t index = 0);
void setMainText(const std::string& key, const std::string& value, int32_t element = 0);
int32_t mainCount(const std::string& key, int32_t element = 0);
// A value of any dialog, index 0, and its "Caption".
std::string dialogText(int32_t dialog, int32_t element, const std::string& name);
std::string dialogCaption(int32_t dialog, int32_t element);
bool dialogLoaded(int32_t dialog);

// The print options dialog, and whether its option element `element` is set
// ("-1" or "1").
constexpr int32_t kPrintOptions = 94;
bool printOptionSet(int32_t element);

}  // namespace kav::walllists
