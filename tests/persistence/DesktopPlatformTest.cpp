/*
 * Drives the desktop platform against real files in the test's persistent folder: save slots with
 * their backups and version copies, injected disk faults, the search for an online back-end, and
 * the shared store. Requests return before their callbacks run, so the Write and Read helpers
 * advance engine frames to get an answer, and tests that call the platform directly must do so
 * too. The fault hook, the replace switch and the probe list are static state that outlives a
 * platform object.
 */
#include "persistence/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/render/Shader.h"
#include "foundation/CoreLoop.h"
#include "persistence/Stores/JsonSharedData.h"
#include "services/GameCoreOnlineSubsystem.h"
#include "services/StoreBuildSettings.h"
#include "tests/persistence/ScriptedCloudStore.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AtomicFault;
using engine::AtomicStep;
using engine::Files;
using engine::LogLevel;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class DesktopPlatformTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before Platform::Init: creating the platform runs the probes, and plug-in
    // libraries are looked for under this folder. A folder of the test's own starts out without
    // any.
    engine::App::SetDataFolder(Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    Platform::Init();
    platform = dynamic_cast<DesktopPlatform*>(Platform::Current());
    ASSERT_NE(platform, nullptr);
  }

  // Undoing the static switches here, and not only in the tests, covers a test that an ASSERT
  // leaves before its own reset.
  void TearDown() override {
    Files::SetAtomicFaultHookForTests(nullptr);
    Files::SetReplaceSupportedForTests(true);
    DesktopPlatform::OnlineSubsystemProbes() = DesktopPlatform::DefaultOnlineSubsystemProbes();
    EngineTest::TearDown();
  }

  std::string Path(const std::string& name) const { return Files::Combine(PersistentFolder(), name); }

  // Text of a file, or none when it does not exist.
  std::optional<std::string> Text(const std::string& name) const {
    auto text = Files::ReadAllText(Path(name));
    if (!text) return std::nullopt;
    return *text;
  }

  // A failed ASSERT in here returns from this helper alone. The calling test is marked as failed
  // but carries on.
  void Put(const std::string& name, const std::string& text) { ASSERT_TRUE(Files::WriteAllText(Path(name), text)); }

  // Every file of the save folder whose name begins with `prefix`, with its text.
  std::map<std::string, std::string> FilesStartingWith(const std::string& prefix) const {
    // The map orders by name, so comparisons do not depend on the order in which the folder is
    // listed.
    std::map<std::string, std::string> out;
    for (const std::string& path : Files::ListFiles(PersistentFolder())) {
      const std::string name = Files::FileName(path);
      if (name.starts_with(prefix)) out[name] = *Files::ReadAllText(path);
    }
    return out;
  }

  // Writes and runs frames until the callback came; the result it reported.
  std::optional<bool> Write(int slot, const std::string& text) {
    // Stays empty when no callback came, which differs from a reported false. That is why callers
    // compare with true or false instead of testing the optional.
    std::optional<bool> result;
    // The callback writes to a local by reference, so it has to run within the frame below, before
    // this method returns.
    platform->WriteSaveSlot(slot, Bytes(text), [&result](bool ok) { result = ok; });
    EXPECT_FALSE(result.has_value()) << "never inside the request";
    Frames(1);
    return result;
  }

  std::optional<std::vector<uint8_t>> Read(int slot) {
    // An empty result is a valid answer for a slot without data, so a separate flag records that
    // the callback came at all.
    bool called = false;
    std::optional<std::vector<uint8_t>> data;
    platform->ReadSaveSlot(slot, [&](std::optional<std::vector<uint8_t>> bytes) {
      called = true;
      data = std::move(bytes);
    });
    EXPECT_FALSE(called) << "never inside the request";
    // A read answers through the thread-safe queue, unlike a write, and is given two frames.
    Frames(2);
    EXPECT_TRUE(called);
    return data;
  }

  DesktopPlatform* platform = nullptr;
};

// ---- Creation ----

