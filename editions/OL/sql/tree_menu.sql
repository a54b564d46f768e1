-- Dialog trees, menus and tool bands, frames of the modal windows.

-- Main window tree. Row 1 also carries the tree's appearance. The image list
-- is numbered in the order the pictures are added: first every BMPFilename,
-- then every BMPFilenameEx (bmp\<name>.bmp), so ImageID and ImageIDex below
-- follow that order. DialogID is the node's tag: a dialog (1 to 1000), a
-- document (-2 or above 1000), pictures and document (-3), unsupported (-1).
INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,
  BMPHoehe, BMPBreite, Maxlines, TreeStyle, TreeLineStyle, TreeLineType, TreeIdentation,
  Info, Dateiname, RTF, PDF, DoLoad) VALUES
  (1,  0, 'Projekt',               1, 7, -1, 10,   'projekt', 'projekt_aktiv', '16', '16', '2', '6', '1', '1', '19',
       'Übersicht über die Wände und Einzelartikel des Projekts', '', 0, 0, -1);
INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,
  Info, Dateiname, RTF, PDF, DoLoad) VALUES
  (2,  0, 'Projektdaten',           2, 2, 0, 90,   'daten', '', 'Bauvorhaben, Planer und Termine', '', 0, 0, -1),
  (3,  0, 'Kundendaten',            0, 0, 0, 91,   '', '', 'Anschrift des Auftraggebers', '', 0, 0, -1),
  (4,  0, 'Wandplanung',            3, 3, -1, 0,   'wand', '', 'Planung der Vorwände', '', 0, 0, 0),
  (5,  4, 'Wandkonfiguration',      0, 0, 0, 20,   '', '', 'Wandtyp, Abmessungen, Beplankung und Anzahl der Wand', '', 0, 0, -1),
  (6,  4, 'Ausstattung',            0, 0, 0, 50,   '', '', 'Betätigungsplatten, Anschlüsse und Zubehör der Wand', '', 0, 0, -1),
  (7,  4, 'Einzelartikel',          0, 0, 0, 30,   '', '', 'Artikel, die zu keiner Wand gehören', '', 0, 0, -1),
  (8,  0, 'Kalkulationsgrundlagen', 4, 4, 0, 92,   'preise', '', 'Preisdatenbank, Stundensatz, Rabatt und Mehrwertsteuer', '', 0, 0, -1),
  (9,  0, 'Druckoptionen',          0, 0, 0, 94,   '', '', 'Inhalt und Titel der Listen', '', 0, 0, -1),
  (10, 0, 'Bilder',                 5, 5, 0, -3,   'bilder', '', 'Ansichten der Montageelemente', '', 0, 0, 0),
  (11, 0, 'Dokumente',              6, 6, 0, 0,    'dokumente', '', 'Unterlagen zum Vorwandsystem', '', 0, 0, 0),
  (12, 11, 'Systemübersicht',       0, 0, 0, -2,   '', '', 'Systemübersicht als RTF-Dokument', 'Systemuebersicht', -1, 0, 0),
  (13, 11, 'Montageanleitung',      0, 0, 0, 1001, '', '', 'Montageanleitung als PDF-Dokument', 'Montageanleitung', 0, -1, 0),
  (14, 0, 'Exporte',                0, 0, 0, 0,    '', '', 'Kopfdaten der Exporte', '', 0, 0, 0),
  (15, 14, 'GAEB-Kopfdaten',        0, 0, 0, 80,   '', '', 'Angaben für den GAEB-90-Export', '', 0, 0, -1),
  (16, 14, 'UGL-Kopfdaten',         0, 0, 0, 81,   '', '', 'Angaben für die UGL-Bestellung', '', 0, 0, -1),
  (17, 0, 'Sachbearbeiter',         0, 0, 0, 93,   '', '', 'Ihre Anschrift auf den Listen', '', 0, 0, -1),
  (18, 0, 'Raumplanung',            0, 0, 0, -1,   '', '', 'In der Demo nicht enthalten', '', 0, 0, 0);

