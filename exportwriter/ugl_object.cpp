/*
 * Exposes a UGL order as an automation object: callers set its header texts through string
 * properties, add articles one call at a time, and then call Write. Every property getter and
 * setter reads or writes a field of the single UglOrder the object holds, and AddArtikel appends
 * to its article list, so Write renders whatever has been collected up to that call. Write renders
 * with the current clock's date, lists the refusals when the result is not writable, and otherwise
 * saves through a dialog.
 */
#include "exportwriter/ugl_object.h"

#include <exception>
#include <string>

#include "exportwriter/save_target.h"
#include "exportwriter/ugl_format.h"
#include "exportwriter/ugl_order.h"
#include "platform/base/clock.h"

namespace kav::exportwriter {
namespace {

using automation::AutoObject;
using automation::Call;
using automation::MemberTable;
using automation::Variant;
using automation::VarType;

class CUGL : public AutoObject {
 public:
  CUGL() : AutoObject(table()) {}

 private:
  // Failures are reported to the user; the member has no result.
  void write() {
    try {
      // Clock::current() is used so that a test which installed a FixedClock gets a pinned header
      // date.
      RenderedFile file = renderUgl(order_, Clock::current().now());
      if (!file.writable()) {
        showList("Die Datei wurde nicht geschrieben:", file.refusals);
        return;
      }
      saveThroughDialog(saveDialogRequest("UGL (*.ugl)|*.ugl"), file.bytes);
    } catch (const std::exception&) {
      showMessage("Die Datei konnte nicht geschrieben werden.\nDer Arbeitsspeicher reicht nicht aus.");
    }
  }

  // Registers a string property whose getter and setter are both bound to one UglOrder member
  // through the pointer-to-member `field`, so each line in table() adds one property without a
  // lambda pair of its own.
  static void text(MemberTable& m, const char* name, std::string UglOrder::*field) {
    m.property<CUGL>(
        name, VarType::String, [field](CUGL& u, Call& c) { c.setResult(u.order_.*field); },
        [field](CUGL& u, Call& c) { u.order_.*field = c.str(0); });
  }

  static const MemberTable& table();

  UglOrder order_;
};

const MemberTable& CUGL::table() {
  // Built once, on the first call, as a function-local static whose initialization C++ makes
  // thread-safe; every CUGL shares this one table.
  static const MemberTable t = [] {
    using S = VarType;
    MemberTable m;
    text(m, "HaendlerNummer", &UglOrder::haendlerNummer);
    text(m, "KundenNummer", &UglOrder::kundenNummer);
    text(m, "AnfrageArt", &UglOrder::anfrageArt);
    text(m, "AnfrageNummer", &UglOrder::anfrageNummer);
    text(m, "AuftragsText", &UglOrder::auftragsText);
    text(m, "VorgangsNummer", &UglOrder::vorgangsNummer);
    m.property<CUGL>(
        "LieferDatum", S::Date, [](CUGL& u, Call& c) { c.setResult(Variant::date(u.order_.lieferDatum)); },
        [](CUGL& u, Call& c) { u.order_.lieferDatum = c.date(0); });
    text(m, "WaehrungsKuerzel", &UglOrder::waehrungsKuerzel);
    text(m, "Sachbearbeiter", &UglOrder::sachbearbeiter);
    m.method<CUGL>("Write", S::Empty, {}, [](CUGL& u, Call&) { u.write(); });
    // BruttoPreis is accepted and not used: the price field takes NettoPreis.
    m.method<CUGL>("AddArtikel", S::Empty, {S::String, S::String, S::String, S::R8, S::R8, S::R8, S::String},
                   [](CUGL& u, Call& c) {
                     // Arguments by position: 0 article number, 1 and 2 descriptions, 3 quantity,
                     // 5 price (into both price fields), 6 unit. Articles are kept in call order
                     // and are only ever appended.
                     UglArtikel a;
                     a.artikelNummer = c.str(0);
                     a.bezeichnung1 = c.str(1);
                     a.bezeichnung2 = c.str(2);
                     a.menge = c.r8(3);
                     a.price = c.r8(5);
                     a.nettoPreis = c.r8(5);
                     a.mengenEinheit = c.str(6);
                     u.order_.articles.push_back(std::move(a));
                   });
    return m;
  }();
  return t;
}

}  // namespace

automation::Ref<AutoObject> createUgl() { return automation::Ref<AutoObject>(new CUGL); }

}  // namespace kav::exportwriter
