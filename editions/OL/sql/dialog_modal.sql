-- Dialogs of the nested modal windows:
--   40 product and price grid (second-level window; its first three entry
--      elements in build order are the assembly time with planking, the
--      assembly time without planking and the unit price)
--   50, 52, 53 the three tab cards of the equipment of the wall chosen in the
--      project grid; "Übernehmen" on any card gives the wall all three

-- Dialog 40: products of the current price database ----------------------
-- An empty box leaves its column of the chosen article as it is, so the
-- boxes have no range check: one would put its lower bound into a box the
-- user only passed over with Tab, and the write-back would store it.
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (400, 40, 0, 'Grid',  8,   8,   808, 330, '', 0, 0, 'Produkt', '', 0, 1),
  (404, 40, 0, 'Label', 8,   350, 290, 20,  'Montagezeit für die Beplankung (min):', 0, 0, '', '', 0, 0),
  (405, 40, 0, 'Label', 8,   378, 290, 20,  'Montagezeit ohne Beplankung (min):', 0, 0, '', '', 0, 0),
  (406, 40, 0, 'Label', 8,   406, 290, 20,  'Einzelpreis ohne MwSt. und Rabatt (EUR):', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (401, 40, 0, 'Edit', 300, 348, 90, 22, '', 1, 'ZeitmB',       -1, 0, 0, -1, 0,  0, 0, 0, 0, 4, ''),
  (402, 40, 0, 'Edit', 300, 376, 90, 22, '', 2, 'ZeitoB',       -1, 0, 0, -1, 0,  0, 0, 0, 0, 4, ''),
  (403, 40, 0, 'Edit', 300, 404, 90, 22, '', 3, 'EPreisinEuro', -1, 0, 0, -1, -1, 0, 0, 0, 0, 8, '');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (407, 40, 0, 'Button', 400, 374, 240, 28, 'In die Preisdatenbank übernehmen', 4, 'DBRETURN', -1, 0, '',
       'Zeiten und Preis des markierten Artikels speichern', ''),
  (408, 40, 0, 'Button', 648, 374, 130, 28, 'Schließen', 5, 'RETOK', 0, -1, 'ok', '', '');
UPDATE Dialog SET WindowCaption = 'Preisdatenbank' WHERE ID = 400;
UPDATE Dialog SET FontBold = -1 WHERE ID = 407;

-- Dialog 50: wall equipment, tab card 1 (actuator plate) -----------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (500, 50, 0, 'aCard',    2,  2,   600, 24, 'Betätigung|Anschluss|Zubehör', 0, 0, '', '', 0, 0),
  (501, 50, 0, 'Label',    16, 44,  160, 20, 'Betätigungsplatte:', 0, 0, '', '', 0, 0),
  (503, 50, 0, 'Label',    16, 76,  560, 40,
       'Die Platte gehört zu jedem WC-Element der Wand; Urinalwände erhalten die Urinal-Steuerung.', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, IsNumeric, bList) VALUES
  (502, 50, 0, 'Combo', 180, 42, 300, 22, 'Betätigungsplatte Duo, weiß', 0, 1, 'DLLTAB3', 'Betaetigungsplatte', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (504, 50, 0, 'Button', 300, 360, 140, 28, 'Übernehmen', 4, 'RETOK', -1, 0, 'ok', '', ''),
  (505, 50, 0, 'Button', 448, 360, 140, 28, 'Abbrechen',  5, 'RETCA', 0, -1, 'abbrechen', '', '');
UPDATE Dialog SET WindowCaption = 'Ausstattung der Wand', TabCardAnzahl = 3 WHERE ID = 500;

-- Dialog 52: tab card 2 (connection) --------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (520, 52, 0,   'aFrame',    16, 40, 420, 92,  'Anschluss', 0, 0, '', '', 0, 1),
  (521, 52, 520, 'Label',     8,  24, 140, 20,  'Anschlussbogen:', 0, 0, '', '', 0, 0),
  (522, 52, 520, 'ComboList', 152, 22, 200, 24, 'DN 90|DN 100|DN 110', 0, 1, '', 'Anschlussbogen', -1, 0),
  (523, 52, 520, 'CheckBox',  8,  60, 300, 20,  'Schallschutz-Set', 0, 2, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (524, 52, 0, 'Button', 300, 360, 140, 28, 'Übernehmen', 3, 'RETOK', -1, 0, 'ok', '', ''),
  (525, 52, 0, 'Button', 448, 360, 140, 28, 'Abbrechen',  4, 'RETCA', 0, -1, 'abbrechen', '', '');

-- Dialog 53: tab card 3 (accessories) -------------------------------------
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, Value, TabIndex, Action, SpaltenName, bList, FrameVisible) VALUES
  (531, 53, 0, 'CheckBox', 16, 44, 300, 20, 'Befestigungsset Wand', 1, 0, '', '', 0, 0),
  (532, 53, 0, 'CheckBox', 16, 68, 300, 20, 'Befestigungsset Boden', 1, 1, '', '', 0, 0),
  (533, 53, 0, 'Label',    16, 100, 160, 20, 'Anzahl Ablagen:', 0, 0, '', '', 0, 0),
  (537, 53, 0, 'Label',    16, 128, 560, 20, 'Die Befestigungssets gelten je Montageelement.', 0, 0, '', '', 0, 0);
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, SpaltenName, IsEdit, CaptionEdit, bChange, IsNumeric, IsDouble, IsNegative,
  "Limit", LimitUnten, LimitOben, MaxLength, ErrorMsg) VALUES
  (534, 53, 0, 'Edit', 180, 98, 60, 22, '0', 2, 'Ablagen', -1, 0, 0, -1, 0, 0, -1, 0, 5, 1,
       'Es sind höchstens 5 Ablagen möglich!');
INSERT INTO Dialog (ID, DialogID, ContainerID, ControlType, "Left", Top, Width, Height,
  Caption, TabIndex, Action, ButtonDefault, ButtonCancel, ButtonBmp, ButtonToolTip, ErrorMsg) VALUES
  (535, 53, 0, 'Button', 300, 360, 140, 28, 'Übernehmen', 3, 'RETOK', -1, 0, 'ok', '', ''),
  (536, 53, 0, 'Button', 448, 360, 140, 28, 'Abbrechen',  4, 'RETCA', 0, -1, 'abbrechen', '', '');
