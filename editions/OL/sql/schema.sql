-- The dialog database OL.mdb: every table the program reads for the OL
-- edition. Declared types follow platform/dao/COLUMN_TYPES.md. Columns are
-- spelled exactly as the program reads and writes them. Numbers default to 0
-- and texts to the empty text, so a row lists only what it sets.

-- Main window configuration (one row).
CREATE TABLE Framework (
  ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
  WindowCaption         VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Systemfarben          SMALLINT NOT NULL DEFAULT 0,
  WindowBackColor       INTEGER  NOT NULL DEFAULT 0,
  DialogBackColor       INTEGER  NOT NULL DEFAULT 0,
  SeparatorBackColor    INTEGER  NOT NULL DEFAULT 0,
  WindowIcon            VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Titelzeile_Messagebox VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  WindowHeight          INTEGER  NOT NULL DEFAULT 0,
  WindowWidth           INTEGER  NOT NULL DEFAULT 0,
  WindowLeft            INTEGER  NOT NULL DEFAULT 0,
  WindowTop             INTEGER  NOT NULL DEFAULT 0,
  CenterWindow          BIT      NOT NULL DEFAULT 0,
  StatusBarVisible      BIT      NOT NULL DEFAULT 0,
  LineVisible           BIT      NOT NULL DEFAULT 0,
  MouseIcon             VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  ActiveBarVisible      BIT      NOT NULL DEFAULT 0,
  wndChildVisible       BIT      NOT NULL DEFAULT 0,
  wndChildStartDialog   BIT      NOT NULL DEFAULT 0,
  wndChildDialog        INTEGER  NOT NULL DEFAULT 0,
  wndChildTabelle       VARCHAR(64)  COLLATE NOCASE NOT NULL DEFAULT '',
  NavigationButton      BIT      NOT NULL DEFAULT 0,
  DoubleKlickDialog     BIT      NOT NULL DEFAULT 0,
  InfoText              BIT      NOT NULL DEFAULT 0,
  Preisedatenbank       BIT      NOT NULL DEFAULT 0,
  SachbearbeiterDaten   BIT      NOT NULL DEFAULT 0,
  UpdateInstallation    BIT      NOT NULL DEFAULT 0,
  Limiten               BIT      NOT NULL DEFAULT 0,
  HelpFileName          VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  DialogLeft            INTEGER  NOT NULL DEFAULT 0,
  DialogTop             INTEGER  NOT NULL DEFAULT 0,
  DialogHeight          INTEGER  NOT NULL DEFAULT 0,
  DialogWidth           INTEGER  NOT NULL DEFAULT 0,
  DialogPartOfTree      INTEGER  NOT NULL DEFAULT 0,
  DialogBorder          SMALLINT NOT NULL DEFAULT 0,
  ResizeComponents      BIT      NOT NULL DEFAULT 0,
  PreisDatenbankPath    VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  MainDialogModal       BIT      NOT NULL DEFAULT 0,
  ActionDLLName         VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  OLFusszeile           BIT      NOT NULL DEFAULT 0
);

