/*
 * Drives the program under test the way a user would, through Qt's test events, for the flow
 * tests. ProgramFolder gives each test its own copy of the program folder, RunningProgram starts
 * the program in it with a recording host UI installed, and Window finds controls by the text they
 * show and clicks, types, scrolls, drags and picks menu entries in them, processing events after
 * each step so that whatever a step set off has run before the next one. inModal and withoutModal
 * watch for modal windows from a zero-interval timer, because the step that opens such a window
 * does not return until it closes. query and execute read and change the program's SQLite
 * databases directly, and runChild runs a scenario in a separate process. A lookup that fails adds
 * a test failure and returns null or nothing instead of throwing, so callers check what they get
 * back.
 */
#include "tests/flow/flow.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "automation/registry.h"
#include "platform/base/regional.h"
#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/controls/tree.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/program.h"
#include "program/startup/app_state.h"

namespace kav::flow {

namespace fs = std::filesystem;

namespace {

// An unset variable gives an empty string, so a path built from it is relative to the working
// directory.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The visible text of a caption: "&" marks gone ("&&" stays one "&").
std::string plain(const QString& caption) {
  // Walks the caption one character at a time, dropping each "&" that has a character after it and
  // keeping that next character. "&Datei\tStrg+D" becomes "Datei", "A && B" becomes "A & B", and a
  // trailing "&" is kept.
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  // A menu entry's shortcut text follows a tab.
  return out.section('\t', 0, 0).trimmed().toStdString();
}

std::string captionOf(QWidget* w) {
  // Only buttons and labels have a caption here; every other widget gives an empty string.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return plain(b->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return plain(l->text());
  return {};
}

// Combo boxes, plain-text memos and line edits count as input fields.
bool isField(QWidget* w) {
  if (qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) return true;
  // The edit part of a combo box belongs to the combo box.
  return qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget());
}

// The widgets of `window` that the user can see, in no particular order.
std::vector<QWidget*> visibleChildren(QWidget* window) {
  std::vector<QWidget*> found;
  // findChildren returns all descendants, and the window() check drops those inside another
  // top-level window parented to this one, such as a dialog it opened.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isVisible() && w->window() == window) found.push_back(w);
  }
  return found;
}

// The control's rectangle in its top-level window's coordinates, so that controls with different
// parents can be compared by position.
QRect onWindow(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

}  // namespace

// ---- ProgramFolder ----

ProgramFolder::ProgramFolder() {
  // The counter is static and atomic, so two folders made in one process get different names; the
  // process id keeps parallel test processes apart.
  static std::atomic<int> serial{0};
  fs::path program = env("KAV_PROGRAM_DIR");
  std::string name = "flow";
  // Inside a running test the folder is named after it, for example
  // "<KAV_TEST_BIN_DIR>/flow/Foo-4711-0" for the first folder of test Foo in process 4711.
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) name = info->name();
  path_ = fs::path(env("KAV_TEST_BIN_DIR")) / "flow" /
          (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  // Clears whatever an earlier run left under the same name.
  fs::remove_all(path_);
  fs::create_directories(path_);
  // The per-user data lives beside the folder rather than in it. Pointing XDG_DATA_HOME there
  // keeps the program's user data out of the real home, and because the variable is process-wide,
  // the folder made last decides it.
  userData_ = path_.string() + "-benutzer";
  fs::remove_all(userData_);
  ::setenv("XDG_DATA_HOME", userData_.c_str(), 1);
  for (const fs::directory_entry& e : fs::directory_iterator(program)) {
    fs::path target = path_ / e.path().filename();
    std::string ext = e.path().extension().string();
    // Folders are copied recursively so that tests can change their databases without touching the
    // source folder.
    if (e.is_directory()) {
      fs::copy(e.path(), target, fs::copy_options::recursive);
    } else if (ext == ".mdb" || ext == ".reg") {
      fs::copy_file(e.path(), target);
    } else {
      // Programs and libraries are only read: linked, not copied.
      std::error_code ec;
      // A hard link can fail, for example across file systems; the file is copied instead.
      fs::create_hard_link(e.path(), target, ec);
      if (ec) fs::copy_file(e.path(), target);
    }
  }
}

ProgramFolder::~ProgramFolder() {
  // The error_code overloads keep the destructor from throwing when the folders are already gone.
  std::error_code ec;
  fs::remove_all(path_, ec);
  fs::remove_all(userData_, ec);
}

// ---- databases ----

