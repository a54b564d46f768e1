/*
 * Sizes the control pools in app().counts from the dialog database. CountDialogControls takes,
 * from one grouped query, the largest number of controls of each type found in any single dialog.
 * CountFrameworkButtons tallies FrameworkButton rows by their Name. Both reset their counts before
 * reading and return early when the server gives no table handle.
 */
#include "program/startup/control_counts.h"

#include <algorithm>

#include "platform/base/textcase.h"
#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {

// The largest number of controls of each type in one dialog, 1 for a type
// without any: one grouped read of the Dialog table for all types (the
// types are matched as the table compares them, then told apart here).
void CountDialogControls() {
  ControlCounts& c = app().counts;
  c.MaxLabelCount = c.MaxEditCount = c.MaxFrameCount = c.MaxOptionCount = c.MaxButtonCount = c.MaxMemoCount =
      c.MaxComboCount = c.MaxComboListCount = 0;
  TableHandle h(app().DBServer);
  if (!h.valid()) return;
  // Each type starts with largest 0, and each query row raises it only when its count is bigger.
  struct Type { const char* name; int16_t* count; int32_t largest = 0; } types[] = {
      {"Label", &c.MaxLabelCount}, {"Edit", &c.MaxEditCount}, {"Picture", &c.MaxPictureCount},
      {"aFrame", &c.MaxFrameCount}, {"Option", &c.MaxOptionCount}, {"Button", &c.MaxButtonCount},
      {"CheckBox", &c.MaxCheckBoxCount}, {"Memo", &c.MaxMemoCount}, {"Combo", &c.MaxComboCount},
      {"ComboList", &c.MaxComboListCount},
  };
  std::string names;
  // Builds the quoted IN list "'Label', 'Edit', …" from the table above.
  for (const Type& t : types) names += std::string(names.empty() ? "'" : ", '") + t.name + "'";
  // Grouping by DialogID and ControlType gives one row per dialog and type, e.g. a dialog with 3
  // Edit rows gives ("Edit", 3).
  if (h.open(app().DialogDatabasePath, "SELECT ControlType, Count(*) AS Anzahl FROM Dialog WHERE ControlType IN (" +
                                           names + ") GROUP BY DialogID, ControlType") &&
      h.moveFirst()) {
    do {
      std::string type = h.text("ControlType");
      int32_t n = h.longValue("Anzahl");
      for (Type& t : types)
        if (equalsIgnoringCase(type, t.name)) t.largest = std::max(t.largest, n);
    } while (h.moveNext());
  }
  // A type without rows gets 1, and a count above 32767 is capped to fit int16_t: largest 0 gives
  // 1, 40000 gives 32767.
  for (const Type& t : types) *t.count = static_cast<int16_t>(std::clamp<int32_t>(t.largest, 1, 32767));
}

void CountFrameworkButtons() {
  ControlCounts& c = app().counts;
  c.ButtonBarCount = c.ButtonCheckCount = c.ButtonCount = c.BitmapCorpIDCount = c.BitmapCount = c.TextboxCount =
      c.StatusbarTextCount = 0;
  TableHandle h(app().DBServer);
  if (!h.valid()) return;
  // A failed open shows message 2 and leaves all seven frame counts at 0.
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
    // Names are compared exactly, with regard to case, so "Button" and "ButtonBar" count apart and
    // an unknown name counts nowhere.
    for (const Kind& k : kinds)
      if (name == k.name) ++*k.count;
  } while (h.moveNext());
}

}  // namespace kav::program
