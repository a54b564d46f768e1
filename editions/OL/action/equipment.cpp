/*
 * Carries a wall's Equipment to and from the store entries of the three cards. Each card reads and
 * writes only its own elements, so the conversions dispatch on the dialog number and do nothing
 * for any other. Reading falls back or clamps when a card holds values out of range. A table ties
 * each card to its accept and cancel elements, whose "Action<n>" names identify the buttons.
 */
#include "equipment.h"

#include <cstddef>
#include <string>

namespace ol {
namespace {

// Dialogs and elements of the three cards.
constexpr int32_t kPlateCard = 50, kConnectionCard = 52, kAccessoryCard = 53;
constexpr int32_t kPlate = 502, kBend = 522, kSoundproofing = 523, kWallFixing = 531, kFloorFixing = 532,
                  kShelves = 534;

// Each card's buttons "Übernehmen" and "Abbrechen".
struct CardButtons {
  int32_t card, accept, cancel;
};
// buttonsOf returns nullptr for any other dialog, which turns offerEquipmentAccept into a no-op
// and the accept and cancel checks into false.
constexpr CardButtons kCardButtons[] = {
    {kPlateCard, 504, 505}, {kConnectionCard, 524, 525}, {kAccessoryCard, 535, 536}};

const CardButtons* buttonsOf(int32_t dialog) {
  for (const CardButtons& b : kCardButtons)
    if (b.card == dialog) return &b;
  return nullptr;
}

std::string actionOf(int32_t button) { return "Action" + std::to_string(button); }

// The actuator plates of the combo box (table DLLTAB3), in its order.
struct Plate {
  int32_t product;
  const char* text;
};
const Plate kPlates[] = {{20, "Betätigungsplatte Duo, weiß"},
                         {22, "Betätigungsplatte Duo, chrom glänzend"},
                         {23, "Betätigungsplatte Duo, chrom matt"},
                         {24, "Betätigungsplatte Duo, schwarz"}};
constexpr int32_t kPlateCount = static_cast<int32_t>(sizeof kPlates / sizeof kPlates[0]);

// An unknown product shows the first plate's text.
const char* plateText(int32_t product) {
  for (const Plate& p : kPlates)
    if (p.product == product) return p.text;
  return kPlates[0].text;
}

// The plate the combo box shows: its text, else the entry it chose.
int32_t plateOf(const Store& store) {
  // The caption text is matched first. Failing that, "Value" is read as an index into kPlates: "2"
  // gives product 23, and an index outside 0..3 gives product 20.
  const std::string text = store.get(kPlateCard, kPlate, "Caption");
  for (const Plate& p : kPlates)
    if (text == p.text) return p.product;
  const int32_t index = wholeNumberOf(store.get(kPlateCard, kPlate, "Value"));
  return index >= 0 && index < kPlateCount ? kPlates[index].product : kPlates[0].product;
}

bool ticked(const Store& store, int32_t dialog, int32_t element) {
  const int32_t value = wholeNumberOf(store.get(dialog, element, "Value"));
  // Both 1 and -1 count as ticked, while tick writes only "1" or "0".
  return value == 1 || value == -1;
}

std::string tick(bool on) { return on ? "1" : "0"; }

}  // namespace

bool isEquipmentCard(int32_t dialog) {
  return dialog == kPlateCard || dialog == kConnectionCard || dialog == kAccessoryCard;
}

void equipmentToCard(Store& store, int32_t dialog, const Equipment& e) {
  if (dialog == kPlateCard) {
    store.set(kPlateCard, kPlate, "Caption", plateText(e.plate));
  } else if (dialog == kConnectionCard) {
    // The combo holds the bend as an offset from 26: bend 27 is written as "1". Reading adds 26
    // back, and any value outside 0..2 reads as 26.
    store.set(kConnectionCard, kBend, "Value", integerText(e.bend - 26));
    store.set(kConnectionCard, kSoundproofing, "Value", tick(e.soundproofing));
  } else if (dialog == kAccessoryCard) {
    store.set(kAccessoryCard, kWallFixing, "Value", tick(e.wallFixing));
    store.set(kAccessoryCard, kFloorFixing, "Value", tick(e.floorFixing));
    store.set(kAccessoryCard, kShelves, "Caption", integerText(e.shelves));
  }
}

void clearEquipmentCards(Store& store) {
  // Only cards whose element 0 has a non-empty "ItemAnzahl" are reset to a default Equipment.
  for (int32_t card : kEquipmentCards)
    if (!store.get(card, 0, "ItemAnzahl").empty()) equipmentToCard(store, card, Equipment{});
}

void equipmentFromCard(const Store& store, int32_t dialog, Equipment* e) {
  if (dialog == kPlateCard) {
    e->plate = plateOf(store);
  } else if (dialog == kConnectionCard) {
    const int32_t bend = wholeNumberOf(store.get(kConnectionCard, kBend, "Value"));
    e->bend = 26 + (bend >= 0 && bend <= 2 ? bend : 0);
    e->soundproofing = ticked(store, kConnectionCard, kSoundproofing);
  } else if (dialog == kAccessoryCard) {
    e->wallFixing = ticked(store, kAccessoryCard, kWallFixing);
    e->floorFixing = ticked(store, kAccessoryCard, kFloorFixing);
    const int32_t shelves = wholeNumberOf(store.get(kAccessoryCard, kShelves, "Caption"));
    // The shelf count is clamped to 0..5: a caption of "7" gives 5.
    e->shelves = shelves < 0 ? 0 : shelves > 5 ? 5 : shelves;
  }
}

std::string equipmentCaption(const std::string& wallName) {
  // An empty name gives the caption without a quoted wall name.
  return wallName.empty() ? std::string("Ausstattung der Wand") : "Ausstattung der Wand \"" + wallName + "\"";
}

void offerEquipmentAccept(Store& store, int32_t dialog, bool offered) {
  // "-1" enables the card's accept button and "0" greys it.
  if (const CardButtons* b = buttonsOf(dialog)) store.set(dialog, b->accept, "Active", offered ? "-1" : "0");
}

bool isEquipmentAccept(int32_t dialog, const std::string& name) {
  const CardButtons* b = buttonsOf(dialog);
  return b && name == actionOf(b->accept);
}

bool isEquipmentCancel(int32_t dialog, const std::string& name) {
  const CardButtons* b = buttonsOf(dialog);
  return b && name == actionOf(b->cancel);
}

}  // namespace ol