Rows query(const fs::path& database, const std::string& sql) {
  // Opens the database read-only and returns each row as strings, with SQL NULL as an empty
  // string. If opening or preparing fails, a test failure is added and an empty result returned.
  Rows rows;
  sqlite3* db = nullptr;
  // sqlite3_open_v2 can hand back a connection even when it fails, so the connection is closed on
  // that path too.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << database;
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
    sqlite3_close(db);
    return rows;
  }
  // The loop ends at the first step that is not a row, so an error partway through yields the rows
  // read so far without a failure.
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      const unsigned char* text = sqlite3_column_text(st, c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

std::string queryValue(const fs::path& database, const std::string& sql) {
  Rows rows = query(database, sql);
  // The first column of the first row, or an empty string when the query returns nothing.
  return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

std::string shownNumber(double value, int decimals) {
  // Formats with the program's current regional settings, so expected texts use the same decimal
  // separator as the grid.
  return RegionalSettings::current().formatFixed(value, decimals);
}

void execute(const fs::path& database, const std::string& sql) {
  sqlite3* db = nullptr;
  char* error = nullptr;
  // Opens read-write without the create flag, so a database missing from the folder is a failure,
  // not a new empty file. The message comes from sqlite3_exec when it set one, otherwise from the
  // connection.
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << (error ? error : sqlite3_errmsg(db)) << " in " << sql;
  }
  sqlite3_free(error);
  sqlite3_close(db);
}

void addSavedListsDialog(const ProgramFolder& folder) {
  // Writes into the test folder's copy of the OL database, so a program started from that folder
  // finds a tree node captioned "Gespeicherte Listen".
  execute(folder / "OL/OL.mdb",
          "INSERT INTO Tree (ID, Parent, Caption, ImageID, ImageIDex, Fett, DialogID, BMPFilename, BMPFilenameEx,"
          " Info, Dateiname, RTF, PDF, DoLoad) VALUES (19, 11, 'Gespeicherte Listen', 0, 0, 0, 70, '', '', '', '',"
          " 0, 0, 0);");
}

// ---- Window ----

std::string Window::caption() const { return window_ ? window_->windowTitle().toStdString() : std::string(); }

// A window that exists but is hidden counts as closed.
bool Window::isOpen() const { return window_ && window_->isVisible(); }

// Returns the first visible control whose caption, with its "&" marks removed, equals the text
// exactly. Since visibleChildren keeps no order, which of two controls with the same caption comes
// back is not fixed.
QWidget* Window::find(const std::string& caption) const {
  if (!isOpen()) {
    ADD_FAILURE() << "the window is not open (looking for \"" << caption << "\")";
    return nullptr;
  }
  for (QWidget* w : visibleChildren(window_)) {
    if (captionOf(w) == caption) return w;
  }
  ADD_FAILURE() << "no visible control shows \"" << caption << "\" in \"" << this->caption() << "\"";
  return nullptr;
}

// The field to the right of the label: its vertical centre lies within the label's height plus 4
// pixels either way, it starts no further left than the label, and its left edge is nearest the
// label's right edge. With a label spanning x 10 to 60 and y 100 to 120, a field centred at y 110
// starting at x 70 (distance 10) wins over one starting at x 200.
QWidget* Window::fieldBeside(const std::string& label) const {
  QWidget* l = find(label);
  if (!l) return nullptr;
  QRect lr = onWindow(l);
  QWidget* best = nullptr;
  int bestDistance = 0;
  for (QWidget* w : visibleChildren(window_)) {
    if (!isField(w)) continue;
    QRect r = onWindow(w);
    int centre = r.center().y();
    if (centre < lr.top() - 4 || centre > lr.bottom() + 4 || r.left() < lr.left()) continue;
    // The distance is negative for a field that starts under the label's own span, and such a
    // field still counts as nearest.
    int distance = r.left() - lr.right();
    if (!best || distance < bestDistance) best = w, bestDistance = distance;
  }
  if (!best) ADD_FAILURE() << "no input field beside \"" << label << "\"";
  return best;
}

// Matches buttons that show no text, only an icon, by their tooltip.
QWidget* Window::barButton(const std::string& tip) const {
  if (isOpen()) {
    for (QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
      if (b->isVisible() && b->text().isEmpty() && b->toolTip().toStdString() == tip) return b;
    }
  }
  ADD_FAILURE() << "no button \"" << tip << "\" is showing";
  return nullptr;
}

// Sorted in reading order, top edge first and left edge second, so fields one pixel apart in
// height do not count as one row.
std::vector<QWidget*> Window::fields() const {
  std::vector<QWidget*> found;
  if (!isOpen()) return found;
  for (QWidget* w : visibleChildren(window_)) {
    if (isField(w)) found.push_back(w);
  }
  std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
    QRect ra = onWindow(a), rb = onWindow(b);
    return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
  });
  return found;
}

void Window::activate() {
  // Does nothing for a window that is already active.
  if (!window_ || window_->isActiveWindow()) return;
  window_->activateWindow();
  // Waits for the widgets' own notion: a modal window's platform window
  // counts as active with its owner's before the window itself is.
  if (!QTest::qWaitFor([&] { return window_->isActiveWindow(); }, kEventWaitMs)) {
    ADD_FAILURE() << "the window \"" << caption() << "\" did not become active";
  }
}

void Window::click(QWidget* control) {
  if (!control) return;
  // A combo box with an edit part is clicked in its text.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) control = combo->lineEdit();
  // Clicks the middle of the control, or the middle of an editable combo box's edit part.
  click(control, control->rect().center());
}

