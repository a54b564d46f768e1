#pragma once
// The equipment of a wall in the three tab cards of dialogs 50, 52 and 53
// ("Ausstattung"): actuator plate, connection bend, sound insulation, fixing
// sets and shelves. Each card shows its part of the equipment and gives it
// back.

#include <string>

#include "project.h"
#include "store.h"

namespace ol {

constexpr int32_t kEquipmentCards[] = {50, 52, 53};
bool isEquipmentCard(int32_t dialog);

// The card `dialog` shows its part of the equipment `e`.
void equipmentToCard(Store& store, int32_t dialog, const Equipment& e);
// `e` takes the part of the equipment that the card `dialog` shows.
void equipmentFromCard(const Store& store, int32_t dialog, Equipment* e);
// The cards that have been built show a new wall's equipment: what they
// showed of one project is not the next one's (Neu, Öffnen).
void clearEquipmentCards(Store& store);
// The window caption of the cards for the wall named `wallName` ("": none).
std::string equipmentCaption(const std::string& wallName);

// The card `dialog` offers "Übernehmen" only when the cards show a wall's
// equipment: its button is greyed without one.
void offerEquipmentAccept(Store& store, int32_t dialog, bool offered);

// Whether `name` is the "Übernehmen" or the "Abbrechen" button of one of
// the cards (the action bar's tools act as these).
bool isEquipmentAccept(int32_t dialog, const std::string& name);
bool isEquipmentCancel(int32_t dialog, const std::string& name);

}  // namespace ol
