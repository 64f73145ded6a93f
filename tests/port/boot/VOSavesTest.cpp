/*
 * Exercises the import, export and description of save slots against a scripted Android picker and
 * real files in a test folder. A test queues the picker's answer, starts a flow on the shared
 * `boot` component, then alternates the helper's work with frames until the flow ends in Hub or
 * Failed. Results are read back from that component's stage and texts, from the files on disk and
 * from the log lines with the saves prefix. The clock is simulated, so waits for a picker run out
 * by advancing it. A second fixture adds the game's own manager, to show that a slot which went
 * out and came back still loads.
 */
#include "port/boot/VOSaves.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "input/InputHandler.h"
#include "persistence/DesktopPlatform.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"
#include "services/AchievementHandler.h"
#include "tests/engine/android/AndroidTest.h"
#include "tests/port/boot/BootTestSetup.h"

namespace {

namespace fs = std::filesystem;
using engine::android::ContentUri;
using engine::android::PickAnswer;
using Stage = VOBoot::Stage;

// The Java class whose calls the tests make fail with ScriptFailure, by method name. A trailing
// count of 1 fails one call, so a later attempt in the same test gets through.
constexpr const char* Picker = "com.zorvet.voaux.VOPicker";

// Starts each test with a fresh set-up component, an empty export folder and no slot files.
// VOSavesGameTest builds on it, so what is added here also runs under the game's own objects.
class VOSavesTest : public androidtest::AndroidTest {
 protected:
  // The base comes first because PersistentFolder() and Path() are used right after it. A frame
  // passes before the test body, so flows start on a component that has already lived through one.
  void SetUp() override {
    AndroidTest::SetUp();
    boottest::PrepareSetUp(PersistentFolder());
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    // `boot` is a plain pointer into this object, so the object has to outlast scene loads.
    object.KeepAcrossLoads();
    boot = &object.AddComponent<VOBoot>();
    Frames(1);
    exports = Path("Exports_A");
    fs::create_directories(exports);
  }
  // Clears the provisioning state, which is static and would carry over into the next test, while
  // the base fixture is still up.
  void TearDown() override {
    VOProvision::Reset();
    AndroidTest::TearDown();
  }

  // Binary mode keeps the bytes as given, so sizes in the log can be counted from the text. The
  // temporary stream closes at the end of its statement, so the file is complete when the next
  // line reads it.
  static void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that is missing or cannot be read gives nullopt, which differs from an empty file's "".
  // Comparing the result with a text therefore also checks that the file is there.
  static std::optional<std::string> Text(const std::string& path) {
    const auto text = engine::Files::ReadAllText(path);
    if (!text) return std::nullopt;
    return *text;
  }
  // Opening the stream cuts an existing file to nothing, and its own scope closes it before the
  // resize. The file then grows to `size` with zeros, so large picks need no buffer.
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }

  // Has to come before the frames that open the picker. Answers wait in a queue, so one that is
  // not taken would go to a later pick.
  void Answer(PickAnswer answer) { engine::android::Picker().QueueAnswer(std::move(answer)); }
  // The helper's threads, then a frame of a quarter second of real time.
  void Pump(int frames = 5) {
    // Work runs before the frame, so what the helper finishes in a turn can be seen by the flow in
    // that same turn. The default five turns pass 1.25 seconds of simulated time.
    for (int i = 0; i < frames; ++i) {
      RunWork();
      Frames(1, 0.25);
    }
  }
  // Filtering by prefix keeps other components' log lines out of exact comparisons.
  std::vector<std::string> SaveLines() const { return log.TextsStartingWith("VOSaves: "); }

  // Imports `file` into slot n and runs the flow to its end.
  void ImportFile(int n, const std::string& file) {
    Answer(PickAnswer::File(file));
    VOSaves::Import(*boot, n);
    Pump();
  }
  // The counterpart of ImportFile for exports. It does not check the outcome, so callers look at
  // the stage themselves.
  void ExportTo(int n, const std::string& folder) {
    Answer(PickAnswer::Folder(folder));
    VOSaves::Export(*boot, n);
    Pump();
  }