void Window::click(QWidget* control, QPoint at) {
  // activate() processes events, which can delete the control; the guarded pointer shows whether
  // it is still there.
  QPointer<QWidget> target = control;
  activate();
  if (!target) {
    ADD_FAILURE() << "the control went away while \"" << caption() << "\" became active";
    return;
  }
  // What the press set off (a focus change and its handlers) runs before
  // the button comes up, as between a user's press and release.
  QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, at);
  // Events run between press and release, so that a handler that removes the control on press
  // leaves no release to send.
  QCoreApplication::processEvents();
  if (target) QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

// Unlike click, press and release go in together, with no events processed between them.
void Window::quickClick(QWidget* control) {
  if (!control) return;
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) control = combo->lineEdit();
  quickClick(control, control->rect().center());
}

void Window::quickClick(QWidget* control, QPoint at) {
  QPointer<QWidget> target = control;
  activate();
  if (!target) {
    ADD_FAILURE() << "the control went away while \"" << caption() << "\" became active";
    return;
  }
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

void Window::wheel(QWidget* control, bool down) {
  QPointer<QWidget> target = control;
  activate();
  if (!target) return;
  // The wheel event goes to the native window, so that Qt routes it to the widget under the
  // pointer as it does for a real wheel.
  QWindow* handle = target->window()->windowHandle();
  if (!handle) {
    ADD_FAILURE() << "the control shows in no window";
    return;
  }
  // Over a combo box with an edit part, the pointer is on its arrow: the
  // edit part keeps the steps to itself.
  QPoint at = target->rect().center();
  // Example: over an editable combo box the point moves from the middle of the text to the middle
  // of the drop-down arrow as the style draws it.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    at = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
  }
  const QPoint global = target->mapToGlobal(at);
  const QPointF local = handle->mapFromGlobal(global);
  // Checks that the control, or one of its children, is what lies under the computed point;
  // otherwise the step would reach some other widget.
  QWidget* under = target->window()->childAt(local.toPoint());
  if (under != target && !target->isAncestorOf(under)) {
    ADD_FAILURE() << "the pointer is not over the control: "
                  << (under ? under->metaObject()->className() : "nothing") << " is there";
  }
  // One notch of the wheel; a negative vertical delta scrolls down.
  QWheelEvent step(local, QPointF(global), QPoint(), QPoint(0, down ? -QWheelEvent::DefaultDeltasPerStep
                                                                       : QWheelEvent::DefaultDeltasPerStep),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // From the window system: a step the control under the pointer does not
  // take goes on to the control around it.
  QSpontaneKeyEvent::setSpontaneous(&step);
  QGuiApplication::sendEvent(handle, &step);
  QCoreApplication::processEvents();
}

QWidget* Window::focused() const {
  // The focus widget only if it lies in this window; focus in another window gives nullptr.
  QWidget* f = QApplication::focusWidget();
  return f && f->window() == window_ ? f : nullptr;
}

QWidget* Window::focusedControl() const {
  QWidget* f = focused();
  // Reports the combo box rather than its edit part, as fields() does.
  if (f && qobject_cast<QComboBox*>(f->parentWidget())) return f->parentWidget();
  return f;
}

void Window::type(const std::string& text) {
  activate();
  // Key by key into whatever has the focus now, as a handler may move it.
  for (QChar c : QString::fromStdString(text)) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.data();
    // ASCII goes through keyClicks, which picks the matching key codes; any other character is
    // sent with an unknown key and the character as its text.
    if (c.unicode() < 0x80) {
      QTest::keyClicks(target, QString(c));
    } else {
      // A letter such as "ä" has a key of its own on the user's keyboard.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // What the key set off runs before the next one, as for a user.
    QCoreApplication::processEvents();
  }
}

void Window::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // An open menu takes the keys first.
  QWidget* target = QApplication::activePopupWidget();
  if (!target) {
    activate();
    target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.data();
  }
  QTest::keyClick(target, key, modifiers);
  QCoreApplication::processEvents();
}

void Window::typeOver(const std::string& label, const std::string& text) {
  typeInto(*this, label, text);
  // The Tab moves the focus on, so the field's leave handlers run before the next step.
  press(Qt::Key_Tab);
}

void typeInto(Window& w, QWidget* field, const std::string& text) {
  // Home then Shift+End selects the text so that typing replaces it; in a memo these keys act on
  // the line clicked, so only that line is replaced.
  w.click(field);
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  if (text.empty()) {
    // For empty text the selection is deleted instead of typed over.
    w.press(Qt::Key_Delete);
  } else {
    w.type(text);
  }
}

void typeInto(Window& w, const std::string& label, const std::string& text) {
  typeInto(w, w.fieldBeside(label), text);
}

std::string Window::text(QWidget* field) {
  if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText().toStdString();
  if (auto* m = qobject_cast<QPlainTextEdit*>(field)) return m->toPlainText().toStdString();
  // A widget of any other kind gives an empty string.
  return {};
}

