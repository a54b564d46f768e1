-- Bearbeiter.mdb in the program folder: the clerk data. Only the first record
-- is read and written. Its first column is the record key and holds no clerk
-- value; every other column is named exactly like the SpaltenName of one Edit
-- element of the clerk dialog 93 (see OL/sql/dialog_settings.sql).

CREATE TABLE Sachbearbeiter (
  ID             INTEGER PRIMARY KEY AUTOINCREMENT,
  Sachbearbeiter VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  Firma          VARCHAR(80)  COLLATE NOCASE NOT NULL DEFAULT '',
  Strasse        VARCHAR(80)  COLLATE NOCASE NOT NULL DEFAULT '',
  PLZ            VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
  Ort            VARCHAR(50)  COLLATE NOCASE NOT NULL DEFAULT '',
  Telefon        VARCHAR(30)  COLLATE NOCASE NOT NULL DEFAULT '',
  Email          VARCHAR(80)  COLLATE NOCASE NOT NULL DEFAULT ''
);

INSERT INTO Sachbearbeiter (ID, Sachbearbeiter, Firma, Strasse, PLZ, Ort, Telefon, Email) VALUES
  (1, 'Erika Muster', 'Haustechnik Muster GmbH', 'Rohrweg 12', '12345', 'Musterstadt',
   '01234 56789-0', 'info@haustechnik-muster.example');
