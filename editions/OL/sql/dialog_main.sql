-- Dialogs of the main window's panel and of the wall planning:
--   10 project overview (start dialog of the panel, product grid)
--   20 wall configuration (first-level modal window; every kind of input
--      element): a new wall from the tree and "Neue Wand", the chosen wall
--      from "Wand bearbeiten" and a double click on its row
--   30 single articles (modal: tree with info panel, grid, verbs),
--   31 article choice (level 2)
--   60 grid-row edit dialog, 70 saved list files (file list)
-- Element numbers (ID) are unique over the whole table. Geometry is in
-- pixels of the design; elements inside a frame (ContainerID) count from the
-- frame's top-left corner. Pictures, grids and file lists always lie on the
-- panel itself.

-- Dialog 10: project overview --------------------------------------------
-- The wall buttons are the panel's last row: they follow its bottom edge
-- when the window is resized, and the grid above them takes the rest of the
-- height. Picture and hint stand above the grid.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (101, 10, 0, 'Label',   8,   8,   500, 20, 'Projektübersicht', 0, 0, '', '', 0, 0),
  (102, 10, 0, 'Label',   520, 8,   212, 20, '', 0, 0, 'Version', '', 0, 0),
  (103, 10, 0, 'Grid',    8,   132, 780, 340, '', 0, 0, 'Projekt', '', 0, 1),
  (109, 10, 0, 'Picture', 8,   34,  120, 90, 'projekt', -1, 0, 'Projektbild', '', 0, 0),
  (110, 10, 0, 'Label',   140, 36,  592, 60,
       '"Neue Wand" plant eine weitere Wand. Ein Doppelklick auf eine Zeile öffnet die Wand zur Bearbeitung.',
       0, 0, '', '', 0, 0);
-- The buttons take the panel's button controls in the order of their
-- element numbers. The second of them is the one the Delete key clicks when
-- several walls are chosen in the grid: "Wand löschen" has the second number.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (104, 10, 0, 'Button', 8,   480, 134, 28, 'Neue Wand',       1, 'GOSUB 20', -1, 0, 'einfuegen', 'Eine neue Wand planen', ''),
  (107, 10, 0, 'Button', 148, 480, 134, 28, 'Wand bearbeiten', 2, 'RETED', 0, 0, '', 'Markierte Wand bearbeiten', ''),
  (106, 10, 0, 'Button', 288, 480, 134, 28, 'Wand kopieren',   3, 'COPYR', 0, 0, '', 'Markierte Wand kopieren', ''),
  (105, 10, 0, 'Button', 428, 480, 134, 28, 'Wand löschen',    4, 'RETDE', 0, 0, '', 'Markierte Wand löschen',
       'Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?'),
  (108, 10, 0, 'Button', 568, 480, 164, 28, 'Standardwand',    5, 'RETID', 0, 0, '', 'Eine Wand mit den Standardwerten anlegen', '');
UPDATE Dialog SET IsEdit = -1, TooltipText = 'Doppelklick öffnet die Wand zur Bearbeitung' WHERE ID = 103;
UPDATE Dialog SET FontBold = -1 WHERE ID = 101;
UPDATE Dialog SET ButtonMove = -1 WHERE ID BETWEEN 104 AND 108;
-- The wall grid comes first in the tab order, before the buttons that act
-- on its chosen row: labels and the picture take no tab position.
UPDATE Dialog SET TabIndex = -1 WHERE DialogID = 10 AND ControlType IN ('Label', 'Picture');

