-- Grid definitions (Framework.wndChildTabelle = "Grid"): one row per grid
-- column of a dialog, in ID order. Widths and the header height (first row)
-- are pixels of the design; RefCol names the Preise column of a product grid.

-- Dialog 10, the project grid of the main window (its column 0 "Nr." is the
-- program's own; these rows are columns 1 to 7).
INSERT INTO Grid (ID, DialogID, Caption, Width, Height, RefCol, GridFixedCols) VALUES
  (1,  10, 'Wand-Nr.',    68,  24, '', 1),
  (2,  10, 'Wandtyp',     230, 0,  '', 0),
  (3,  10, 'Bezeichnung', 210, 0,  '', 0),
  (4,  10, 'Anzahl',      50,  0,  '', 0),
  (5,  10, 'Breite',      52,  0,  '', 0),
  (6,  10, 'Höhe',        52,  0,  '', 0),
  (7,  10, 'Beplankung',  80,  0,  '', 0);

-- Dialog 30, the single articles.
INSERT INTO Grid (ID, DialogID, Caption, Width, Height, RefCol, GridFixedCols) VALUES
  (20, 30, 'Pos.',        40,  24, '', 1),
  (21, 30, 'Artikel-Nr.', 90,  0,  '', 0),
  (22, 30, 'Bezeichnung', 250, 0,  '', 0),
  (23, 30, 'Menge',       60,  0,  '', 0),
  (24, 30, 'Einheit',     56,  0,  '', 0);

-- Dialog 32, the project's single articles over the choice: the window shows
-- the row numbers in column 0, the records' four fields in columns 1 to 4.
INSERT INTO Grid (ID, DialogID, Caption, Width, Height, RefCol, GridFixedCols) VALUES
  (30, 32, 'Nr.',         36,  24, '', 1),
  (31, 32, 'Artikel-Nr.', 90,  0,  '', 0),
  (32, 32, 'Bezeichnung', 240, 0,  '', 0),
  (33, 32, 'Menge',       60,  0,  '', 0),
  (34, 32, 'Einheit',     56,  0,  '', 0);

-- Dialog 40, the products of the price database: column 0 shows the row
-- number, column 1 must be the article number and columns 4 and 5 the two
-- assembly times (the price editor reads them by position). The columns
-- fit the price editor's grid side by side; the times are in minutes.
INSERT INTO Grid (ID, DialogID, Caption, Width, Height, RefCol, GridFixedCols) VALUES
  (40, 40, 'Nr.',          30,  28, 'ID', 1),
  (41, 40, 'Artikel-Nr.',  90,  0,  'Artikelnummer', 0),
  (42, 40, 'Bezeichnung',  275, 0,  'Kurztext', 0),
  (43, 40, 'Preis',        66,  0,  'EPreisinEuro', 0),
  (44, 40, 'Zeit o. B.',   70,  0,  'ZeitoB', 0),
  (45, 40, 'Zeit m. B.',   70,  0,  'ZeitmB', 0),
  (46, 40, 'Zeit ges.',    70,  0,  'ZeitGesamt', 0);
