-- One counter that two writers increment at the same time.
CREATE TABLE Zaehler (ID INTEGER PRIMARY KEY, Wert INTEGER);
INSERT INTO Zaehler VALUES (1, 0);
