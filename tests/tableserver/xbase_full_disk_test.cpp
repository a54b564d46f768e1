// An xBase file on a disk that is full: an Update the disk refuses answers
// FALSE and tells the cause, the data, memo and index files stay as they
// were, and once there is room the file opens with every record and the
// Update goes through.

#include <string>
#include <vector>

#include "platform/base/file_error.h"
#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
#include "tests/file_text.h"
#include "tests/full_disk.h"
#include "tests/tableserver/fixture.h"
#include "tests/tableserver/xbase_fixture.h"

namespace kav::tableserver::testing {
namespace {

TEST(XbaseFullDisk, AnUpdateTheDiskRefusesLeavesTheFilesAsTheyWere) {
  // The article file: 43 bytes a record behind a header of 225, and a memo
  // file of 2,048 bytes that a new record's empty memo goes to. The 3,805th
  // record ends at 163,840 bytes, on a block of the disk; a note of 3,000
  // characters passes the memo file's first block of the disk.
  struct Case {
    const char* what;
    uint32_t records;
    const char* index;
    bool edit;    // the first record's note changed, else a record "Neu" added
    off_t limit;  // where the disk cannot be filled: the size no file may pass
    const char* refusedKind;
    const char* refusedFile;
  };
  const Case cases[] = {
      {"a new record's end mark finds no room", 3804, nullptr, false, 163840, "Die Datei ", "artikel.dbf"},
      {"a new record's index entry finds no room", 70, "namen.ntx", false, 4000, "Die Datei ", "namen.ntx"},
      {"an edited memo text finds part of its room", 70, nullptr, true, 4096, "Die Memodatei ", "artikel.dbt"},
  };
  const std::string note(3000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testfiles::onFullDisk([&](testfiles::FullDisk& disk) {
      const std::string path = disk.file("artikel.dbf");
      ASSERT_TRUE(writeArticleFile(path));
      {
        xbase::DataFile file;
        ASSERT_TRUE(file.open(path));
        for (uint32_t r = 6; r <= c.records; ++r) {
          file.blankRecord();
          ASSERT_TRUE(file.assignText(0, "Artikel"));
          ASSERT_TRUE(file.append()) << file.lastError();
        }
      }
      ui::RecordingUi ui;
      ui::ScopedHostUi scope(ui);
      automation::AutoRef server = createServer();
      auto call = [&](const char* member, std::vector<automation::Variant> args) {
        return server.call(member, std::move(args));
      };
      auto update = [&](int h) {
        if (c.edit) {
          EXPECT_TRUE(call("MoveFirst", {h}).toBool());
          EXPECT_TRUE(call("Edit", {h}).toBool());
          EXPECT_TRUE(call("SetFieldChar", {h, "NOTIZ", note}).toBool());
        } else {
          EXPECT_TRUE(call("AddNew", {h}).toBool());
          EXPECT_TRUE(call("SetFieldChar", {h, "NAME", "Neu"}).toBool());
        }
        return call("Update", {h}).toBool();
      };
      const int h = call("Anounce", {}).toInt();
      ASSERT_TRUE(call("Open", {h, "", path, "CBASE", int16_t{0}}).toBool());
      std::vector<std::string> files = {path, disk.file("artikel.dbt")};
      if (c.index) {
        ASSERT_TRUE(call("CreateIndex", {h, disk.file(c.index), "NAME"}).toBool());
        files.push_back(disk.file(c.index));
      }
      std::vector<std::string> before;
      for (const std::string& f : files) before.push_back(testfiles::fileText(f));

      disk.fill(c.limit);
      EXPECT_FALSE(update(h));
      const std::string told = "Der Datensatz wurde nicht gespeichert.\n" + std::string(c.refusedKind) +
                               disk.file(c.refusedFile) + " konnte nicht geschrieben werden. " +
                               fileErrorText(disk.refusal());
      EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{told});
      for (size_t f = 0; f < files.size(); ++f) {
        const std::string now = testfiles::fileText(files[f]);
        EXPECT_TRUE(now == before[f]) << files[f] << " is not as it was: " << before[f].size() << " bytes, now "
                                      << now.size();
      }

      disk.free();
      const int other = call("Anounce", {}).toInt();
      ASSERT_TRUE(call("Open", {other, "", path, "CBASE", int16_t{0}}).toBool()) << "another program opens it";
      EXPECT_EQ(call("GetRecordCount", {other, true}).toInt(), static_cast<int32_t>(c.records));
      if (c.index) {
        EXPECT_TRUE(call("CreateIndex", {other, disk.file(c.index), "NAME"}).toBool()) << "the index matches";
      }
      EXPECT_TRUE(update(h)) << "written once there is room";
      ASSERT_TRUE(call("Open", {other, "", path, "CBASE", int16_t{0}}).toBool());
      EXPECT_EQ(call("GetRecordCount", {other, true}).toInt(), static_cast<int32_t>(c.records + (c.edit ? 0 : 1)));
      if (c.edit) {
        EXPECT_EQ(call("GetFieldChar", {other, "NOTIZ", true}).toString(), note);
      }
      if (c.index) {
        ASSERT_TRUE(call("CreateIndex", {other, disk.file(c.index), "NAME"}).toBool()) << "the index has the record";
        ASSERT_TRUE(call("OpenIndex", {other, "namen"}).toBool());
        EXPECT_TRUE(call("Seek", {other, "Neu"}).toBool());
      }
      EXPECT_EQ(ui.messageTexts().size(), 1u);
    });
  }
}

}  // namespace
}  // namespace kav::tableserver::testing
