-- A small dialog database as the demo edition lays it out.
CREATE TABLE Framework (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  SachbearbeiterDaten VARCHAR(255) COLLATE NOCASE,
  PreisDatenbankPath VARCHAR(255) COLLATE NOCASE,
  MainDialogModal BIT);
INSERT INTO Framework (SachbearbeiterDaten, PreisDatenbankPath, MainDialogModal)
  VALUES ('Schulz', 'Preise\2026', 0);

CREATE TABLE Dialog (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  DialogID INTEGER,
  ControlType VARCHAR(20) COLLATE NOCASE,
  Caption VARCHAR(80) COLLATE NOCASE,
  Breite DOUBLE,
  "Index" SMALLINT);
INSERT INTO Dialog (DialogID, ControlType, Caption, Breite, "Index") VALUES (1, 'Button', 'OK', 75.5, 1);
INSERT INTO Dialog (DialogID, ControlType, Caption, Breite, "Index") VALUES (1, 'aFrame', 'Rahmen ', 200, 2);
INSERT INTO Dialog (DialogID, ControlType, Caption, Breite, "Index") VALUES (1, 'Edit', 'Länge', 1234.5, 3);
INSERT INTO Dialog (DialogID, ControlType, Caption, Breite, "Index") VALUES (2, 'Label', 'Anderer Dialog', 10, 1);
