#pragma once
// Default values of a new project: every dialog named by tables Tree and
// ModalFramework gets its element properties from table Dialog in the
// container, and a dialog's texts return to their defaults when its tree
// node is selected.

namespace kav::program {

class MainWindowHost;

void SetAllDialogsNewDefault(MainWindowHost& window);
void SetDialogDefaultFromDatabase(MainWindowHost& window);
void SetDefaultValueTreeDialog();

}  // namespace kav::program
