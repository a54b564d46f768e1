/*
 * Gives each test a dialog container created by ProgID through automation, with a recording UI in
 * place, and helpers that read and clear the call log the test action library keeps. The log is
 * reached by reopening the already-loaded library with RTLD_NOLOAD. The helpers therefore see the
 * copy the container loaded, and they do nothing if that library is not loaded. Members are built
 * in declaration order, so ui and scopedUi exist before container is created and outlive it.
 */
#pragma once
// A fresh container created by ProgID, a recording UI, and access to the
// calls the test action library recorded.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/ui/recording_ui.h"

namespace kav::container::testing {

using automation::AutoRef;
using automation::Variant;

// Every test binary path lies under the directory named by KAV_TEST_BIN_DIR, which the test run
// must set.
inline std::string testBin(const std::string& file) { return std::string(std::getenv("KAV_TEST_BIN_DIR")) + "/" + file; }

inline std::string recordingLibrary() { return testBin("libkavtestaction.so"); }
inline std::string noDrawLibrary() { return testBin("libkavtestaction_nodraw.so"); }
inline std::string noSetDataXLibrary() { return testBin("libkavtestaction_nosetdatax.so"); }

// The lines a loaded test library recorded, read from that same loaded copy.
inline std::vector<std::string> recordedCalls(const std::string& library) {
  std::vector<std::string> lines;
  // RTLD_NOLOAD never loads a fresh copy, and the dlclose below only undoes the reference this
  // call added.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return lines;
  auto calls = reinterpret_cast<const char* (*)()>(dlsym(handle, "RecordedCalls"));
  // A library without the RecordedCalls export yields an empty string and so no lines.
  std::string all = calls ? calls() : "";
  dlclose(handle);
  // Only text ended by a newline becomes a line, so "a\nb\n" gives {"a","b"} and "a\nb" gives only
  // {"a"}.
  for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(all.substr(start, end - start));
  return lines;
}

inline void clearRecordedCalls(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return;
  if (auto clear = reinterpret_cast<void (*)()>(dlsym(handle, "ClearRecordedCalls"))) clear();
  dlclose(handle);
}

class ContainerTest : public ::testing::Test {
 protected:
  ContainerTest() : container(automation::CreateObject("kavOrloServer2.kavDialogContainer2")) {}

  Variant call(std::string_view member, std::vector<Variant> args = {}) { return container.call(member, std::move(args)); }
  std::string get(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0, int32_t product = 0) {
    // The container takes product first, although the helper takes it last.
    return call("GetDialogData", {product, dialog, element, name, index}).str();
  }
  bool set(int32_t dialog, int32_t element, const std::string& name, const std::string& value, int32_t append = 0,
           int32_t product = 0) {
    return call("SetDialogData", {product, dialog, element, name, value, append}).boolean();
  }
  int32_t count(int32_t dialog, int32_t element, const std::string& name) {
    // Product is always 0 here.
    return call("GetDialogDataCount", {0, dialog, element, name}).i4();
  }

  // Loads the recording library with a clean record of calls.
  void loadRecording(const std::string& library = recordingLibrary()) {
    // The load itself records a call (SetDataX), so the log is cleared after it; a failed ASSERT
    // returns only from this helper.
    ASSERT_TRUE(call("SetActionDLL", {library}).boolean());
    clearRecordedCalls(library);
  }

  ui::RecordingUi ui;
  ui::ScopedHostUi scopedUi{ui};
  AutoRef container;
};

}  // namespace kav::container::testing