-- Frame elements of the main window; Name selects the kind.
CREATE TABLE FrameworkButton (
  ID                   INTEGER PRIMARY KEY AUTOINCREMENT,
  Name                 VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  BtnIndex             SMALLINT NOT NULL DEFAULT 0,
  BtnVisible           BIT      NOT NULL DEFAULT 0,
  BtnLeft              INTEGER  NOT NULL DEFAULT 0,
  BtnTop               INTEGER  NOT NULL DEFAULT 0,
  BtnWidth             INTEGER  NOT NULL DEFAULT 0,
  BtnHeight            INTEGER  NOT NULL DEFAULT 0,
  BtnCaption           VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BtnToolTip           VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  BtnPicture           VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Action               VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  DialogID             INTEGER  NOT NULL DEFAULT 0,
  ButtonDefault        BIT      NOT NULL DEFAULT 0,
  ButtonCancel         BIT      NOT NULL DEFAULT 0,
  ButtonEnabled        BIT      NOT NULL DEFAULT 0,
  ButtonValue          SMALLINT NOT NULL DEFAULT 0,
  TextFeldZusatz       VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  DruckFormular        VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  ErrorMsg             VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  StatusbarText        VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  TextFeldCursor       VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  bResize              BIT      NOT NULL DEFAULT 0,
  TextAusrichtung      VARCHAR(20)  COLLATE NOCASE NOT NULL DEFAULT '',
  TextBorder           SMALLINT NOT NULL DEFAULT 0,
  StatusbarEnabled     BIT      NOT NULL DEFAULT 0,
  StatusbarToolTipText VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  StatusbarAlingment   SMALLINT NOT NULL DEFAULT 0,
  StatusbarStyle       SMALLINT NOT NULL DEFAULT 0,
  StatusbarBevel       SMALLINT NOT NULL DEFAULT 0,
  StatusbarAutoSize    SMALLINT NOT NULL DEFAULT 0,
  StatusbarMinWidth    INTEGER  NOT NULL DEFAULT 0
);

-- Version of the manufacturer data (first row).
CREATE TABLE Version (
  ID     INTEGER PRIMARY KEY AUTOINCREMENT,
  Nummer VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Datum  DATETIME
);

-- Dialog trees: Tree is the main window's; the tree elements of the modal
-- dialogs name their own tables of the same layout (TreeArtikel).
CREATE TABLE Tree (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  Parent         INTEGER  NOT NULL DEFAULT 0,
  Caption        VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  ImageID        INTEGER  NOT NULL DEFAULT 0,
  ImageIDex      INTEGER  NOT NULL DEFAULT 0,
  Fett           BIT      NOT NULL DEFAULT 0,
  DialogID       INTEGER  NOT NULL DEFAULT 0,
  BMPFilename    VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BMPFilenameEx  VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BMPHoehe       VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  BMPBreite      VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  Maxlines       VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeStyle      VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeLineStyle  VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeLineType   VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeIdentation VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  Info           VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Dateiname      VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  RTF            BIT      NOT NULL DEFAULT 0,
  PDF            BIT      NOT NULL DEFAULT 0,
  DoLoad         SMALLINT NOT NULL DEFAULT 0,
  Einbaugruppe   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);

