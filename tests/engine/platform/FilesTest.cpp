/*
 * Checks file operations on a real file system inside a temporary folder: atomic writes, replace,
 * move, copy, delete, listing, metadata and exclusive access. The atomic write creates a temporary
 * file beside the target, fills it, syncs it and renames it over the target. A hook called at
 * those steps lets tests make one fail or simulate a crash there. Failures are checked twice, once
 * by the error reported and once by the files left behind. The hook and the switch for replace
 * support are shared static state, which the fixture restores after each test.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/platform/Crypto.h"
#include "engine/platform/Process.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::AtomicFault;
using engine::AtomicStep;
using engine::FileError;
using engine::Files;
using platformtest::TempFolder;

// Turns any failed read into a marker text, so that a test can compare contents in one line and a
// missing file shows up in the failure message.
std::string Read(const std::string& path) {
  auto text = Files::ReadAllText(path);
  return text ? *text : std::string("<missing>");
}

// The ASSERT leaves this helper alone, not the test that called it, so a test carries on after a
// failed write and is still marked as failed. The macro also requires the function to return void.
void Write(const std::string& path, const std::string& text) { ASSERT_TRUE(Files::WriteAllText(path, text)); }

// The temporaries of atomic writes of `path` still in its folder.
size_t Temporaries(const std::string& path) {
  // The star matches an empty ending as well, so both a plain ".atomic-tmp" and one with a suffix
  // are counted.
  return Files::ListFiles(Files::DirectoryName(path), Files::FileName(path) + ".atomic-tmp*").size();
}

class FilesTest : public ::testing::Test {
 protected:
  // Also runs when an ASSERT leaves a test before it has removed its own hook, which would
  // otherwise hit the writes of later tests.
  void TearDown() override {
    Files::SetAtomicFaultHookForTests({});
    Files::SetReplaceSupportedForTests(true);
  }
  TempFolder dir_;
};

TEST_F(FilesTest, AtomicWriteCreatesTheFileWithoutLeavingATemporary) {
  const std::string path = dir_ / "slot.dat";
  ASSERT_TRUE(Files::WriteAtomicText(path, "first"));
  EXPECT_EQ(Read(path), "first");
  ASSERT_TRUE(Files::WriteAtomicText(path, "second, longer"));
  EXPECT_EQ(Read(path), "second, longer");
  EXPECT_EQ(Temporaries(path), 0u);
}

TEST_F(FilesTest, AtomicWriteThatFailsKeepsTheOldFile) {
  for (AtomicStep step : {AtomicStep::WriteTemp, AtomicStep::SyncTemp, AtomicStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    const std::string path = dir_ / "slot.dat";
    Write(path, "old bytes");
    // Strikes at one step per round, so the rounds cover a failure while filling, while syncing
    // and while renaming.
    Files::SetAtomicFaultHookForTests([step](AtomicStep at, const std::string&) {
      return at == step ? AtomicFault::Fail : AtomicFault::None;
    });
    const engine::FileStatus status = Files::WriteAtomicText(path, "new bytes that never land");
    Files::SetAtomicFaultHookForTests({});
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(Read(path), "old bytes");
    // An ordinary failure removes its own temporary, in contrast to the simulated crash in the
    // next test, which leaves one.
    EXPECT_EQ(Temporaries(path), 0u);
  }
}

TEST_F(FilesTest, CrashBeforeRenameNeverCorruptsTheTargetAndTheNextWriteCleansUp) {
  for (AtomicStep step : {AtomicStep::WriteTemp, AtomicStep::SyncTemp, AtomicStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    const std::string path = dir_ / "prefs.json";
    Write(path, "{\"old\":1}");
    Files::SetAtomicFaultHookForTests([step](AtomicStep at, const std::string&) {
      return at == step ? AtomicFault::Crash : AtomicFault::None;
    });
    // A crash gets no chance to clean up, so the temporary remains. The target is intact because
    // it is not touched before the rename.
    EXPECT_FALSE(Files::WriteAtomicText(path, "{\"new\":2}").Ok());
    Files::SetAtomicFaultHookForTests({});
    // What a restart finds: the old target, and a stray temporary file.
    EXPECT_EQ(Read(path), "{\"old\":1}");
    EXPECT_EQ(Temporaries(path), 1u);

    ASSERT_TRUE(Files::WriteAtomicText(path, "{\"next\":3}"));
    EXPECT_EQ(Read(path), "{\"next\":3}");
    // The stray file of the crashed write is gone as well, not just the temporary of this one.
    EXPECT_EQ(Temporaries(path), 0u);
  }
}

TEST_F(FilesTest, TwoAtomicWritersOfOnePathEachLandWhole) {
  const std::string path = dir_ / "shared.dat";
  const std::string first = "first writer, whose bytes are the longer of the two";
  const std::string second = "second writer";
  // The second writer runs whole while the first is between creating and filling its
  // temporary: with one shared temporary the first would write into the second's file.
  bool nested = false;
  engine::FileStatus inner;
  Files::SetAtomicFaultHookForTests([&](AtomicStep at, const std::string&) {
    if (at == AtomicStep::WriteTemp && !nested) {
      // Has to be set before the inner write, because that write calls this same hook again and
      // would otherwise start another one without end.
      nested = true;
      inner = Files::WriteAtomicText(path, second);
      EXPECT_EQ(Read(path), second);
    }
    return AtomicFault::None;
  });
  // Its temporary already exists while the inner write runs, so the clearing of stray temporaries
  // must leave it alone, or the rename here would find nothing to move. This writer renames last,
  // so its text is what remains.
  const engine::FileStatus outer = Files::WriteAtomicText(path, first);
  Files::SetAtomicFaultHookForTests({});
  EXPECT_TRUE(inner.Ok()) << inner.message;
  EXPECT_TRUE(outer.Ok()) << outer.message;
  EXPECT_EQ(Read(path), first);
  EXPECT_EQ(Temporaries(path), 0u);
}

TEST_F(FilesTest, AtomicWriteNeverWritesThroughALinkPlantedBesideTheFile) {
  const std::string path = dir_ / "prefs.json";
  const std::string outside = dir_ / "outside.txt";
  Write(outside, "not yours");
  // Both names fit the pattern of the temporaries. If a write opened one of them and followed the
  // link, the new text would end up in outside.txt.
  for (const std::string name : {"prefs.json.atomic-tmp", "prefs.json.atomic-tmp.0000000000000000"}) {
    ASSERT_EQ(::symlink(outside.c_str(), (dir_ / name).c_str()), 0);
  }
  ASSERT_TRUE(Files::WriteAtomicText(path, "{\"volume\":1}"));
  EXPECT_EQ(Read(path), "{\"volume\":1}");
  EXPECT_EQ(Read(outside), "not yours");
}

TEST_F(FilesTest, AtomicWriteUnderAFileReportsTheErrorAndCreatesNothing) {
  Write(dir_ / "plain", "I am a file");
  const engine::FileStatus status = Files::WriteAtomicText(dir_ / "plain/child.txt", "x");
  // The parent in the path is a plain file, which is told apart from a parent that does not exist.
  EXPECT_EQ(status.error, FileError::NotFolder);
  EXPECT_EQ(Read(dir_ / "plain"), "I am a file");
}

TEST_F(FilesTest, ReplaceKeepsTheOldFileAsBackup) {
  const std::string primary = dir_ / "user2.dat";
  const std::string fresh = dir_ / "user2.dat.new";
  const std::string backup = dir_ / "user2.dat.bak3";
  Write(primary, "old");
  Write(fresh, "new");
  Write(backup, "older backup");
  // Two moves in one call: the old primary becomes the backup, overwriting the older backup, and
  // the fresh file takes the primary's name. "older backup" is therefore lost.
  ASSERT_TRUE(Files::ReplaceFile(fresh, primary, backup));
  EXPECT_EQ(Read(primary), "new");
  EXPECT_EQ(Read(backup), "old");
  EXPECT_FALSE(Files::Exists(fresh));
  EXPECT_EQ(Files::ListFiles(dir_.Path()), (std::vector<std::string>{primary, backup}));
}

TEST_F(FilesTest, ReplaceFailuresChangeNothing) {
  const std::string primary = dir_ / "shared.dat";
  const std::string fresh = dir_ / "shared.dat.tmp";
  const std::string backup = dir_ / "shared.dat.bak";

  Write(fresh, "new");
  // Replacing needs an existing primary; with none, the fresh file is not simply moved into place.
  EXPECT_EQ(Files::ReplaceFile(fresh, primary, backup).error, FileError::NotFound);
  EXPECT_EQ(Read(fresh), "new");
  EXPECT_FALSE(Files::Exists(backup));

  Write(primary, "old");
  // Stands in for a file system that cannot do the replacement. The fresh file of the first half
  // is still there and is used again.
  Files::SetReplaceSupportedForTests(false);
  EXPECT_EQ(Files::ReplaceFile(fresh, primary, backup).error, FileError::NotSupported);
  EXPECT_EQ(Read(primary), "old");
  EXPECT_EQ(Read(fresh), "new");
  EXPECT_FALSE(Files::Exists(backup));
}

TEST_F(FilesTest, ReplaceWithoutBackupJustSwaps) {
  Write(dir_ / "a", "old");
  Write(dir_ / "b", "new");
  // An empty backup name means that the old content is not kept, so a single file remains.
  ASSERT_TRUE(Files::ReplaceFile(dir_ / "b", dir_ / "a", ""));
  EXPECT_EQ(Read(dir_ / "a"), "new");
  EXPECT_EQ(Files::ListFiles(dir_.Path()).size(), 1u);
}

TEST_F(FilesTest, MoveFileMovesAndRefusesAnExistingTarget) {
  Write(dir_ / "from", "payload");
  ASSERT_TRUE(Files::MoveFile(dir_ / "from", dir_ / "to"));
  EXPECT_FALSE(Files::Exists(dir_ / "from"));
  EXPECT_EQ(Read(dir_ / "to"), "payload");

  Write(dir_ / "other", "other");
  // A plain POSIX rename would silently overwrite the target, so refusing it takes a check of its
  // own. Both files must keep their content.
  EXPECT_EQ(Files::MoveFile(dir_ / "other", dir_ / "to").error, FileError::AlreadyExists);
  EXPECT_EQ(Read(dir_ / "other"), "other");
  EXPECT_EQ(Read(dir_ / "to"), "payload");
  EXPECT_EQ(Files::MoveFile(dir_ / "missing", dir_ / "x").error, FileError::NotFound);
}

TEST_F(FilesTest, MoveFolderTakesItsContent) {
  ASSERT_TRUE(Files::CreateFolder(dir_ / "mods/a/deep"));
  Write(dir_ / "mods/a/deep/f.png", "png");
  ASSERT_TRUE(Files::MoveFolder(dir_ / "mods/a", dir_ / "mods/b"));
  EXPECT_EQ(Read(dir_ / "mods/b/deep/f.png"), "png");
  EXPECT_FALSE(Files::Exists(dir_ / "mods/a"));
  // The target is left empty on purpose: a POSIX rename may replace an empty folder, but here an
  // existing one is refused all the same.
  ASSERT_TRUE(Files::CreateFolder(dir_ / "mods/c"));
  EXPECT_EQ(Files::MoveFolder(dir_ / "mods/b", dir_ / "mods/c").error, FileError::AlreadyExists);
}

TEST_F(FilesTest, CopyFileHonoursTheOverwriteFlag) {
  struct Case {
    bool targetExists;
    bool overwrite;
    bool ok;
    const char* targetAfter;
  };
  const Case cases[] = {
      {false, false, true, "src"}, {false, true, true, "src"}, {true, false, false, "dst"}, {true, true, true, "src"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.targetExists) + "/" + std::to_string(c.overwrite));
    // A folder for each case, so that the copy made by one case is not the existing target of the
    // next.
    TempFolder dir;
    Write(dir / "s", "src");
    if (c.targetExists) Write(dir / "d", "dst");
    const auto status = Files::CopyFile(dir / "s", dir / "d", c.overwrite);
    EXPECT_EQ(status.Ok(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(status.error, FileError::AlreadyExists);
    }
    EXPECT_EQ(Read(dir / "d"), c.targetAfter);
    EXPECT_EQ(Read(dir / "s"), "src");
  }
}

TEST_F(FilesTest, CopyFolderCopiesDeepAndStopsAtAnExistingFile) {
  ASSERT_TRUE(Files::CreateFolder(dir_ / "src/sub"));
  Write(dir_ / "src/a.txt", "a");
  Write(dir_ / "src/sub/b.txt", "b");
  ASSERT_TRUE(Files::CopyFolder(dir_ / "src", dir_ / "dst"));
  EXPECT_EQ(Read(dir_ / "dst/a.txt"), "a");
  EXPECT_EQ(Read(dir_ / "dst/sub/b.txt"), "b");
  // The copy does not merge into or overwrite what the first call created.
  EXPECT_EQ(Files::CopyFolder(dir_ / "src", dir_ / "dst").error, FileError::AlreadyExists);
}

TEST_F(FilesTest, CopyFolderLeavesLinksOut) {
  ASSERT_TRUE(Files::CreateFolder(dir_ / "src"));
  ASSERT_TRUE(Files::CreateFolder(dir_ / "elsewhere"));
  Write(dir_ / "elsewhere/secret.txt", "outside the folder");
  Write(dir_ / "src/own.txt", "own");
  // One link to a file and one to a folder. Neither the links nor what they point to may appear in
  // the copy, otherwise content from outside the source folder would get in.
  ASSERT_EQ(::symlink((dir_ / "elsewhere/secret.txt").c_str(), (dir_ / "src/file-link").c_str()), 0);
  ASSERT_EQ(::symlink((dir_ / "elsewhere").c_str(), (dir_ / "src/folder-link").c_str()), 0);
  ASSERT_TRUE(Files::CopyFolder(dir_ / "src", dir_ / "dst"));
  EXPECT_EQ(Read(dir_ / "dst/own.txt"), "own");
  EXPECT_FALSE(Files::Attributes(dir_ / "dst/file-link").has_value()) << "the link's target was copied";
  EXPECT_FALSE(Files::Attributes(dir_ / "dst/folder-link").has_value());
}

TEST_F(FilesTest, DeleteReportsOnlyRealFailures) {
  // The goal is that the file is gone, so a missing one counts as success and callers need not
  // test for it first. The same holds for deleting the folder a second time below.
  EXPECT_TRUE(Files::DeleteFile(dir_ / "never-existed"));
  Write(dir_ / "f", "x");
  EXPECT_TRUE(Files::DeleteFile(dir_ / "f"));
  EXPECT_FALSE(Files::Exists(dir_ / "f"));
  ASSERT_TRUE(Files::CreateFolder(dir_ / "tree/a/b"));
  Write(dir_ / "tree/a/b/c", "x");
  // DeleteFile() refuses a folder instead of removing the tree, so a mistaken path cannot take a
  // whole folder with it.
  EXPECT_EQ(Files::DeleteFile(dir_ / "tree").error, FileError::IsFolder);
  EXPECT_TRUE(Files::DeleteFolder(dir_ / "tree"));
  EXPECT_FALSE(Files::Exists(dir_ / "tree"));
  EXPECT_TRUE(Files::DeleteFolder(dir_ / "tree"));
}

TEST_F(FilesTest, ListingIsFilteredAndInAStableOrder) {
  ASSERT_TRUE(Files::CreateFolder(dir_ / "obb/b"));
  ASSERT_TRUE(Files::CreateFolder(dir_ / "obb/a"));
  for (const char* name : {"main.12.com.x.obb", "main.3.com.x.obb", "patch.3.obb", "main.obb", "Z.png", "a.png"}) {
    Write(dir_ / (std::string("obb/") + name), "x");
  }
  Write(dir_ / "obb/b/deep.png", "x");
  Write(dir_ / "obb/a/deep.png", "x");
  Write(dir_ / "obb/a/skip.txt", "x");
  const std::string o = dir_ / "obb";
  // Names are ordered byte by byte, not by number: "main.12" comes before "main.3" because '1' is
  // less than '3'. In the same way 'Z' sorts before 'a', and "a.png" before "a/deep.png" because
  // '.' is less than '/'.
  EXPECT_EQ(Files::ListFiles(o, "main.*.obb"), (std::vector<std::string>{o + "/main.12.com.x.obb", o + "/main.3.com.x.obb"}));
  EXPECT_EQ(Files::ListFiles(o, "*.png", true),
            (std::vector<std::string>{o + "/Z.png", o + "/a.png", o + "/a/deep.png", o + "/b/deep.png"}));
  EXPECT_EQ(Files::ListFolders(o), (std::vector<std::string>{o + "/a", o + "/b"}));
  // A missing folder yields an empty list, so callers cannot tell it from a folder without
  // matches.
  EXPECT_TRUE(Files::ListFiles(dir_ / "none", "*").empty());
}

TEST_F(FilesTest, PatternMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A star matches any run of characters, including none, and a question mark exactly one, so "ac"
  // fails "a?c". Case matters and the whole name must fit. "main.obb" fails "main.*.obb" because
  // its single dot cannot serve for both dots of the pattern.
  const Case cases[] = {{"main.1.obb", "main.*.obb", true}, {"main.obb", "main.*.obb", false},
                        {"user1.dat.bak12", "user1.dat.bak*", true}, {"abc", "a?c", true},
                        {"ac", "a?c", false},  {"x.PNG", "*.png", false},
                        {"", "*", true},       {"aaab", "*a*b", true},
                        {"abcd", "*bd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.match);
  }
}

TEST_F(FilesTest, LinesLengthAndTimes) {
  Write(dir_ / "lines", "one\r\ntwo\n\nfour\n");
  auto lines = Files::ReadAllLines(dir_ / "lines");
  ASSERT_TRUE(lines);
  // Both kinds of line ending are removed, the empty line in the middle is kept, and the final
  // newline does not start a fifth line.
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "", "four"}));
  // Counts the bytes on disk, line endings included: 5 + 4 + 1 + 5 = 15.
  EXPECT_EQ(*Files::Length(dir_ / "lines"), 15u);

  // 2020-01-01T00:00:00Z is 1577836800 s after 1970 and 637134336000000000 ticks after year 1.
  const timespec times[2] = {{1577836800, 0}, {1577836800, 5000}};
  // The second entry is the modification time, the one read back below; the first is the access
  // time.
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "lines").c_str(), times, 0), 0);
  // A tick is 100 ns, so the extra 5000 ns come out as 50 ticks. A time cut to whole seconds would
  // lose them.
  EXPECT_EQ(*Files::LastWriteTicksUtc(dir_ / "lines"), 637134336000000000 + 50);

  EXPECT_EQ(Files::ReadAllBytes(dir_ / "missing").status.error, FileError::NotFound);
  EXPECT_EQ(Files::Length(dir_.Path()).status.error, FileError::IsFolder);
}

TEST_F(FilesTest, FreeBytesAgreesWithStat) {
  auto free = Files::FreeBytes(dir_.Path());
  ASSERT_TRUE(free);
  // Prints the blocks available to ordinary users and the size of a block; their product is the
  // number of free bytes. Counting the blocks reserved for the superuser would give a larger
  // figure.
  auto stat = engine::Process::Run({"stat", "-f", "-c", "%a %S", dir_.Path()});
  ASSERT_TRUE(stat);
  unsigned long long blocks = 0, size = 0;
  ASSERT_EQ(std::sscanf(stat->output.c_str(), "%llu %llu", &blocks, &size), 2);
  // Other programs write to the same volume meanwhile: agree within 64 MiB.
  const double expected = static_cast<double>(blocks) * static_cast<double>(size);
  EXPECT_NEAR(static_cast<double>(*free), expected, 64.0 * 1024 * 1024);
  EXPECT_FALSE(Files::FreeBytes(dir_ / "missing/deeper"));
}

TEST_F(FilesTest, ExclusiveFileLocksWritesAndFlushes) {
  const std::string path = dir_ / "slot.new";
  Write(path, "stale content that must go");
  auto file = Files::OpenExclusive(path);
  ASSERT_TRUE(file);
  // The second open comes from the same process, so the lock has to work between two opens and not
  // just between processes.
  auto second = Files::OpenExclusive(path);
  EXPECT_EQ(second.status.error, FileError::AccessDenied);
  const std::string text = "fresh";
  ASSERT_TRUE(file->Write(engine::Crypto::Bytes(text)));
  ASSERT_TRUE(file->Flush());
  // The old text is longer than the new one, so this also shows that opening emptied the file: no
  // tail is left behind "fresh". The file is still held here, which does not stop it from being
  // read.
  EXPECT_EQ(Read(path), "fresh");
  ASSERT_TRUE(file->Close());
  // Closing gives up the lock, so the path can be opened again.
  EXPECT_TRUE(Files::OpenExclusive(path));
}

}  // namespace