-- Dialog 20: wall configuration ------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (200, 20, 0,   'aFrame',    8,   8,   360, 126, 'Wandtyp', 0, 0, '', '', 0, 1),
  (201, 20, 200, 'ComboList', 8,   22,  344, 24,  '', 0, 0, 'DLLTAB1', 'Wandtyp', -1, 0),
  (202, 20, 200, 'Label',     8,   54,  120, 20,  'Tragprofil:', 0, 0, '', '', 0, 0),
  (203, 20, 200, 'Label',     132, 54,  220, 20,  'Tragprofil 40 x 40 mm', 0, 0, 'DLLTAB2', 'Profilbezeichnung', 0, 0),
  (229, 20, 200, 'Label',     8,   80,  344, 36,  'Die Wandtypen unterscheiden sich im Montageelement.', 0, 0, '', '', 0, 0),
  (204, 20, 0,   'aFrame',    8,   142, 360, 168, 'Abmessungen', 0, 0, '', '', 0, 1),
  (205, 20, 204, 'Label',     8,   24,  160, 20,  'Wandbreite (mm):', 0, 0, '', '', 0, 0),
  (207, 20, 204, 'Label',     8,   52,  160, 20,  'Wandhöhe (mm):', 0, 0, '', '', 0, 0),
  (209, 20, 204, 'Label',     8,   80,  160, 20,  'Wandtiefe (cm):', 0, 0, '', '', 0, 0),
  (211, 20, 204, 'Label',     8,   108, 160, 20,  'Bauhöhe Element (mm):', 0, 0, '', '', 0, 0),
  (213, 20, 204, 'Label',     8,   136, 160, 20,  'Anzahl gleicher Wände:', 0, 0, '', '', 0, 0),
  (215, 20, 0,   'aFrame',    8,   318, 360, 126, 'Beplankung', 0, 0, '', '', 0, 1),
  (216, 20, 215, 'Option',    8,   20,  340, 20,  'ohne Beplankung', 0, 7, '', '', 0, 0),
  (217, 20, 215, 'Option',    8,   42,  340, 20,  'Gipsfaserplatte 18 mm', -1, 8, '', '', 0, 0),
  (218, 20, 215, 'Option',    8,   64,  340, 20,  'Gipskarton 2 x 12,5 mm (25 mm)', 0, 9, '', '', 0, 0),
  (219, 20, 215, 'CheckBox',  8,   92,  340, 20,  'Feuchtraum-Ausführung', 2, 10, '', '', 0, 0),
  (221, 20, 0,   'Label',     380, 318, 120, 20,  'Anschlag:', 0, 0, '', '', 0, 0),
  (220, 20, 0,   'ComboList', 500, 316, 232, 24,  'links|rechts|mittig|beidseitig|ohne|Sonderlösung', 0, 11, '', 'Anschlag', -1, 0),
  (222, 20, 0,   'Memo',      380, 378, 352, 64,  '', 0, 13, '', 'Bemerkung', 0, 0),
  (230, 20, 0,   'Label',     380, 348, 200, 20,  'Bezeichnung der Wand:', 0, 0, '', '', 0, 0),
  (231, 20, 0,   'Label',     380, 452, 120, 20,  'Geplant am:', 0, 0, '', '', 0, 0),
  (232, 20, 0,   'Picture',   380, 8,   352, 300, 'wc', -1, 0, 'Wandskizze', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (206, 20, 204, 'Edit', 176, 22,  100, 22, '1200', 1, 'Breite', -1, -1, 0, -1, 0, 0, -1, 400, 6000, 4,
       'Die Wandbreite muss zwischen 400 und 6000 mm liegen!'),
  (208, 20, 204, 'Edit', 176, 50,  100, 22, '1150', 2, 'Hoehe',  -1, -1, 0, -1, 0, 0, -1, 820, 3000, 4,
       'Die Wandhöhe muss zwischen 820 und 3000 mm liegen!'),
  (210, 20, 204, 'Edit', 176, 78,  100, 22, '15',   3, 'Tiefe',  -1, -1, 0, -1, -1, 0, -1, 12.5, 40.5, 5,
       'Die Wandtiefe muss zwischen 12,5 und 40,5 cm liegen!'),
  (214, 20, 204, 'Edit', 176, 134, 60,  22, '1',    5, 'Anzahl', -1, -1, -1, -1, 0, 0, -1, 1, 99, 2,
       'Die Anzahl der Wände muss zwischen 1 und 99 liegen!'),
  (223, 20, 0,   'Edit', 580, 346, 152, 22, 'Bad OG', 12, 'Bezeichnung', -1, 0, 0, 0, 0, 0, 0, 0, 0, 30, '');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, IsNumeric, "Limit", LimitUnten, LimitOben, Action, bList, ErrorMsg) VALUES
  (212, 20, 204, 'Combo', 176, 106, 100, 22, '1120|980|820', 4, 'Bauhoehe', -1, -1, -1, 820, 1300, '', 0,
       'Die Bauhöhe muss zwischen 820 und 1300 mm liegen!'),
  (224, 20, 0,   'Edit',  500, 450, 100, 22, '', 0, 'Datum', 0, 0, 0, 0, 0, 'DATE', 0, '');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (225, 20, 0, 'Button', 380, 480, 110, 28, 'Übernehmen',    15, 'RETOK', -1, 0, 'ok', 'Wand in das Projekt übernehmen', ''),
  (226, 20, 0, 'Button', 496, 480, 110, 28, 'Abbrechen',     16, 'RETCA', 0, -1, 'abbrechen', 'Eingaben verwerfen', ''),
  (227, 20, 0, 'Button', 612, 480, 120, 28, 'Standardwerte', 17, 'Standardwerte', 0, 0, '', 'Vorgabewerte des Wandtyps', ''),
  (228, 20, 0, 'Button', 8,   480, 160, 28, 'Wandansicht',   18, 'Bilder', 0, 0, 'bilder', 'Ansicht der Wand erzeugen', '');
