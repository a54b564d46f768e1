-- Lookup tables of combo boxes, drop-down lists and labels. Each is read as
-- "SELECT * FROM <table> ORDER BY ID"; the element's SpaltenName names the
-- column that holds the entries.

-- Wall types of the demo range (WandID = DruckATexte.WandID).
INSERT INTO DLLTAB1 (ID, WandID, Wandtyp) VALUES
  (1, 1, 'W01  WC-Vorwand'),
  (2, 2, 'W02  Waschtisch-Vorwand'),
  (3, 3, 'W03  Urinal-Vorwand'),
  (4, 4, 'W04  Bidet-Vorwand'),
  (5, 5, 'W05  WC- und Waschtisch-Vorwand, raumhoch');

-- Profile kinds named in the detail list.
INSERT INTO DLLTAB2 (ID, ProfilArtID, Profilbezeichnung) VALUES
  (1, 1, 'Tragprofil 40 x 40 mm'),
  (2, 2, 'Tragprofil 40 x 80 mm'),
  (3, 3, 'U-Anschlussprofil'),
  (4, 4, 'Querriegel');

-- Actuator plates (DLLTAB3) and single articles (DLLTAB4) of the price list.
INSERT INTO DLLTAB3 (ID, ProduktID, Betaetigungsplatte) VALUES
  (1, 20, 'Betätigungsplatte Duo, weiß'),
  (2, 22, 'Betätigungsplatte Duo, chrom glänzend'),
  (3, 23, 'Betätigungsplatte Duo, chrom matt'),
  (4, 24, 'Betätigungsplatte Duo, schwarz');

INSERT INTO DLLTAB4 (ID, ProduktID, Artikel) VALUES
  (1, 20, 'OL-400.100 Betätigungsplatte Duo, weiß'),
  (2, 22, 'OL-400.110 Betätigungsplatte Duo, chrom glänzend'),
  (3, 23, 'OL-400.120 Betätigungsplatte Duo, chrom matt'),
  (4, 24, 'OL-400.130 Betätigungsplatte Duo, schwarz'),
  (5, 25, 'OL-400.200 Urinal-Steuerung, pneumatisch'),
  (6, 26, 'OL-500.090 Anschlussbogen DN 90'),
  (7, 27, 'OL-500.100 Anschlussbogen DN 100'),
  (8, 28, 'OL-500.110 Anschlussbogen DN 110'),
  (9, 29, 'OL-500.200 Schallschutz-Set'),
  (10, 30, 'OL-500.300 Wandscheibe Rp 1/2'),
  (11, 31, 'OL-600.100 Wannenträger 170 x 75 cm'),
  (12, 32, 'OL-600.110 Wannenfüße, Satz'),
  (13, 33, 'OL-700.010 Ablage 600 mm'),
  (14, 34, 'OL-700.020 Haltegriff-Befestigung'),
  (15, 35, 'OL-700.030 Revisionsklappe 200 x 200 mm');
