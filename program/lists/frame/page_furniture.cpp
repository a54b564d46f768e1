/*
 * Writes the fixed parts of a list document into a textdoc::Editor: the numbered head fields of
 * the first page, page numbers in both footers and the tender's header. It also copies price
 * settings from the price dialog into listState(), and dialog captions supply most of the texts.
 * numberPages stores the page count in listState().PageCount, and PrintHeaderAndFooter reads it
 * right after numbering to decide whether the header gets the title, so numbering must come first.
 * The functions that select a header or footer part end with the main text selected again.
 */
#include "program/lists/frame/page_furniture.h"

#include <cstdio>
#include <optional>

#include "platform/base/clock.h"
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "program/startup/app_state.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {

using program::app;

constexpr int32_t kProjectDialog = 90, kClientDialog = 91;
constexpr int kPageNumberField = 3;

std::string clerk() {
  // The project dialog's name is used when that dialog is loaded and its caption is not empty;
  // otherwise the clerk dialog's caption is used, which may itself be empty.
  if (dialogLoaded(kProjectDialog)) {
    std::string name = dialogCaption(kProjectDialog, 1171);
    if (!name.empty()) return name;
  }
  return dialogCaption(program::kClerkDialog, 1160);
}

int characters(const std::string& text) {
  int n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Größe" counts 5, not
  // 7.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void setField(textdoc::Editor& doc, int number, const std::string& text) {
  doc.setCurrentField(number);
  doc.setFieldText(text);
}

std::string todayText() {
  CivilDate d = Clock::current().now();
  char text[16];
  // The ten characters and the terminator fit the 16-byte buffer for any four-digit year.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

// Page number and page count at two blanks each, behind `prefix` characters.
void numberPages(textdoc::Editor& doc, int part, int numberAt, int totalAt, const std::string& totalText) {
  doc.selectPart(part);
  doc.setSelectionStart(numberAt);
  doc.setSelectedText("  ");
  int field = doc.insertField("");
  doc.setFieldKind(field, kPageNumberField);
  doc.setSelectionStart(totalAt);
  doc.setSelectedText("  ");
  doc.insertField("");
  // The count is taken after both fields are in, and later steps read it from listState().
  listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc));
  doc.setFieldText(totalText + " " + std::to_string(listState().PageCount));
  doc.selectPart(textdoc::kMainText);
}

void replaceMarker(textdoc::Editor& doc, const std::string& marker, const std::string& text,
                   std::optional<int> start) {
  // A missing marker leaves the part untouched.
  if (!doc.find(marker, start)) return;
  doc.insertField("");
  doc.setFieldText(text);
}

void Preisangaben() {
  if (!dialogLoaded(program::kPriceDialog)) return;
  ListState& s = listState();
  s.VatPercent = dialogCaption(program::kPriceDialog, 1018);
  s.DiscountPercent = dialogCaption(program::kPriceDialog, 1019);
  s.HourlyRate = dialogCaption(program::kPriceDialog, 1017);
  s.PriceListElement = 1167;
}

void copyPriceSettings(const PriceElements& e) {
  if (!dialogLoaded(program::kPriceDialog)) return;
  ListState& s = listState();
  s.VatPercent = dialogCaption(program::kPriceDialog, e.vat);
  s.DiscountPercent = dialogCaption(program::kPriceDialog, e.discount);
  // An element of 0 keeps the hourly rate already in listState().
  if (e.hourlyRate != 0) s.HourlyRate = dialogCaption(program::kPriceDialog, e.hourlyRate);
  s.PriceListElement = e.database;
}

std::string documentTitle() {
  if (!dialogLoaded(kPrintOptions)) return dialogCaption(kPrintOptions, 1175);
  return printOptionSet(1175) ? dialogCaption(kPrintOptions, 1175) : dialogCaption(kPrintOptions, 1174);
}

void PrintKopfdaten(textdoc::Editor& doc) {
  std::string currency;
  if (!readCurrency(currency)) return;
  if (app().ManufacturerCode != "OL") return;
  const bool tender = mainText("frmListenDatei") == "Ausschreibung";
  // Fields are numbered in order. Without a tender the five texts fill fields 1 to 5; a tender
  // puts the title in 1, the texts in 2 to 6 and the currency in 7 and 8.
  int n = 1;
  if (tender) setField(doc, n++, documentTitle());
  for (const std::string& text : {todayText(), dialogCaption(kClientDialog, 1005), clerk(),
                                  dialogCaption(kClientDialog, 1004), dialogCaption(kProjectDialog, 991)}) {
    setField(doc, n++, text);
  }
  if (tender) {
    setField(doc, n, currency);
    setField(doc, n + 1, currency);
  }
}

void PrintHeaderAndFooter(textdoc::Editor& doc) {
  std::string currency;
  if (!readCurrency(currency)) return;
  const std::string s1 = DruckSeitenText1(), s2 = DruckSeitenText2(), s3 = DruckSeitenText3();
  // The positions run on from the first footer into the second.
  int c = characters(s1);
  for (int part : {textdoc::kFirstFooter, textdoc::kFooter}) {
    // With an s1 of 5 characters, the first footer's fields go at 6 and 9 and the second footer's
    // at 10 and 13.
    c += 1;
    int numberAt = c;
    c += 3;
    numberPages(doc, part, numberAt, c, " " + s2 + " ");
  }
  if (mainText("frmListenDatei") != "Ausschreibung") return;
  // PageCount is the one numberPages just stored; a one-page tender keeps its header's "ART"
  // marker.
  if (listState().PageCount > 1) {
    doc.selectPart(textdoc::kHeader);
    replaceMarker(doc, "ART", documentTitle());
    doc.setSelectionStart(0);
    doc.setSelectionLength(0);
    doc.selectPart(textdoc::kMainText);
  }
  doc.selectPart(textdoc::kHeader);
  const std::string t = s3 + " " + currency;
  // Both markers are searched from position 24 and get the same text.
  replaceMarker(doc, "in1", t, 24);
  replaceMarker(doc, "in2", t, 24);
  doc.setSelectionStart(0);
  doc.setSelectionLength(0);
  doc.selectPart(textdoc::kMainText);
}

void PrintHeaderAndFooter_Detailliste(textdoc::Editor& doc) {
  // Uses fixed positions 7 and 9 with " von " as the count's text, and reads no currency.
  for (int part : {textdoc::kFirstFooter, textdoc::kFooter}) numberPages(doc, part, 7, 9, " von ");
}

}  // namespace kav::walllists