  // Owned by the scene object made in SetUp.
  VOBoot* boot = nullptr;
  // Created empty for each test; the export failure cases rely on that when they check that
  // nothing was left in it.
  std::string exports;
};

// ---- slot files and their descriptions ----------------------------------------------------------

// The local time zone for one test.
class FixedZone {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive setenv.
  // tzset makes the C library's local time conversions follow the new zone.
  explicit FixedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // The zone belongs to the whole process, so it must be put back for later tests. A variable that
  // was not set is removed rather than set to "", which would itself select a zone.
  ~FixedZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore the zone a second time, at the end of its own life.
  FixedZone(const FixedZone&) = delete;
  FixedZone& operator=(const FixedZone&) = delete;

 private:
  // nullopt when TZ was not set at all.
  std::optional<std::string> old_;
};

// Sets access and write time alike, to whole seconds. The ASSERT leaves just this helper, so a
// failure is recorded but the calling test goes on.
void SetWriteTime(const std::string& path, std::time_t utcSeconds) {
  const struct timespec times[2] = {{utcSeconds, 0}, {utcSeconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(VOSavesTest, SlotFilesLieInThePersistentFolderBesideTheGamesVersionCopy) {
  EXPECT_EQ(VOSaves::SLOTS, 4);
  EXPECT_EQ(VOSaves::Dir(), PersistentFolder());
  EXPECT_EQ(VOSaves::SlotPath(3), Path("user3.dat"));
  EXPECT_EQ(VOSaves::SlotVersioned(3), Path("user3_1.5.12620.dat"));
  EXPECT_EQ(VOSaves::BackupPath(3), Path("user3.dat.vobak"));
  EXPECT_EQ(VOSaves::ImportPath(3), Path("user3.dat.voimport"));
  // The game's own copy is named the same way.
  EXPECT_EQ(VOSaves::SlotVersioned(2), DesktopPlatform::GetVersionCopyPath(VOSaves::SlotPath(2)));
  // The game's backup scan takes neither the import's backup nor its temporary for one of its own.
  WriteText(VOSaves::BackupPath(3), "kept");
  WriteText(VOSaves::ImportPath(3), "incoming");
  EXPECT_EQ(DesktopPlatform::GetBackupNumber(VOSaves::SlotPath(3) + ".bak"), 1);
  EXPECT_TRUE(log.Texts().empty()) << testing::PrintToString(log.Texts());
}

// Sizes are whole units of 1024 bytes, rounded down: 2560 / 1024 is 2.5 and shows as 2 KB, 1023
// bytes show as 0 KB, and 48 * 1024 + 1000 stays at 48 KB.
TEST_F(VOSavesTest, DescribeGivesSizeAndLocalWriteTimeOrEmpty) {
  // POSIX zone strings give the offset from local time to UTC, hence the minus for a zone that is
  // ahead: 07:07 UTC shows as 09:07.
  const FixedZone zone("XST-2");  // two hours ahead of UTC, no summer time
  struct Case {
    const char* name;
    int64_t size;
    std::time_t utc;  // of the last write
    std::string text;
  };
  // 2026-03-05 07:07:00 UTC = 1772694420.
  const std::vector<Case> cases = {
      {"day without leading zero", 2560, 1772694420, "2 KB   ·   5 Mar 09:07"},
      {"remainder dropped, empty file", 1023, 1772694420, "0 KB   ·   5 Mar 09:07"},
      // 2026-11-30 22:30 UTC is already the next day and month here.
      {"crosses midnight", 48 * 1024 + 1000, 1796077800, "48 KB   ·   1 Dec 00:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFile(VOSaves::SlotPath(1), c.size);
    // Has to follow MakeFile, since creating and resizing a file stamp it with the current time.
    SetWriteTime(VOSaves::SlotPath(1), c.utc);
    EXPECT_TRUE(VOSaves::Exists(1));
    EXPECT_EQ(VOSaves::Describe(1), c.text);
  }

  EXPECT_FALSE(VOSaves::Exists(2));
  EXPECT_EQ(VOSaves::Describe(2), "empty");
  // A folder in the slot's place is no slot.
  fs::create_directories(VOSaves::SlotPath(4));
  EXPECT_FALSE(VOSaves::Exists(4));
  EXPECT_EQ(VOSaves::Describe(4), "empty");
}

// ---- import -----------------------------------------------------------------------------------

TEST_F(VOSavesTest, ImportRefusesEmptyAndOversizedFilesAndTakesOneOfExactlyTheLimit) {
  // The refused cases check that this text is still in the slot.
  WriteText(VOSaves::SlotPath(1), "old slot");
  struct Case {
    const char* name;
    int64_t size;
    std::string error;  // "" goes through
  };
  // The limit itself is accepted: 8388608 is 8 * 1048576. Messages round down to whole megabytes,
  // so one byte more still reads 8 MB. The case that goes through stands last, because it replaces
  // the "old slot" text the others compare with.
  const std::vector<Case> cases = {
      {"empty", 0, "That file is empty."},
      {"one byte over", 8388609, "That file is 8 MB. A Vantry Ostrel save is a few dozen KB — that is not a save file."},
      {"far over", 20 * 1048576 + 5, "That file is 20 MB. A Vantry Ostrel save is a few dozen KB — that is not a save file."},
      {"exactly the limit", 8388608, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Path("Downloads/pick.dat");
    MakeFile(file, c.size);
    // Keeps the previous case's message from passing for this one's.
    boot->error.clear();
    ImportFile(1, file);
    if (c.error.empty()) {
      ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_EQ(fs::file_size(VOSaves::SlotPath(1)), 8388608u);
      EXPECT_EQ(fs::file_size(VOSaves::SlotVersioned(1)), 8388608u);
      EXPECT_EQ(SaveLines().back(), "VOSaves: imported slot 1 (8388608 bytes)");
    } else {
      EXPECT_EQ(boot->stage, Stage::Failed);
      EXPECT_EQ(boot->error, c.error);
      // Refused before anything was touched.
      EXPECT_EQ(Text(VOSaves::SlotPath(1)), "old slot");
      EXPECT_FALSE(fs::exists(VOSaves::BackupPath(1)));
    }
  }
}

TEST_F(VOSavesTest, ImportIntoAnEmptySlotMakesNoBackupAndNamesNone) {
  const std::string file = Path("Downloads/user2.dat");
  WriteText(file, "picked save");
  Answer(PickAnswer::File(file));
  VOSaves::Import(*boot, 2);
  // Import sets stage and texts before it returns, while the picker opens in a later frame. These
  // checks therefore stand before Pump.
  EXPECT_EQ(boot->stage, Stage::Busy);
  EXPECT_EQ(boot->detail, "Choose a save file to load into slot 2…");
  EXPECT_TRUE(boot->cancellable);
  Pump();
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  // No backup was made, so none is named.
  EXPECT_EQ(boot->detail, "Slot 2 imported.");
  EXPECT_EQ(boot->doneMessage, boot->detail);
  EXPECT_EQ(Text(VOSaves::SlotPath(2)), "picked save");
  EXPECT_EQ(Text(VOSaves::SlotVersioned(2)), "picked save");
  EXPECT_FALSE(fs::exists(VOSaves::BackupPath(2)));
  EXPECT_EQ(Text(file), "picked save") << "the picked file is only read";
  // 11 is the length of "picked save".
  EXPECT_EQ(SaveLines(), std::vector<std::string>{"VOSaves: imported slot 2 (11 bytes)"});
}

// There is one backup per slot, and each import overwrites it: after the second import it holds
// "first import" and "original" is gone.
TEST_F(VOSavesTest, EachImportKeepsThePreviousContentsAsTheBackup) {
  WriteText(VOSaves::SlotPath(3), "original");
  WriteText(VOSaves::SlotVersioned(3), "original");
  struct Step {
    const char* picked;
    const char* backup;
  };
  // The steps build on each other, since the second one's expected backup is what the first one
  // picked.
  for (const Step step : {Step{"first import", "original"}, Step{"second import", "first import"}}) {
    SCOPED_TRACE(step.picked);
    const std::string file = Path("Downloads/pick.dat");
    WriteText(file, step.picked);
    ImportFile(3, file);
    ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
    EXPECT_EQ(Text(VOSaves::SlotPath(3)), step.picked);
    EXPECT_EQ(Text(VOSaves::SlotVersioned(3)), step.picked);
    EXPECT_EQ(Text(VOSaves::BackupPath(3)), step.backup);
  }
}

// Also where the file system cannot replace a file in one rename: the slot is then written
// over atomically.
TEST_F(VOSavesTest, ImportingTheSlotsOwnBackupGivesTheSlotBack) {
  for (const bool replaceSupported : {true, false}) {
    SCOPED_TRACE(replaceSupported ? "replace by rename" : "replace by atomic write");
    // A switch for the whole process. It is set back right after the import and before the ASSERT,
    // so that a failing case cannot leave it off for later tests.
    engine::Files::SetReplaceSupportedForTests(replaceSupported);
    // A wrong pick was imported over the save, which the backup kept.
    WriteText(VOSaves::SlotPath(1), "wrong pick");
    WriteText(VOSaves::SlotVersioned(1), "wrong pick");
    WriteText(VOSaves::BackupPath(1), "my save");
    // Here the picked file is also the file the import writes its backup to. It works because the
    // pick is copied to ImportPath first; backing up the slot before that copy would overwrite "my
    // save" with "wrong pick".
    ImportFile(1, VOSaves::BackupPath(1));
    engine::Files::SetReplaceSupportedForTests(true);
    ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
    EXPECT_EQ(Text(VOSaves::SlotPath(1)), "my save");
    EXPECT_EQ(Text(VOSaves::SlotVersioned(1)), "my save");
    // Slot and backup have traded contents, so a second import of the backup would undo this one.
    EXPECT_EQ(Text(VOSaves::BackupPath(1)), "wrong pick");
    EXPECT_EQ(boot->detail, "Slot 1 imported. The previous contents are kept as user1.dat.vobak.");
    EXPECT_FALSE(fs::exists(VOSaves::ImportPath(1)));
    // The copy grows under this name, so both temporary names have to be gone.
    EXPECT_FALSE(fs::exists(VOSaves::ImportPath(1) + ".part"));
  }
}

TEST_F(VOSavesTest, AnImportShowsTheCopysProgressUntilItFinishes) {
  const std::string file = Path("Downloads/big.dat");
  MakeFile(file, 3 * 1048576);
  Answer(PickAnswer::File(file));
  VOSaves::Import(*boot, 1);
  Frames(1, 0.25);  // the picker is opened
  RunWork();        // and answers
  Frames(2, 0.25);  // the waiter takes the answer, the flow sees it; the copy starts and is polled
  EXPECT_EQ(boot->stage, Stage::Busy);
  // The wait for the picker could be cancelled; the copy cannot.
  EXPECT_FALSE(boot->cancellable);
  EXPECT_EQ(boot->detail, "Importing into slot 1…");
  // The copy has been started, but RunWork has not run since, so the helper has had no turn to
  // write.
  EXPECT_EQ(boot->progress, 0.0f) << "nothing copied yet";
  EXPECT_FALSE(fs::exists(VOSaves::SlotPath(1)));
  Pump(3);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(fs::file_size(VOSaves::SlotPath(1)), 3u * 1048576u);
}

TEST_F(VOSavesTest, AnImportOfUnknownSizeGoesOnAndLogsMinusOne) {
  const std::string file = Path("Downloads/pick.dat");
  WriteText(file, "picked");
  // Without a size, neither the empty check nor the limit can refuse the file. The import goes on
  // and the log shows -1 in place of a byte count.
  engine::JavaBridge::ScriptFailure(Picker, "uriSize", "no provider", 1);
  ImportFile(1, file);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "picked");
  EXPECT_EQ(SaveLines(), std::vector<std::string>{"VOSaves: imported slot 1 (-1 bytes)"});
}

TEST_F(VOSavesTest, AFailedCopyOrActivationLeavesTheFilesAsTheyStood) {
  WriteText(VOSaves::SlotPath(1), "old");
  WriteText(VOSaves::SlotVersioned(1), "old");

  // The copy fails (the picked file went away) before the slot is touched: no backup is made and
  // nothing is left beside the slot.
  ImportFile(1, Path("Downloads/gone.dat"));
  EXPECT_EQ(boot->stage, Stage::Failed);
  // The rest of the message is the cause of the failure, so just the fixed start is compared.
  EXPECT_TRUE(boot->error.starts_with("Import failed: ")) << boot->error;
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "old");
  EXPECT_EQ(Text(VOSaves::SlotVersioned(1)), "old");
  EXPECT_FALSE(fs::exists(VOSaves::BackupPath(1)));
  EXPECT_FALSE(fs::exists(VOSaves::ImportPath(1)));
  EXPECT_FALSE(fs::exists(VOSaves::ImportPath(1) + ".part"));
  EXPECT_TRUE(SaveLines().empty());

  // The versioned copy cannot be replaced: the new slot stands beside the old copy.
  fs::remove(VOSaves::SlotVersioned(1));
  // A file cannot be renamed over a directory, so this stops the import at its last step, when the
  // backup is made and the slot already replaced. That is why the slot reads "new" below and the
  // message names the backup.
  fs::create_directories(VOSaves::SlotVersioned(1));
  const std::string file = Path("Downloads/pick.dat");
  WriteText(file, "new");
  ImportFile(1, file);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_TRUE(boot->error.starts_with("Import copied the file but could not activate it (")) << boot->error;
  EXPECT_TRUE(boot->error.ends_with(").\n\nTry again; the previous save is kept as user1.dat.vobak.")) << boot->error;
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "new");
  EXPECT_TRUE(fs::is_directory(VOSaves::SlotVersioned(1)));
  EXPECT_EQ(Text(VOSaves::BackupPath(1)), "old");
  EXPECT_TRUE(SaveLines().empty());
}

TEST_F(VOSavesTest, ABackupThatCannotBeMadeStopsTheImportWithNothingChanged) {
  WriteText(VOSaves::SlotPath(2), "old");
  WriteText(VOSaves::SlotVersioned(2), "old");
  // The same trick one step earlier: the directory blocks the backup, which comes before the slot
  // is replaced, so both slot files keep "old".
  fs::create_directories(VOSaves::BackupPath(2));
  const std::string file = Path("Downloads/pick.dat");
  WriteText(file, "new");
  ImportFile(2, file);
  ASSERT_EQ(boot->stage, Stage::Failed);
  EXPECT_TRUE(boot->error.starts_with("Could not keep a backup of slot 2 (")) << boot->error;
  EXPECT_TRUE(boot->error.ends_with(").\n\nNothing was changed: the slot still holds its save.")) << boot->error;
  EXPECT_EQ(boot->error.find("kept as"), std::string::npos) << "no backup is named that was not made";
  EXPECT_EQ(Text(VOSaves::SlotPath(2)), "old");
  EXPECT_EQ(Text(VOSaves::SlotVersioned(2)), "old");
  EXPECT_TRUE(fs::is_directory(VOSaves::BackupPath(2)));
  EXPECT_FALSE(fs::exists(VOSaves::ImportPath(2))) << "the picked file's copy goes too";
  const auto lines = SaveLines();
  ASSERT_EQ(lines.size(), 1u);
  // Unlike a failed copy or activation, a failed backup also leaves a line in the log.
  EXPECT_TRUE(lines[0].starts_with("VOSaves: could not back up slot 2 (")) << lines[0];
}

TEST_F(VOSavesTest, PickerAndCopyFailuresEndTheImportWithOneMessage) {
  WriteText(VOSaves::SlotPath(1), "old");
  const std::string file = Path("Downloads/pick.dat");
  WriteText(file, "new");

  // The picker never opens here, so no answer is queued; one left in the queue would go to a later
  // attempt.
  engine::JavaBridge::ScriptFailure(Picker, "pickFile", "no activity", 1);
  VOSaves::Import(*boot, 1);
  Pump(1);
  EXPECT_EQ(boot->error, "Could not open the file picker: no activity");

  engine::JavaBridge::ScriptFailure(Picker, "installFile", "busy", 1);
  // The pick succeeds and the failure comes when the copy is to start, before the slot has been
  // touched.
  ImportFile(1, file);
  EXPECT_EQ(boot->error, "Could not start the copy: busy");
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "old");

  // The attempts above left a message. Clearing it lets the check below show that cancelling adds
  // none.
  boot->error.clear();
  Answer(PickAnswer::Cancel());
  VOSaves::Import(*boot, 1);
  Pump();
  // Cancelling is no failure: the flow goes back to the hub.
  EXPECT_EQ(boot->stage, Stage::Hub);
  EXPECT_EQ(boot->error, "");

  VOSaves::Import(*boot, 1);  // nobody answers
  Pump(1);
  // Pump(1) has opened the picker, so its wait is already running when the clock jumps past the
  // end of it.
  Clock().AdvanceReal(301.0);
  Frames(2);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_EQ(boot->error, "The file picker timed out.");
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "old");
  EXPECT_TRUE(SaveLines().empty());
}

