#include "platform/ui/qt/qt_host_ui.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/forms/handles.h"
#include "platform/ui/file_names.h"
#include "platform/ui/qt/file_filters.h"
#include "platform/ui/shell_policy.h"

namespace kav::ui {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QWidget* ownerWindow(const std::string& owner) {
  if (QWidget* w = kav::forms::widgetFromHandle(owner)) return w->window();
  return QApplication::activeWindow();
}

// Gives the active window back its activation after a dialog, also where no
// window manager does it.
class ReactivateAfter {
 public:
  ReactivateAfter() : window_(QApplication::activeWindow()) {}
  ~ReactivateAfter() {
    if (window_ && window_->isVisible() && !QApplication::activeWindow()) window_->activateWindow();
  }

 private:
  QPointer<QWidget> window_;
};

struct ButtonSet {
  std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttons;
};

ButtonSet buttonSet(Buttons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case Buttons::Ok: return {{{B::Ok, Answer::Ok}}};
    case Buttons::OkCancel: return {{{B::Ok, Answer::Ok}, {B::Cancel, Answer::Cancel}}};
    case Buttons::YesNo: return {{{B::Yes, Answer::Yes}, {B::No, Answer::No}}};
    case Buttons::YesNoCancel: return {{{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}}};
    case Buttons::RetryCancel: return {{{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}}};
    case Buttons::AbortRetryIgnore:
      return {{{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}}};
  }
  return {{{B::Ok, Answer::Ok}}};
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A message box is as wide as its text; a window manager cuts a longer
// title ("Orlando … ndplaner"). The box takes the width of its title in
// a title bar's bold font, beside the bar's icon and buttons.
void makeRoomForTitle(QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);
  const int titleBarButtons = 4 * QFontMetrics(font).height() + 48;
  const int wanted = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + titleBarButtons;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

// Keeps Escape and the window's close request from a box that has no
// answer for them (QMessageBox would take its "No" button).
class NoEscapeAnswer : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) return true;
    return QObject::eventFilter(watched, event);
  }
};

// After a message over the dialog the user types on in its name field (the
// dialog active again also where no window manager gives it back), over the
// name it told of.
void focusNameField(QFileDialog& dialog) {
  dialog.activateWindow();
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    name->setFocus();
    name->selectAll();
  }
}

// A warning over the dialog, after which the user types on in its name field.
void warnOver(QFileDialog& dialog, const QString& text) {
  QMessageBox::warning(&dialog, dialog.windowTitle(), text);
  focusNameField(dialog);
}

QString noSuchFile(const QString& name) { return QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(name); }

// A file dialog that takes names as the program's files take them: a
// pattern typed into its name field ("*.d81") is no file's name (it stays
// open with it), and an open finds a name as the save writes it
// ("Schulhaus" as "Schulhaus.qdl"), or tells that there is no such file and
// stays for the name.
class ProgramFileDialog : public QFileDialog {
 public:
  ProgramFileDialog(QWidget* owner, const QString& title, const FileDialogRequest& request)
      : QFileDialog(owner, title), request_(request) {}
  void accept() override {
    const QStringList files = selectedFiles();
    const std::string typed = files.isEmpty() ? std::string() : files.first().toStdString();
    if (isNamePattern(typed)) return;
    if (!request_.save && request_.fileMustExist && !typed.empty() && !QFileInfo(files.first()).isDir() &&
        !QFileInfo(qs(openedFileName(request_, typed))).isFile()) {
      warnOver(*this, noSuchFile(files.first()));
      return;
    }
    QFileDialog::accept();
  }

 private:
  const FileDialogRequest& request_;
};

}  // namespace

