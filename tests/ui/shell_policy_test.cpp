/*
 * Tests classifyShellRequest, which sorts a shell target into an address, a document, a program or
 * a refusal. Before each test the fixture rebuilds a folder tree under the test temp directory: an
 * "OL" folder passed as the request's trustedFolder, an "other" folder beside it, and a link from
 * OL to a file in other. decide wraps a target in a ShellRequest and sets trustedFolder only when
 * asked. Each test then checks the decision's kind, target, folder or reason.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/shell_policy.h"

namespace kav::ui {
namespace {

namespace fs = std::filesystem;

class ShellPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / "shellpolicy";
    // The path is the same on every run, so leftovers are removed first; create_symlink would fail
    // if the link already existed.
    fs::remove_all(root_);
    fs::create_directories(root_ / "OL" / "doc");
    fs::create_directories(root_ / "other");
    touch(root_ / "OL" / "doc" / "Montage.PDF");
    touch(root_ / "OL" / "Hilfe.chm");
    touch(root_ / "OL" / "start.desktop");
    touch(root_ / "OL" / "Rechner", true);   // the native build of Rechner.exe
    touch(root_ / "OL" / "Plain");          // not executable
    touch(root_ / "other" / "secret.pdf");
    touch(root_ / "other" / "Tool", true);
    // The link lies in OL but its file lies in other, so "link.pdf" below is expected to be
    // refused.
    fs::create_symlink(root_ / "other" / "secret.pdf", root_ / "OL" / "link.pdf");
  }
  static void touch(const fs::path& p, bool executable = false) {
    std::ofstream(p) << "x";
    // Mode 0755 sets the execute bits that separate "Rechner" from "Plain"; "Plain.exe" is
    // expected to be refused.
    if (executable) ::chmod(p.c_str(), 0755);
  }
  ShellDecision decide(const std::string& target, bool trusted = true) {
    ShellRequest r;
    r.target = target;
    // The folder is given with a trailing slash, as a path string with its separator.
    if (trusted) r.trustedFolder = (root_ / "OL").string() + "/";
    return classifyShellRequest(r);
  }
  fs::path root_;
};

TEST_F(ShellPolicyTest, AddressesOfTheAllowedKinds) {
  struct Case { const char* target; const char* address; } cases[] = {
      {"http://www.example.com/x?a=1", "http://www.example.com/x?a=1"},
      {"HTTPS://example.com", "HTTPS://example.com"},
      {"mailto:info@example.com", "mailto:info@example.com"},
      {"www.example.com", "http://www.example.com"},
      {" info@example.com ", "mailto:info@example.com"},
  };
  for (const auto& c : cases) {
    ShellDecision d = decide(c.target, false);
    EXPECT_EQ(d.kind, ShellKind::Address) << c.target;
    EXPECT_EQ(d.target, c.address) << c.target;
  }
}

TEST_F(ShellPolicyTest, OtherSchemesAndEmptyTargetsAreRefusedWithAReason) {
  // The cases are blank targets, other schemes, and an http address that holds a blank.
  for (const char* target : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "", "   ",
                             "smb://server/share", "http://a b"}) {
    ShellDecision d = decide(target);
    EXPECT_EQ(d.kind, ShellKind::Refused) << target;
    EXPECT_FALSE(d.reason.empty()) << target;
  }
}

TEST_F(ShellPolicyTest, DocumentsOnlyFromTheManufacturerFolderFoundWithoutRegardToCase) {
  // The backslash separator and the lower-case name still find "doc/Montage.PDF".
  ShellDecision doc = decide("doc\\montage.pdf");
  EXPECT_EQ(doc.kind, ShellKind::Document);
  EXPECT_EQ(fs::path(doc.target).filename(), "Montage.PDF");
  EXPECT_EQ(decide("HILFE.CHM").kind, ShellKind::Document);
  EXPECT_EQ(decide((root_ / "OL" / "Hilfe.chm").string()).kind, ShellKind::Document);

  // Each case is refused: a path out through "..", an absolute path outside OL, the link, a
  // missing file, a .desktop file, an executable and a folder.
  for (const std::string& target : {std::string("..\\other\\secret.pdf"), (root_ / "other" / "secret.pdf").string(),
                                    std::string("link.pdf"), std::string("missing.pdf"), std::string("start.desktop"),
                                    std::string("Rechner"), std::string("doc")}) {
    ShellDecision d = decide(target);
    EXPECT_EQ(d.kind, ShellKind::Refused) << target;
    EXPECT_FALSE(d.reason.empty()) << target;
  }
  ShellDecision untrusted = decide("Hilfe.chm", false);
  EXPECT_EQ(untrusted.kind, ShellKind::Refused);
}

TEST_F(ShellPolicyTest, HelperProgramsRunTheirNativeBuildFromTheManufacturerFolder) {
  // The ".EXE" is dropped and the name is matched without regard to case, which finds the
  // executable "Rechner"; its folder is the canonical OL path.
  ShellDecision d = decide("rechner.EXE");
  ASSERT_EQ(d.kind, ShellKind::Program);
  EXPECT_EQ(fs::path(d.target).filename(), "Rechner");
  EXPECT_EQ(fs::path(d.folder), fs::canonical(root_ / "OL"));

  ShellDecision missing = decide("Kalkulation.exe");
  EXPECT_EQ(missing.kind, ShellKind::Refused);
  EXPECT_NE(missing.reason.find("Kalkulation"), std::string::npos);
  EXPECT_EQ(decide("Plain.exe").kind, ShellKind::Refused);           // not a program
  EXPECT_EQ(decide("..\\other\\Tool.exe").kind, ShellKind::Refused);  // outside the folder
  EXPECT_EQ(decide((root_ / "other" / "Tool.exe").string()).kind, ShellKind::Refused);
  EXPECT_EQ(decide("Rechner.exe", false).kind, ShellKind::Refused);
}

}  // namespace
}  // namespace kav::ui