TEST_F(DesktopPlatformTest, StartUpMakesOnePersistentDesktopPlatformWithoutABackEnd) {
  EXPECT_EQ(platform->Object().name, "DesktopPlatform");
  EXPECT_EQ(platform->Object().Scene(), &engine::World::PersistentScene());
  EXPECT_EQ(platform->DisplayName(), "Desktop");
  EXPECT_EQ(platform->OnlineSubsystem(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Info), 1) << "only the probe result";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No online subsystems packaged."));
  // Without a back-end there is nothing to wait for, so achievements count as fetched at once.
  EXPECT_TRUE(platform->AreAchievementsFetched());
  EXPECT_EQ(engine::Shader::GlobalMaximumLod(), 1000) << "the High tier";
  EXPECT_EQ(platform->saveDirPath, PersistentFolder());
  EXPECT_EQ(platform->DefaultHudSetting(), 1);
  EXPECT_EQ(platform->EngagementState(), Platform::EngagementStates::Engaged);
}

TEST_F(DesktopPlatformTest, TheConsoleRuntimesLibrarySelectsItsBackEnd) {
  const std::string plugins = Files::Combine({engine::App::DataFolder(), "Plugins", "x86_64"});
  ASSERT_TRUE(Files::CreateFolder(plugins));
  const std::string thunks = StoreBuildSettings::ConsoleRuntimeThunksLibrary();
  // The presence of the file is what selects the back-end; a single character is enough content.
  ASSERT_TRUE(Files::WriteAllText(Files::Combine(plugins, thunks), "x"));
  EXPECT_TRUE(platform->IncludesPlugin("x86_64/" + thunks));
  EXPECT_FALSE(platform->IncludesPlugin("x86_64/steam_api64.dll"));

  // No console runtime is present here: the back-end stays without a user.
  Tolvane::GameCore::GameCoreSaveHandler::SetWorkers(std::make_shared<testsupport::InlineExecutor>());
  // The fixture's own platform has already logged that no subsystem is packaged, and the check
  // below must not find that older line.
  log.Clear();
  // A second platform is needed because the fixture's platform ran its probes before the library
  // file existed.
  Platform& second = Platform::CreatePlatform();
  auto* backEnd = dynamic_cast<GameCoreOnlineSubsystem*>(dynamic_cast<DesktopPlatform&>(second).OnlineSubsystem());
  ASSERT_NE(backEnd, nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "No online subsystems packaged."));
  EXPECT_FALSE(Tolvane::GameCore::GameCoreRuntimeManager::Initialized);
  EXPECT_FALSE(backEnd->IsSaveStoreMounted());
}

// The least a back-end has to implement. It reports achievements as not fetched, the opposite of a
// platform without a back-end, so ProbeOutcomes can tell whether the platform passes the question
// on.
class FakeBackEnd final : public DesktopOnlineSubsystem {
 public:
  std::optional<bool> IsAchievementUnlocked(const std::string&) override { return std::nullopt; }
  void PushAchievementUnlock(const std::string&) override {}
  void ResetAchievements() override {}
  bool AreAchievementsFetched() const override { return false; }
};