Answer QtHostUi::messageBox(const MessageRequest& request) {
  ReactivateAfter reactivate;
  QMessageBox box(ownerWindow(request.owner));
  const std::string title = titleOf(request);
  box.setWindowTitle(qs(title.empty() ? QApplication::applicationDisplayName().toStdString() : title));
  box.setText(qs(request.text));
  box.setIcon(qtIcon(request.icon));
  ButtonSet set = buttonSet(request.buttons);
  for (const auto& [button, answer] : set.buttons) box.addButton(button);
  size_t defaultIndex = request.defaultButton >= 0 && request.defaultButton < static_cast<int>(set.buttons.size())
                            ? static_cast<size_t>(request.defaultButton) : 0;
  box.setDefaultButton(set.buttons[defaultIndex].first);
  // Escape and the close box answer Cancel when the box has it, No on a box
  // of Yes and No, and OK on a box with OK alone; a question whose "No"
  // throws work away has no answer for them.
  for (const auto& [button, answer] : set.buttons) {
    if (answer == Answer::Cancel) box.setEscapeButton(button);
  }
  if (request.buttons == Buttons::YesNo) box.setEscapeButton(QMessageBox::No);
  NoEscapeAnswer noEscape;
  if (!request.escapeAnswers) {
    box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    box.installEventFilter(&noEscape);
  }
  makeRoomForTitle(box);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const auto& [button, answer] : set.buttons) {
    if (clicked == box.button(button)) return answer;
  }
  return request.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> QtHostUi::fileDialog(const FileDialogRequest& request) {
  ReactivateAfter reactivate;
  ProgramFileDialog dialog(ownerWindow(request.owner), qs(request.title), request);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Whether the file named is there the dialog tells itself, for the name
  // as the program takes it.
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters = qtFileFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  // The extension is added, and the question before a file is replaced
  // asked, for the name the save writes, not the name as typed.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.initialFolder.empty()) dialog.setDirectory(qs(request.initialFolder));
  if (!request.fileName.empty() && !isNamePattern(request.fileName)) dialog.selectFile(qs(request.fileName));
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    QString path = dialog.selectedFiles().first();
    // A dialog of the system's that gave a pattern shows again.
    if (isNamePattern(path.toStdString())) {
      dialog.selectFile(QString());
      continue;
    }
    path = qs(request.save ? withFormatExtension(request, path.toStdString())
                           : openedFileName(request, path.toStdString()));
    QFileInfo info(path);
    if (request.pathMustExist && !info.absoluteDir().exists()) {
      warnOver(dialog, QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(info.absolutePath()));
      continue;
    }
    if (!request.save && request.fileMustExist && !info.exists()) {
      warnOver(dialog, noSuchFile(path));
      continue;
    }
    if (request.save && request.overwritePrompt && info.exists() &&
        QMessageBox::warning(&dialog, dialog.windowTitle(),
                             QStringLiteral("Die Datei \"%1\" ist bereits vorhanden.\nMöchten Sie sie ersetzen?")
                                 .arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      focusNameField(dialog);
      continue;
    }
    return path.toStdString();
  }
  return std::nullopt;
}

std::optional<PrinterChoice> QtHostUi::printerDialog(const PrinterRequest& request) {
  ReactivateAfter reactivate;
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(std::max(1, request.copies));
  printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, ownerWindow(request.owner));
  // The caller's print-dialog flags: 2 page range chosen, 4 no selection
  // choice, 8 no page numbers, 0x100000 no print-to-file. Printing to a PDF
  // file stays offered while no printer is installed, as it is then the only
  // way to print.
  constexpr int kPageNums = 0x2, kNoPageNums = 0x8, kHidePrintToFile = 0x100000;
  bool pageRange = request.allowPageRange && !(request.flags & kNoPageNums);
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
  if (!(request.flags & kHidePrintToFile) || QPrinterInfo::availablePrinters().isEmpty()) {
    options |= QAbstractPrintDialog::PrintToFile;
  }
  if (pageRange) options |= QAbstractPrintDialog::PrintPageRange;
  dialog.setOptions(options);
  int minPage = std::max(1, request.minPage);
  int maxPage = std::max(minPage, request.maxPage);
  dialog.setMinMax(minPage, maxPage);
  if (pageRange && request.fromPage > 0) {
    int from = std::clamp(request.fromPage, minPage, maxPage);
    int to = std::clamp(request.toPage > 0 ? request.toPage : maxPage, from, maxPage);
    printer.setFromTo(from, to);
    if (request.flags & kPageNums) dialog.setPrintRange(QAbstractPrintDialog::PageRange);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrinterChoice choice;
  choice.copies = printer.copyCount();
  choice.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
  choice.fromPage = choice.pageRange ? printer.fromPage() : 0;
  choice.toPage = choice.pageRange ? printer.toPage() : 0;
  choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  choice.printerName = printer.printerName().toStdString();
  if (printer.outputFormat() == QPrinter::PdfFormat) choice.outputFile = printer.outputFileName().toStdString();
  return choice;
}

