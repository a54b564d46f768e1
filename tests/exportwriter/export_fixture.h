#pragma once
// What the writer tests share: a recording host UI, a pinned clock, a
// scratch folder, and golden-file comparison. Run with KAV_UPDATE_GOLDEN=1
// to rewrite the golden files from the current output.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/ui/recording_ui.h"

namespace kav::exportwriter {

class ExportFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string scratchPath(const std::string& name) const { return scratch_ + "/" + name; }
  // Names of the entries of the scratch folder, sorted.
  std::vector<std::string> scratchEntries() const;

  // The messages shown so far.
  std::vector<std::string> messages() const { return ui_.messageTexts(); }
  // The file dialogs shown so far.
  std::vector<ui::FileDialogRequest> fileDialogs() const;

  ui::RecordingUi ui_;
  FixedClock clock_{CivilDate{2026, 3, 5, 14, 30, 0}};

 private:
  std::string scratch_;
  ui::ScopedHostUi scopedUi_{ui_};
};

std::string readFile(const std::string& path);

// Compares `bytes` with tests/exportwriter/golden/<name>.
void expectGolden(const std::string& name, const std::string& bytes);

// The lines of a file without their CR LF.
std::vector<std::string> lines(const std::string& bytes);

}  // namespace kav::exportwriter
