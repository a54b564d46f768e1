/*
 * Keeps one GAEB writer in the program's state, created by its automation name "IGaeb90" on first
 * use, and fills a bill's header from the captions of header dialog 80's elements. A list window
 * takes the writer from gaebWriter, fills it, and calls renewGaebWriter after the export.
 */
#include "program/lists/frame/gaeb_writer.h"

#include "automation/client.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/list_state.h"

namespace kav::walllists {

namespace {

using automation::AutoRef;
using program::app;

constexpr int32_t kHeaderDialog = 80;

std::string header(int32_t element) { return dialogText(kHeaderDialog, element, "Caption"); }

}  // namespace

AutoRef& gaebWriter() {
  if (app().GaebWriter.isNothing()) app().GaebWriter = automation::CreateObject("IGaeb90");
  return app().GaebWriter;
}

// Unlike gaebWriter, this replaces a writer that already exists.
void renewGaebWriter() { app().GaebWriter = automation::CreateObject("IGaeb90"); }

void gaebHeader(const AutoRef& w, const GaebHeaderElements& e) {
  w.call("SetLeistungsverzeichnis", {header(e.bill)});
  w.call("SetProjekt", {header(e.project)});
  const std::string date = header(e.date);
  // The dialog's placeholder caption means no date was entered.
  if (date != "TT.MM.JJ") w.call("SetDatum", {date});
  w.call("SetAuftraggeber", {header(e.client[0]) + "," + header(e.client[1]) + "," + header(e.client[2]) + " " +
                             header(e.client[3])});
}

}  // namespace kav::walllists
