-- One column of every Access type, and one record to edit.
CREATE TABLE Typen (
  ID       INTEGER PRIMARY KEY AUTOINCREMENT,
  Ja       BIT,
  Byte     TINYINT,
  Kurz     SMALLINT,
  Lang     INTEGER,
  Betrag   CURRENCY,
  Einfach  FLOAT,
  Doppelt  DOUBLE,
  Datum    DATETIME,
  Text     VARCHAR(10) COLLATE NOCASE,
  Notiz    LONGTEXT COLLATE NOCASE,
  Daten    BLOB
);
INSERT INTO Typen (Ja, Byte, Kurz, Lang, Betrag, Einfach, Doppelt, Datum, Text, Notiz)
  VALUES (0, 1, 1, 1, 1, 1, 1, '2000-01-01 00:00:00', 'alt', 'alt');