void Window::choose(QWidget* list, const std::string& item) {
  auto* combo = qobject_cast<QComboBox*>(list);
  if (!combo) {
    ADD_FAILURE() << "not a list";
    return;
  }
  // The entry must match the list text exactly; no match fails before anything is clicked.
  int index = combo->findText(QString::fromStdString(item));
  if (index < 0) {
    ADD_FAILURE() << "the list has no entry \"" << item << "\"";
    return;
  }
  activate();
  if (combo->isEditable()) {
    // The list of a combo box with an edit part opens from the keyboard.
    click(combo);
    press(Qt::Key_Down, Qt::AltModifier);
  } else {
    // A list without an edit part opens with a mouse click on it.
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
  }
  QAbstractItemView* view = combo->view();
  if (!QTest::qWaitFor([&] { return view->isVisible(); }, kEventWaitMs)) {
    ADD_FAILURE() << "the list did not open";
    return;
  }
  QRect r = view->visualRect(combo->model()->index(index, 0));
  // A release too soon after the list opened counts as the opening click's.
  QTest::qWait(QApplication::doubleClickInterval() + 20);
  QTest::mouseMove(view->viewport(), r.center());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QCoreApplication::processEvents();
  // A list still open after the click fails the test and is closed, so later steps do not land in
  // it.
  if (view->isVisible()) {
    ADD_FAILURE() << "the list stayed open";
    combo->hidePopup();
  }
}

namespace {

// The first visible child of class T (the controls are no Q_OBJECTs, so
// findChildren<T*> cannot tell them apart).
template <class T>
T* visibleChild(QWidget* window) {
  // dynamic_cast, not qobject_cast, since the control classes carry no meta-object; the first
  // visible match in findChildren order is returned.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
  }
  return nullptr;
}

controls::Tree* treeOf(QWidget* window) { return visibleChild<controls::Tree>(window); }

// The grid the window shows; a failure and nullptr when none shows.
controls::FlexGrid* shownGrid(QWidget* window) {
  auto* grid = visibleChild<controls::FlexGrid>(window);
  if (!grid) ADD_FAILURE() << "no grid is showing";
  return grid;
}

}  // namespace

namespace {

// Where the "+" or "-" before a node is: in the indentation left of it.
QPoint expanderOf(const QTreeWidget& view, QTreeWidgetItem* item) {
  const QRect r = view.visualItemRect(item);
  // Half an indentation left of the item's rectangle: an item whose rectangle starts at x 40 in a
  // tree indented 20 pixels is opened by a click at x 30.
  return QPoint(r.left() - view.indentation() / 2, r.center().y());
}

// The node of that text in the window's tree; a failure names what is missing.
QTreeWidgetItem* treeItemNamed(QWidget* window, const std::string& node) {
  controls::Tree* tree = treeOf(window);
  if (!tree) {
    ADD_FAILURE() << "no tree is showing";
    return nullptr;
  }
  // The first node in the tree's order whose first-column text equals the name, whether or not its
  // parents are open.
  for (QTreeWidgetItemIterator it(tree->view()); *it; ++it)
    if ((*it)->text(0).toStdString() == node) return *it;
  ADD_FAILURE() << "no tree node \"" << node << "\"";
  return nullptr;
}

}  // namespace

void Window::clickTreeNode(const std::string& node) {
  QTreeWidgetItem* item = treeItemNamed(window_, node);
  if (!item) return;
  QTreeWidget* view = item->treeWidget();
  activate();
  // A node inside a closed one: the user opens its parents first, with a
  // click on the "+" before each.
  std::vector<QTreeWidgetItem*> parents;
  // Collects the ancestors root first, so each one is opened before the one inside it.
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) parents.insert(parents.begin(), p);
  for (QTreeWidgetItem* p : parents) {
    if (p->isExpanded()) continue;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, expanderOf(*view, p));
    QCoreApplication::processEvents();
    if (!p->isExpanded()) {
      ADD_FAILURE() << "the tree node \"" << p->text(0).toStdString() << "\" did not open";
      return;
    }
  }
  // The user clicks the part of the node's text that the tree shows.
  QRect r = view->visualItemRect(item) & view->viewport()->rect();
  if (r.isEmpty()) {
    ADD_FAILURE() << "no tree node \"" << node << "\" is showing";
    return;
  }
  click(view->viewport(), r.center());
}

// Clicks the node's own "+" or "-" and so opens or closes it, without selecting it.
void Window::clickTreeBranch(const std::string& node) {
  QTreeWidgetItem* item = treeItemNamed(window_, node);
  if (!item) return;
  QTreeWidget* view = item->treeWidget();
  activate();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, expanderOf(*view, item));
  QCoreApplication::processEvents();
}

void Window::doubleClickTreeNode(const std::string& node) {
  // The single click first opens the parents and makes the node current; the double click follows
  // only if that click took effect.
  clickTreeNode(node);
  controls::Tree* tree = treeOf(window_);
  QTreeWidgetItem* item = tree ? tree->view()->currentItem() : nullptr;
  if (!item || item->text(0).toStdString() != node) return;
  QTreeWidget* view = tree->view();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                     (view->visualItemRect(item) & view->viewport()->rect()).center());
  QCoreApplication::processEvents();
}

