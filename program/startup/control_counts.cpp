#include "program/startup/control_counts.h"

#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

// The largest number of rows of `type` in one dialog; 1 for a type without rows.
int16_t largestRun(TableHandle& h, const std::string& type) {
  h.open(app().DialogDatabasePath, "SELECT * FROM Dialog WHERE ControlType = '" + type + "' ORDER BY DialogID");
  h.moveFirst();
  int32_t n = h.recordCount(false);
  int32_t dialog = h.longValue("DialogID");
  int32_t run = 1, best = 0;
  for (int32_t i = 1; i < n; ++i) {
    h.moveNext();
    int32_t next = h.longValue("DialogID");
    if (next == dialog) {
      ++run;
    } else {
      best = std::max(best, run);
      dialog = next;
      run = 1;
    }
  }
  best = std::max(best, run);
  return static_cast<int16_t>(std::min<int32_t>(best, 32767));
}

}  // namespace

void CountDialogControls() {
  ControlCounts& c = app().counts;
  c.MaxLabelCount = c.MaxEditCount = c.MaxFrameCount = c.MaxOptionCount = c.MaxButtonCount = c.MaxMemoCount =
      c.MaxComboCount = c.MaxComboListCount = 0;
  TableHandle h(app().DBServer);
  if (!h.valid()) return;
  struct Type { const char* name; int16_t* count; } types[] = {
      {"Label", &c.MaxLabelCount}, {"Edit", &c.MaxEditCount}, {"Picture", &c.MaxPictureCount},
      {"aFrame", &c.MaxFrameCount}, {"Option", &c.MaxOptionCount}, {"Button", &c.MaxButtonCount},
      {"CheckBox", &c.MaxCheckBoxCount}, {"Memo", &c.MaxMemoCount}, {"Combo", &c.MaxComboCount},
      {"ComboList", &c.MaxComboListCount},
  };
  for (const Type& t : types) *t.count = largestRun(h, t.name);
}

void CountFrameworkButtons() {
  ControlCounts& c = app().counts;
  c.ButtonBarCount = c.ButtonCheckCount = c.ButtonCount = c.BitmapCorpIDCount = c.BitmapCount = c.TextboxCount =
      c.StatusbarTextCount = 0;
  TableHandle h(app().DBServer);
  if (!h.valid()) return;
  if (!h.open(app().DialogDatabasePath, "SELECT * FROM FrameworkButton ORDER BY ID")) {
    ShowMessage(2);
    return;
  }
  struct Kind { const char* name; int16_t* count; } kinds[] = {
      {"ButtonBar", &c.ButtonBarCount}, {"ButtonCheck", &c.ButtonCheckCount}, {"Button", &c.ButtonCount},
      {"BitmapCorpID", &c.BitmapCorpIDCount}, {"Bitmap", &c.BitmapCount}, {"Textbox", &c.TextboxCount},
      {"StatusbarText", &c.StatusbarTextCount},
  };
  h.moveFirst();
  do {
    std::string name = h.text("Name");
    for (const Kind& k : kinds)
      if (name == k.name) ++*k.count;
  } while (h.moveNext());
}

}  // namespace kav::program
