#include "program/mainwindow/neighbours.h"

#include <fstream>
#include <sstream>
#include <variant>

#include <QPlainTextEdit>

#include "platform/textdoc/document.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"

namespace kav::program {

namespace {

void notAvailable(const std::string& what) {
  ui::hostUi().message(what + " ist in dieser Programmversion noch nicht verfügbar.", app().MessageBoxTitle,
                       ui::Icon::Information);
}

void appendParagraphs(const std::vector<textdoc::Block>& blocks, std::u32string& out);

void appendParagraph(const textdoc::Paragraph& p, std::u32string& out) {
  for (const auto& in : p.inlines) {
    if (in.kind == textdoc::Inline::Kind::Text || in.kind == textdoc::Inline::Kind::Field) out += in.text;
    if (in.kind == textdoc::Inline::Kind::LineBreak) out += U'\n';
  }
  out += U'\n';
}

void appendParagraphs(const std::vector<textdoc::Block>& blocks, std::u32string& out) {
  for (const auto& block : blocks) {
    if (const auto* p = std::get_if<textdoc::Paragraph>(&block)) {
      appendParagraph(*p, out);
    } else if (const auto* t = std::get_if<textdoc::Table>(&block)) {
      for (const auto& row : t->rows) {
        for (const auto& cell : row.cells) {
          for (const auto& p : cell.paragraphs) appendParagraph(p, out);
        }
      }
    }
  }
}

// The text of an RTF document without its formatting, read-only.
class PlainRtfView : public RtfView {
 public:
  explicit PlainRtfView(QWidget* parent) : view_(new QPlainTextEdit(parent)) { view_->setReadOnly(true); }
  QWidget* widget() override { return view_; }
  bool loadFile(const std::string& path) override {
    view_->clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream data;
    data << in.rdbuf();
    textdoc::Document doc;
    if (!textdoc::readRtf(data.str(), doc).ok()) return false;
    std::u32string text;
    if (const textdoc::Part* main = doc.findPart(0)) appendParagraphs(main->blocks, text);
    view_->setPlainText(QString::fromStdString(textdoc::toUtf8(text)));
    return true;
  }

 private:
  QPlainTextEdit* view_;
};

}  // namespace

const char* listWindowName(ListWindow window) {
  switch (window) {
    case ListWindow::ListenOL: return "frmListenOL";
    case ListWindow::ListenVELT: return "frmListenVELT";
    case ListWindow::Listen: return "frmListen";
    case ListWindow::AusschreibungKELVARO: return "frmAusschreibung_KELVARO";
    case ListWindow::DatenblattKELVARO: return "frmDatenblatt_KELVARO";
    case ListWindow::Druck: return "frmDruck";
    case ListWindow::Datenblatt: return "frmDatenblatt";
  }
  return "";
}

void NullModalDialogWindow::showModal(Framework& /*owner*/) {
  notAvailable("Das Dialogfenster");
  // Nothing is open, so the main window takes input again.
  app().bInSubDialog = 0;
}

void NullListWindows::show(ListWindow window, Framework& /*owner*/, bool /*modal*/) {
  notAvailable(std::string("Das Fenster ") + listWindowName(window));
}

std::unique_ptr<RtfView> makePlainRtfView(QWidget* parent) { return std::make_unique<PlainRtfView>(parent); }

}  // namespace kav::program