// ---- export -----------------------------------------------------------------------------------

TEST_F(VOSavesTest, ExportWritesTheSlotIntoThePickedFolderAndLeavesTheProvidersNameOnAClash) {
  WriteText(VOSaves::SlotPath(1), "slot one");
  // Takes the name the export will ask for, so the provider has to give the new document another
  // one.
  WriteText(exports + "/user1.dat", "someone else's");
  const std::string before = *Text(VOSaves::SlotPath(1));

  Answer(PickAnswer::Folder(exports));
  VOSaves::Export(*boot, 1);
  EXPECT_EQ(boot->detail, "Choose a folder to export slot 1 into…");
  EXPECT_TRUE(boot->cancellable);
  Pump();
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  // Names the folder and then the document really created. The headline keeps the requested name
  // user1.dat, while this address ends in "user1 (1).dat".
  const std::string where = exports + "  (" + ContentUri::ForTreeDocument(exports, "user1 (1).dat") + ")";
  EXPECT_EQ(boot->detail, "Slot 1 exported as user1.dat\n\nin  " + where);
  EXPECT_EQ(SaveLines(), std::vector<std::string>{"VOSaves: exported slot 1 -> " + where});
  EXPECT_EQ(Text(exports + "/user1 (1).dat"), "slot one");
  EXPECT_EQ(Text(exports + "/user1.dat"), "someone else's");
  // The local files are only read.
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), before);
  EXPECT_FALSE(fs::exists(VOSaves::BackupPath(1)));
}

