-- Main window: configuration, frame elements and data version.
-- Sizes and positions are pixels of a screen with dialog base units 8 x 16.
-- Colours are Windows colour values (red in the low byte).

INSERT INTO Framework (
  ID, WindowCaption, Systemfarben, WindowBackColor, DialogBackColor, SeparatorBackColor,
  WindowIcon, Titelzeile_Messagebox,
  WindowHeight, WindowWidth, WindowLeft, WindowTop, CenterWindow,
  StatusBarVisible, LineVisible, MouseIcon, ActiveBarVisible,
  wndChildVisible, wndChildStartDialog, wndChildDialog, wndChildTabelle,
  NavigationButton, DoubleKlickDialog, InfoText, Preisedatenbank,
  SachbearbeiterDaten, UpdateInstallation, Limiten, HelpFileName,
  DialogLeft, DialogTop, DialogHeight, DialogWidth, DialogPartOfTree, DialogBorder,
  ResizeComponents, PreisDatenbankPath, MainDialogModal, ActionDLLName, OLFusszeile)
VALUES (
  1, 'Orlando Vorwandplaner - Unbenannt', 0, 16052460, 16448250, 13156020,
  'OL.ico', 'Orlando Vorwandplaner',
  668, 1060, 40, 30, -1,
  -1, -1, '', -1,
  -1, -1, 10, 'Grid',
  -1, 0, -1, -1,
  -1, 0, -1, 'pdf\Hilfe.pdf',
  4, 76, 516, 1050, 24, 1,
  -1, 'Preise', 0, 'OLAction.so', 0);

INSERT INTO Version (ID, Nummer, Datum) VALUES (1, 'OL-Demo 1.0.0', '2026-12-01 00:00:00');

-- Button bar: project commands, the four wall lists, dialogs and documents.
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight,
  BtnCaption, BtnToolTip, BtnPicture, Action, DialogID, ButtonEnabled, TextFeldZusatz,
  DruckFormular, ErrorMsg, StatusbarText) VALUES
  (1,  'ButtonBar', 1,  -1, 4,   28, 40, 40, '', 'Neues Projekt', 'bmp\neu.bmp', 'Neu', 0, -1, '', '',
       'Wollen Sie die Änderungen am aktuellen Projekt speichern ?', 'Neues Projekt angelegt'),
  (2,  'ButtonBar', 2,  -1, 48,  28, 40, 40, '', 'Projekt laden', 'bmp\laden.bmp', 'Laden', 0, -1, '', '',
       'Wollen Sie die Änderungen am aktuellen Projekt speichern ?', 'Projekt geladen'),
  (3,  'ButtonBar', 3,  -1, 92,  28, 40, 40, '', 'Projekt speichern', 'bmp\speichern.bmp', 'Speichern', 0, -1, '', '',
       '', 'Projekt gespeichert'),
  (4,  'ButtonBar', 4,  -1, 144, 28, 40, 40, '', 'Ausschreibung', 'bmp\ausschreibung.bmp', 'Listen_OL', 0, 0, '',
       'Ausschreibung', '', ''),
  (5,  'ButtonBar', 5,  -1, 188, 28, 40, 40, '', 'Kalkulation', 'bmp\kalkulation.bmp', 'Listen_OL', 0, 0, '',
       'Kalkulation', '', ''),
  (6,  'ButtonBar', 6,  -1, 232, 28, 40, 40, '', 'Materialliste', 'bmp\material.bmp', 'Listen_OL', 0, 0, '',
       'Material', '', ''),
  (7,  'ButtonBar', 7,  -1, 276, 28, 40, 40, '', 'Detailliste', 'bmp\details.bmp', 'Listen_OL', 0, 0, '',
       'Details', '', ''),
  (8,  'ButtonBar', 8,  -1, 328, 28, 40, 40, '', 'Kalkulationsgrundlagen', 'bmp\preise.bmp', 'Dialog', 92, -1, '',
       '', '', ''),
  (9,  'ButtonBar', 9,  -1, 372, 28, 40, 40, '', 'Einfügen: eine Wand, oder was im Baum gewählt ist', 'bmp\einfuegen.bmp', 'Einfügen', 0, -1, '',
       '', 'Bitte wählen Sie zuerst im Baum aus, was eingefügt werden soll.', ''),
  (10, 'ButtonBar', 10, -1, 416, 28, 40, 40, '', 'Wandansicht erzeugen', 'bmp\bilder.bmp', 'Bilder', 0, 0, '',
       '', '', ''),
  (11, 'ButtonBar', 11, -1, 468, 28, 40, 40, '', 'Montageanleitung (PDF)', 'bmp\pdf.bmp', 'Montageanleitung.pdf', 0, -1, '',
       '', '', ''),
  (12, 'ButtonBar', 12, -1, 512, 28, 40, 40, '', 'Systemübersicht', 'bmp\rtf.bmp', 'Systemuebersicht.rtf', 0, -1, '',
       '', '', ''),
  (13, 'ButtonBar', 13, -1, 556, 28, 40, 40, '', 'Orlando im Internet', 'bmp\internet.bmp', 'Inter', 0, -1,
       'https://www.orlando-vorwand.example/', '', '', ''),
  (14, 'ButtonBar', 14, -1, 600, 28, 40, 40, '', 'E-Mail an die Anwendungstechnik', 'bmp\email.bmp', 'Email', 0, -1,
       'mailto:technik@orlando-vorwand.example', '', '', ''),
  (15, 'ButtonBar', 15, -1, 652, 28, 40, 40, '', 'Programm beenden', 'bmp\beenden.bmp', 'Beenden', 0, -1, '',
       '', 'Wollen Sie das Programm wirklich beenden ?', '');

