#pragma once
// What tells the editions' wall-list windows apart: the edition code they
// build for, the window's frame settings, the template names, the list kinds, the price settings, the page
// furniture, the lists of each document kind and whether exports are offered.

#include <cstdint>
#include <functional>
#include <string>

#include "program/lists/frame/print_window_settings.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

struct TenderTable;
struct BuildHost;

using ListBody = std::function<void(TenderTable&, int32_t&)>;

// How one document kind is built.
struct ListPlan {
  const char* captionKey = nullptr;  // main-window key of the window caption; none keeps it
  std::function<void()> catalogue;   // texts copied into the container first
  ListBody body;                     // the list body with its sums
  bool details = false;              // the detail list's page lines, the same in every edition
};

// The GAEB 90 and UGL exports of an edition that offers them.
struct ListExports {
  std::function<void(const BuildHost&)> gaeb;
  std::function<void()> ugl;
  explicit operator bool() const { return gaeb && ugl; }
};

// A list body followed by its sums.
ListBody withSums(void (*list)(TenderTable&, int32_t&), void (*sums)(TenderTable&, int32_t&));

struct ListEdition {
  std::string code;      // the ManufacturerCode the window builds documents for
  PrintWindowSettings frame;
  std::string icon;      // below the manufacturer folder
  bool footerFlag = false;  // reads Framework.OLFusszeile before the build
  ListExports exports;      // none: the window offers no export
  std::function<std::string(const std::string& kind, bool footer)> templateFile;
  std::function<void()> listKind;
  std::function<void()> prices;
  std::function<bool()> pricesPrinted;  // the print options ask for prices
  std::function<void(textdoc::Editor&)> head;
  std::function<void(textdoc::Editor&)> pages;
  std::function<ListPlan(const std::string& kind)> plan;
};

}  // namespace kav::walllists