std::optional<int> QtHostUi::pickFromList(const PickRequest& request) {
  ReactivateAfter reactivate;
  QDialog dialog(ownerWindow(request.owner));
  dialog.setWindowTitle(qs(request.title));
  auto* layout = new QVBoxLayout(&dialog);
  if (!request.prompt.empty()) layout->addWidget(new QLabel(qs(request.prompt), &dialog));
  auto* list = new QListWidget(&dialog);
  for (const std::string& item : request.items) list->addItem(qs(item));
  if (list->count() > 0) list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return list->currentRow();
}

ShellResult QtHostUi::shellOpen(const ShellRequest& request) {
  ShellDecision decision = classifyShellRequest(request);
  ShellResult result;
  switch (decision.kind) {
    case ShellKind::Address:
      result.ok = QDesktopServices::openUrl(QUrl(qs(decision.target), QUrl::TolerantMode));
      if (!result.ok) result.message = "Die Adresse \"" + decision.target + "\" konnte nicht geöffnet werden.";
      break;
    case ShellKind::Document:
      result.ok = QDesktopServices::openUrl(QUrl::fromLocalFile(qs(decision.target)));
      if (!result.ok) {
        result.message = "Für die Datei \"" + decision.target + "\" ist kein Programm zum Anzeigen eingerichtet.";
      }
      break;
    case ShellKind::Program:
      result.ok = QProcess::startDetached(qs(decision.target), {}, qs(decision.folder));
      if (!result.ok) result.message = "Das Programm \"" + decision.target + "\" konnte nicht gestartet werden.";
      break;
    case ShellKind::Refused:
      result.message = decision.reason;
      break;
  }
  if (!result.ok) {
    MessageRequest m;
    m.text = result.message;
    m.icon = Icon::Warning;
    messageBox(m);
  }
  return result;
}

void QtHostUi::setClipboard(const std::string& text, const std::string& rtf) {
  auto* data = new QMimeData;
  data->setText(qs(text));
  if (!rtf.empty()) data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::string QtHostUi::clipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtHostUi::beep() { QApplication::beep(); }

QtHostUi::QtHostUi() = default;
QtHostUi::~QtHostUi() = default;

void QtHostUi::beginProgress(const ProgressRequest& request) {
  progress_ = std::make_unique<QProgressDialog>(qs(request.text), QStringLiteral("Abbrechen"), 0,
                                                std::max(1, request.steps), ownerWindow(request.owner));
  progress_->setWindowTitle(qs(programTitle().empty() ? QApplication::applicationDisplayName().toStdString()
                                                      : programTitle()));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  // Short waits go by without a window.
  progress_->setMinimumDuration(500);
  progress_->setValue(0);
}

bool QtHostUi::stepProgress(int done) {
  if (!progress_) return true;
  progress_->setValue(std::clamp(done, 0, progress_->maximum()));
  // The click on "Abbrechen" arrives between the steps.
  QCoreApplication::processEvents();
  return !progress_->wasCanceled();
}

void QtHostUi::endProgress() { progress_.reset(); }

}  // namespace kav::ui
