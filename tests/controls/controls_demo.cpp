// A main-window-like composition of the controls: menu bar and tool bar,
// tree, a panel with the product grid, status bar and progress bar.
//   xvfb-run -a controls_demo [screenshot.png]
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/image_list.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tree.h"

using namespace kav::controls;

namespace {

// Draws a 16x16 shape on the light grey 192,192,192 background, saves it as a BMP inside dir and
// returns its path, so dir must outlive every use of that path.
std::string writeIcon(const QTemporaryDir& dir, const char* name, QColor color, bool round) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter p(&image);
  p.setBrush(color);
  p.setPen(color.darker());
  if (round) p.drawEllipse(2, 2, 11, 11);
  else p.drawRect(2, 2, 11, 11);
  p.end();
  QString path = dir.filePath(QString(name) + ".bmp");
  image.save(path, "BMP");
  return path.toStdString();
}

// Builds the menu bar from three titles, each opening a PopUp band of its own name. Each command
// is then added to its menu, and those with an icon colour are also added to the Standard tool
// bar.
void buildBar(Bar& bar, const QTemporaryDir& dir) {
  struct Title {
    int id;
    const char* caption;
    const char* name;
  } titles[] = {{10, "Datei", "mnuDatei"}, {20, "Bearbeiten", "mnuBearbeiten"}, {30, "Hilfe", "mnuHilfe"}};
  BarBand* main = bar.addBand("mnuMain", BandKind::MenuBar);
  for (const Title& t : titles) {
    BarTool* tool = bar.addTool(t.id, t.name);
    tool->setCaption(t.caption);
    tool->setSubBand(t.name);
    bar.addBand(t.name, BandKind::PopUp);
    main->appendTool(tool);
  }
  struct Command {
    int id;
    const char* menu;
    const char* caption;
    const char* name;
    const char* shortcut;
    QColor color;
  } commands[] = {
      {11, "mnuDatei", " Neu", "mnuNeu", "Strg+N", Qt::white},
      {12, "mnuDatei", " Öffnen...", "mnuLaden", "Strg+O", QColor(230, 190, 60)},
      {13, "mnuDatei", " Speichern", "mnuSpeichern", "Strg+S", QColor(60, 90, 200)},
      {14, "mnuDatei", "Separator", "", "", {}},
      {15, "mnuDatei", " Beenden", "mnuBeenden", "", {}},
      {21, "mnuBearbeiten", " Kopieren", "mnuKopieren", "Strg+C", QColor(80, 160, 80)},
      {22, "mnuBearbeiten", " Zeile löschen", "mnuDelRow", "Entf", QColor(200, 60, 60)},
      {31, "mnuHilfe", " Inhalt", "mnuHilfeInhalt", "F1", {}},
  };
  BarBand* tools = bar.addBand("Standard", BandKind::ToolBar);
  for (const Command& c : commands) {
    BarTool* tool = bar.addTool(c.id, c.name);
    // The caption "Separator" marks the separator row, which goes into its menu like any other
    // tool.
    if (std::string(c.caption) == "Separator") {
      tool->setKind(ToolKind::Separator);
    } else {
      tool->setCaption(c.caption);
      tool->setShortcut(c.shortcut);
      // A default QColor is invalid, so Beenden and Inhalt get no icon and stay out of the tool
      // bar; even ids such as 12 and 22 draw round icons.
      if (c.color.isValid()) {
        tool->setPicture(writeIcon(dir, c.name, c.color, c.id % 2 == 0));
        tools->appendTool(tool);
      }
    }
    // Each menu band was added in the title loop, so this lookup finds it.
    bar.band(c.menu)->appendTool(tool);
  }
  // The tool is disabled before the layout is built.
  bar.tool("mnuDelRow")->setEnabled(false);
  bar.recalcLayout();
}

void buildTree(Tree& tree, ImageList& images, const QTemporaryDir& dir) {
  images.setImageSize(16, 16);
  // 0xC0 is 192, so the mask colour matches writeIcon's background.
  images.setMaskColor(0xC0C0C0);
  images.add(1, writeIcon(dir, "folder", QColor(230, 190, 60), false));
  images.add(2, writeIcon(dir, "dialog", QColor(60, 130, 200), true));
  images.add(3, writeIcon(dir, "dialogsel", QColor(200, 60, 60), true));
  tree.setImageList(&images);
  struct Row {
    int id, parent;
    const char* caption;
    bool bold;
  } rows[] = {{1, 0, "Projekt", true},      {2, 0, "Vorwandinstallation", true},
              {3, 1, "Kunde", false},        {4, 1, "Bauvorhaben", false},
              {5, 1, "Sachbearbeiter", false}, {6, 2, "Wandtyp", false},
              {7, 2, "Module", false},        {8, 2, "Beplankung", false},
              {9, 0, "Dokumente", true}};
  for (const Row& r : rows) {
    // Top rows use an empty parent key, and every key is "N" plus the row id; child rows pass 2
    // and 3 as the two image indices, top rows 1 and 1.
    std::string parent = r.parent ? "N" + std::to_string(r.parent) : "";
    TreeNode* n = tree.addNode(parent, NodeRelation::Child, "N" + std::to_string(r.id), r.caption,
                               r.parent ? 2 : 1, r.parent ? 3 : 1);
    n->setBold(r.bold);
  }
  tree.node("N1")->setExpanded(true);
  tree.node("N2")->setExpanded(true);
  tree.selectNode(tree.node("N7"));
}