std::string Window::infoText() const {
  for (QWidget* w : visibleChildren(window_)) {
    auto* p = dynamic_cast<controls::Panel*>(w);
    // The caption of the first visible panel whose parent is itself a panel.
    if (p && p->parentWidget() && dynamic_cast<controls::Panel*>(p->parentWidget())) return p->caption();
  }
  return {};
}

std::vector<std::vector<std::string>> Window::gridRows() const {
  std::vector<std::vector<std::string>> rows;
  auto* grid = shownGrid(window_);
  if (!grid) return rows;
  // Grid row 0 is the heading, so the returned row i is grid row i + 1.
  for (int r = 1; r < grid->rows(); ++r) {
    std::vector<std::string> row;
    // A column without width shows nothing of its cells.
    for (int c = 0; c < grid->cols(); ++c) row.push_back(grid->colWidth(c) > 0 ? grid->textMatrix(r, c) : "");
    // The trailing column without a heading shows nothing.
    while (!row.empty() && row.back().empty()) row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> Window::highlightedGridRows() const {
  std::vector<int> rows;
  auto* grid = shownGrid(window_);
  if (!grid) return rows;
  // Rows are counted from 1, below the heading, as in gridRows.
  for (int r = 1; r < grid->rows(); ++r) {
    if (grid->showsHighlighted(r)) rows.push_back(r);
  }
  return rows;
}

namespace {

// The middle of the cell of data row `row` (from 1) in column `column` of
// the grid's view; (-1, -1) (and a failure) when the grid has no such cell.
QPoint gridCellPoint(controls::FlexGrid* grid, int row, int column) {
  QTableView* view = grid->view();
  // The view's rows are the grid's rows below its heading row.
  const QRect r = view->visualRect(view->model()->index(row - 1, column));
  if (r.isEmpty()) {
    ADD_FAILURE() << "the grid shows no cell " << row << "," << column;
    return {-1, -1};
  }
  return r.center();
}

// A point of the grid's view below its last row, or nothing (and a failure)
// when the rows fill it.
QPoint belowGridRows(controls::FlexGrid* grid) {
  QTableView* view = grid->view();
  const int rows = view->model()->rowCount();
  // The last row's bottom edge is measured in column 1; with no rows the space starts at the top.
  const int bottom = rows > 0 ? view->visualRect(view->model()->index(rows - 1, 1)).bottom() : 0;
  // Needs at least 8 free pixels below the rows. With the last row ending at y 100 in a viewport
  // 300 high, the point is x at a quarter of the width and y 200.
  if (bottom + 8 >= view->viewport()->height()) {
    ADD_FAILURE() << "the grid's rows fill it";
    return {-1, -1};
  }
  return {view->viewport()->width() / 4, (bottom + view->viewport()->height()) / 2};
}

}  // namespace

void Window::clickGridRow(int row, bool twice, int column) {
  auto* grid = shownGrid(window_);
  if (!grid) return;
  QWidget* viewport = grid->view()->viewport();
  const QPoint at = gridCellPoint(grid, row, column);
  if (at.x() < 0) return;
  click(viewport, at);
  // The double click is sent after the full single click, at the same point.
  if (twice) {
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }
}

// Presses the button over column 1 of the row and leaves it down, for releaseGridRow,
// releaseBelowGridRows or releaseOutsideGrid to finish as a drag.
void Window::pressGridRow(int row) {
  auto* grid = shownGrid(window_);
  const QPoint at = grid ? gridCellPoint(grid, row, 1) : QPoint(-1, -1);
  if (at.x() < 0) return;
  activate();
  QTest::mousePress(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

void Window::releaseGridRow(int row) {
  auto* grid = shownGrid(window_);
  const QPoint at = grid ? gridCellPoint(grid, row, 1) : QPoint(-1, -1);
  if (at.x() < 0) return;
  QTest::mouseRelease(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

void Window::releaseBelowGridRows() {
  auto* grid = shownGrid(window_);
  const QPoint at = grid ? belowGridRows(grid) : QPoint(-1, -1);
  if (at.x() < 0) return;
  QTest::mouseRelease(grid->view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

void Window::releaseOutsideGrid() {
  auto* grid = shownGrid(window_);
  controls::Tree* tree = treeOf(window_);
  if (!grid || !tree) {
    ADD_FAILURE() << "no grid with a tree beside it";
    return;
  }
  // The grid's viewport holds the mouse while its button is down: the
  // release comes to it, at a point outside it.
  QWidget* viewport = grid->view()->viewport();
  // The tree's middle in the viewport's coordinates, a point the viewport gets while it holds the
  // mouse.
  const QPoint at = viewport->mapFromGlobal(tree->mapToGlobal(tree->rect().center()));
  if (viewport->rect().contains(at)) {
    ADD_FAILURE() << "the tree lies over the grid";
    return;
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

void Window::clickBelowGridRows() {
  auto* grid = shownGrid(window_);
  if (!grid) return;
  const QPoint at = belowGridRows(grid);
  if (at.x() >= 0) click(grid->view()->viewport(), at);
}

bool Window::chooseContextMenu(const std::string& entry, QWidget* control) {
  // Without a control, the first visible grid is clicked; a grid or tree is clicked in its
  // viewport, 8 pixels in from the top left.
  if (!control) control = visibleChild<controls::FlexGrid>(window_);
  if (!control) {
    ADD_FAILURE() << "nothing to click with the right button";
    return false;
  }
  QWidget* target = control;
  if (auto* grid = dynamic_cast<controls::FlexGrid*>(control)) target = grid->view()->viewport();
  if (auto* tree = dynamic_cast<controls::Tree*>(control)) target = tree->view()->viewport();
  return rightClickMenu(target, QPoint(8, 8), entry);
}

bool Window::chooseRowMenu(int row, const std::string& entry, int column) {
  auto* grid = shownGrid(window_);
  if (!grid) return false;
  const QPoint at = gridCellPoint(grid, row, column);
  return at.x() >= 0 && rightClickMenu(grid->view()->viewport(), at, entry);
}

bool Window::chooseCaptionMenu(const std::string& entry, int column) {
  auto* grid = shownGrid(window_);
  if (!grid) return false;
  QHeaderView* caption = grid->view()->horizontalHeader();
  if (!caption->isVisible()) {
    ADD_FAILURE() << "the grid shows no caption row";
    return false;
  }
  // The middle of the column's section in the header, which can lie outside the header when the
  // column is scrolled away.
  const QPoint at(caption->sectionViewportPosition(column) + caption->sectionSize(column) / 2, caption->height() / 2);
  return rightClickMenu(caption->viewport(), at, entry);
}

bool Window::chooseMenuBelowGridRows(const std::string& entry) {
  auto* grid = shownGrid(window_);
  if (!grid) return false;
  const QPoint at = belowGridRows(grid);
  return at.x() >= 0 && rightClickMenu(grid->view()->viewport(), at, entry);
}

bool Window::rightClickMenu(QWidget* target, QPoint at, const std::string& entry) {
  activate();
  // Waits up to a second for any visible top-level menu; false means no menu opened.
  QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, at);
  QMenu* popup = nullptr;
  (void)QTest::qWaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) popup = m;
    }
    return popup != nullptr;
  }, 1000);
  if (!popup) return false;
  // An empty entry only checks that the menu opened, and closes it with Escape.
  if (entry.empty()) {
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return true;
  }
  for (QAction* a : popup->actions()) {
    if (plain(a->text()) != entry) continue;
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(a).center());
    QCoreApplication::processEvents();
    return true;
  }
  // An entry that is missing still returns true, because the menu did open; the failure records
  // which entry it lacked.
  popup->hide();
  ADD_FAILURE() << "the context menu has no entry \"" << entry << "\"";
  return true;
}

std::string Window::currentTreeNode() const {
  controls::Tree* tree = treeOf(window_);
  QTreeWidgetItem* item = tree ? tree->view()->currentItem() : nullptr;
  return item ? item->text(0).toStdString() : std::string();
}

bool Window::treeNodeSelected(const std::string& node) const {
  controls::Tree* tree = treeOf(window_);
  if (!tree) return false;
  for (QTreeWidgetItem* item : tree->view()->selectedItems()) {
    if (item->text(0).toStdString() == node) return true;
  }
  return false;
}

Qt::DropAction Window::dragText(QWidget* source, QWidget* target) {
  QString dragged;
  auto* edit = qobject_cast<QLineEdit*>(source);
  auto* memo = qobject_cast<QPlainTextEdit*>(source);
  if (edit) dragged = edit->selectedText();
  if (memo) dragged = memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (!target || dragged.isEmpty()) {
    ADD_FAILURE() << "nothing is selected to drag, or nowhere to drop it";
    return Qt::IgnoreAction;
  }
  // The drop goes to the part under the pointer that takes drops (a combo
  // box's edit part).
  const QPoint middle = target->rect().center();
  // The drop goes to the widget under the target's middle, or the nearest widget above it that
  // accepts drops, never above the target itself.
  QWidget* receiver = target->childAt(middle) ? target->childAt(middle) : target;
  while (receiver != target && !receiver->acceptDrops()) receiver = receiver->parentWidget();
  const QPoint at = receiver->mapFrom(target, middle);
  QMimeData data;
  data.setText(dragged);
  // Copy and move are both offered, and the Shift modifier makes move the proposed action.
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  // The move a text's drag proposes: without a drag of Qt's own under way,
  // the window system proposes it for the Shift key held.
  const Qt::KeyboardModifiers move = Qt::ShiftModifier;
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, move);
  QSpontaneKeyEvent::setSpontaneous(&enter);
  QApplication::sendEvent(receiver, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDragMoveEvent over(at, actions, &data, Qt::LeftButton, move);
  QSpontaneKeyEvent::setSpontaneous(&over);
  QApplication::sendEvent(receiver, &over);
  if (!over.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, move);
  QSpontaneKeyEvent::setSpontaneous(&drop);
  QApplication::sendEvent(receiver, &drop);
  const Qt::DropAction answer = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  // A move into another widget removes the selected text from the source, the part a drag source
  // does itself.
  if (answer == Qt::MoveAction && receiver != source) {
    if (edit) edit->del();
    if (memo) memo->textCursor().removeSelectedText();
  }
  QCoreApplication::processEvents();
  return answer;
}

QMenu* Window::openMenu(const std::string& menu) {
  // The menu bar is the one held by the program's Bar control, not the main window's own.
  controls::Bar* band = visibleChild<controls::Bar>(window_);
  QMenuBar* bar = band ? band->menuBar() : nullptr;
  if (!bar || !bar->isVisible()) {
    ADD_FAILURE() << "no menu bar is showing";
    return nullptr;
  }
  QAction* opener = nullptr;
  for (QAction* a : bar->actions()) {
    // No break: if two menus have the same caption, the last one is opened.
    if (plain(a->text()) == menu) opener = a;
  }
  if (!opener || !opener->menu()) {
    ADD_FAILURE() << "no menu \"" << menu << "\"";
    return nullptr;
  }
  activate();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(opener).center());
  QMenu* popup = opener->menu();
  if (!QTest::qWaitFor([&] { return popup->isVisible(); }, kEventWaitMs)) {
    ADD_FAILURE() << "the menu \"" << menu << "\" did not open";
    return nullptr;
  }
  return popup;
}

// If the menu does not open, chooseIn gets nullptr and does nothing more.
void Window::chooseMenu(const std::string& menu, const std::string& command) { chooseIn(openMenu(menu), command); }

void Window::chooseSubMenu(const std::string& menu, const std::string& subMenu, const std::string& command) {
  QMenu* popup = openMenu(menu);
  if (!popup) return;
  for (QAction* a : popup->actions()) {
    if (plain(a->text()) != subMenu || !a->menu()) continue;
    QMenu* sub = a->menu();
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(a).center());
    if (!QTest::qWaitFor([&] { return sub->isVisible(); }, kEventWaitMs)) {
      ADD_FAILURE() << "the menu \"" << subMenu << "\" did not open";
      popup->hide();
      return;
    }
    chooseIn(sub, command);
    // A command that leaves the outer menu open has it closed, so later key presses do not go to
    // it.
    if (popup->isVisible()) popup->hide();
    return;
  }
  popup->hide();
  ADD_FAILURE() << "the menu \"" << menu << "\" has no menu \"" << subMenu << "\"";
}

void Window::chooseIn(QMenu* popup, const std::string& command) {
  if (!popup) return;
  for (QAction* a : popup->actions()) {
    if (plain(a->text()) != command) continue;
    // The command may close the window, and its menus go with it.
    QPointer<QMenu> shown = popup;
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(a).center());
    // The window takes the keyboard again once the menu has gone.
    (void)QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 1000);
    QCoreApplication::processEvents();
    return;
  }
  std::string offered;
  // Lists every entry the menu offers, so the failure shows what was there.
  for (QAction* a : popup->actions()) offered += " \"" + plain(a->text()) + "\"";
  popup->hide();
  ADD_FAILURE() << "the menu \"" << plain(popup->title()) << "\" has no command \"" << command << "\"; it offers"
                << offered;
}

