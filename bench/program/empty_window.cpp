// The references for the start-up benchmark: Qt programs that show a window
// and leave, saying "window shown" once it was. Without options the window is
// empty. With --text it shows one line of text, so the program also sets up
// the system's fonts, as any window with text does. With
// --main-window-widgets it holds the widgets the demo's main window holds
// after its start: the same classes in the same numbers, as many of each
// shown, with texts, a tree and a table with a few rows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// What the demo's main window holds once it is shown (QApplication::allWidgets()
// counted then): the widgets in all and how many of them are visible; below,
// for each class it places itself, how many it creates and how many it shows.
constexpr int kWidgets = 203, kShown = 59;
struct Kind {
  int created, shown;
  std::function<QWidget*(QWidget* parent, int i)> make;
};

QString numbered(const char* text, int i) { return QString::fromUtf8(text) + QString::number(i + 1); }

void placeMainWindowWidgets(QWidget& window) {
  auto* area = new QScrollArea(&window);
  area->setGeometry(0, 60, 1024, 600);
  auto* canvas = new QWidget;
  canvas->resize(1000, 900);
  area->setWidget(canvas);
  const Kind kinds[] = {
      {10, 0, [](QWidget* p, int i) { return new QMenu(numbered("Menü ", i), p); }},
      {30, 24,
       [](QWidget* p, int i) {
         auto* b = new QToolButton(p);
         b->setText(numbered("Werkzeug ", i));
         b->setToolTip(numbered("Tipp ", i));
         return b;
       }},
      {24, 7, [](QWidget* p, int i) { return new QLabel(numbered("Beschriftung ", i), p); }},
      {18, 0, [](QWidget* p, int i) { return new QLineEdit(numbered("", i), p); }},
      {9, 2, [](QWidget* p, int i) { return new QCheckBox(numbered("Auswahl ", i), p); }},
      {3, 0,
       [](QWidget* p, int i) {
         auto* c = new QComboBox(p);
         c->addItems({"1120", "980", "820"});
         return c;
       }},
      {3, 0, [](QWidget* p, int i) { return new QGroupBox(numbered("Rahmen ", i), p); }},
      {3, 0, [](QWidget* p, int i) { return new QRadioButton(numbered("Option ", i), p); }},
      {2, 2, [](QWidget* p, int) { return new QFrame(p); }},
      {1, 0, [](QWidget* p, int) { return new QListWidget(p); }},
      {1, 0, [](QWidget* p, int) { return new QPlainTextEdit(p); }},
      {1, 0, [](QWidget* p, int) { return new QProgressBar(p); }},
      {1, 0, [](QWidget* p, int) { return new QAbstractScrollArea(p); }},
      {1, 1,
       [](QWidget* p, int) {
         auto* tree = new QTreeWidget(p);
         tree->setHeaderHidden(true);
         for (int n = 0; n < 12; ++n) tree->addTopLevelItem(new QTreeWidgetItem({numbered("Knoten ", n)}));
         return tree;
       }},
      {1, 1,
       [](QWidget* p, int) {
         auto* table = new QTableWidget(8, 6, p);
         for (int r = 0; r < 8; ++r)
           for (int c = 0; c < 6; ++c) table->setItem(r, c, new QTableWidgetItem(numbered("Wand ", r * 6 + c)));
         return table;
       }},
  };
  auto* bar = new QMenuBar(&window);
  bar->setGeometry(0, 0, 1024, 24);
  int y = 0;
  for (const Kind& kind : kinds) {
    for (int i = 0; i < kind.created; ++i) {
      QWidget* w = kind.make(canvas, i);
      if (auto* menu = qobject_cast<QMenu*>(w)) {
        for (int n = 0; n < 6; ++n) menu->addAction(numbered("Befehl ", n));
        bar->addMenu(menu);
        continue;
      }
      w->setGeometry(10 + (i % 6) * 160, 10 + y * 30, 150, 26);
      if (i % 6 == 5) ++y;
      w->setVisible(i < kind.shown);
    }
    ++y;
  }
}

// Plain widgets (the panels, pictures and the window's own parts) make up
// the number of widgets and of those shown, once the window shows.
void fillUpWithPlainWidgets(QWidget& window) {
  int all = 0, shown = 0;
  for (QWidget* w : QApplication::allWidgets()) ++all, shown += w->isVisible() ? 1 : 0;
  for (int i = all; i < kWidgets; ++i) {
    auto* w = new QWidget(&window);
    w->setGeometry(1000, 100 + (i % 40) * 10, 8, 8);
    w->setVisible(shown++ < kShown);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(800, 600);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel(QStringLiteral("Willkommen beim Vorwandplaner"), &window);
    label->move(20, 20);
  } else if (argc > 1 && std::strcmp(argv[1], "--main-window-widgets") == 0) {
    window.resize(1024, 768);
    placeMainWindowWidgets(window);
  }
  window.show();
  if (argc > 1 && std::strcmp(argv[1], "--main-window-widgets") == 0) fillUpWithPlainWidgets(window);
  QTimer::singleShot(0, &application, [&] {
    if (window.isVisible()) std::puts("window shown");
    application.quit();
  });
  return application.exec();
}
