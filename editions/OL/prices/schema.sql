-- Table Preise of a price database (every ".mdb" in the price folder).
-- EPreisinEuro is spelled as the price write-back sets it; readers that
-- spell it EPreisInEuro find the same column, since names are matched
-- without regard to case.

CREATE TABLE Preise (
  ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
  ProduktID          INTEGER  NOT NULL DEFAULT 0,
  ArtikelID          INTEGER  NOT NULL DEFAULT 0,
  Artikelnummer      VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Kurztext           VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  EPreisinEuro       DOUBLE   NOT NULL DEFAULT 0,
  PreisInEuro        DOUBLE   NOT NULL DEFAULT 0,
  ZeitoB             INTEGER  NOT NULL DEFAULT 0,
  ZeitmB             INTEGER  NOT NULL DEFAULT 0,
  ZeitGesamt         INTEGER  NOT NULL DEFAULT 0,
  Waehrung           VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  EuroKurs           VARCHAR(20)  COLLATE NOCASE NOT NULL DEFAULT '',
  Typ                VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  Verpackungseinheit INTEGER  NOT NULL DEFAULT 0,
  Bestellnummer      VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Art                INTEGER  NOT NULL DEFAULT 0
);
CREATE INDEX PreiseByProduktID ON Preise (ProduktID);