void Window::clickTool(const std::string& name) {
  if (!window_) return;
  for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      // Tool names lose every "&", and "&&" is dropped too, unlike in plain().
      if (a->text().remove('&').trimmed().toStdString() != name) continue;
      QWidget* button = bar->widgetForAction(a);
      // A disabled tool fails the test and is not clicked; only the first visible match is tried.
      EXPECT_TRUE(button && button->isEnabled()) << "the tool " << name << " cannot be clicked";
      if (button && button->isEnabled()) click(button);
      return;
    }
  }
  ADD_FAILURE() << "no tool \"" << name << "\" is showing";
}

void StartedProgramTest::SetUp() {
  program = std::make_unique<RunningProgram>(folder);
  // A fatal assertion here stops SetUp, and gtest then skips the test body, so main is never used
  // unset.
  ASSERT_EQ(program->start(), program::StartupResult::Running);
  main = std::make_unique<Window>(program->mainWindow());
}

// The program ends here, before the fixture's own members are destroyed.
void StartedProgramTest::TearDown() { program.reset(); }

namespace {
Window startedMainWindow(RunningProgram& program) {
  // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns void.
  // If the start fails, mainWindow() adds a failure and gives an empty Window.
  EXPECT_EQ(program.start(), program::StartupResult::Running);
  return program.mainWindow();
}
}  // namespace