UPDATE Dialog SET WindowCaption = 'Wandkonfiguration' WHERE ID = 200;
-- The action library keeps a wall's depth to the millimetre.
UPDATE Dialog SET Nachkommastellen = 1 WHERE ID = 210;
UPDATE Dialog SET GotFocus = -1 WHERE ID = 206;
UPDATE Dialog SET TooltipText = 'Rohbaumaß der Vorwand' WHERE ID = 206;
UPDATE Dialog SET TooltipText = 'grau: wird aus dem Raum übernommen' WHERE ID = 219;
-- The wall type list comes first in the tab order: labels, frames and the
-- sketch take no tab position. (The planning date, 224, is shown, not
-- typed: a text field at tab position 0 is out of the tab order.)
UPDATE Dialog SET TabIndex = -1 WHERE DialogID = 20 AND ControlType IN ('Label', 'aFrame', 'Picture');

-- Dialog 30: single articles of the project (first-level modal window) ---
-- What its buttons do to the rows counts when the window is accepted
-- ("Schließen") and is put back when it is cancelled: "Zeile löschen" runs
-- its action and refreshes the grid without marking the project changed.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (300, 30, 0, 'Tree', 8,   8, 320, 384, '', 0, 0, '', 'TreeArtikel', 0, 1),
  (301, 30, 0, 'Grid', 336, 8, 520, 330, '', 0, 0, 'Einzelartikel', '', 0, 1),
  (319, 30, 0, 'Info', 8, 398, 320, 44, '', 0, 0, '', '', 0, 1);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (302, 30, 0, 'Button', 336, 346, 160, 28, 'Artikel hinzufügen', 1, 'DIALOG', 0, 0, 'einfuegen', 'Den im Baum gewählten Artikel hinzufügen', ''),
  (309, 30, 0, 'Button', 504, 346, 160, 28, 'Artikel suchen',     2, 'TREE Artikelsuche', 0, 0, '', 'Artikel aus der Liste aller Artikel wählen', ''),
  (303, 30, 0, 'Button', 672, 346, 184, 28, 'Zeile übernehmen',   3, 'RETIN', 0, 0, '', 'Geänderte Zeile übernehmen', ''),
  (304, 30, 0, 'Button', 336, 380, 160, 28, 'Zeile löschen',      4, 'RETIN', 0, 0, '', 'Markierten Artikel löschen',
       'Wollen Sie den markierten Artikel wirklich löschen ?'),
  (306, 30, 0, 'Button', 504, 380, 80,  28, 'Internet',           5, 'Internet', 0, 0, '', 'Zubehör im Internet', ''),
  (307, 30, 0, 'Button', 588, 380, 76,  28, 'E-Mail',             6, 'Email', 0, 0, '', 'Frage an die Anwendungstechnik', ''),
  (305, 30, 0, 'Button', 648, 414, 100, 28, 'Schließen',          7, 'RETOK', -1, 0, 'ok', '', ''),
  (308, 30, 0, 'Button', 756, 414, 100, 28, 'Abbrechen',          8, 'RETCA', 0, -1, 'abbrechen', '', '');
-- The chosen row opens in the row editor (dialog 60, one level deeper).
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (329, 30, 0, 'Button', 672, 380, 184, 28, 'Zeile bearbeiten',   9, 'GOSUB 60', 0, 0, '', 'Menge des markierten Artikels ändern', '');
UPDATE Dialog SET WindowCaption = 'Einzelartikel des Projekts' WHERE ID = 300;
UPDATE Dialog SET IsEdit = -1 WHERE ID = 301;
UPDATE Dialog SET SpaltenName = 'https://www.orlando-vorwand.example/zubehoer' WHERE ID = 306;
UPDATE Dialog SET SpaltenName = 'mailto:technik@orlando-vorwand.example' WHERE ID = 307;