void fillGrid(FlexGrid& grid) {
  const char* captions[] = {"Artikel", "Bezeichnung", "Menge", "Preis"};
  const int widths[] = {1200, 2600, 800, 1000};
  // Column 0 is the fixed column for row numbers, followed by four data columns; row 0 is the
  // fixed header.
  grid.setCols(5);
  grid.setRows(2);
  grid.setFixedCols(1);
  grid.setFixedRows(1);
  // setRow and setCol choose the current cell, which setText then writes.
  grid.setRow(0);
  grid.setRowHeight(0, 460);
  grid.setCol(0);
  grid.setText("Nr.");
  grid.setColWidth(0, 450);
  grid.setSelectionMode(GridSelectionMode::RowRange);
  grid.setFocusRect(0);
  grid.setExtendLastCol(true);
  for (int c = 1; c <= 4; ++c) {
    grid.setCol(c);
    grid.setColWidth(c, widths[c - 1]);
    grid.setText(captions[c - 1]);
  }
  const char* entries[][4] = {{"111.001", "Vorwandelement WC", "2", "312,50"},
                              {"111.020", "Vorwandelement Waschtisch", "1", "198,00"},
                              {"115.300", "Montageschiene 1,15 m", "6", "24,90"},
                              {"118.010", "Gipskartonplatte 12,5 mm", "4", "11,40"},
                              {"119.500", "Befestigungsset", "3", "8,75"}};
  // Six rows: the header plus the five entries.
  grid.setRows(6);
  for (int r = 1; r <= 5; ++r) {
    grid.setCol(0);
    grid.setRow(r);
    grid.setText(std::to_string(r));
    // setTextMatrix writes by row and column without moving the current cell.
    for (int c = 1; c <= 4; ++c) grid.setTextMatrix(r, c, entries[r - 1][c - 1]);
  }
  // The current cell (2,1) and RowSel/ColSel (3,4) together select rows 2 to 3, columns 1 to 4.
  grid.setRow(2);
  grid.setCol(1);
  grid.setRowSel(3);
  grid.setColSel(4);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QWidget window;
  window.setWindowTitle("kavPlanora - Unbenannt");
  window.resize(900, 560);

  Bar bar(&window);
  buildBar(bar, dir);
  // barHeight is known only after the recalcLayout in buildBar; the other controls start 4 below
  // it.
  bar.setGeometry(0, 0, 900, bar.barHeight());
  const int top = bar.barHeight() + 4;

  ImageList images;
  Tree tree(&window);
  buildTree(tree, images, dir);
  tree.setGeometry(4, top, 230, 480 - top);

  Panel panel(&window);
  panel.setGeometry(239, top, 657, 480 - top);
  panel.setBevelOuter(1);
  panel.setBackColor(QColor(236, 240, 246));
  Panel caption(&panel);
  caption.setCaption("  Vorwandinstallation - Module");
  caption.setAlignment(1);
  caption.setBevelOuter(2);
  // The grid is placed below the caption: 660 is 120 + 420 + 120.
  panel.placeChild(&caption, 120, 120, 9600, 420);
  FlexGrid grid;
  panel.placeChild(&grid, 120, 660, 9600, 3600);
  fillGrid(grid);

  StatusBar status(&window);
  // The status bar sits at the bottom of the 560-high window.
  status.setGeometry(0, 560 - status.height(), 900, status.height());
  // The three panels are then reached as panel(1) to panel(3).
  status.addPanel();
  status.addPanel();
  status.addPanel();
  status.panel(1)->setText("Fertig...");
  status.panel(1)->setAutoSize(1);
  status.panel(2)->setText("Preisdatenbank: Preise2026");
  status.panel(2)->setAutoSize(2);
  status.panel(3)->setStyle(6);
  status.panel(3)->setAlignment(1);
  status.refresh();

  ProgressBar progress(&window);
  progress.setGeometry(4, 490, 230, 14);
  progress.setBarValue(60);

  window.show();
  if (argc > 1) {
    QString file = QString::fromLocal8Bit(argv[1]);
    // The window is grabbed after 300 ms and the application quits once the file is saved; the
    // lambda refers to locals of main, which live until app.exec returns.
    QTimer::singleShot(300, [&window, &app, file, argv] {
      if (!window.grab().save(file)) fprintf(stderr, "cannot write %s\n", argv[1]);
      app.quit();
    });
  }
  return app.exec();
}
