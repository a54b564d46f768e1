-- Hersteller.mdb in the program folder: edition code -> manufacturer folder.
-- HerstellerPath is written with a leading separator and without a trailing
-- one; the program puts "\" and the edition code after it.

CREATE TABLE Hersteller (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  HerstellerID   VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  HerstellerPath VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  Bezeichnung    VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT ''
);

INSERT INTO Hersteller (ID, HerstellerID, HerstellerPath, Bezeichnung) VALUES
  (1, 'OL', '\OL', 'Orlando Vorwandtechnik (Demo)');