TEST_F(DesktopPlatformTest, ProbeOutcomes) {
  struct Case {
    const char* name;
    std::vector<bool> present;  // per probe, each with a factory
    const char* expectedLog;
    LogLevel level;
    bool backEnd;
    bool quits;
  };
  // Exactly one match selects a back-end. With two, none is chosen: the conflict is logged as an
  // error and the application is asked to quit.
  const Case cases[] = {
      {"none", {false, false}, "No online subsystems packaged.", LogLevel::Info, false, false},
      {"one", {false, true}, "Selected online subsystem GOGGalaxyOnlineSubsystem", LogLevel::Info, true, false},
      {"two", {true, true}, "Multiple online subsystems packaged.", LogLevel::Error, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& probes = DesktopPlatform::OnlineSubsystemProbes();
    // Removes the default probes, or those of the round before, so that only the two fakes decide
    // the outcome.
    probes.clear();
    const char* names[] = {"SteamOnlineSubsystem", "GOGGalaxyOnlineSubsystem"};
    for (size_t i = 0; i < c.present.size(); ++i) {
      // Each probe captures its own copy of the flag, because the static list lives on after this
      // loop.
      const bool present = c.present[i];
      probes.push_back({names[i], [present](DesktopPlatform&) { return present; },
                        [](DesktopPlatform&) { return std::make_unique<FakeBackEnd>(); }});
    }
    // The count is not reset between rounds, so the check uses the difference.
    const int quitsBefore = engine::App::QuitCount();
    log.Clear();
    auto& made = dynamic_cast<DesktopPlatform&>(Platform::CreatePlatform());
    EXPECT_TRUE(log.Contains(c.level, c.expectedLog));
    EXPECT_EQ(made.OnlineSubsystem() != nullptr, c.backEnd);
    EXPECT_EQ(engine::App::QuitCount() - quitsBefore, c.quits ? 1 : 0);
    EXPECT_EQ(made.AreAchievementsFetched(), !c.backEnd);
  }
}

TEST_F(DesktopPlatformTest, ProbeExceptionIsLoggedAndLeavesNoBackEnd) {
  // The first probe finds its back-end and the second throws. The exception cancels the whole
  // selection, so the match already made is not used and the outcome is logged like that of an
  // empty search.
  DesktopPlatform::OnlineSubsystemProbes() = {
      {"SteamOnlineSubsystem", [](DesktopPlatform&) { return true; },
       [](DesktopPlatform&) { return std::make_unique<FakeBackEnd>(); }},
      {"StreamingOnlineSubsystem", [](DesktopPlatform&) -> bool { throw std::runtime_error("plug-in folder gone"); },
       [](DesktopPlatform&) { return std::make_unique<FakeBackEnd>(); }},
  };
  log.Clear();
  auto& made = dynamic_cast<DesktopPlatform&>(Platform::CreatePlatform());
  EXPECT_EQ(made.OnlineSubsystem(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception while creating online subsystem: "));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "plug-in folder gone"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "No online subsystems packaged."));
}

// ---- Writes, backups and the version copy ----

TEST_F(DesktopPlatformTest, BackupsRotateOverSeveralWrites) {
  struct Step {
    std::string text;
    std::map<std::string, std::string> backups;
  };
  // A write turns the previous primary into the next backup, so w1 leaves none. Once three backups
  // exist, the one with the lowest number is deleted first: w5 finds 1, 2 and 3, drops 1 and
  // stores w4 as number 4. Numbers keep rising and are not reused.
  const std::vector<Step> steps = {
      {"w1", {}},
      {"w2", {{"user2.dat.bak1", "w1"}}},
      {"w3", {{"user2.dat.bak1", "w1"}, {"user2.dat.bak2", "w2"}}},
      {"w4", {{"user2.dat.bak1", "w1"}, {"user2.dat.bak2", "w2"}, {"user2.dat.bak3", "w3"}}},
      {"w5", {{"user2.dat.bak2", "w2"}, {"user2.dat.bak3", "w3"}, {"user2.dat.bak4", "w4"}}},
      {"w6", {{"user2.dat.bak3", "w3"}, {"user2.dat.bak4", "w4"}, {"user2.dat.bak5", "w5"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    EXPECT_EQ(Write(2, step.text), true);
    EXPECT_EQ(Text("user2.dat"), step.text);
    // The version copy holds the new text, not the previous one as a backup does.
    EXPECT_EQ(Text("user2_1.5.12620.dat"), step.text);
    EXPECT_EQ(FilesStartingWith("user2.dat.bak"), step.backups);
    EXPECT_FALSE(Text("user2.dat.new")) << "removed by the final step";
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DesktopPlatformTest, BackupNumberingWithUnusualBackupFiles) {
  struct Case {
    const char* name;
    std::vector<std::string> existing;                 // backup files present before the write
    std::map<std::string, std::string> backupsAfter;   // name -> text
    std::vector<std::string> warnedAbout;              // files named in warnings
  };
  // Each file whose name starts like a backup counts towards the three that trigger a deletion,
  // but only readable numbers can be deleted or raise the next number. With 7, X and 9 present, 7
  // goes and the new backup is 10. 99999999999 does not fit in 32 bits and is treated as no
  // number, so the last row deletes nothing and starts at 1.
  const Case cases[] = {
      {"bak7 and bakX: no deletion, next is 8",
       {"user2.dat.bak7", "user2.dat.bakX"},
       {{"user2.dat.bak7", "old user2.dat.bak7"}, {"user2.dat.bakX", "old user2.dat.bakX"}, {"user2.dat.bak8", "before"}},
       {"user2.dat.bakX"}},
      {"three files: the smallest number goes",
       {"user2.dat.bak7", "user2.dat.bakX", "user2.dat.bak9"},
       {{"user2.dat.bakX", "old user2.dat.bakX"}, {"user2.dat.bak9", "old user2.dat.bak9"}, {"user2.dat.bak10", "before"}},
       {"user2.dat.bakX"}},
      {"bare backup name counts but is skipped silently",
       {"user2.dat.bak", "user2.dat.bak1", "user2.dat.bak2"},
       {{"user2.dat.bak", "old user2.dat.bak"}, {"user2.dat.bak2", "old user2.dat.bak2"}, {"user2.dat.bak3", "before"}},
       {}},
      {"only non-numbers: nothing deleted, numbering starts at 1",
       {"user2.dat.bakA", "user2.dat.bakB", "user2.dat.bak99999999999"},
       {{"user2.dat.bakA", "old user2.dat.bakA"}, {"user2.dat.bakB", "old user2.dat.bakB"},
        {"user2.dat.bak99999999999", "old user2.dat.bak99999999999"}, {"user2.dat.bak1", "before"}},
       {"user2.dat.bak99999999999", "user2.dat.bakA", "user2.dat.bakB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Backups left by the row before would count towards the limit and shift the numbering.
    for (const std::string& path : Files::ListFiles(PersistentFolder(), "user2*")) ASSERT_TRUE(Files::DeleteFile(path));
    Put("user2.dat", "before");
    for (const std::string& name : c.existing) Put(name, "old " + name);
    log.Clear();
    EXPECT_EQ(Write(2, "after"), true);
    EXPECT_EQ(Text("user2.dat"), "after");
    EXPECT_EQ(FilesStartingWith("user2.dat.bak"), c.backupsAfter);
    std::vector<std::string> warnings;
    for (const std::string& name : c.warnedAbout) {
      warnings.push_back("Backup file: " + Path(name) + " does not have a numerical extension, and will be ignored.");
    }
    // This compares the order too: the expected warnings follow the file names, with digits before
    // letters.
    EXPECT_EQ(log.Texts(LogLevel::Warning), warnings);
  }
}

TEST_F(DesktopPlatformTest, VersionCopyPathChangesOnlyTheFileName) {
  // The version goes before the extension of the file name; a ".dat" inside a folder name must
  // stay as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"/saves/user1.dat", "/saves/user1_1.5.12620.dat"},
      {"/saves/user.dat", "/saves/user_1.5.12620.dat"},
      {"/my.dat.files/user3.dat", "/my.dat.files/user3_1.5.12620.dat"},
      {"/backup.dat/user.dat", "/backup.dat/user_1.5.12620.dat"},
  };
  for (const auto& [primary, copy] : cases) {
    SCOPED_TRACE(primary);
    EXPECT_EQ(DesktopPlatform::GetVersionCopyPath(primary), copy);
  }
}

TEST_F(DesktopPlatformTest, VersionCopyStaysInAFolderWhoseNameHoldsDat) {
  const std::string folder = Path("old.dat.saves");
  ASSERT_TRUE(Files::CreateFolder(folder));
  // Later slot paths follow this field, so the write below goes to the new folder without a new
  // platform.
  platform->saveDirPath = folder;
  EXPECT_EQ(Write(1, "slot one"), true);
  EXPECT_EQ(*Files::ReadAllText(Files::Combine(folder, "user1.dat")), "slot one");
  EXPECT_EQ(*Files::ReadAllText(Files::Combine(folder, "user1_1.5.12620.dat")), "slot one");
  // The name pattern would catch a copy that landed in the parent folder because the folder's own
  // ".dat" had been replaced.
  EXPECT_EQ(Files::ListFiles(PersistentFolder(), "*1.5.12620*").size(), 0u) << "nothing outside the folder";
}

TEST_F(DesktopPlatformTest, FirstWriteOfSlotZeroUsesUserDat) {
  // Slot 0 has no number in its file name, unlike the other slots. With no earlier file there is
  // nothing to back up.
  EXPECT_EQ(Write(0, "zero"), true);
  EXPECT_EQ(Text("user.dat"), "zero");
  EXPECT_EQ(Text("user_1.5.12620.dat"), "zero");
  EXPECT_TRUE(FilesStartingWith("user.dat.bak").empty());
}

TEST_F(DesktopPlatformTest, LeftoverTempFileIsReportedDeletedAndTheWriteProceeds) {
  // The leftover differs from the text written next, so reusing or appending to it would show in
  // the slot.
  Put("user2.dat.new", "half a save");
  EXPECT_EQ(Write(2, "whole save"), true);
  EXPECT_EQ(Text("user2.dat"), "whole save");
  EXPECT_FALSE(Text("user2.dat.new"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Temp file <b>" + Path("user2.dat.new") +
                                                  "</b> was found and is likely corrupted. The file has been deleted."));
}

// ---- Faults: a failed write loses nothing ----

TEST_F(DesktopPlatformTest, FailedTempWriteLeavesThePreviousSlot) {
  ASSERT_EQ(Write(3, "first"), true);
  // The second write leaves a backup behind, so the test can also see whether a failed write
  // disturbs the rotation.
  ASSERT_EQ(Write(3, "second"), true);
  for (AtomicFault fault : {AtomicFault::Fail, AtomicFault::Crash}) {
    SCOPED_TRACE(fault == AtomicFault::Fail ? "disk full" : "crash while writing");
    // Every atomic write fails: the ".new" file and the version copy alike, as on a full disk.
    Files::SetAtomicFaultHookForTests([fault](AtomicStep step, const std::string&) {
      return step == AtomicStep::WriteTemp ? fault : AtomicFault::None;
    });
    log.Clear();
    // The failure is reported through the callback as false; the request does not stay unanswered.
    EXPECT_EQ(Write(3, "third"), false);
    Files::SetAtomicFaultHookForTests(nullptr);
    EXPECT_EQ(Text("user3.dat"), "second");
    // "second" must not appear as a new backup: rotation may not go ahead when the new text could
    // not be stored. The same state then serves the second kind of fault.
    EXPECT_EQ(FilesStartingWith("user3.dat.bak"), (std::map<std::string, std::string>{{"user3.dat.bak1", "first"}}));
    // The test demands at least one exception and leaves the number open, since the temporary file
    // and the version copy can both fail.
    EXPECT_GE(log.Count(LogLevel::Exception), 1);
    const auto read = Read(3);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Bytes("second"));
  }
}

TEST_F(DesktopPlatformTest, CrashBetweenTempFileAndReplaceLeavesThePreviousSlot) {
  ASSERT_EQ(Write(4, "kept"), true);
  // Without link support the replace is done by atomic writes; a crash just before the
  // primary is renamed stops the write after the ".new" file is complete.
  Files::SetReplaceSupportedForTests(false);
  const std::string primary = Path("user4.dat");
  Files::SetAtomicFaultHookForTests([primary](AtomicStep step, const std::string& path) {
    // Matching the path as well as the step lets other renames through, so the crash hits the
    // primary alone.
    return step == AtomicStep::Rename && path == primary ? AtomicFault::Crash : AtomicFault::None;
  });
  EXPECT_EQ(Write(4, "lost"), false);
  Files::SetAtomicFaultHookForTests(nullptr);
  EXPECT_EQ(Text("user4.dat"), "kept");
  EXPECT_EQ(Text("user4.dat.new"), "lost") << "the crash left the temporary file";

  // After a restart the slot still reads, and the next write clears the leftover.
  const auto read = Read(4);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Bytes("kept"));
  // Drops the messages of the failed write, so the one warning counted below is the notice about
  // the leftover temporary file.
  log.Clear();
  EXPECT_EQ(Write(4, "next"), true);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Text("user4.dat"), "next");
  EXPECT_FALSE(Text("user4.dat.new"));
}

TEST_F(DesktopPlatformTest, ReplaceByCopiesKeepsTheSameFiles) {
  // Selects the copying path used where an atomic replace is not available. Its result has to
  // match the rotation above: three writes leave the first two texts as backups 1 and 2.
  Files::SetReplaceSupportedForTests(false);
  EXPECT_EQ(Write(1, "a"), true);
  EXPECT_EQ(Write(1, "b"), true);
  EXPECT_EQ(Write(1, "c"), true);
  EXPECT_EQ(Text("user1.dat"), "c");
  EXPECT_EQ(FilesStartingWith("user1.dat.bak"),
            (std::map<std::string, std::string>{{"user1.dat.bak1", "a"}, {"user1.dat.bak2", "b"}}));
  EXPECT_FALSE(Text("user1.dat.new"));
}

// ---- Reads, tests, clears, refusals ----

TEST_F(DesktopPlatformTest, MissingOrDamagedSlotReadsAsNoData) {
  EXPECT_FALSE(Read(1)) << "no file";
  EXPECT_EQ(log.Count(LogLevel::Exception), 0) << "a missing slot is not an error";

  Put("user2.dat", "");
  // A file of zero bytes gives an optional that holds an empty vector, which callers must keep
  // apart from no optional at all.
  const std::optional<std::vector<uint8_t>> empty = Read(2);
  ASSERT_TRUE(empty.has_value()) << "an empty file is read, not missing";
  EXPECT_TRUE(empty->empty());

  ASSERT_TRUE(Files::CreateFolder(Path("user3.dat")));
  EXPECT_FALSE(Read(3)) << "a folder in the slot's place";
  // A slot that exists but cannot be read logs one exception, while the missing slot above logged
  // none. Both look the same to the callback.
  EXPECT_EQ(log.Count(LogLevel::Exception), 1);
}

TEST_F(DesktopPlatformTest, InUseAndClear) {
  std::vector<std::string> seen;
  platform->IsSaveSlotInUse(1, [&](bool inUse) { seen.push_back(inUse ? "in use" : "free"); });
  // Clearing a slot that has no file counts as success.
  platform->ClearSaveSlot(1, [&](bool ok) { seen.push_back(ok ? "cleared" : "clear failed"); });
  platform->EnsureSaveSlotSpace(1, [&](bool ok) { seen.push_back(ok ? "space" : "no space"); });
  EXPECT_TRUE(seen.empty());
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"free", "cleared", "space"}));

  ASSERT_EQ(Write(1, "one"), true);
  ASSERT_EQ(Write(1, "two"), true);
  seen.clear();
  platform->IsSaveSlotInUse(1, [&](bool inUse) { seen.push_back(inUse ? "in use" : "free"); });
  platform->ClearSaveSlot(1, [&](bool ok) { seen.push_back(ok ? "cleared" : "clear failed"); });
  // All three requests are made before a frame runs. They take effect in order, so the same
  // question gets a different answer before and after the clear.
  platform->IsSaveSlotInUse(1, [&](bool inUse) { seen.push_back(inUse ? "in use" : "free"); });
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"in use", "cleared", "free"}));
  EXPECT_TRUE(Text("user1.dat.bak1")) << "backups stay";
  EXPECT_TRUE(Text("user1_1.5.12620.dat")) << "the version copy stays";
}