-- Dialog 31: choice of one single article (second-level window) ----------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (310, 31, 0, 'Label',     8,  12, 100, 20, 'Artikel:', 0, 0, '', '', 0, 0),
  (311, 31, 0, 'ComboList', 112, 10, 360, 24, '', 0, 0, 'DLLTAB4', 'Artikel', -1, 0),
  (312, 31, 0, 'Label',     8,  44, 100, 20, 'Menge:', 0, 0, '', '', 0, 0),
  (317, 31, 0,   'ComboItem', 0,  0,  0,   0,  'weitere Artikel auf Anfrage', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (313, 31, 0, 'Edit', 112, 42, 80, 22, '1', 1, 'Menge', -1, -1, 0, -1, 0, 0, -1, 1, 999, 3,
       'Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein!');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (314, 31, 0, 'Button', 112, 80, 112, 28, 'Übernehmen', 2, 'RETOK', -1, 0, 'ok', '', ''),
  (315, 31, 0, 'Button', 230, 80, 100, 28, 'Abbrechen',  3, 'RETCA', 0, -1, 'abbrechen', '', ''),
  (316, 31, 0, 'Button', 336, 80, 96,  28, 'Als Vorgabe', 4, 'RETDB', 0, 0, '', 'Menge als Vorgabe speichern', ''),
  (318, 31, 0, 'Button', 336, 40, 96,  28, 'Im Projekt...', 5, 'GOSUB 32', 0, 0, '', 'Die Einzelartikel, die das Projekt schon hat', '');
UPDATE Dialog SET WindowCaption = 'Artikel auswählen' WHERE ID = 310;

-- Dialog 32: the single articles the project has, shown over the choice
-- (third-level window when the choice is open over dialog 30). The window
-- numbers the rows; the records are "Artikel-Nr.;Bezeichnung;Menge;Einheit;".
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (320, 32, 0, 'Grid', 8, 8, 584, 200, '', 0, 0, 'Projektartikel', '', 0, 1);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (321, 32, 0, 'Button', 492, 216, 100, 28, 'Schließen', 1, 'RETOK', -1, -1, 'ok', '', '');
UPDATE Dialog SET WindowCaption = 'Einzelartikel im Projekt' WHERE ID = 320;

-- Dialog 60: edit one grid row (second-level window over dialog 30) -------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (600, 60, 0,   'aFrame', 8, 8,  420, 110, 'Position', 0, 0, '', '', 0, 1),
  (601, 60, 600, 'Label',  8, 24, 120, 20, 'Artikel-Nr.:', 0, 0, '', '', 0, 0),
  (603, 60, 600, 'Label',  8, 52, 120, 20, 'Menge:', 0, 0, '', '', 0, 0),
  (609, 60, 600, 'Label',  8, 80, 400, 20, 'Die Menge wird in ganzen Stück eingegeben.', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (602, 60, 600, 'Edit', 132, 22, 140, 22, '', 0, 'Artikelnummer', 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, ''),
  (604, 60, 600, 'Edit', 132, 50, 80,  22, '1', 1, 'Menge', -1, 0, 0, -1, 0, 0, -1, 1, 999, 3,
       'Bitte geben Sie eine Stückzahl zwischen 1 und 999 ein!');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (605, 60, 0, 'Button', 8,   130, 110, 28, 'Übernehmen', 2, 'RETOK', -1, 0, 'ok', '', ''),
  (606, 60, 0, 'Button', 124, 130, 110, 28, 'Abbrechen',  3, 'RETCA', 0, -1, 'abbrechen', '', ''),
  (607, 60, 0, 'Button', 240, 130, 110, 28, 'Löschen',    4, 'RETDE', 0, 0, '', 'Zeile löschen',
       'Wollen Sie die Zeile wirklich löschen ?'),
  (608, 60, 0, 'Button', 356, 130, 72,  28, 'Neu',        5, 'RETIN', 0, 0, '', 'Zeile übernehmen und neu anzeigen', '');
UPDATE Dialog SET WindowCaption = 'Zeile bearbeiten' WHERE ID = 600;

-- Dialog 70: list files of the action library --------------------------
-- The demo's library keeps no lists, so no tree node offers this dialog.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (700, 70, 0, 'Label', 8, 8,   400, 20,  'Listen des Projekts:', 0, 0, '', '', 0, 0),
  (701, 70, 0, 'List',  8, 32,  400, 240, '', 0, 0, 'DIASH', '', 0, 0),
  (702, 70, 0, 'Label', 8, 280, 400, 40,  'Ein Klick auf eine Liste zeigt ihren Inhalt.', 0, 0, '', '', 0, 0);