-- Tree of the single-article dialog 30 (named by its Tree element): the
-- article groups and their articles. An article's node opens the choice of
-- dialog 31 for it; its caption begins with the article number, the
-- group's node shows the rest of the article's name.
INSERT INTO TreeArtikel (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,
  BMPHoehe, BMPBreite, Maxlines, TreeStyle, TreeLineStyle, TreeLineType, TreeIdentation, Info, Einbaugruppe) VALUES
  (1, 0, 'Artikelgruppen', 1, 1, -1, 0, 'artikel', '', '16', '16', '2', '6', '1', '1', '19',
      'Artikel nach Gruppen', '');
INSERT INTO TreeArtikel (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, Info, Einbaugruppe) VALUES
  (2, 1, 'Betätigungsplatten', 0, 0, -1, 0, 'Betätigungsplatten für WC und Urinal', 'Betätigungsplatten'),
  (3, 1, 'Anschlusseinheiten', 0, 0, 0,  0, 'Anschlussbögen und Schallschutz', 'Anschlusseinheiten'),
  (4, 1, 'Wannenaufbau',       0, 0, 0,  0, 'Wannenträger und Wannenfüße', 'Wannenaufbau'),
  (5, 1, 'Zubehör',            0, 0, 0,  0, 'Befestigung und Montagezubehör', 'Zubehör'),
  (101, 2, 'OL-400.100 Duo, weiß',           0, 0, 0, 31, 'Kunststoff weiß, Zwei-Mengen-Spülung', 'Betätigungsplatten'),
  (102, 2, 'OL-400.110 Duo, chrom glänzend', 0, 0, 0, 31, 'Chrom glänzend, Zwei-Mengen-Spülung', 'Betätigungsplatten'),
  (103, 2, 'OL-400.120 Duo, chrom matt',     0, 0, 0, 31, 'Chrom matt, Zwei-Mengen-Spülung', 'Betätigungsplatten'),
  (104, 2, 'OL-400.130 Duo, schwarz',        0, 0, 0, 31, 'Schwarz, Zwei-Mengen-Spülung', 'Betätigungsplatten'),
  (105, 2, 'OL-400.200 Urinal-Steuerung',    0, 0, 0, 31, 'Pneumatische Urinalsteuerung', 'Betätigungsplatten'),
  (106, 3, 'OL-500.090 Bogen DN 90',         0, 0, 0, 31, 'Anschlussbogen für WC, DN 90', 'Anschlusseinheiten'),
  (107, 3, 'OL-500.100 Bogen DN 100',        0, 0, 0, 31, 'Anschlussbogen für WC, DN 100', 'Anschlusseinheiten'),
  (108, 3, 'OL-500.110 Bogen DN 110',        0, 0, 0, 31, 'Anschlussbogen für WC, DN 110', 'Anschlusseinheiten'),
  (109, 3, 'OL-500.200 Schallschutz-Set',    0, 0, 0, 31, 'Schallschutz für Element und Anschlussbogen', 'Anschlusseinheiten'),
  (110, 3, 'OL-500.300 Wandscheibe Rp 1/2',  0, 0, 0, 31, 'Wandscheibe für den Wasseranschluss von Waschtisch und Spülkasten', 'Anschlusseinheiten'),
  (111, 4, 'OL-600.100 Wannenträger',        0, 0, 0, 31, 'Wannenträger aus Hartschaum', 'Wannenaufbau'),
  (112, 4, 'OL-600.110 Wannenfüße, Satz',    0, 0, 0, 31, 'Wannenfüße, höhenverstellbar', 'Wannenaufbau'),
  (113, 5, 'OL-700.010 Ablage 600 mm',       0, 0, 0, 31, 'Ablage über dem Element', 'Zubehör'),
  (114, 5, 'OL-700.020 Haltegriff-Set',      0, 0, 0, 31, 'Befestigung für Haltegriffe', 'Zubehör'),
  (115, 5, 'OL-700.030 Revisionsklappe',     0, 0, 0, 31, 'Revisionsklappe für die Beplankung, fliesbar, mit Rahmen', 'Zubehör');

