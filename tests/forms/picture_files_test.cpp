/*
 * Tests how readPictureFile keeps decoded pictures. Each test writes a small BMP into the test
 * temp directory, sets its time of change with utimensat, and reads it back, checking the pixel
 * colour and the image's cache key. The fixture makes sure the application exists and calls
 * forgetPictureFiles before and after each test, so no kept picture carries over into the next
 * test. The last test checks that OneHelperThread holds the global thread pool to one thread for
 * its lifetime and then gives back the earlier count.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <QThreadPool>

#include <cstdio>

#include <string>

#include "platform/forms/application.h"
#include "platform/forms/picture_files.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

// Pictures of equal dimensions and format give files of equal size, so two writes under one name
// differ only in their pixels and their time of change.
std::string writePicture(const std::string& name, QColor fill) {
  std::string path = ::testing::TempDir() + name;
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(fill);
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  return path;
}

// Reads st_mtim with its nanoseconds, so a later write can be given exactly the same time again.
timespec changedAt(const std::string& path) {
  struct stat s {};
  EXPECT_EQ(::stat(path.c_str(), &s), 0);
  return s.st_mtim;
}

// Sets both the access and the modification time to `when`, following symbolic links because the
// flags are 0.
void setChanged(const std::string& path, timespec when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct PictureFilesTest : ::testing::Test {
  void SetUp() override {
    testing::ensureApp();
    forgetPictureFiles();
  }
  void TearDown() override { forgetPictureFiles(); }
};

TEST_F(PictureFilesTest, AnUnchangedFileIsDecodedOnce) {
  std::string path = writePicture("kept.bmp", Qt::red);
  // Moves the time of change well into the past, so this file is not one changed just now and its
  // picture may be kept.
  setChanged(path, timespec{1000000000, 0});
  QImage first = readPictureFile(path);
  QImage second = readPictureFile(path);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::red));
  // Equal cache keys show that the second read handed back the same decoded image instead of
  // decoding the file again.
  EXPECT_EQ(first.cacheKey(), second.cacheKey());
}

TEST_F(PictureFilesTest, AFileWrittenAgainIsReadAgain) {
  // Same size; only the time of change tells the files apart.
  std::string path = writePicture("rewritten.bmp", Qt::red);
  setChanged(path, timespec{1000000000, 0});
  EXPECT_EQ(readPictureFile(path).pixelColor(0, 0), QColor(Qt::red));
  writePicture("rewritten.bmp", Qt::blue);
  // One second later than the first write: with the same size, this is the only difference the
  // reader can see.
  setChanged(path, timespec{1000000001, 0});
  EXPECT_EQ(readPictureFile(path).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(PictureFilesTest, AFileChangedJustNowIsNotKept) {
  // Written twice within the resolution of the time of change: nothing of
  // the file tells the second picture from the first.
  std::string path = writePicture("fresh.bmp", Qt::red);
  // Records the real, recent time of the first write.
  timespec changed = changedAt(path);
  EXPECT_EQ(readPictureFile(path).pixelColor(0, 0), QColor(Qt::red));
  writePicture("fresh.bmp", Qt::green);
  // Gives the rewrite the first write's exact time, so size and time both match. Only because that
  // time is recent does the reader decode again and see green.
  setChanged(path, changed);
  EXPECT_EQ(readPictureFile(path).pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(PictureFilesTest, AMissingOrUnreadableFileGivesANullPicture) {
  std::string path = ::testing::TempDir() + "not-a-picture.bmp";
  EXPECT_TRUE(readPictureFile(path).isNull());
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("no picture", f);
  std::fclose(f);
  setChanged(path, timespec{1000000000, 0});
  // Text that is not a picture, even with an old time of change, still reads as a null picture.
  EXPECT_TRUE(readPictureFile(path).isNull());
  std::remove(path.c_str());
  // Once the file is removed, the path reads as null again.
  EXPECT_TRUE(readPictureFile(path).isNull());
}

TEST(OneHelperThread, KeepsTheSharedPoolToOneThreadWhileItLives) {
  testing::ensureApp();
  QThreadPool* pool = QThreadPool::globalInstance();
  // Saved so the restore at scope exit can be compared against it.
  const int before = pool->maxThreadCount();
  {
    OneHelperThread scope;
    EXPECT_EQ(pool->maxThreadCount(), 1);
  }
  EXPECT_EQ(pool->maxThreadCount(), before);
}

}  // namespace
}  // namespace kav::forms