CREATE TABLE TreeArtikel (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  Parent         INTEGER  NOT NULL DEFAULT 0,
  Caption        VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  ImageID        INTEGER  NOT NULL DEFAULT 0,
  ImageIDex      INTEGER  NOT NULL DEFAULT 0,
  Fett           BIT      NOT NULL DEFAULT 0,
  DialogID       INTEGER  NOT NULL DEFAULT 0,
  BMPFilename    VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BMPFilenameEx  VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BMPHoehe       VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  BMPBreite      VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  Maxlines       VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeStyle      VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeLineStyle  VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeLineType   VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  TreeIdentation VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  Info           VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Einbaugruppe   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Menus, tool bands and context menus of all windows (Zuordnung: 0 main
-- window, 1 ModalDialog, 2 ModalDialog1, 4 list windows).
CREATE TABLE MenuBar (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  Parent         INTEGER  NOT NULL DEFAULT 0,
  Zuordnung      SMALLINT NOT NULL DEFAULT 0,
  Caption        VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  SubBand        VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  SubBand2       VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  SubBand3       VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  Category       VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  ControlType    VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Visible        INTEGER  NOT NULL DEFAULT -1,
  Enabled        INTEGER  NOT NULL DEFAULT -1,
  Checked        SMALLINT NOT NULL DEFAULT 0,
  Action         VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  DialogID       INTEGER  NOT NULL DEFAULT 0,
  TreeNode       SMALLINT NOT NULL DEFAULT 0,
  ShortCut       VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Befehls_Zusatz VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  BMPFilename    VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  ErrorMsg       VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  StatusbarText  VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  TooltipText    VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  ToolbarType    SMALLINT NOT NULL DEFAULT 0
);

-- Frame of the first-level modal window, per dialog.
CREATE TABLE ModalFramework (
  ID              INTEGER PRIMARY KEY AUTOINCREMENT,
  DialogID        INTEGER  NOT NULL DEFAULT 0,
  ResizeDialog    BIT      NOT NULL DEFAULT 0,
  Systemfarben    SMALLINT NOT NULL DEFAULT 0,
  WindowBackColor INTEGER  NOT NULL DEFAULT 0,
  DialogBackColor INTEGER  NOT NULL DEFAULT 0,
  WindowHeight    INTEGER  NOT NULL DEFAULT 0,
  WindowWidth     INTEGER  NOT NULL DEFAULT 0,
  WindowLeft      INTEGER  NOT NULL DEFAULT 0,
  WindowTop       INTEGER  NOT NULL DEFAULT 0,
  CenterWindow    BIT      NOT NULL DEFAULT 0,
  DialogLeft      INTEGER  NOT NULL DEFAULT 0,
  DialogTop       INTEGER  NOT NULL DEFAULT 0,
  DialogHeight    INTEGER  NOT NULL DEFAULT 0,
  DialogWidth     INTEGER  NOT NULL DEFAULT 0
);

-- Numbered messages: message n is the n-th row in ID order ("~" breaks a line).
CREATE TABLE Messageboxen (
  ID         INTEGER PRIMARY KEY AUTOINCREMENT,
  Messagebox LONGTEXT COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Dialog elements, one row per element; ID is the element number.
-- SpaltenName also serves the readers that spell it Spaltenname (the tree
-- element): column names are matched without regard to case.
CREATE TABLE Dialog (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  DialogID      INTEGER  NOT NULL DEFAULT 0,
  ContainerID   INTEGER  NOT NULL DEFAULT 0,
  ControlType   VARCHAR(20)  COLLATE NOCASE NOT NULL DEFAULT '',
  "Left"        INTEGER  NOT NULL DEFAULT 0,
  Top           INTEGER  NOT NULL DEFAULT 0,
  Width         INTEGER  NOT NULL DEFAULT 0,
  Height        INTEGER  NOT NULL DEFAULT 0,
  Caption       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Active        SMALLINT NOT NULL DEFAULT -1,
  Value         INTEGER  NOT NULL DEFAULT 0,
  WindowCaption VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  ButtonCancel  BIT      NOT NULL DEFAULT 0,
  ButtonDefault BIT      NOT NULL DEFAULT 0,
  ButtonBmp     VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  FontBold      BIT      NOT NULL DEFAULT 0,
  BackColor     INTEGER  NOT NULL DEFAULT 0,
  ButtonToolTip VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  ButtonMove    BIT      NOT NULL DEFAULT 0,
  MaxLength     INTEGER  NOT NULL DEFAULT 0,
  bChange       BIT      NOT NULL DEFAULT 0,
  CaptionEdit   BIT      NOT NULL DEFAULT 0,
  ShareData     BIT      NOT NULL DEFAULT 0,
  bList         BIT      NOT NULL DEFAULT 0,
  IsEdit        BIT      NOT NULL DEFAULT 0,
  ZOrder        SMALLINT NOT NULL DEFAULT 0,
  GotFocus      BIT      NOT NULL DEFAULT 0,
  IsVisible     BIT      NOT NULL DEFAULT -1,
  TooltipText   VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  ErrorMsg      VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  FrameVisible  SMALLINT NOT NULL DEFAULT 0,
  TabIndex      SMALLINT NOT NULL DEFAULT 0,
  Action        VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  SpaltenName   VARCHAR(64)  COLLATE NOCASE NOT NULL DEFAULT '',
  IsNumeric     BIT      NOT NULL DEFAULT 0,
  IsDouble      BIT      NOT NULL DEFAULT 0,
  IsNegative    BIT      NOT NULL DEFAULT 0,
  "Limit"       BIT      NOT NULL DEFAULT 0,
  LimitOben     DOUBLE   NOT NULL DEFAULT 0,
  LimitUnten    DOUBLE   NOT NULL DEFAULT 0,
  TabCardAnzahl SMALLINT NOT NULL DEFAULT 0,
  -- The decimals a decimal field keeps (an entry with more is refused);
  -- 0: as many as typed.
  Nachkommastellen SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX DialogByDialogID ON Dialog (DialogID);

-- Grid definitions (the table named by Framework.wndChildTabelle): one row per
-- grid column of a dialog, in ID order.
CREATE TABLE Grid (
  ID            INTEGER PRIMARY KEY AUTOINCREMENT,
  DialogID      INTEGER  NOT NULL DEFAULT 0,
  Caption       VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Width         INTEGER  NOT NULL DEFAULT 0,
  Height        INTEGER  NOT NULL DEFAULT 0,
  RefCol        VARCHAR(64)  COLLATE NOCASE NOT NULL DEFAULT '',
  GridFixedCols SMALLINT NOT NULL DEFAULT 0
);

-- Lookup tables of combo boxes, drop-down lists and labels ("DLLTAB...").
CREATE TABLE DLLTAB1 (          -- wall types
  ID      INTEGER PRIMARY KEY AUTOINCREMENT,
  WandID  INTEGER  NOT NULL DEFAULT 0,
  Wandtyp VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);
CREATE TABLE DLLTAB2 (          -- profile kinds of the detail list
  ID                INTEGER PRIMARY KEY AUTOINCREMENT,
  ProfilArtID       INTEGER  NOT NULL DEFAULT 0,
  Profilbezeichnung VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);
CREATE TABLE DLLTAB3 (          -- actuator plates
  ID                INTEGER PRIMARY KEY AUTOINCREMENT,
  ProduktID          INTEGER  NOT NULL DEFAULT 0,
  Betaetigungsplatte VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);
CREATE TABLE DLLTAB4 (          -- single articles of the project
  ID           INTEGER PRIMARY KEY AUTOINCREMENT,
  ProduktID    INTEGER  NOT NULL DEFAULT 0,
  Artikel      VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Print texts of the OL wall lists: wall-type texts, dimension captions and,
-- in the row with ID 1, the text catalogue.
CREATE TABLE DruckATexte (
  ID                        INTEGER PRIMARY KEY AUTOINCREMENT,
  WandID                    INTEGER  NOT NULL DEFAULT 0,
  Wandtyp                   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Ausschreibungstext        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Ausschreibungstext_Kurz   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Info                      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zeilenanzahl              INTEGER  NOT NULL DEFAULT 0,
  DialogID                  INTEGER  NOT NULL DEFAULT 0,
  Wandabmessungen           VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Wandabmessungen_Zusatz1   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Wandabmessungen_Zusatz2   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  SeitenText1               VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  SeitenText2               VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  SeitenText3               VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  Dialogtitel_Ausschreibung VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Dialogtitel_Kalkulation   VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Dialogtitel_Material      VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Dialogtitel_Detail        VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung1  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung2  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung3  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung4  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung5  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung6  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung7  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung8  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung9  LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung10 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung11 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung12 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung13 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung14 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Ausschreibung15 LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Kalkulation1   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Kalkulation2   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Kalkulation3   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Kalkulation4   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Kalkulation5   LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material1      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material2      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material3      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material4      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material5      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material6      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material7      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Material8      LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Detail1        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise1        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise2        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise3        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise4        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise5        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise6        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise7        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise8        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise9        LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise10       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise11       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise12       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise13       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise14       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise15       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise16       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise17       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Preise18       LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit1 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit2 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit3 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit4 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit5 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Zusatztext_Mengeneinheit6 VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',
  Mengeneinheit             VARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT ''
);

-- Article master of the OL range; ID is the product number (Preise.ProduktID).
CREATE TABLE OLMaterial (
  ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
  Artikelnummer         VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Bezeichnung           VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  LangtextAusschreibung LONGTEXT     COLLATE NOCASE NOT NULL DEFAULT '',
  Mengeneinheit         VARCHAR(20)  COLLATE NOCASE NOT NULL DEFAULT '',
  Gruppe                VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT ''
);