FreshProgram::FreshProgram() : main(startedMainWindow(program)) {}

Window listWindow() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    // The wall list is the loaded form named "frmListenOL"; an empty Window comes back when it is
    // not open.
    if (f->name() == "frmListenOL" && f->isLoaded()) return Window(f->window());
  }
  ADD_FAILURE() << "no wall-list window is open";
  return Window(nullptr);
}

// ---- RunningProgram ----

struct RunningProgram::Scope {
  // Keeps the recording UI installed as the host UI for as long as the Scope lives.
  explicit Scope(ui::HostUi& ui) : hostUi(ui) {}
  ui::ScopedHostUi hostUi;
};

RunningProgram::RunningProgram(const ProgramFolder& folder)
    : folder_(folder), ui_(std::make_unique<ui::RecordingUi>()) {
  // The program's own font, which its layout is measured in.
  forms::useDialogFont();
  // The scope is made once ui_ exists, since it refers to it.
  scope_ = std::make_unique<Scope>(*ui_);
}

RunningProgram::~RunningProgram() {
  // The program goes first, then the windows deleted later, then the app state and registry path;
  // the host UI scope goes last, so teardown still reaches the recording UI.
  program_.reset();
  // The windows' widgets go with their deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  program::resetApp();
  automation::Registry::setDefaultPath("");
  scope_.reset();
}

