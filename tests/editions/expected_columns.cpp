/*
 * Lists, per table, the column names the built edition databases are expected to contain, and maps
 * each database label to the files it stands for. The first field of an entry is that label: "OL"
 * means the manufacturer's OL.mdb, "Preise" means every price database, and any other value is a
 * file name inside the program folder. pathsOf resolves a label through the edition_db.h helpers,
 * so each entry's names can be compared with what Db::columns reports for every resolved file.
 */
#include "tests/editions/expected_columns.h"

#include "tests/editions/edition_db.h"

namespace kav::editiontest {

// The function-local static is built once on the first call, with thread-safe initialization, and
// shared by every caller; names within each table are kept in the order written.
const std::vector<TableColumns>& expectedColumns() {
  static const std::vector<TableColumns> kTables = {
      {"Hersteller.mdb", "Hersteller", {"HerstellerID", "HerstellerPath"}},
      {"OL", "Framework",
       {"WindowCaption", "Systemfarben", "WindowBackColor", "DialogBackColor", "SeparatorBackColor",
        "WindowIcon", "Titelzeile_Messagebox", "WindowHeight", "WindowWidth", "WindowLeft", "WindowTop",
        "CenterWindow", "StatusBarVisible", "LineVisible", "MouseIcon", "ActiveBarVisible", "wndChildVisible",
        "wndChildStartDialog", "wndChildDialog", "wndChildTabelle", "NavigationButton", "DoubleKlickDialog",
        "InfoText", "Preisedatenbank", "SachbearbeiterDaten", "UpdateInstallation", "Limiten", "HelpFileName",
        "DialogLeft", "DialogTop", "DialogHeight", "DialogWidth", "DialogPartOfTree", "DialogBorder",
        "ResizeComponents", "PreisDatenbankPath", "MainDialogModal", "ActionDLLName", "OLFusszeile"}},
      {"OL", "FrameworkButton",
       {"ID", "Name", "BtnIndex", "BtnVisible", "BtnLeft", "BtnTop", "BtnWidth", "BtnHeight", "BtnCaption",
        "BtnToolTip", "BtnPicture", "Action", "DialogID", "ButtonDefault", "ButtonCancel", "ButtonEnabled",
        "ButtonValue", "TextFeldZusatz", "DruckFormular", "ErrorMsg", "StatusbarText", "TextFeldCursor",
        "bResize", "TextAusrichtung", "TextBorder", "StatusbarEnabled", "StatusbarToolTipText",
        "StatusbarAlingment", "StatusbarStyle", "StatusbarBevel", "StatusbarAutoSize", "StatusbarMinWidth"}},
      {"OL", "Version", {"Nummer"}},
      {"OL", "Tree",
       {"ID", "Parent", "Caption", "ImageID", "ImageIDex", "Fett", "DialogID", "BMPFilename", "BMPFilenameEx",
        "BMPHoehe", "BMPBreite", "Maxlines", "TreeStyle", "TreeLineStyle", "TreeLineType", "TreeIdentation",
        "Info", "Dateiname", "RTF", "PDF", "DoLoad", "Einbaugruppe"}},
      {"OL", "MenuBar",
       {"ID", "Parent", "Zuordnung", "Caption", "SubBand", "SubBand2", "SubBand3", "Category", "ControlType",
        "Visible", "Enabled", "Checked", "Action", "DialogID", "TreeNode", "ShortCut", "Befehls_Zusatz",
        "BMPFilename", "ErrorMsg", "StatusbarText", "TooltipText", "ToolbarType"}},
      {"OL", "ModalFramework",
       {"ID", "DialogID", "ResizeDialog", "Systemfarben", "WindowBackColor", "DialogBackColor", "WindowHeight",
        "WindowWidth", "WindowLeft", "WindowTop", "CenterWindow", "DialogLeft", "DialogTop", "DialogHeight",
        "DialogWidth"}},
      {"OL", "Messageboxen", {"ID", "Messagebox"}},
      {"OL", "Dialog",
       {"ID", "DialogID", "ContainerID", "ControlType", "Left", "Top", "Width", "Height", "Caption", "Active",
        "Value", "WindowCaption", "ButtonCancel", "ButtonDefault", "ButtonBmp", "FontBold", "BackColor",
        "ButtonToolTip", "ButtonMove", "MaxLength", "bChange", "CaptionEdit", "ShareData", "bList", "IsEdit",
        "ZOrder", "GotFocus", "IsVisible", "TooltipText", "ErrorMsg", "FrameVisible", "TabIndex", "Action",
        "SpaltenName", "IsNumeric", "IsDouble", "IsNegative", "Limit", "LimitOben", "LimitUnten",
        "TabCardAnzahl"}},
      {"OL", "Grid", {"ID", "DialogID", "Caption", "Width", "Height", "RefCol", "GridFixedCols"}},
      {"OL", "DLLTAB2", {"ID", "ProfilArtID", "Profilbezeichnung"}},
      {"OL", "DruckATexte",
       {"ID", "WandID", "Wandtyp", "Ausschreibungstext", "Ausschreibungstext_Kurz", "Info", "Zeilenanzahl",
        "DialogID", "Wandabmessungen", "Wandabmessungen_Zusatz1", "Wandabmessungen_Zusatz2", "SeitenText1",
        "SeitenText2", "SeitenText3", "Dialogtitel_Ausschreibung", "Dialogtitel_Kalkulation",
        "Dialogtitel_Material", "Dialogtitel_Detail", "Mengeneinheit"}},
      {"OL", "OLMaterial", {"ID", "LangtextAusschreibung", "Bezeichnung", "Mengeneinheit", "Artikelnummer"}},
      {"Preise", "Preise",
       {"ID", "ProduktID", "ArtikelID", "Artikelnummer", "Kurztext", "EPreisinEuro", "PreisInEuro", "ZeitoB",
        "ZeitmB", "ZeitGesamt", "Waehrung", "EuroKurs", "Typ", "Verpackungseinheit", "Bestellnummer", "Art"}},
  };
  // The reference stays valid for the rest of the program because kTables is static.
  return kTables;
}

// Each call looks the folders up again, so manufacturerFolder reopens Hersteller.mdb every time a
// label is resolved.
std::vector<std::string> pathsOf(const std::string& database) {
  // Always one path; when the manufacturer folder is not found, manufacturerFolder gives "" and
  // the path is just "OL.mdb", relative to the working directory.
  if (database == "OL") return {manufacturerFolder() + "OL.mdb"};
  // For example, "Hersteller.mdb" with KAV_PROGRAM_DIR set to /opt/kav becomes
  // "/opt/kav/Hersteller.mdb".
  if (database != "Preise") return {programFolder() + database};
  // Only "Preise" reaches this line; it yields the sorted price files, or no paths at all when the
  // price folder is missing.
  return priceDatabases();
}

}  // namespace kav::editiontest
