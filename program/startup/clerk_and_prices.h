#pragma once
// Settings kept outside the dialog definitions: the current price database
// and the clerk data in Bearbeiter.mdb.

namespace kav::program {

// Finds the price-database choice (the Dialog row whose Action is "Preise"),
// sets PriceDatabaseName and CurrentDialogID, loads that dialog into the
// container and publishes the euro rate as "EuroKurs".
void LoadPriceDatabase();
// Stores the clerk values of the current dialog (93) in Bearbeiter.mdb and
// marks in table Framework that clerk data exist.
void SaveSachbearbeiter();
// After an installation update: copies the clerk values from Bearbeiter.mdb
// into the captions of dialog 93, clears the update mark, loads dialog 93.
void UpdateSachbearbeiter();

}  // namespace kav::program