-- Main window menus (Zuordnung 0). An inner row belongs to the menu of the
-- nearest top-level row before it in ID order; rows with SubBand2 go into the
-- sub-menu band of that name.
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, SubBand2, Category, ControlType,
  Visible, Enabled, Checked, Action, DialogID, TreeNode, ShortCut, Befehls_Zusatz, BMPFilename,
  ErrorMsg, StatusbarText, TooltipText) VALUES
  (100, 0,   0, '&Datei',               'mnuDatei',     '', 'Datei', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (101, 100, 0, '&Neu',                 'toolNeu',      '', 'Datei', '', -1, -1, 0, 'Neu', 0, 0, 'Ctrl+N', '', 'neu',
        'Wollen Sie die Änderungen am aktuellen Projekt speichern ?', 'Neues Projekt angelegt', ''),
  (102, 100, 0, '&Öffnen...',           'toolLaden',    '', 'Datei', '', -1, -1, 0, 'Laden', 0, 0, 'Ctrl+O', '', 'laden',
        '', 'Projekt geladen', ''),
  (103, 100, 0, '&Speichern',           'toolSpeichern','', 'Datei', '', -1, -1, 0, 'Speichern', 0, 0, 'Ctrl+S', '', 'speichern',
        '', '', ''),
  (104, 100, 0, 'Speichern &unter...',  'toolSpeichernUnter', '', 'Datei', '', -1, -1, 0, 'SpeichernUnter', 0, 0, '', '', '',
        '', '', ''),
  (105, 100, 0, 'Separator',            'sepDatei1',    '', 'Datei', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (106, 100, 0, 'Projekt s&chließen',  'toolSchliessen', '', 'Datei', '', -1, -1, 0, 'Schliessen', 0, 0, '', '', '',
        '', 'Projekt geschlossen', ''),
  (107, 100, 0, '&Beenden',             'toolBeenden',  '', 'Datei', '', -1, -1, 0, 'Beenden', 0, 0, 'Alt+F4', '', 'beenden',
        'Wollen Sie das Programm wirklich beenden ?', '', ''),

  (110, 0,   0, '&Bearbeiten',          'mnuBearbeiten','', 'Bearbeiten', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (111, 110, 0, 'Wand &bearbeiten',     'toolWandEdit', '', 'Bearbeiten', '', -1, 0, 0, 'WandBearbeiten', 0, 0, '', 'RETED', '',
        '', '', ''),
  (112, 110, 0, 'Wand &kopieren',       'toolWandKopie','', 'Bearbeiten', '', -1, 0, 0, 'WandKopieren', 0, 0, '', 'RETCO', '',
        '', '', ''),
  (113, 110, 0, 'Wand &löschen',        'toolWandLoeschen', '', 'Bearbeiten', '', -1, 0, 0, 'WandLoeschen', 0, 0, 'Del', 'RETDE', '',
        'Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?', '', ''),

  (120, 0,   0, '&Listen',              'mnuListen',    '', 'Listen', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (121, 120, 0, '&Ausschreibung',       'toolAusschreibung', '', 'Listen', '', -1, 0, 0, 'Listen_OL', 0, 0, '', 'Ausschreibung', 'ausschreibung',
        '', '', ''),
  (122, 120, 0, '&Kalkulation',         'toolKalkulation', '', 'Listen', '', -1, 0, 0, 'Listen_OL', 0, 0, '', 'Kalkulation', 'kalkulation',
        '', '', ''),
  (123, 120, 0, '&Materialliste',       'toolMaterial', '', 'Listen', '', -1, 0, 0, 'Listen_OL', 0, 0, '', 'Material', 'material',
        '', '', ''),
  (124, 120, 0, '&Detailliste',         'toolDetails',  '', 'Listen', '', -1, 0, 0, 'Listen_OL', 0, 0, '', 'Details', 'details',
        '', '', ''),

  (130, 0,   0, '&Extras',              'mnuExtras',    '', 'Extras', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (131, 130, 0, '&Kalkulationsgrundlagen', 'toolPreise', '', 'Extras', '', -1, -1, 0, 'Dialog', 92, 0, '', '', 'preise',
        '', '', ''),
  (132, 130, 0, '&Druckoptionen',       'toolDruckoptionen', '', 'Extras', '', -1, -1, 0, 'Dialog', 94, 0, '', '', '',
        '', '', ''),
  (133, 130, 0, '&Sachbearbeiter',      'toolSachbearbeiter', '', 'Extras', '', -1, -1, 0, 'Dialog', 93, 0, '', '', '',
        '', '', ''),
  (134, 130, 0, 'Separator',            'sepExtras1',   '', 'Extras', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (135, 130, 0, 'Zur &Wandplanung',     'toolZurWand',  '', 'Extras', '', -1, -1, 0, 'TreeNode', 0, 3, '', '', '',
        '', '', ''),
  (136, 130, 0, '&Exporteinstellungen', 'mnuExportEinst', '', 'Extras', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (137, 130, 0, '&GAEB-Kopfdaten',      'toolGaebKopf', 'mnuExportEinst', 'Extras', '', -1, -1, 0, 'Dialog', 80, 0, '', '', '',
        '', '', ''),
  (138, 130, 0, '&UGL-Kopfdaten',       'toolUglKopf',  'mnuExportEinst', 'Extras', '', -1, -1, 0, 'Dialog', 81, 0, '', '', '',
        '', '', ''),
  (139, 130, 0, '&Formate',             'mnuFormate',   'mnuExportEinst', 'Extras', 'PopUpButton', -1, -1, 0, '', 0, 0, '', '', '',
        '', '', ''),
  (140, 130, 0, 'GAEB &90',             'toolGaeb90',   'mnuFormate', 'Extras', '', -1, -1, -1, 'FormatGAEB90', 0, 0, '', '', '',
        '', '', ''),
  (141, 130, 0, 'UGL &2.0',             'toolUgl20',    'mnuFormate', 'Extras', '', -1, -1, -1, 'FormatUGL', 0, 0, '', '', '',
        '', '', ''),

  (150, 0,   0, '&Hilfe',               'mnuHilfe',     '', 'Hilfe', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (151, 150, 0, '&Hilfe',               'toolHilfe',    '', 'Hilfe', '', -1, -1, 0, 'Hilfe.pdf', 0, 0, '', '', 'hilfe',
        '', '', ''),
  (152, 150, 0, '&Montageanleitung',    'toolAnleitung','', 'Hilfe', '', -1, -1, 0, 'Montageanleitung.pdf', 0, 0, '', '', 'pdf',
        '', '', ''),
  (153, 150, 0, 'Separator',            'sepHilfe1',    '', 'Hilfe', '', -1, -1, 0, '', 0, 0, '', '', '', '', '', ''),
  (154, 150, 0, '&Info...',             'toolInfo',     '', 'Hilfe', '', -1, -1, 0, 'Info', 0, 0, '', '', '',
        '', '', ''),

  -- Context menu of the project grid (dialog 10).
  (190, 0,   0, 'Kontextmenü Projekt',  'ctxProjekt',   '', 'Kontext', '', -1, -1, 0, 'KontextMenu', 10, 0, '', '', '', '', '', ''),
  (191, 190, 0, 'Wand bearbeiten',      'ctxWandEdit',  '', 'Kontext', '', -1, -1, 0, 'WandBearbeiten', 0, 0, '', 'RETED', '',
        '', '', ''),
  (192, 190, 0, 'Wand kopieren',        'ctxWandKopie', '', 'Kontext', '', -1, -1, 0, 'WandKopieren', 0, 0, '', 'RETCO', '',
        '', '', ''),
  (193, 190, 0, 'Wand löschen',         'ctxWandLoeschen', '', 'Kontext', '', -1, -1, 0, 'WandLoeschen', 0, 0, '', 'RETDE', '',
        'Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?', '', '');

-- Action bar of the first-level modal window (Zuordnung 1): Befehls_Zusatz
-- is the command text, Action the tag of the action sent otherwise.
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Action, DialogID,
  ShortCut, Befehls_Zusatz, BMPFilename) VALUES
  (300, 0,   1, '&Dialog',              'mdDialog',     'Dialog', -1, -1, '', 0, '', '', ''),
  (301, 300, 1, '&Übernehmen',          'mdOK',         'Dialog', -1, -1, 'Uebernehmen', 0, 'Ctrl+Enter', 'RETOK', 'ok'),
  (302, 300, 1, '&Abbrechen',           'mdAbbrechen',  'Dialog', -1, -1, 'Abbrechen', 0, '', 'RETCA', 'abbrechen'),
  (303, 300, 1, 'Separator',            'mdSep1',       'Dialog', -1, -1, '', 0, '', '', ''),
  (304, 300, 1, 'Als &Vorgabe speichern', 'mdVorgabe',  'Dialog', -1, -1, 'Vorgabe', 0, '', 'RETDB', ''),
  (305, 300, 1, 'A&ktualisieren',       'mdAktualisieren', 'Dialog', -1, -1, 'Aktualisieren', 0, 'F5', 'UPDAT', ''),
  (306, 300, 1, '&Preisübersicht',      'mdPreise',     'Dialog', -1, -1, 'Preise', 0, '', 'GOSUB 40', 'preise'),
  (307, 300, 1, 'Artikel &einfügen',    'mdEinfuegen',  'Dialog', -1, -1, 'Einfuegen', 0, '', 'DIALOG', 'einfuegen'),
  (310, 0,   1, '&Projekt',             'mdProjekt',    'Projekt', -1, -1, '', 0, '', '', ''),
  (311, 310, 1, 'Projekt&vorschau',     'mdVorschau',   'Projekt', -1, -1, 'Vorschau', 0, '', 'VORSC', ''),
  (312, 310, 1, 'Projekt &drucken',     'mdDrucken',    'Projekt', -1, -1, 'Drucken', 0, 'Ctrl+P', 'DRUCK', 'drucken'),
  (313, 310, 1, '&Internet',            'mdInternet',   'Projekt', -1, -1, 'Internet', 0, '', 'Inter', 'internet'),
  (320, 0,   1, 'Kontextmenü Artikel',  'ctxArtikel',   'Kontext', -1, -1, 'KontextMenu', 30, '', '', ''),
  (321, 320, 1, 'Artikel bearbeiten',   'ctxArtikelEdit', 'Kontext', -1, -1, 'ArtikelBearbeiten', 0, '', 'RETIN', ''),
  (322, 320, 1, 'Artikel löschen',      'ctxArtikelLoeschen', 'Kontext', -1, -1, 'ArtikelLoeschen', 0, '', 'RETDE', '');

-- Action bar of the second-level modal window (Zuordnung 2): its windows
-- (the article choice, the row editor, the price overview) are left by it;
-- what they do with rows their own buttons do. Its tools' actions name the
-- window (ModalDialog1): the second level sends them for the dialog of the
-- first, as the first level's own tools.
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Action, DialogID,
  ShortCut, Befehls_Zusatz, BMPFilename) VALUES
  (350, 0,   2, '&Bearbeiten',          'm1Bearbeiten', 'Bearbeiten', -1, -1, '', 0, '', '', ''),
  (351, 350, 2, '&Übernehmen',          'm1OK',         'Bearbeiten', -1, -1, 'Uebernehmen1', 0, '', 'RETOK', 'ok'),
  (352, 350, 2, '&Abbrechen',           'm1Abbrechen',  'Bearbeiten', -1, -1, 'Abbrechen1', 0, '', 'RETCA', 'abbrechen');

-- Tool band and context menu of the wall-list window (Zuordnung 4).
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked, Action, DialogID,
  ShortCut, BMPFilename, TooltipText, ToolbarType) VALUES
  (400, 0,   4, 'Liste',                'tbListe',      'Liste', -1, -1, 0, '', 0, '', '', '', 0),
  (401, 400, 4, 'Drucken',              'tlDrucken',    'Liste', -1, -1, 0, 'Drucken', 0, 'Ctrl+P', 'drucken', 'Liste drucken', 0),
  (402, 400, 4, 'Kopieren',             'tlKopieren',   'Liste', -1, -1, 0, 'Kopieren', 0, 'Ctrl+C', 'kopieren', 'Markierten Text kopieren', 0),
  (403, 400, 4, 'Speichern',            'tlExport',     'Liste', -1, -1, 0, 'Export', 0, 'Ctrl+S', 'speichern', 'Liste als RTF speichern', 0),
  (404, 400, 4, 'Separator',            'tlSep1',       'Liste', -1, -1, 0, '', 0, '', '', '', 0),
  (405, 400, 4, 'GAEB 90',              'tlGaeb',       'Liste', -1, -1, 0, 'GAEB90', 0, '', 'gaeb', 'Ausschreibung als GAEB 90 exportieren', 0),
  (406, 400, 4, 'UGL',                  'tlUgl',        'Liste', -1, -1, 0, 'UGL', 0, '', 'ugl', 'Materialliste als UGL-Bestellung exportieren', 0),
  (410, 0,   4, 'Kontextmenü Liste',    'ctxListe',     'Kontext', -1, -1, 0, 'KontextMenu', 0, '', '', '', 1),
  (411, 410, 4, 'Kopieren',             'clKopieren',   'Kontext', -1, -1, 0, 'Kopieren', 0, '', 'kopieren', '', 0),
  (412, 410, 4, 'Drucken',              'clDrucken',    'Kontext', -1, -1, 0, 'Drucken', 0, '', 'drucken', '', 0);

-- Frames of the modal windows, per dialog (pixels of the design). The window
-- puts its action bar above the dialog area, so the area starts at the top;
-- only the equipment's tab strip (dialog 50) takes the first 30 pixels.
INSERT INTO ModalFramework (ID, DialogID, ResizeDialog, Systemfarben, WindowBackColor, DialogBackColor,
  WindowHeight, WindowWidth, WindowLeft, WindowTop, CenterWindow, DialogLeft, DialogTop, DialogHeight, DialogWidth) VALUES
  (1, 30, 0, 0, 16052460, 16448250, 462, 880, 0, 0, -1, 4, 4, 450, 864),
  (2, 40, 0, -1, 0, 0, 446, 840, 0, 0, -1, 4, 4, 434, 824),
  (3, 50, 0, 0, 16052460, 16448250, 438, 640, 0, 0, -1, 4, 30, 400, 624),
  (4, 60, 0, 0, 16052460, 16448250, 178, 460, 0, 0, -1, 4, 4, 166, 444),
  (5, 80, 0, 0, 16052460, 16448250, 300, 560, 0, 0, -1, 4, 4, 288, 544),
  (6, 81, 0, 0, 16052460, 16448250, 288, 560, 0, 0, -1, 4, 4, 276, 544),
  (7, 90, 0, 0, 16052460, 16448250, 372, 800, 0, 0, -1, 4, 4, 360, 784),
  (8, 91, 0, 0, 16052460, 16448250, 204, 560, 0, 0, -1, 4, 4, 192, 544),
  (9, 92, 0, 0, 16052460, 16448250, 232, 560, 100, 80, 0, 4, 4, 220, 544),
  (10, 93, 0, 0, 16052460, 16448250, 304, 560, 0, 0, -1, 4, 4, 292, 544),
  (11, 94, 0, 0, 16052460, 16448250, 364, 560, 0, 0, -1, 4, 4, 352, 544),
  (13, 20, 0, 0, 16052460, 16448250, 542, 760, 0, 0, -1, 4, 4, 530, 744),
  (12, 31, 0, 0, 16052460, 16448250, 136, 500, 0, 0, -1, 4, 4, 124, 484),
  (14, 32, 0, 0, 16052460, 16448250, 264, 616, 0, 0, -1, 4, 4, 252, 600);
