/*
 * Checks the import of a mod folder, from the Android folder picker through the listing and the
 * copies to the registered mod, and the rules that choose files and folder names. An ImportTest
 * case builds a source folder, queues the user's answer, starts the import and then alternates
 * helper work with frames. The import reports to a VOBoot component, whose stage, detail, error
 * and progress the tests read next to the files on disk and the mod list. ImportRulesTest calls
 * the parsing and naming functions directly, without a picker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/VOPicker.h"
#include "engine/core/Destroy.h"
#include "engine/core/DateTime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Png.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"
#include "port/mods/VOMods.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

namespace fs = std::filesystem;
using engine::android::PickAnswer;
using Stage = VOBoot::Stage;

constexpr int64_t MiB = 1048576;
// The Java class name under which ScriptFailure makes one of the picker's calls fail.
constexpr const char* Picker = "com.zorvet.voaux.VOPicker";
// Expected for a folder with no usable sheet, which includes one whose only PNG is empty.
constexpr const char* NoPngs =
    "No PNG sheets in that folder.\n\nA skin/mod folder contains PNGs named after sprite sheets "
    "(Ostrel.png, Sprint.png, …).";

// A source folder the user picks, the boot object the import reports to, and the stand-in's
// copies run when the test pumps.
class ImportTest : public androidtest::AndroidTest {
 protected:
  // The update host points at the local machine before the boot component exists, so the tests do
  // not depend on a real server. The handle count is taken last, once provisioning is ready, so
  // that it covers the handles that stay for the whole test and a later difference comes from the
  // import.
  void SetUp() override {
    AndroidTest::SetUp();
    VOUpdate::ApiHost = "https://127.0.0.1:1";
    VOBoot::SetupActive = true;
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    boot = &object.AddComponent<VOBoot>();
    Frames(1);
    ASSERT_TRUE(VOProvision::Ready());
    bound = engine::JavaBridge::LiveHandles();
  }
  void TearDown() override {
    VOProvision::Reset();
    AndroidTest::TearDown();
  }

  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    // Extends the file with zero bytes instead of writing them, which keeps the 96 MiB sheets
    // cheap where the file system supports sparse files.
    fs::resize_file(path, uintmax_t(size));
  }
  std::string Source(const std::string& name) const { return Path("picked/" + name); }
  std::string ModFile(const std::string& id, const std::string& rel) const {
    return engine::Files::Combine({PersistentFolder(), "mods", id, rel});
  }
  // Starts the import with the user's answer queued.
  void Start(PickAnswer answer) {
    // Queued first, so the answer is already waiting when the import opens the picker.
    engine::android::Picker().QueueAnswer(std::move(answer));
    VOMods::ImportFolder(*boot);
  }
  // Frames of 0.1 s of real time, the helpers' work run before each.
  void Pump(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      RunWork();
      Frames(1, 0.1);
    }
  }
  // The pointer leads into the mod list itself, so use it before the next call that changes the
  // list. Null means the id is not listed.
  const VOMods::ModEntry* Entry(const std::string& id) const {
    for (const auto& e : VOMods::List()) {
      if (e.id == id) return &e;
    }
    return nullptr;
  }

  // The import writes its progress and result here. Null once a test has destroyed the object.
  VOBoot* boot = nullptr;
  // The number of Java handles alive before an import; a finished flow must come back to exactly
  // this.
  int bound = 0;
};

// Never leaves the picker open, so the import has to end by its own time limit.
enum class Answer { Folder, Cancel, Never };

// text is compared with the error when the stage is Failed and with the detail otherwise; left
// empty for a flow that does not fail, it is not checked. A non-empty copied list also means that
// the mod must end up registered and enabled.
struct Flow {
  const char* name;
  // Files of the picked folder "Skin_A": relative path and size (small ones get real bytes).
  std::vector<std::pair<std::string, int64_t>> files;
  // The bridge call that fails once, and its message; empty: none.
  std::string failClass, failMember;
  Answer answer = Answer::Folder;
  Stage stage = Stage::Hub;
  std::string text;                   // the error, or the done text
  std::vector<std::string> copied;    // files in the mod folder afterwards, with the source's bytes
  std::vector<std::string> notThere;  // files that must not be there
  std::string logLine;
};

const std::string Contract = "android.provider.DocumentsContract";

// Runs each row from picker to result under the same mod id. In the first row five sheets,
// notes.txt and mod.json make the 7 files of the log line; their 5 * 10 + 3 + 4 = 57 bytes show as
// 0 KB, and the message counts the sheets alone.
TEST_F(ImportTest, Flows) {
  // The size limits work differently. A file of 96 MiB + 1 byte is left out and the rest is
  // imported, while a total over 768 MiB refuses the whole folder. Eight sheets of 96 MiB make
  // exactly 768 MiB, so the one-byte text file tips it over, and the message, in whole megabytes,
  // still says 768.
  const std::vector<Flow> flows = {
      {"imports the kept files and counts only the sheets",
       {{"a.png", 10}, {"b.png", 10}, {"c.png", 10}, {"d.png", 10}, {"e.png", 10}, {"notes.txt", 3},
        {"mod.json", 4}, {"pic.jpg", 5}, {"lib.so", 6}, {"README", 7}},
       "", "", Answer::Folder, Stage::Hub, "Mod 'Skin_A' imported (5 sheets) and enabled.",
       {"a.png", "e.png", "notes.txt", "mod.json"}, {"pic.jpg", "lib.so", "README"},
       "VOMODS imported 'Skin_A': 7 files, 0 KB"},
      {"an upper-case extension counts and a subfolder keeps its path",
       {{"Hud.PNG", 10}, {"sub/deep/Icons.png", 10}, {"sub/info.INI", 2}}, "", "", Answer::Folder, Stage::Hub,
       "Mod 'Skin_A' imported (2 sheets) and enabled.", {"Hud.PNG", "sub/deep/Icons.png", "sub/info.INI"}, {}, ""},
      {"text files only", {{"a.txt", 3}, {"b.json", 3}}, "", "", Answer::Folder, Stage::Failed, NoPngs, {}, {}, ""},
      {"an empty sheet is no sheet", {{"a.png", 0}, {"b.txt", 3}}, "", "", Answer::Folder, Stage::Failed, NoPngs, {},
       {"b.txt"}, ""},
      {"a sheet over 96 MiB is skipped without a word", {{"huge.png", 96 * MiB + 1}, {"small.png", 10}}, "", "",
       Answer::Folder, Stage::Hub, "Mod 'Skin_A' imported (1 sheets) and enabled.", {"small.png"}, {"huge.png"},
       ""},
      {"one byte over 768 MiB refuses the folder",
       {{"p1.png", 96 * MiB}, {"p2.png", 96 * MiB}, {"p3.png", 96 * MiB}, {"p4.png", 96 * MiB},
        {"p5.png", 96 * MiB}, {"p6.png", 96 * MiB}, {"p7.png", 96 * MiB}, {"p8.png", 96 * MiB}, {"p9.txt", 1}},
       "", "", Answer::Folder, Stage::Failed,
       "That folder holds 768 MB of sheets — too big to be a skin. Pick the mod's own folder.", {}, {"p9.txt"}, ""},
      {"the user cancels", {{"a.png", 10}}, "", "", Answer::Cancel, Stage::Hub, "", {}, {"a.png"}, ""},
      {"the picker never answers within 300 s", {{"a.png", 10}}, "", "", Answer::Never, Stage::Failed,
       "The folder picker timed out.", {}, {"a.png"}, ""},
      {"the picker cannot be opened", {{"a.png", 10}}, Picker, "pick", Answer::Folder, Stage::Failed,
       "Could not open the folder picker: no luck", {}, {"a.png"}, ""},
      {"the folder cannot be listed", {{"a.png", 10}}, Picker, "indexTree", Answer::Folder, Stage::Failed,
       "Could not read that folder: no luck", {}, {"a.png"}, ""},
      {"a document cannot be addressed", {{"a.png", 10}}, Contract, "buildDocumentUriUsingTree", Answer::Folder,
       Stage::Failed, "Could not address 'a.png': no luck", {}, {"a.png"}, ""},
      {"a copy cannot start", {{"a.png", 10}}, Picker, "installFile", Answer::Folder, Stage::Failed,
       "Copy failed to start: no luck", {}, {"a.png"}, ""},
  };

  int run = 0;
  for (const Flow& flow : flows) {
    SCOPED_TRACE(flow.name);
    log.Clear();
    // A new parent for each row keeps the source files apart, while the last part stays "Skin_A"
    // and gives the same id.
    const std::string folder = Source("run" + std::to_string(run++) + "/Skin_A");
    fs::create_directories(folder);
    for (const auto& [rel, size] : flow.files) {
      MakeFile(folder + "/" + rel, size);
      // Real bytes make the later comparison with the copy meaningful. Empty and very large files
      // stay as MakeFile left them.
      if (size > 0 && size < 100) std::ofstream(folder + "/" + rel, std::ios::binary) << std::string(size_t(size), 'x');
    }
    // The failure applies to one call, so a row tests a single broken step.
    if (!flow.failMember.empty()) engine::JavaBridge::ScriptFailure(flow.failClass, flow.failMember, "no luck", 1);
    Start(flow.answer == Answer::Folder   ? PickAnswer::Folder(folder)
          : flow.answer == Answer::Cancel ? PickAnswer::Cancel()
                                          : PickAnswer::Never());
    if (flow.answer == Answer::Never) {
      // 301 frames of one second pass the 300 s limit without waiting in real time.
      for (int i = 0; i < 301; ++i) Frames(1, 1.0);
    } else {
      Pump(30);
    }

    EXPECT_EQ(boot->stage, flow.stage);
    if (flow.stage == Stage::Failed) {
      EXPECT_EQ(boot->error, flow.text);
    } else if (!flow.text.empty()) {
      EXPECT_EQ(boot->detail, flow.text);
    }
    for (const std::string& rel : flow.copied) {
      const auto text = engine::Files::ReadAllText(ModFile("Skin_A", rel));
      const auto original = engine::Files::ReadAllText(folder + "/" + rel);
      ASSERT_TRUE(text.Ok() && original.Ok()) << rel;
      EXPECT_EQ(*text, *original) << rel;
    }
    for (const std::string& rel : flow.notThere) EXPECT_FALSE(fs::exists(ModFile("Skin_A", rel))) << rel;
    const VOMods::ModEntry* entry = Entry("Skin_A");
    // Listed and enabled exactly when the row expects copied files, so a failed or cancelled
    // import must not leave an enabled mod.
    EXPECT_EQ(entry != nullptr && entry->enabled == 1, !flow.copied.empty());
    if (!flow.logLine.empty()) {
      EXPECT_TRUE(log.Contains(flow.logLine));
    }
    EXPECT_EQ(engine::JavaBridge::LiveHandles(), bound) << "every handle of the flow is released";

    // A scripted failure that a row did not use up would otherwise hit the next one.
    engine::JavaBridge::ClearScriptedFailures();
    // All rows share one id, so an entry left behind would make the next row's check of the list
    // meaningless.
    if (entry != nullptr) VOMods::Delete("Skin_A");
    fs::remove_all(Path("mods/Skin_A"));
  }
}

TEST_F(ImportTest, OffAndroidTheImportEndsAtOnce) {
  // Provisioning is taken down while the platform is still Android.
  VOProvision::Reset();
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  VOMods::ImportFolder(*boot);
  // No frame has run, so the import fails within the call itself.
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_EQ(boot->error, "Android picker unavailable.");
  // Put back before TearDown, which resets provisioning again.
  engine::App::SetPlatform(engine::PlatformId::Android);
}

// Eight times 96 MiB is exactly 768 MiB, the largest total that is accepted; one byte more is
// refused in Flows.
TEST_F(ImportTest, ExactlySevenHundredSixtyEightMiBIsAcceptedAsReported) {
  const std::string folder = Source("Big Skin");
  for (int i = 1; i <= 8; ++i) MakeFile(folder + "/p" + std::to_string(i) + ".png", 96 * MiB);
  Start(PickAnswer::Folder(folder));
  // Only the pick runs, not the copies: the folder passed its checks once the first is polled.
  RunWork();
  Frames(3, 0.1);
  EXPECT_EQ(boot->stage, Stage::Busy);
  EXPECT_EQ(boot->detail, "Importing 'Big Skin'… 1/8  (p1.png)");
  // Cancelling is offered while the picker is open and no longer once the copies begin.
  EXPECT_FALSE(boot->cancellable);
  // The import is still busy at this point. The pointer is cleared because the component is gone
  // with its object.
  engine::DestroyNow(boot->Object());
  boot = nullptr;
}

TEST_F(ImportTest, ProgressNamesTheFileBeingCopiedAndTheShareAlreadyDone) {
  const std::string folder = Source("Skin_A");
  for (int i = 0; i < 10; ++i) MakeFile(folder + "/s" + std::to_string(i) + ".png", 10);
  Start(PickAnswer::Folder(folder));
  EXPECT_EQ(boot->detail, "Pick the mod / skin folder (the one with the PNGs)…");
  EXPECT_TRUE(boot->cancellable);
  // Until the third copy is polled.
  for (int i = 0; i < 40 && !boot->detail.starts_with("Importing 'Skin_A'… 3/"); ++i) Pump(1);
  EXPECT_EQ(boot->detail, "Importing 'Skin_A'… 3/10  (s2.png)");
  // While file 3 of 10 is being copied two are done, so the share is 2 / 10.
  EXPECT_FLOAT_EQ(boot->progress, 0.2f);
  EXPECT_EQ(boot->stage, Stage::Busy);
  Pump(40);
  EXPECT_EQ(boot->detail, "Mod 'Skin_A' imported (10 sheets) and enabled.");
  EXPECT_TRUE(log.Contains("VOMODS imported 'Skin_A': 10 files, 0 KB"));
}

TEST_F(ImportTest, ACopyErrorKeepsWhatWasCopiedAndRegistersNothing) {
  const std::string folder = Source("Skin_A");
  MakeFile(folder + "/a.png", 2048);
  MakeFile(folder + "/b.png", 2048);
  MakeFile(folder + "/c.png", 2048);
  const int32_t stamp = VOMods::SkinStamp;
  Start(PickAnswer::Folder(folder));
  // The text for copy 2 appears in a frame, after that round's work has run. The copy itself waits
  // for the next Pump, which leaves time to remove its source.
  for (int i = 0; i < 40 && !boot->detail.starts_with("Importing 'Skin_A'… 2/"); ++i) Pump(1);
  // The second sheet goes away before its copy runs.
  fs::remove(folder + "/b.png");
  Pump(20);
  EXPECT_EQ(boot->stage, Stage::Failed);
  // Only the start is compared, since the rest is the copy's own error text.
  EXPECT_TRUE(boot->error.starts_with("Import failed on 'b.png': ")) << boot->error;
  EXPECT_TRUE(fs::exists(ModFile("Skin_A", "a.png")));
  EXPECT_FALSE(fs::exists(ModFile("Skin_A", "c.png")));
  EXPECT_EQ(VOMods::SkinStamp, stamp) << "nothing registered";
  // The folder scan lists the folder it finds, as a disabled mod.
  ASSERT_NE(Entry("Skin_A"), nullptr);
  EXPECT_EQ(Entry("Skin_A")->enabled, 0);
  EXPECT_EQ(engine::JavaBridge::LiveHandles(), bound);
}

// The simulated document id is the folder's path, so the id is what follows its last slash or
// colon. Nothing follows the colon in "Skin_B:", so there the whole path is used with its slashes
// turned into underscores.
TEST_F(ImportTest, TheIdIsTheLastPartOfTheTreesDocumentIdMadeSafe) {
  struct Case {
    const char* folder;  // below the picked root
    std::string id;
  };
  const std::string root = Source("");
  std::string whole = root + "Skin_B:";
  for (char& c : whole) {
    if (c == '/') c = '_';
  }
  const std::vector<Case> cases = {
      {"vol:Mods/Shade Skin", "Shade Skin"},
      {"Mods/vol:Shade Skin", "Shade Skin"},
      {"Skin_B:", whole},
      {"Back\\Slash", "Back_Slash"},
      // The tree's document id cannot be read.
      {"Skin_C", "mod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = root + c.folder;
    MakeFile(folder + "/a.png", 10);
    // Without a document id the import goes on under the fixed id "mod" instead of failing.
    if (c.id == "mod") engine::JavaBridge::ScriptFailure(Contract, "getTreeDocumentId", "gone", 1);
    Start(PickAnswer::Folder(folder));
    Pump(20);
    EXPECT_EQ(boot->detail, "Mod '" + c.id + "' imported (1 sheets) and enabled.");
    EXPECT_TRUE(fs::exists(ModFile(c.id, "a.png")));
    EXPECT_NE(Entry(c.id), nullptr);
  }
  EXPECT_EQ(engine::JavaBridge::LiveHandles(), bound);
}

TEST_F(ImportTest, AFolderOverTheFileCountCapIsRefusedBeforeAnyCopy) {
  // 4,096 kept files at most: one more refuses the folder, as the byte cap does.
  const std::string folder = Source("Skin_A");
  fs::create_directories(folder);
  // Even numbers give 2,049 sheets and odd ones 2,048 texts. Neither kind passes the cap alone, so
  // both must count towards it.
  for (int i = 0; i < 4097; ++i) {
    std::ofstream(folder + "/s" + std::to_string(i) + (i % 2 == 0 ? ".png" : ".txt"), std::ios::binary) << "x";
  }
  Start(PickAnswer::Folder(folder));
  Pump(10);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_EQ(boot->error, "That folder holds 4097 files — too many to be a skin. Pick the mod's own folder.");
  EXPECT_FALSE(fs::exists(ModFile("Skin_A", "s0.png")));
  EXPECT_EQ(Entry("Skin_A"), nullptr);
}

TEST_F(ImportTest, AFolderNamedLikeTheRegistryIsRefused) {
  // Writes the registry file first, so that its path is already taken when the import wants a
  // folder of the same name there.
  VOMods::SaveRegistry();
  ASSERT_TRUE(fs::is_regular_file(VOMods::RegPath()));
  const std::string folder = Source("mods.json");
  MakeFile(folder + "/a.png", 10);
  Start(PickAnswer::Folder(folder));
  Pump(20);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_EQ(boot->error, "Could not create the mod folder 'mods.json'.");
  EXPECT_TRUE(fs::is_regular_file(VOMods::RegPath()));

  // The registry stays a file, so later changes are kept.
  const std::string other = Source("Skin_B");
  MakeFile(other + "/a.png", 10);
  Start(PickAnswer::Folder(other));
  Pump(20);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  // A change that makes the registry write itself again, which would not work if a folder had
  // taken its path.
  VOMods::SetEnabled("Skin_B", false);
  const auto text = engine::Files::ReadAllText(VOMods::RegPath());
  ASSERT_TRUE(text.Ok());
  EXPECT_NE(text->find(R"("id": "Skin_B")"), std::string::npos) << *text;
}

TEST_F(ImportTest, ASheetWithAnUpperCaseExtensionIsCountedAndWanted) {
  const std::string folder = Source("Skin_A");
  fs::create_directories(folder);
  // 4 by 4 pixels of 4 bytes each, encoded below as a real PNG.
  const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
  const std::optional<std::vector<uint8_t>> png = engine::EncodePngImage(4, 4, rgba);
  ASSERT_TRUE(png);
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder + "/Ostrel.PNG", *png));
  Start(PickAnswer::Folder(folder));
  Pump(20);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(boot->detail, "Mod 'Skin_A' imported (1 sheets) and enabled.");
  ASSERT_NE(Entry("Skin_A"), nullptr);
  EXPECT_EQ(Entry("Skin_A")->sheets, 1) << "the registry counts what the import counted";

  VOMods::Tick(true, true, 0);
  // The key is the sheet's name in lower case without its extension, while the file path keeps its
  // case, as a case-sensitive file system needs.
  ASSERT_EQ(VOMods::want.count("ostrel"), 1u);
  EXPECT_TRUE(VOMods::want.at("ostrel")->file.ends_with("/Skin_A/Ostrel.PNG")) << VOMods::want.at("ostrel")->file;
}

// The second run finds the mod folder and its entry already there and must reuse the entry, not
// add another.
TEST_F(ImportTest, ImportingTheSameFolderTwiceLeavesOneEnabledEntry) {
  const std::string folder = Source("Skin_A");
  MakeFile(folder + "/a.png", 10);
  for (int i = 0; i < 2; ++i) {
    Start(PickAnswer::Folder(folder));
    Pump(20);
    EXPECT_EQ(boot->stage, Stage::Hub);
  }
  int entries = 0;
  for (const auto& e : VOMods::List()) entries += e.id == "Skin_A" ? 1 : 0;
  EXPECT_EQ(entries, 1);
  ASSERT_NE(Entry("Skin_A"), nullptr);
  EXPECT_EQ(Entry("Skin_A")->enabled, 1);
  EXPECT_EQ(Entry("Skin_A")->name, "Skin_A");
}

}  // namespace

namespace {

class ImportRulesTest : public testsupport::EngineTest {};

// A line holds path, size and document id separated by tabs, and further fields are ignored.
// Dropped are lines with too few fields, sizes that are negative or no number, absolute paths,
// paths with a ".." part and extensions that are not kept. "..hidden.png" stays, because only a
// whole part equal to ".." leads out of the folder, and "sub.png/readme" goes, because the
// extension is taken from the last part.
TEST_F(ImportRulesTest, TheIndexKeepsSheetsAndTextsOfAllowedSizesInsideTheFolder) {
  const std::string index =
      "a.png\t10\tid_a\n"
      "\n"
      "short\t10\n"
      "b.PNG\t20\tid_b\textra\tfields\n"
      "c.png\tten\tid_c\n"
      "d.png\t-4\tid_d\n"
      "/abs.png\t5\tid_e\n"
      "sub/../up.png\t5\tid_f\n"
      "sub/..hidden.png\t5\tid_g\n"
      "x.png.bak\t5\tid_h\n"
      "sub.png/readme\t5\tid_i\n"
      "conf.Ini\t100663296\tid_j\n"
      "big.json\t100663297\tid_k\n"
      "notes.txt\t1\tid_l";
  const VOMods::ImportIndex kept = VOMods::ReadImportIndex(index);
  std::vector<std::string> paths;
  for (const auto& f : kept.files) paths.push_back(f.path + "|" + std::to_string(f.size) + "|" + f.docId);
  // 100663296 is 96 * 1048576, so conf.Ini sits exactly on the limit and big.json is one byte over
  // it.
  EXPECT_EQ(paths, (std::vector<std::string>{"a.png|10|id_a", "b.PNG|20|id_b", "sub/..hidden.png|5|id_g",
                                             "conf.Ini|100663296|id_j", "notes.txt|1|id_l"}));
  // a.png, b.PNG and ..hidden.png; the two text files count towards the total only.
  EXPECT_EQ(kept.pngs, 3);
  EXPECT_EQ(kept.total, 10 + 20 + 5 + 100663296 + 1);
}

TEST_F(ImportRulesTest, TheIdIsAlwaysAFolderNameOfItsOwn) {
  // Fixes the time at 07:08:09, so that the fallback id, built from the time, can be compared as
  // "mod-070809".
  engine::WallClock::Set({[] { return engine::DateTime{2026, 5, 4, 7, 8, 9, 0}; }, {}, {}});
  struct Case {
    std::optional<std::string> docId;
    std::string id;
  };
  // When nothing follows the last separator the whole id is used, so "primary:Mods/" becomes
  // "primary:Mods_". An id that is empty or comes out as "." or ".." gets the time-based name, and
  // an absent one gives plain "mod". The explicit length of 5 keeps the zero byte inside the
  // string, where it becomes an underscore.
  const std::vector<Case> cases = {
      {"primary:Mods/Shade Skin", "Shade Skin"},
      {"primary:Shade Skin", "Shade Skin"},
      {"Mods/vol:Shade", "Shade"},
      {"primary:", "primary:"},
      {"primary:Mods/", "primary:Mods_"},
      {"Skin\\Two", "Skin_Two"},
      {std::string("nul\0x", 5), "nul_x"},
      {"", "mod-070809"},
      {"primary:.", "mod-070809"},
      {"a/..", "mod-070809"},
      {std::nullopt, "mod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.docId.value_or("<none>"));
    EXPECT_EQ(VOMods::ImportId(c.docId), c.id);
    // ModFolder must accept each id, or the import would have no folder to copy into.
    EXPECT_TRUE(VOMods::ModFolder(c.id).has_value());
  }
  // The clock is shared by the whole process, so the fixed time must not stay for later tests.
  engine::WallClock::Reset();
}

}  // namespace
