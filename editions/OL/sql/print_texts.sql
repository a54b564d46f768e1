-- Print texts of the OL wall lists (table DruckATexte, OL layout).
-- Rows 1 to 5 are the wall types of the demo range (WandID 1 to 5): code
-- (Wandtyp, three characters), tender text ("~" breaks a line; the detail
-- list shows it up to its first "-"), GAEB text,
-- rows of the tender block and the dialog of the wall type. Every row gives
-- one dimension caption in Wandabmessungen: the n-th row in ID order is the
-- caption "Wandabmessungen_<n>". Row 1 also carries the page texts and the
-- text catalogue. The texts are read trimmed: a caption or label that a value
-- follows directly ends in a no-break space (char(160)). A GAEB position
-- name (Info) fits one record of 70 characters.

INSERT INTO DruckATexte (ID, WandID, Wandtyp, Ausschreibungstext, Ausschreibungstext_Kurz, Info,
  Zeilenanzahl, DialogID, Wandabmessungen, Wandabmessungen_Zusatz1, Wandabmessungen_Zusatz2,
  SeitenText1, SeitenText2, SeitenText3,
  Dialogtitel_Ausschreibung, Dialogtitel_Kalkulation, Dialogtitel_Material, Dialogtitel_Detail,
  Zusatztext_Ausschreibung1, Zusatztext_Ausschreibung2, Zusatztext_Ausschreibung3,
  Zusatztext_Ausschreibung4, Zusatztext_Ausschreibung5, Zusatztext_Ausschreibung6,
  Zusatztext_Ausschreibung7, Zusatztext_Ausschreibung8, Zusatztext_Ausschreibung9,
  Zusatztext_Ausschreibung10, Zusatztext_Ausschreibung11, Zusatztext_Ausschreibung12,
  Zusatztext_Ausschreibung13, Zusatztext_Ausschreibung14, Zusatztext_Ausschreibung15,
  Zusatztext_Kalkulation1, Zusatztext_Kalkulation2, Zusatztext_Kalkulation3,
  Zusatztext_Kalkulation4, Zusatztext_Kalkulation5,
  Zusatztext_Material1, Zusatztext_Material2, Zusatztext_Material3, Zusatztext_Material4,
  Zusatztext_Material5, Zusatztext_Material6, Zusatztext_Material7, Zusatztext_Material8,
  Zusatztext_Detail1,
  Zusatztext_Preise1, Zusatztext_Preise2, Zusatztext_Preise3, Zusatztext_Preise4,
  Zusatztext_Preise5, Zusatztext_Preise6, Zusatztext_Preise7, Zusatztext_Preise8,
  Zusatztext_Preise9, Zusatztext_Preise10, Zusatztext_Preise11, Zusatztext_Preise12,
  Zusatztext_Preise13, Zusatztext_Preise14, Zusatztext_Preise15, Zusatztext_Preise16,
  Zusatztext_Preise17, Zusatztext_Preise18,
  Zusatztext_Mengeneinheit1, Zusatztext_Mengeneinheit2, Zusatztext_Mengeneinheit3,
  Zusatztext_Mengeneinheit4, Zusatztext_Mengeneinheit5, Zusatztext_Mengeneinheit6,
  Mengeneinheit)