TEST_F(VOSavesTest, ExportFailuresEndTheFlowWithOneMessage) {
  WriteText(VOSaves::SlotPath(1), "slot one");
  // Makes an arrange step that queues `a` when its case runs, not while the table is built. The
  // inner lambda copies the answer, since the parameter is gone by then.
  const auto answer = [this](PickAnswer a) { return [this, a] { Answer(a); }; };
  struct Case {
    const char* name;
    int slot;
    // Runs just before the export, to queue an answer or script a failure.
    std::function<void()> arrange;
    std::string error;  // the message, or its start when `prefixOnly`
    bool prefixOnly = false;
  };
  const std::vector<Case> cases = {
      {"empty slot", 3, [] {}, "Slot 3 is empty — there is nothing to export."},
      {"no picker", 1, [] { engine::JavaBridge::ScriptFailure(Picker, "pick", "denied", 1); },
       "Could not open the folder picker: denied"},
      {"nobody answers", 1, [] {}, "The folder picker timed out."},
      {"folder gone", 1, answer(PickAnswer::Folder(Path("Gone"))),
       "Could not write the export:\nthe folder would not accept a new file named 'user1.dat'"},
      {"not a tree", 1, answer(PickAnswer::File(Path("Exports_A"))), "Could not write the export:\njava.lang.", true},
      {"cannot be written", 1,
       [&] {
         Answer(PickAnswer::Folder(exports));
         // The document already exists when its stream is opened, so the flow has to delete it
         // again for the folder to be empty afterwards.
         engine::JavaBridge::ScriptFailure("android.content.ContentResolver", "openOutputStream", "read-only", 1);
       },
       "Could not write the export:\nread-only"},
      // A write that fails part way: the torn document does not stay behind.
      {"torn write", 1,
       [&] {
         Answer(PickAnswer::Folder(exports));
         engine::JavaBridge::ScriptFailure("java.io.OutputStream", "write", "disk full", 1);
       },
       "Could not write the export:\ndisk full"},
      {"torn close", 1,
       [&] {
         Answer(PickAnswer::Folder(exports));
         // An error on close counts as a failed export even though the writes before it succeeded,
         // and the document is removed as for a torn write.
         engine::JavaBridge::ScriptFailure("java.io.OutputStream", "close", "io error", 1);
       },
       "Could not write the export:\nio error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    VOSaves::Export(*boot, c.slot);
    Pump(2);
    // Ends the wait in the case where nobody answers. The other cases go through the same steps,
    // so one loop body serves the whole table.
    Clock().AdvanceReal(301.0);
    Pump(3);
    EXPECT_EQ(boot->stage, Stage::Failed);
    if (c.prefixOnly) {
      EXPECT_TRUE(boot->error.starts_with(c.error)) << boot->error;
    } else {
      EXPECT_EQ(boot->error, c.error);
    }
    // An answer left over would be taken by the next case's picker and hide what that case is
    // about.
    EXPECT_EQ(engine::android::Picker().PendingAnswers(), 0);
    EXPECT_TRUE(fs::is_empty(exports)) << "a failed export leaves no document in the folder";
    // Leaves the failed screen as Back would, before the next case starts.
    boot->OnCancelled();
  }
  EXPECT_TRUE(SaveLines().empty());
  EXPECT_EQ(Text(VOSaves::SlotPath(1)), "slot one");

  Answer(PickAnswer::Cancel());
  VOSaves::Export(*boot, 1);
  Pump();
  EXPECT_EQ(boot->stage, Stage::Hub);

  // The retry is named as the first try would have been.
  ExportTo(1, exports);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(Text(exports + "/user1.dat"), "slot one");
  EXPECT_FALSE(fs::exists(exports + "/user1 (1).dat"));
}

TEST_F(VOSavesTest, AnExportIsDrivenOnlyByItsOwnPick) {
  WriteText(VOSaves::SlotPath(1), "slot one");
  // The folder flow checks against the manifest before it opens its picker.
  std::map<std::string, int64_t> rows;
  // The map sorts the rows by path, whatever the order of VOManifest::Paths.
  for (size_t i = 0; i < VOManifest::Paths.size(); ++i) rows[VOManifest::Paths[i]] = VOManifest::Sizes[i];
  std::string manifest = "sha256\t\n";
  for (const auto& [path, size] : rows) manifest += path + "\t" + std::to_string(size) + "\n";
  VOManifest::FilePath = Path("vo_manifest.txt");
  WriteText(VOManifest::FilePath, manifest);
  // The folder flow's pick, left with Back, shares the export's result file.
  engine::android::Picker().QueueAnswer(PickAnswer::Never());
  VOProvision::PickGameFolder(*boot);
  // One turn opens the folder flow's picker, so its wait is under way when the flow is left.
  Pump(1);
  boot->OnCancelled();
  // And a result file an earlier pick left behind.
  WriteText(VOSaves::Dir() + "/vo_gog_folder.txt", ContentUri::ForTree(Path("Stale")) + "\n");
  fs::create_directories(Path("Stale"));

  ExportTo(1, exports);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(Text(exports + "/user1.dat"), "slot one");
  // The document would be here if the export had read the old result file instead of waiting for
  // its own pick.
  EXPECT_FALSE(fs::exists(Path("Stale/user1.dat")));
  EXPECT_FALSE(VOBoot::HasFolder()) << "the folder flow took nothing";
  // Longer than the 301 seconds that end a picker's wait in the other tests, so a wait still alive
  // from the folder flow would time out now and turn the stage to Failed.
  Clock().AdvanceReal(400.0);
  Pump(2);
  EXPECT_EQ(boot->stage, Stage::Hub) << "the superseded wait never calls back";
}

TEST_F(VOSavesTest, WithoutTheBridgeBothFlowsSaySo) {
  WriteText(VOSaves::SlotPath(1), "slot one");
  // An empty method name and no count make the helper's calls fail for both flows, not just for
  // the first.
  engine::JavaBridge::ScriptFailure(Picker, "", "class not found");
  // Both functions take the component and a slot, so one loop covers them. The failure is reported
  // before they return, hence no Pump.
  for (auto start : {&VOSaves::Export, &VOSaves::Import}) {
    boot->error.clear();
    start(*boot, 1);
    EXPECT_EQ(boot->stage, Stage::Failed);
    EXPECT_EQ(boot->error, "Android bridge unavailable.");
  }
}

// ---- through the game's own saver and loader ---------------------------------------------------

class VOSavesGameTest : public VOSavesTest {
 protected:
  void SetUp() override {
    VOSavesTest::SetUp();
    // Player and scene data are shared static instances. They are cleared before the manager is
    // created, so that nothing from an earlier test enters its saves.
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    CoreLoop::Init();
    engine::SceneObject& platformObject = engine::SceneObject::Create("DesktopPlatform");
    platformObject.KeepAcrossLoads();
    platformObject.AddComponent<DesktopPlatform>();
    engine::SceneObject& object = engine::SceneObject::Create("_GameManager");
    object.AddComponent<InputHandler>();
    object.AddComponent<AchievementHandler>();
    manager = &object.AddComponent<GameManager>();
    Frames(1);
  }
  // Clears the shared data again for the tests that follow, then lets the base fixture take down
  // the rest.
  void TearDown() override {
    PlayerData::instance(nullptr);
    SceneData::instance(nullptr);
    VOSavesTest::TearDown();
  }

  // The result is nullopt if the callback does not come within two frames. Comparing with
  // optional(true) thus tells a save that failed from one that never answered.
  std::optional<bool> Save(int slot) {
    std::optional<bool> result;
    manager->SaveGame(slot, [&](bool ok) { result = ok; });
    Frames(2);
    return result;
  }
  std::optional<bool> Load(int slot) {
    std::optional<bool> result;
    manager->LoadGame(slot, [&](bool ok) { result = ok; });
    Frames(2);
    return result;
  }

  // Owned by the "_GameManager" object.
  GameManager* manager = nullptr;
};

TEST_F(VOSavesGameTest, ASlotExportedAndImportedBackLoadsAsThatSlot) {
  manager->playerData->geo = 321;
  manager->playerData->maxHealth = 7;
  ASSERT_EQ(Save(1), std::optional<bool>(true));
  ASSERT_TRUE(VOSaves::Exists(1));
  ExportTo(1, exports);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;

  // Play goes on and the game saves over the slot.
  manager->playerData->geo = 5;
  ASSERT_EQ(Save(1), std::optional<bool>(true));
  const std::optional<std::string> later = Text(VOSaves::SlotPath(1));

  ImportFile(1, exports + "/user1.dat");
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  // The backup holds the later save with geo 5, byte for byte, so the import has cost no progress.
  EXPECT_EQ(Text(VOSaves::BackupPath(1)), later);
  EXPECT_EQ(Text(VOSaves::SlotVersioned(1)), Text(VOSaves::SlotPath(1)));

  ASSERT_EQ(Load(1), std::optional<bool>(true));
  EXPECT_EQ(manager->playerData->geo, 321);
  EXPECT_EQ(manager->playerData->maxHealth, 7);
  // The imported file is loaded as the slot it was imported into.
  EXPECT_EQ(manager->profileID, 1);
}

}  // namespace