-- Check buttons: "CAD" is handled by the program, "Raster" by the action
-- library. Like the button bar they show their picture; the tool tip names them.
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight,
  BtnCaption, BtnToolTip, BtnPicture, Action, DialogID, ButtonEnabled, ButtonValue) VALUES
  (20, 'ButtonCheck', 1, -1, 704, 28, 40, 40, '', 'Wandansicht im CAD-Format', 'bmp\cad.bmp', 'CAD', 0, -1, 0),
  (21, 'ButtonCheck', 2, -1, 748, 28, 40, 40, '', 'Raster in der Wandskizze', 'bmp\raster.bmp', 'Raster', 0, -1, 1);

-- Frame buttons; 1 and 2 are the navigation buttons. "Abbrechen" ends the
-- program (asking first when the project changed): it is no cancel button,
-- so an Escape pressed once too often after a window does not end it.
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight,
  BtnCaption, BtnToolTip, BtnPicture, Action, DialogID, ButtonDefault, ButtonCancel) VALUES
  (30, 'Button', 1, -1, 946, 600, 108, 26, 'Weiter >',  'Nächster Schritt',  '', 'Weiter',   0, -1, 0),
  (31, 'Button', 2, -1, 832, 600, 108, 26, '< Zurück',  'Vorheriger Schritt', '', 'Zurueck', 0, 0, 0),
  (32, 'Button', 3, -1, 718, 600, 108, 26, 'Hilfe',     'Hilfe zum Programm', '', 'Hilfe.pdf', 0, 0, 0),
  (33, 'Button', 4, -1, 604, 600, 108, 26, 'Abbrechen', 'Programm beenden',   '', 'Beenden',  0, 0, 0);

-- Images: the company logo and two pictures of the "Bilder" tree node (N10).
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight,
  BtnToolTip, BtnPicture, Action, TextFeldZusatz, TextFeldCursor, bResize) VALUES
  (40, 'BitmapCorpID', 1, -1, 924, 28, 130, 40, 'Orlando Vorwandtechnik', 'bmp\logo.bmp', 'Firmeninfo.rtf',
       'https://www.orlando-vorwand.example/', '', 0),
  (41, 'Bitmap', 1, 0, 260, 84, 360, 300, 'WC-Element', 'pic\wc.bmp', 'Systemuebersicht.rtf', 'N10', '', -1),
  (42, 'Bitmap', 2, 0, 630, 84, 360, 300, 'Waschtisch-Element', 'pic\waschtisch.bmp', 'Systemuebersicht.rtf', 'N10', '', -1);

-- Text panel for the tree's info line (Framework.InfoText is set).
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight,
  BtnCaption, BtnToolTip, TextAusrichtung, TextBorder) VALUES
  (50, 'Textbox', 1, -1, 4, 600, 530, 26, 'Willkommen beim Orlando Vorwandplaner', 'Hinweise zur Auswahl', '0', 1);

-- Status bar panels and the progress bar.
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, StatusbarText, StatusbarEnabled,
  StatusbarToolTipText, StatusbarAlingment, StatusbarStyle, StatusbarBevel, StatusbarAutoSize, StatusbarMinWidth) VALUES
  (60, 'StatusbarText', 1, -1, 'Bereit', -1, 'Meldungen', 0, 0, 1, 1, 200),
  (61, 'StatusbarText', 2, -1, '', -1, 'Datum', 1, 6, 1, 2, 80),
  (62, 'StatusbarText', 3, -1, '', -1, 'Uhrzeit', 1, 5, 1, 2, 60);
INSERT INTO FrameworkButton (ID, Name, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight) VALUES
  (70, 'Progressbar1', 0, 4, 660, 300, 14);
