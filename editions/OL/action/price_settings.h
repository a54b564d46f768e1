#pragma once
// The price settings of dialog 92 ("Kalkulationsgrundlagen"): the price list
// (element 1167, which the lists read), the drop-down list that offers the
// installed price lists (1168), the hourly rate, VAT and discount. They are
// the project's: a project file holds them, as it holds every field's
// entry, and "Öffnen" reads them with the project; a new project starts
// from the installation's settings, those the program started with or those
// that "Übernehmen" (RETDB) made the installation's since, as the program
// writes them into its table. Each time the tree opens the dialog, the
// program puts its text fields back to the table's; the library puts the
// project's back.

#include <cstdint>
#include <map>
#include <string>

#include "store.h"

namespace ol {

constexpr int32_t kPriceDialog = 92;

class PriceSettings {
 public:
  // Program start: the settings as the program loaded them from its table.
  void start(const Store& store);
  // Datei, Neu: the installation's settings are the project's.
  void newProject(Store& store);
  // A project file was read: the settings it brought are the project's.
  void opened(const Store& store);
  // The tree opens the dialog ("Action92"), having put its text fields back
  // to the table's: the project's settings go back into it.
  void showProject(Store& store) const;
  // The dialog's window closed keeping what it shows: those settings are
  // the project's, with `asDefault` ("RETDB": its button, or its tool "Als
  // Vorgabe speichern") also the installation's.
  void accepted(const Store& store, bool asDefault);
  // Whether `name`, the action of an element of `dialog`, closes the dialog
  // saving its settings as the installation's ("RETDB").
  static bool savesAsDefault(const Store& store, int32_t dialog, const std::string& name);

 private:
  using Settings = std::map<int32_t, std::string>;  // element -> entry
  Settings installation_, project_;
};

// The price list chosen in the drop-down list becomes the project's; false
// when the drop-down list chooses none of its entries.
bool choosePriceList(Store& store);

// The window shows one price list, the one "Übernehmen" keeps: the
// drop-down list shows the price list the project names; a project naming
// one the list does not offer (a price list no longer installed) shows the
// one the list offers in its place.
void showChosenPriceList(Store& store);

}  // namespace ol
