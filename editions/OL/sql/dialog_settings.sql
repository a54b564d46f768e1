-- Project and program settings (first-level modal window); the element
-- numbers are the ones the lists, exports and start-up read:
--   80 GAEB 90 header: 1814 LV, 1816 project, 1818 date, 1826-1832 client
--   81 UGL header: 1842, 1844, 1846, 1848, 1850, 1856, 1858
--   90 project data: 991 building project, 1171 clerk of this project; the
--      preview prints 991-997, 1242 and 1171, 1243, 1245-1251
--   91 client: 1004 address, 1005 name
--   92 price settings: 1017 hourly rate, 1018 VAT %, 1019 discount %,
--      1167 name of the current price database, shown, not typed, and out
--      of the tab order (the element with Action
--      "Preise"; its caption must name a database in the price folder)
--   93 clerk data: Edit elements 1160-1166, SpaltenName = the columns of
--      table Sachbearbeiter in Bearbeiter.mdb
--   94 print options: 1174/1175 title, 1178, 1180, 1182, 1183, 1237, 1239
--      options, 1189 prefix of the wall number

-- Dialog 80: GAEB 90 header ----------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1810, 80, 0,    'aFrame', 8, 8,   528, 236, 'Kopfdaten des Leistungsverzeichnisses', 0, 0, '', '', 0, 1),
  (1813, 80, 1810, 'Label',  8, 24,  180, 20, 'Leistungsverzeichnis:', 0, 0, '', '', 0, 0),
  (1815, 80, 1810, 'Label',  8, 52,  180, 20, 'Projekt:', 0, 0, '', '', 0, 0),
  (1817, 80, 1810, 'Label',  8, 80,  180, 20, 'Datum:', 0, 0, '', '', 0, 0),
  (1825, 80, 1810, 'Label',  8, 120, 180, 20, 'Auftraggeber:', 0, 0, '', '', 0, 0),
  (1827, 80, 1810, 'Label',  8, 148, 180, 20, 'Straße:', 0, 0, '', '', 0, 0),
  (1829, 80, 1810, 'Label',  8, 176, 180, 20, 'PLZ:', 0, 0, '', '', 0, 0),
  (1831, 80, 1810, 'Label',  8, 204, 180, 20, 'Ort:', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength) VALUES
  (1814, 80, 1810, 'Edit', 192, 22,  320, 22, 'Vorwandinstallation Sanitär', 0, 'LV', -1, -1, 40),
  (1816, 80, 1810, 'Edit', 192, 50,  320, 22, 'Neubau Musterhaus', 1, 'Projekt', -1, -1, 40),
  (1818, 80, 1810, 'Edit', 192, 78,  100, 22, 'TT.MM.JJ', 2, 'Datum', -1, -1, 8),
  (1826, 80, 1810, 'Edit', 192, 118, 320, 22, 'Bauherr Muster', 3, 'Auftraggeber', -1, -1, 40),
  (1828, 80, 1810, 'Edit', 192, 146, 320, 22, 'Hauptstraße 1', 4, 'Strasse', -1, -1, 40),
  (1830, 80, 1810, 'Edit', 192, 174, 80,  22, '12345', 5, 'PLZ', -1, -1, 5),
  (1832, 80, 1810, 'Edit', 192, 202, 320, 22, 'Musterstadt', 6, 'Ort', -1, -1, 40);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1834, 80, 0, 'Button', 256, 252, 136, 28, 'Übernehmen', 7, 'RETDB', -1, 0, 'ok', 'Als Vorgabe speichern', ''),
  (1835, 80, 0, 'Button', 400, 252, 136, 28, 'Abbrechen',  8, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'GAEB-Kopfdaten' WHERE ID = 1810;

-- Dialog 81: UGL header ----------------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1840, 81, 0,    'aFrame', 8, 8,   528, 224, 'Kopfdaten der UGL-Bestellung', 0, 0, '', '', 0, 1),
  (1841, 81, 1840, 'Label',  8, 24,  180, 20, 'Kundennummer:', 0, 0, '', '', 0, 0),
  (1843, 81, 1840, 'Label',  8, 52,  180, 20, 'Händlernummer:', 0, 0, '', '', 0, 0),
  (1845, 81, 1840, 'Label',  8, 80,  180, 20, 'Anfrageart:', 0, 0, '', '', 0, 0),
  (1847, 81, 1840, 'Label',  8, 108, 180, 20, 'Anfragenummer:', 0, 0, '', '', 0, 0),
  (1849, 81, 1840, 'Label',  8, 136, 180, 20, 'Währung:', 0, 0, '', '', 0, 0),
  (1855, 81, 1840, 'Label',  8, 164, 180, 20, 'Auftragstext:', 0, 0, '', '', 0, 0),
  (1857, 81, 1840, 'Label',  8, 192, 180, 20, 'Vorgangsnummer:', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength) VALUES
  (1842, 81, 1840, 'Edit', 192, 22,  160, 22, '100200', 0, 'KundenNummer', -1, -1, 10),
  (1844, 81, 1840, 'Edit', 192, 50,  160, 22, '4711', 1, 'HaendlerNummer', -1, -1, 10),
  (1848, 81, 1840, 'Edit', 192, 106, 160, 22, 'A-2026-001', 3, 'AnfrageNummer', -1, -1, 15),
  (1850, 81, 1840, 'Edit', 192, 134, 60,  22, 'EUR', 4, 'Waehrung', -1, -1, 3),
  (1856, 81, 1840, 'Edit', 192, 162, 320, 22, 'Vorwandinstallation Neubau Musterhaus', 5, 'AuftragsText', -1, -1, 40),
  (1858, 81, 1840, 'Edit', 192, 190, 160, 22, 'V-0001', 6, 'VorgangsNummer', -1, -1, 15);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList) VALUES
  (1846, 81, 1840, 'Combo', 192, 78, 160, 22, 'AN|BE|AB', 0, 2, '', 'AnfrageArt', 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1859, 81, 0, 'Button', 256, 240, 136, 28, 'Übernehmen', 7, 'RETOK', -1, 0, 'ok', '', ''),
  (1860, 81, 0, 'Button', 400, 240, 136, 28, 'Abbrechen',  8, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'UGL-Kopfdaten' WHERE ID = 1840;

-- Dialog 90: project data ---------------------------------------------------
-- The project preview prints the Edit elements of both frames (template
-- rtf\OL-Projektdaten.rtf): 1245, 1171, 1246-1251, 1243 (who plans) and
-- 991-996, 1242, 997 (the building project); every entry is stored as it
-- is typed (bChange), so the preview shows it at once.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (990,  90, 0,    'aFrame', 8,   8,   380, 280, 'Bauvorhaben', 0, 0, '', '', 0, 1),
  (1252, 90, 990,  'Label',  8,   24,  116, 20, 'Bauvorhaben:', 0, 0, '', '', 0, 0),
  (1253, 90, 990,  'Label',  8,   52,  116, 20, 'Projektnummer:', 0, 0, '', '', 0, 0),
  (1254, 90, 990,  'Label',  8,   80,  116, 20, 'Planungsdatum:', 0, 0, '', '', 0, 0),
  (1255, 90, 990,  'Label',  8,   108, 116, 20, 'Straße:', 0, 0, '', '', 0, 0),
  (1256, 90, 990,  'Label',  8,   136, 116, 20, 'PLZ, Ort:', 0, 0, '', '', 0, 0),
  (1257, 90, 990,  'Label',  8,   164, 116, 20, 'Bauabschnitt:', 0, 0, '', '', 0, 0),
  (1258, 90, 990,  'Label',  8,   192, 116, 20, 'Architekt:', 0, 0, '', '', 0, 0),
  (1259, 90, 990,  'Label',  8,   220, 116, 20, 'Bemerkung:', 0, 0, '', '', 0, 0),
  (1240, 90, 0,    'aFrame', 396, 8,   380, 280, 'Bearbeitung', 0, 0, '', '', 0, 1),
  (1260, 90, 1240, 'Label',  8,   24,  116, 20, 'Firma:', 0, 0, '', '', 0, 0),
  (1170, 90, 1240, 'Label',  8,   52,  116, 20, 'Bearbeiter:', 0, 0, '', '', 0, 0),
  (1261, 90, 1240, 'Label',  8,   80,  116, 20, 'Straße:', 0, 0, '', '', 0, 0),
  (1262, 90, 1240, 'Label',  8,   108, 116, 20, 'PLZ:', 0, 0, '', '', 0, 0),
  (1263, 90, 1240, 'Label',  8,   136, 116, 20, 'Ort:', 0, 0, '', '', 0, 0),
  (1264, 90, 1240, 'Label',  8,   164, 116, 20, 'Telefon:', 0, 0, '', '', 0, 0),
  (1265, 90, 1240, 'Label',  8,   192, 116, 20, 'Telefax:', 0, 0, '', '', 0, 0),
  (1266, 90, 1240, 'Label',  8,   220, 116, 20, 'E-Mail:', 0, 0, '', '', 0, 0),
  (1267, 90, 1240, 'Label',  8,   248, 116, 20, 'Zeichen:', 0, 0, '', '', 0, 0),
  (1268, 90, 0,    'Label',  8,   296, 768, 20,
        'Ist kein Bearbeiter eingetragen, erscheint der Sachbearbeiter aus den Programmeinstellungen auf den Listen.',
        0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength, Action, bChange) VALUES
  (991,  90, 990,  'Edit', 128, 22,  240, 22, 'Neubau Musterhaus', 0, 'Bauvorhaben', -1, 0, 60, '', -1),
  (992,  90, 990,  'Edit', 128, 50,  160, 22, 'P-2026-001', 1, 'Projektnummer', -1, 0, 20, '', -1),
  (993,  90, 990,  'Edit', 128, 78,  100, 22, '', 2, 'Planungsdatum', -1, 0, 10, 'DATE', -1),
  (994,  90, 990,  'Edit', 128, 106, 240, 22, 'Gartenweg 5', 3, 'BauStrasse', -1, 0, 60, '', -1),
  (995,  90, 990,  'Edit', 128, 134, 240, 22, '12345 Musterstadt', 4, 'BauOrt', -1, 0, 60, '', -1),
  (996,  90, 990,  'Edit', 128, 162, 240, 22, '1. Bauabschnitt', 5, 'Bauabschnitt', -1, 0, 40, '', -1),
  (1242, 90, 990,  'Edit', 128, 190, 240, 22, 'Planungsbüro Nord', 6, 'Architekt', -1, 0, 60, '', -1),
  (997,  90, 990,  'Edit', 128, 218, 240, 22, '', 7, 'Bemerkung', -1, 0, 80, '', -1),
  (1245, 90, 1240, 'Edit', 128, 22,  240, 22, 'Haustechnik Muster GmbH', 8, 'Firma', -1, 0, 60, '', -1),
  (1171, 90, 1240, 'Edit', 128, 50,  240, 22, '', 9, 'Bearbeiter', -1, 0, 50, '', -1),
  (1246, 90, 1240, 'Edit', 128, 78,  240, 22, 'Rohrweg 12', 10, 'Strasse', -1, 0, 60, '', -1),
  (1247, 90, 1240, 'Edit', 128, 106, 80,  22, '12345', 11, 'PLZ', -1, 0, 10, '', -1),
  (1248, 90, 1240, 'Edit', 128, 134, 240, 22, 'Musterstadt', 12, 'Ort', -1, 0, 50, '', -1),
  (1249, 90, 1240, 'Edit', 128, 162, 160, 22, '01234 56789-0', 13, 'Telefon', -1, 0, 30, '', -1),
  (1250, 90, 1240, 'Edit', 128, 190, 160, 22, '01234 56789-9', 14, 'Telefax', -1, 0, 30, '', -1),
  (1251, 90, 1240, 'Edit', 128, 218, 240, 22, 'info@haustechnik-muster.example', 15, 'Email', -1, 0, 80, '', -1),
  (1243, 90, 1240, 'Edit', 128, 246, 120, 22, 'EM/2026', 16, 'Zeichen', -1, 0, 20, '', -1);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (998,  90, 0, 'Button', 496, 324, 136, 28, 'Übernehmen', 17, 'RETOK', -1, 0, 'ok', '', ''),
  (999,  90, 0, 'Button', 640, 324, 136, 28, 'Abbrechen',  18, 'RETCA', 0, -1, 'abbrechen', '', ''),
  (1172, 90, 0, 'Button', 8,   324, 180, 28, 'Projektvorschau', 19, 'VORSC', 0, 0, '', 'Projektdaten ansehen', ''),
  (1173, 90, 0, 'Button', 196, 324, 92,  28, 'Drucken', 20, 'DRUCK', 0, 0, 'drucken', 'Projektdaten drucken', '');
UPDATE Dialog SET WindowCaption = 'Projektdaten' WHERE ID = 990;
UPDATE Dialog SET GotFocus = -1 WHERE ID = 991;

-- Dialog 91: client ----------------------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1001, 91, 0,    'aFrame', 8, 8,   528, 140, 'Auftraggeber', 0, 0, '', '', 0, 1),
  (1002, 91, 1001, 'Label',  8, 24,  160, 20, 'Name:', 0, 0, '', '', 0, 0),
  (1003, 91, 1001, 'Label',  8, 52,  160, 20, 'Anschrift:', 0, 0, '', '', 0, 0),
  (1006, 91, 1001, 'Label',  8, 80,  160, 20, 'Ansprechpartner:', 0, 0, '', '', 0, 0),
  (1007, 91, 1001, 'Label',  8, 108, 160, 20, 'Telefon:', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength) VALUES
  (1005, 91, 1001, 'Edit', 172, 22,  340, 22, 'Bauherr Muster', 0, 'Kunde', -1, 0, 60),
  (1004, 91, 1001, 'Edit', 172, 50,  340, 22, 'Hauptstraße 1, 12345 Musterstadt', 1, 'Anschrift', -1, 0, 80),
  (1008, 91, 1001, 'Edit', 172, 78,  340, 22, '', 2, 'Ansprechpartner', -1, 0, 60),
  (1009, 91, 1001, 'Edit', 172, 106, 200, 22, '', 3, 'Telefon', -1, 0, 30);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1010, 91, 0, 'Button', 256, 156, 136, 28, 'Übernehmen', 4, 'RETOK', -1, 0, 'ok', '', ''),
  (1016, 91, 0, 'Button', 400, 156, 136, 28, 'Abbrechen',  5, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'Kundendaten' WHERE ID = 1001;

-- Dialog 92: price settings ----------------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1011, 92, 0,    'aFrame',    8, 8,   528, 168, 'Kalkulationsgrundlagen', 0, 0, '', '', 0, 1),
  (1012, 92, 1011, 'Label',     8, 24,  200, 20, 'Preisdatenbank:', 0, 0, '', '', 0, 0),
  (1168, 92, 1011, 'ComboList', 212, 22, 200, 24, 'Preisliste2026|Preisliste2025', 0, 1, 'PreisdatenbankWahl', 'Preisliste', -1, 0),
  (1013, 92, 1011, 'Label',     8, 52,  200, 20, 'aktuelle Datenbank:', 0, 0, '', '', 0, 0),
  (1014, 92, 1011, 'Label',     8, 80,  200, 20, 'Stundensatz (EUR):', 0, 0, '', '', 0, 0),
  (1015, 92, 1011, 'Label',     8, 108, 200, 20, 'Mehrwertsteuer (%):', 0, 0, '', '', 0, 0),
  (1169, 92, 1011, 'Label',     8, 136, 200, 20, 'Rabatt (%):', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (1167, 92, 1011, 'Edit', 212, 50,  200, 22, 'Preisliste2026', 0, 'Preisdatenbank', 0, -1, 0, 0, 0, 0, 0, 0, 0, 60, ''),
  (1017, 92, 1011, 'Edit', 212, 78,  80,  22, '52', 2, 'Stundensatz', -1, -1, 0, -1, -1, 0, -1, 10, 150, 6,
        'Der Stundensatz muss zwischen 10 und 150 liegen!'),
  (1018, 92, 1011, 'Edit', 212, 106, 80,  22, '19', 3, 'MwSt', -1, -1, 0, -1, -1, 0, -1, 0, 25, 4,
        'Die Mehrwertsteuer muss zwischen 0 und 25 % liegen!'),
  (1019, 92, 1011, 'Edit', 212, 134, 80,  22, '10', 4, 'Rabatt', -1, -1, 0, -1, -1, 0, -1, 0, 62.5, 4,
        'Der Rabatt muss zwischen 0 und 62,5 % liegen!');
UPDATE Dialog SET Action = 'Preise' WHERE ID = 1167;
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1020, 92, 0, 'Button', 8,   184, 148, 28, 'Preisübersicht...', 5, 'GOSUB 40', 0, 0, '', 'Artikel und Preise ansehen und ändern', ''),
  (1021, 92, 0, 'Button', 164, 184, 148, 28, 'Preiseditor...',    6, 'DBEDI', 0, 0, '', 'Preise einzelner Artikel ändern', ''),
  (1022, 92, 0, 'Button', 320, 184, 112, 28, 'Übernehmen',        7, 'RETDB', -1, 0, 'ok', 'Einstellungen dauerhaft speichern', ''),
  (1023, 92, 0, 'Button', 440, 184, 96,  28, 'Abbrechen',         8, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'Kalkulationsgrundlagen' WHERE ID = 1011;

-- Dialog 93: clerk data (columns of Bearbeiter.mdb) -------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1159, 93, 0,    'aFrame', 8, 8,   528, 240, 'Sachbearbeiter', 0, 0, '', '', 0, 1),
  (1150, 93, 1159, 'Label',  8, 24,  140, 20, 'Name:', 0, 0, '', '', 0, 0),
  (1151, 93, 1159, 'Label',  8, 52,  140, 20, 'Firma:', 0, 0, '', '', 0, 0),
  (1152, 93, 1159, 'Label',  8, 80,  140, 20, 'Straße:', 0, 0, '', '', 0, 0),
  (1153, 93, 1159, 'Label',  8, 108, 140, 20, 'PLZ:', 0, 0, '', '', 0, 0),
  (1154, 93, 1159, 'Label',  8, 136, 140, 20, 'Ort:', 0, 0, '', '', 0, 0),
  (1155, 93, 1159, 'Label',  8, 164, 140, 20, 'Telefon:', 0, 0, '', '', 0, 0),
  (1156, 93, 1159, 'Label',  8, 192, 140, 20, 'E-Mail:', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength) VALUES
  (1160, 93, 1159, 'Edit', 152, 22,  360, 22, 'Erika Muster', 0, 'Sachbearbeiter', -1, -1, 50),
  (1161, 93, 1159, 'Edit', 152, 50,  360, 22, 'Haustechnik Muster GmbH', 1, 'Firma', -1, -1, 80),
  (1162, 93, 1159, 'Edit', 152, 78,  360, 22, 'Rohrweg 12', 2, 'Strasse', -1, -1, 80),
  (1163, 93, 1159, 'Edit', 152, 106, 80,  22, '12345', 3, 'PLZ', -1, -1, 10),
  (1164, 93, 1159, 'Edit', 152, 134, 360, 22, 'Musterstadt', 4, 'Ort', -1, -1, 50),
  (1165, 93, 1159, 'Edit', 152, 162, 200, 22, '01234 56789-0', 5, 'Telefon', -1, -1, 30),
  (1166, 93, 1159, 'Edit', 152, 190, 360, 22, 'info@haustechnik-muster.example', 6, 'Email', -1, -1, 80);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1157, 93, 0, 'Button', 256, 256, 136, 28, 'Übernehmen', 7, 'RETDB', -1, 0, 'ok', 'Sachbearbeiter speichern', ''),
  (1158, 93, 0, 'Button', 400, 256, 136, 28, 'Abbrechen',  8, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'Sachbearbeiter' WHERE ID = 1159;
UPDATE Dialog SET GotFocus = -1 WHERE ID = 1160;

-- Dialog 94: print options ------------------------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (1176, 94, 0,    'aFrame',   8, 8,   528, 76,  'Titel der Ausschreibung', 0, 0, '', '', 0, 1),
  (1174, 94, 1176, 'Option',   8, 22,  500, 20,  'Ausschreibung', -1, 0, '', '', 0, 0),
  (1175, 94, 1176, 'Option',   8, 46,  500, 20,  'Leistungsverzeichnis', 0, 1, '', '', 0, 0),
  (1177, 94, 0,    'aFrame',   8, 92,  528, 172, 'Inhalt der Listen', 0, 0, '', '', 0, 1),
  (1178, 94, 1177, 'CheckBox', 8, 22,  500, 20,  'Wandabmessungen in der Ausschreibung', 1, 2, '', '', 0, 0),
  (1180, 94, 1177, 'CheckBox', 8, 46,  500, 20,  'Montage nicht bepreisen', 0, 3, '', '', 0, 0),
  (1182, 94, 1177, 'CheckBox', 8, 70,  500, 20,  'Ohne Summen je Wand und Einzelartikel', 0, 4, '', '', 0, 0),
  (1183, 94, 1177, 'CheckBox', 8, 94,  500, 20,  'Listen ohne Preise', 0, 5, '', '', 0, 0),
  (1237, 94, 1177, 'CheckBox', 8, 118, 500, 20,  'Wandbilder in der Detailliste', 1, 6, '', '', 0, 0),
  (1239, 94, 1177, 'CheckBox', 8, 142, 500, 20,  'Vorlagen ohne Kopf- und Fußzeile', 0, 7, '', '', 0, 0),
  (1188, 94, 0,    'Label',    8, 274, 200, 20,  'Vorsatz der Wandnummer:', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, MaxLength) VALUES
  (1189, 94, 0, 'Edit', 212, 272, 100, 22, 'W-', 8, 'Wandvorsatz', -1, -1, 10);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (1190, 94, 0, 'Button', 256, 316, 136, 28, 'Übernehmen', 9,  'RETOK', -1, 0, 'ok', '', ''),
  (1191, 94, 0, 'Button', 400, 316, 136, 28, 'Abbrechen',  10, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'Druckoptionen' WHERE ID = 1176;

-- A text field at tab position 0 is out of the tab order: the first field of
-- each dialog takes position 1, so that the Tab key reaches every field.
UPDATE Dialog SET TabIndex = TabIndex + 1
  WHERE DialogID IN (80, 81, 90, 91, 93) AND ControlType NOT IN ('Label', 'aFrame');