program::StartupResult RunningProgram::start() {
  // start can be called again: the earlier program and app state go before the new program reads
  // the registry in this folder.
  program_.reset();
  program::resetApp();
  automation::Registry::setDefaultPath((folder_.path() / "kav-servers.reg").string());
  program_ = std::make_unique<program::Program>();
  program::StartupOptions options;
  options.programFolder = folder_.path().string();
  return program_->start(options);
}

bool RunningProgram::mainWindowLoaded() { return program_ && program_->mainWindow().isLoaded(); }

Window RunningProgram::mainWindow() {
  if (!mainWindowLoaded()) {
    ADD_FAILURE() << "the main window is not loaded";
    return Window(nullptr);
  }
  return Window(program_->mainWindow().window());
}

// The texts of the messages the recording UI has noted.
std::vector<std::string> RunningProgram::messages() const { return ui_->messageTexts(); }

// ---- modal windows ----

bool inModal(const std::function<void()>& open, const std::function<void(Window&)>& act, ModalWindow expected) {
  // A modal window already open when the call begins is not taken for the one opened.
  QWidget* below = QApplication::activeModalWidget();
  QWidget* opened = nullptr;
  QTimer watch;
  watch.setInterval(0);
  // open() does not return while the modal window is up, so its nested event loop runs this timer.
  // The first new visible modal window stops the timer and is handed to act exactly once.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QPointer<QWidget> top = QApplication::activeModalWidget();
    if (!top || top == below || !top->isVisible()) return;
    watch.stop();
    opened = top;
    Window w(top);
    act(w);
    // act must close the window; if it stays open, the test fails and its form is unloaded so that
    // open() can return.
    if (!top || !top->isVisible()) return;
    ADD_FAILURE() << "the modal window " << w.caption() << " was left open";
    for (forms::Form* f : forms::Form::loadedForms()) {
      if (f->isLoaded() && f->isShownModally() && f->window() == top) f->unload();
    }
  });
  watch.start();
  open();
  watch.stop();
  // Returns whether a modal window opened; with MustOpen, none opening is a failure.
  if (!opened && expected == ModalWindow::MustOpen) ADD_FAILURE() << "no modal window opened";
  return opened != nullptr;
}

void withoutModal(const std::function<void()>& run) {
  QWidget* below = QApplication::activeModalWidget();
  QTimer watch;
  watch.setInterval(0);
  // Any new modal window fails the test and is unloaded so run() can return; the timer runs until
  // the function returns and it is destroyed.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top == below || !top->isVisible()) return;
    ADD_FAILURE() << "the modal window \"" << top->windowTitle().toStdString() << "\" opened";
    for (forms::Form* f : forms::Form::loadedForms()) {
      if (f->isLoaded() && f->isShownModally() && f->window() == top) f->unload();
    }
  });
  watch.start();
  run();
}

// ---- the child process ----

ChildRun runChild(const ProgramFolder& folder, const std::string& scenario, int timeoutMs) {
  ChildRun run;
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child reads the folder's registry file through KAV_REGISTRY rather than from a default
  // path.
  environment.insert("KAV_REGISTRY", QString::fromStdString((folder.path() / "kav-servers.reg").string()));
  child.setProcessEnvironment(environment);
  // Standard output and error are merged, so output holds both in the order they came.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QString::fromStdString((fs::path(env("KAV_TEST_BIN_DIR")) / "flow_child").string()),
              {QString::fromStdString(folder.path().string()), QString::fromStdString(scenario)});
  if (!child.waitForStarted(10000)) {
    ADD_FAILURE() << "flow_child did not start";
    return run;
  }
  // ended is false when the child outran the timeout; it is then killed and no exit code is kept.
  run.ended = child.waitForFinished(timeoutMs);
  if (!run.ended) {
    child.kill();
    child.waitForFinished(5000);
  } else if (child.exitStatus() == QProcess::NormalExit) {
    run.exitCode = child.exitCode();
  }
  run.output = child.readAll().toStdString();
  return run;
}

}  // namespace kav::flow
