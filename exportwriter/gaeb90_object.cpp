/*
 * Exposes the GAEB 90 writer as an automation object. Its member table maps each method name to a
 * lambda that reads the arguments from the Call, forwards them to one BillCollector and sets the
 * result. The Begin and End methods build the tree of Lose, positions and sub-positions, and the
 * setters fill either the open position or the bill itself. Write renders the bill with renderD81,
 * saves it through the host's save dialog and tells the user about refusals and cut texts. A
 * refused call shows a message box instead of raising an automation error.
 */
#include "exportwriter/gaeb90_object.h"

#include <cstdio>
#include <exception>
#include <string>

#include "exportwriter/bill.h"
#include "exportwriter/d81_format.h"
#include "exportwriter/save_target.h"
#include "platform/base/clock.h"

namespace kav::exportwriter {
namespace {

using automation::AutoObject;
using automation::Call;
using automation::MemberTable;
using automation::VarType;

// Shown when BeginLVPos is refused, which happens only while no position is open and the Los
// number is out of range.
constexpr const char* kNoLosMessage = "Zuerst Los anlegen";
constexpr const char* kMismatchMessage = "Begin / End Mismatch";

// Record 01's date when the caller set none: "dd.mm.yy".
std::string today() {
  CivilDate now = Clock::current().now();
  char buffer[32];
  // The year is printed as its distance from 2000.
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%02d", now.day, now.month, now.year - 2000);
  return buffer;
}

class gaeb90 : public AutoObject {
 public:
  gaeb90() : AutoObject(table()) {}

 private:
  // Runs `setter` on the open position; without one the user is told.
  template <typename F>
  bool onOpenPosition(F setter) {
    // Used by the position setters; without an open position they report a Begin/End mismatch and
    // change nothing.
    LVPosition* open = collector_.open();
    if (!open) {
      showMessage(kMismatchMessage);
      return false;
    }
    setter(*open);
    return true;
  }

  bool beginPosition(int los, const std::string& name) {
    if (collector_.beginPosition(los, name)) return true;
    showMessage(kNoLosMessage);
    return false;
  }

  // A refused Begin or End: the user is told; `ok` is passed on.
  bool reportMismatchUnless(bool ok) {
    if (!ok) showMessage(kMismatchMessage);
    return ok;
  }

  // TRUE when the file was written. Nothing escapes as an automation error.
  bool write() {
    try {
      Bill& bill = collector_.bill();
      std::string date = bill.datum.empty() ? today() : bill.datum;
      RenderedFile file = renderD81(bill, date);
      if (!file.writable()) {
        showList("Die Datei wurde nicht geschrieben:", file.refusals);
        return false;
      }
      if (saveThroughDialog(saveDialogRequest("GAEB (*.d81)|*.d81"), file.bytes) != SaveOutcome::Written) return false;
      // The date is stored only after a successful write, so a later Write of the same object
      // gives the same date.
      bill.datum = date;
      if (!file.cutTexts.empty())
        showList("Die Datei wurde geschrieben. Diese Texte waren für ihr Feld zu lang und wurden gekürzt:",
                 file.cutTexts);
      return true;
    } catch (const std::exception&) {
      showMessage("Die Datei konnte nicht geschrieben werden.\nDer Arbeitsspeicher reicht nicht aus.");
      return false;
    }
  }

  static const MemberTable& table();

  BillCollector collector_;
};

const MemberTable& gaeb90::table() {
  // Built once, on first use, through a function-local static.
  static const MemberTable t = [] {
    using S = VarType;
    MemberTable m;
    m.method<gaeb90>("AddLos", S::I4, {S::String},
                     [](gaeb90& w, Call& c) { c.setResult(w.collector_.addLos(c.str(0))); });
    m.method<gaeb90>("BeginLVPos", S::Bool, {S::I4, S::String},
                     [](gaeb90& w, Call& c) { c.setResult(w.beginPosition(c.i4(0), c.str(1))); });
    // EndLVPos returns nothing; a refusal only shows the mismatch message.
    m.method<gaeb90>("EndLVPos", S::Empty, {}, [](gaeb90& w, Call&) { w.reportMismatchUnless(w.collector_.end()); });
    m.method<gaeb90>("SetKurzText", S::Bool, {S::String}, [](gaeb90& w, Call& c) {
      c.setResult(w.onOpenPosition([&](LVPosition& p) { p.kurzText = c.str(0); }));
    });
    m.method<gaeb90>("SetLangText", S::Bool, {S::String}, [](gaeb90& w, Call& c) {
      c.setResult(w.onOpenPosition([&](LVPosition& p) { p.langText = c.str(0); }));
    });
    // The first argument is the currency's short code, the second its name.
    m.method<gaeb90>("SetWaehrung", S::Empty, {S::String, S::String}, [](gaeb90& w, Call& c) {
      w.collector_.bill().waehrungKurz = c.str(0);
      w.collector_.bill().waehrung = c.str(1);
    });
    m.method<gaeb90>("BeginSubPos", S::Bool, {},
                     [](gaeb90& w, Call& c) { c.setResult(w.reportMismatchUnless(w.collector_.beginSubPosition())); });
    // Returns TRUE even when end() is refused; the message box is then the only sign of it.
    m.method<gaeb90>("EndSubPos", S::Bool, {}, [](gaeb90& w, Call& c) {
      w.reportMismatchUnless(w.collector_.end());
      c.setResult(true);
    });
    // Lands on whichever position is open; only a sub-position's quantity reaches the file.
    m.method<gaeb90>("SetMenge", S::Empty, {S::R8},
                     [](gaeb90& w, Call& c) { w.onOpenPosition([&](LVPosition& p) { p.menge = c.r8(0); }); });
    m.method<gaeb90>("SetEinheit", S::Empty, {S::String},
                     [](gaeb90& w, Call& c) { w.onOpenPosition([&](LVPosition& p) { p.einheit = c.str(0); }); });
    m.method<gaeb90>("SetAuftraggeber", S::Empty, {S::String},
                     [](gaeb90& w, Call& c) { w.collector_.bill().auftraggeber = c.str(0); });
    m.method<gaeb90>("SetLeistungsverzeichnis", S::Empty, {S::String},
                     [](gaeb90& w, Call& c) { w.collector_.bill().leistungsverzeichnis = c.str(0); });
    m.method<gaeb90>("SetProjekt", S::Empty, {S::String},
                     [](gaeb90& w, Call& c) { w.collector_.bill().projekt = c.str(0); });
    m.method<gaeb90>("SetDatum", S::Empty, {S::String},
                     [](gaeb90& w, Call& c) { w.collector_.bill().datum = c.str(0); });
    m.method<gaeb90>("Write", S::Bool, {}, [](gaeb90& w, Call& c) { c.setResult(w.write()); });
    return m;
  }();
  return t;
}

}  // namespace

// Each call makes a new object with its own empty bill.
automation::Ref<AutoObject> createGaeb90() { return automation::Ref<AutoObject>(new gaeb90); }

}  // namespace kav::exportwriter