TEST_F(DesktopPlatformTest, SlotsOutsideTheRangeWorkOnTheFileTheirNameGives) {
  struct Case {
    int slot;
    const char* versionCopy;  // left beside the slot by the write, kept by the clear
  };
  // The platform does not refuse these numbers but puts them into the file name as they are: -1
  // gives user-1.dat and 100 gives user100.dat.
  for (const Case& row : {Case{-1, "user-1_1.5.12620.dat"}, Case{5, "user5_1.5.12620.dat"},
                          Case{100, "user100_1.5.12620.dat"}}) {
    SCOPED_TRACE(row.slot);
    log.Clear();
    std::vector<std::string> seen;
    platform->WriteSaveSlot(row.slot, Bytes("x"), [&](bool ok) { seen.push_back(ok ? "wrote" : "write failed"); });
    platform->ReadSaveSlot(row.slot, [&](auto data) {
      seen.push_back(data ? "read " + std::string(data->begin(), data->end()) : "no data");
    });
    platform->IsSaveSlotInUse(row.slot, [&](bool inUse) { seen.push_back(inUse ? "in use" : "free"); });
    platform->ClearSaveSlot(row.slot, [&](bool ok) { seen.push_back(ok ? "cleared" : "clear failed"); });
    platform->IsSaveSlotInUse(row.slot, [&](bool inUse) { seen.push_back(inUse ? "in use" : "free"); });
    platform->EnsureSaveSlotSpace(row.slot, [&](bool ok) { seen.push_back(ok ? "space" : "no space"); });
    EXPECT_TRUE(seen.empty());
    Frames(1);
    // The read's answer comes through the thread-safe queue, after the others.
    EXPECT_EQ(seen, (std::vector<std::string>{"wrote", "in use", "cleared", "free", "space", "read x"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Text(row.versionCopy), "x");
  }
}

TEST_F(DesktopPlatformTest, ResultsArriveOnALaterFrameNeverInsideTheRequest) {
  // Each callback notes the frame it ran in; none may run in the frame of its request.
  std::vector<std::pair<std::string, int>> seen;
  auto note = [&](const char* what) { seen.emplace_back(what, engine::Time::FrameCount()); };
  Frames(1);
  // Taken right before the requests with no frame in between, so it is the frame number of all
  // five.
  const int requestFrame = engine::Time::FrameCount();
  platform->WriteSaveSlot(0, Bytes("save"), [&](bool) { note("write"); });
  platform->ReadSaveSlot(0, [&](auto) { note("read"); });
  platform->IsSaveSlotInUse(0, [&](bool) { note("in use"); });
  platform->EnsureSaveSlotSpace(0, [&](bool) { note("space"); });
  // Uses another slot than the write, so that slot 0 keeps its file.
  platform->ClearSaveSlot(3, [&](bool) { note("clear"); });
  EXPECT_TRUE(seen.empty());
  Frames(3);
  ASSERT_EQ(seen.size(), 5u);
  for (const auto& [what, frame] : seen) {
    SCOPED_TRACE(what);
    // Strictly greater, because a callback in the same frame would mean that it ran inside the
    // request.
    EXPECT_GT(frame, requestFrame);
  }
  // Missing callbacks are skipped without harm.
  platform->WriteSaveSlot(0, Bytes("again"), nullptr);
  // Only the callback may be left out. The write before it still has to be carried out, as the
  // file text below shows.
  platform->ReadSaveSlot(0, nullptr);
  Frames(2);
  EXPECT_EQ(Text("user.dat"), "again");
}

// ---- Stores and achievements ----

TEST_F(DesktopPlatformTest, AchievementFlagReachesSharedDatOnlyWhenTheRoamingStoreSaves) {
  // Without a back-end the answer comes as a definite false, not as an empty optional.
  EXPECT_EQ(platform->IsAchievementUnlocked("FIRST_STEP"), false);
  platform->PushAchievementUnlock("FIRST_STEP");
  EXPECT_EQ(platform->IsAchievementUnlocked("FIRST_STEP"), true);
  Platform::AchievementState state;
  EXPECT_TRUE(platform->TryGetAchievementState("FIRST_STEP", state));
  EXPECT_TRUE(state.isValid && state.isUnlocked && !state.isProgressive);
  // The unlock is visible through the platform at once but exists only in memory until the store
  // is saved.
  EXPECT_FALSE(Text("shared.dat")) << "not saved yet";
  platform->RoamingSharedData().Save();
  EXPECT_TRUE(Text("shared.dat"));
  // Opens the same file through a store of its own, so the flag can only come from disk and not
  // from the platform's memory.
  JsonSharedData reopened(PersistentFolder(), "shared.dat", true);
  EXPECT_TRUE(reopened.GetBool("FIRST_STEP", false));
  // Both accessors must return one object; with two, a flag set through one could be missing when
  // the other is saved.
  EXPECT_EQ(&platform->RoamingSharedData(), &platform->LocalRoamingSharedData());
}

}  // namespace
