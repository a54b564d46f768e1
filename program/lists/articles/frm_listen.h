#pragma once
// The article list window of the RU and ZN editions: the print window that
// shows the material list, the tender, the calculation or the data sheet of
// the project's articles, with the tools from MenuBar, among them the GAEB 90
// export of the tender and the PDF export of the document.

#include "program/lists/articles/article_document.h"
#include "program/lists/frame/print_window.h"

namespace kav::articlelists {

class frmListen : public walllists::PrintWindow {
 public:
  // `owner` may be null (no placement and no progress bar).
  explicit frmListen(program::Framework* owner);

  ArticleOutcome outcome() const { return outcome_; }
  int16_t Posnummer() const { return Posnummer_; }

  void cmdGAEB_export();
  // False when nothing was saved (cancelled or failed; a failure is reported).
  bool cmdPDF_export();

 protected:
  void buildDocument() override;
  bool runOwnCommand(const std::string& tag) override;

 private:
  ArticleOutcome outcome_ = ArticleOutcome::OtherEdition;
  int16_t Posnummer_ = 1;
};

}  // namespace kav::articlelists