VALUES (
  1, 1, 'W01',
  'Vorwandinstallation für ein wandhängendes WC -~bestehend aus Tragprofilen, WC-Montageelement und Befestigung,~auf Wunsch beplankt.',
  'WC-Vorwand mit Montageelement 1120 mm',
  'Vorwand für wandhängendes WC mit Montageelement',
  6, 20, 'Wandbreite:' || char(160), 'Wandlänge gesamt:' || char(160), 'Raumhöhe',
  'Seite', 'von', 'in',
  'Ausschreibung', 'Kalkulation', 'Materialliste', 'Detailliste',
  'Tragkonstruktion:', 'Zusätzliche Artikel der Wand:', 'Fabrikat: Orlando Vorwandtechnik',
  'System: Orlando-Montageelemente', 'Typ:' || char(160), 'oder gleichwertig.',
  'Beplankung mit', 'mm Gipsfaserplatten, einlagig.', 'Beplankung mit Gipskarton 2 x 12,5 mm, zweilagig.',
  'Einzelartikel siehe Ende der Ausschreibung.', 'Montage nach Montageanleitung des Herstellers.', 'Beplankung',
  'mm stark, Fugen gespachtelt.', 'Die Beplankung erfolgt bauseits.', 'Tragkonstruktion aus verzinkten Stahlprofilen.',
  'Menge  Einheit  Bezeichnung', 'Lohn:', 'Fugen',
  'Fugenband und Verspachtelung', 'nach Aufmaß',
  'Grundbauteile', 'Montageelemente', 'Modulbefestigungen', 'Betätigungsplatten',
  'Anschlusseinheiten', 'Zubehör und Beplankung', 'Fugenband', 'Wannenaufbau',
  'Bauteile der Wand',
  'Summe Material', 'Summe Montage', 'Nettopreis', 'MwSt.',
  'Gesamtpreis inkl.', 'Nettosumme ohne', 'Gesamtsumme inkl.', 'Montage Tragkonstruktion',
  'Summe Beplankung', 'Tragkonstruktion und Beplankung', 'Tragkonstruktion und Beplankung inkl. MwSt.', 'Listenpreis vor Rabatt',
  'Material abzüglich', 'Rabatt', 'Montage Tragkonstruktion und Beplankung', 'Summe für',
  'Wände', 'inkl.',
  'Stück', 'm', 'm', 'kg', 'mm', 'm',
  'Stück');

INSERT INTO DruckATexte (ID, WandID, Wandtyp, Ausschreibungstext, Ausschreibungstext_Kurz, Info,
  Zeilenanzahl, DialogID, Wandabmessungen) VALUES
  (2, 2, 'W02',
   'Vorwandinstallation für einen Waschtisch -~bestehend aus Tragprofilen, Waschtisch-Montageelement und Befestigung.',
   'Waschtisch-Vorwand mit Montageelement 1120 mm',
   'Vorwand für Waschtisch mit Montageelement',
   6, 20, 'Wandhöhe:' || char(160)),
  (3, 3, 'W03',
   'Vorwandinstallation für ein Urinal -~bestehend aus Tragprofilen, Urinal-Montageelement und Befestigung.',
   'Urinal-Vorwand mit Montageelement 1120 mm',
   'Vorwand für Urinal mit Montageelement',
   6, 20, 'Wandtiefe:' || char(160)),
  (4, 4, 'W04',
   'Vorwandinstallation für ein wandhängendes Bidet -~bestehend aus Tragprofilen, Bidet-Montageelement und Befestigung.',
   'Bidet-Vorwand mit Montageelement 1120 mm',
   'Vorwand für wandhängendes Bidet mit Montageelement',
   6, 20, 'Bauhöhe Element:' || char(160)),
  (5, 5, 'W05',
   'Raumhohe Vorwandinstallation für WC und Waschtisch -~bestehend aus Tragprofilen, WC- und Waschtisch-Montageelement,~Querriegeln und Befestigung.',
   'Raumhohe Vorwand für WC und Waschtisch',
   'Raumhohe Vorwand für WC und Waschtisch mit zwei Montageelementen',
   8, 20, 'Anschlag links');

-- Further dimension captions (no wall type of their own). The stop of a
-- wall (0 to 5) prints the caption of row 5, 6, 9, 10, 14 or 15.
INSERT INTO DruckATexte (ID, WandID, Wandabmessungen) VALUES
  (6,  0, 'Anschlag rechts'),
  (7,  0, 'Länge Schenkel links:' || char(160)),
  (8,  0, 'Länge Schenkel rechts:' || char(160)),
  (9,  0, 'Anschlag mittig'),
  (10, 0, 'Anschlag beidseitig'),
  (11, 0, 'Breite Teilstück 1:' || char(160)),
  (12, 0, 'Breite Teilstück 2:' || char(160)),
  (13, 0, 'Breite Teilstück 3:' || char(160)),
  (14, 0, 'ohne Anschlag'),
  (15, 0, 'Anschlag als Sonderlösung'),
  (16, 0, 'Tiefe Installationsschacht:' || char(160)),
  (17, 0, 'Höhe Wannenrand:' || char(160));
