/*
 * Drives the flows that put game data on the device: picking the game folder, the patch or a
 * finished file, building or copying the data, then verifying and stamping it. A flow starts a
 * picker, waits frame by frame for a result file the helper writes, checks the answer and hands
 * long work to the helper's thread. Tests play both sides by queueing answers, running the
 * helper's work and advancing frames and real time. Outcomes are read from the screen's stage,
 * detail and error, from the preferences, and from the data file, its ".part", its stamp and the
 * pending mark.
 */
#include <gtest/gtest.h>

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
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaPeer.h"
#include "engine/platform/Prefs.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"
#include "tests/engine/android/AndroidTest.h"
#include "tests/port/boot/BootTestSetup.h"

namespace {

namespace fs = std::filesystem;
using engine::android::ContentUri;
using engine::android::PickAnswer;
using Stage = VOBoot::Stage;

// The seven patch sources and a few more files of a small synthetic release.
std::string ManifestText(const std::string& digest = "") {
  // The map keeps the paths in byte order, which the parser insists on, so capital letters come
  // first and "Managed/…" precedes "app.info". Three extra files and seven patch sources make ten
  // rows, and with the digest line eleven lines.
  std::map<std::string, int64_t> rows = {{"app.info", 25}, {"level1", 1500}, {"Managed/Lib_A.dll", 2048}};
  for (size_t i = 0; i < VOManifest::Paths.size(); ++i) rows[VOManifest::Paths[i]] = VOManifest::Sizes[i];
  // An empty digest still leaves the word and the TAB, and the parser accepts that.
  std::string text = "sha256\t" + digest + "\n";
  for (const auto& [path, size] : rows) text += path + "\t" + std::to_string(size) + "\n";
  return text;
}

// Gives each test a prepared set-up screen, a small manifest and a settable amount of free space.
class VOProvisionTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    boottest::PrepareSetUp(PersistentFolder());
    fs::create_directories(VOBoot::bootObbDir);
    VOManifest::FilePath = Path("vo_manifest.txt");
    WriteText(VOManifest::FilePath, ManifestText());
    // The function reads the member when it is called, so a test can change the free space between
    // two flows.
    VOProvision::FreeBytes = [this](const std::string&) { return free; };
    engine::SceneObject& object = engine::SceneObject::Create("VOBoot");
    object.KeepAcrossLoads();
    boot = &object.AddComponent<VOBoot>();
    Frames(1);
  }
  // The flows hold Java handles in static state, so they are reset before the base class takes the
  // simulated Android down.
  void TearDown() override {
    // The bridge handles the flows keep for the run go with it.
    VOProvision::Reset();
    AndroidTest::TearDown();
  }

  static void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }
  // The synthetic release as sparse files below `folder`.
  void MakeRelease(const std::string& folder) {
    // Only names and sizes matter to the folder check, so the files hold nothing but zero bytes.
    for (size_t i = 0; i < VOManifest::Paths.size(); ++i) MakeFile(folder + "/" + VOManifest::Paths[i], VOManifest::Sizes[i]);
    MakeFile(folder + "/app.info", 25);
    MakeFile(folder + "/level1", 1500);
    MakeFile(folder + "/Managed/Lib_A.dll", 2048);
  }

  // Frames of a quarter second of real time until `done` or `limit` frames.
  void Run(int frames = 8) { Frames(frames, 0.25); }
  // The queued answer is written by the helper's thread, then the waiter finds it.
  void Answer(PickAnswer answer) {
    // Queue the answer before starting the flow that opens the picker. With none queued no result
    // file appears, and the flow waits until its time-out.
    engine::android::Picker().QueueAnswer(std::move(answer));
  }
  void Pump(int frames = 4) {
    // The helper's queued work runs before the frame, so the flow can see its outcome in that same
    // frame. Calling Frames alone leaves the work waiting, which some tests use to keep the helper
    // busy.
    for (int i = 0; i < frames; ++i) {
      RunWork();
      Frames(1, 0.25);
    }
  }
  std::vector<std::string> ProvLines() const { return log.TextsStartingWith("VOProv: "); }
  // A stamp that cannot be read comes back as empty text, so a comparison with the expected stamp
  // also fails when there is none.
  static std::string Stamp() {
    const auto text = engine::Files::ReadAllText(VOBoot::StampPath());
    return text ? *text : std::string();
  }
  // Looks for unfinished output below the folder, which must exist: the iterator throws otherwise.
  static bool AnyPart(const std::string& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".part") return true;
    }
    return false;
  }

  VOBoot* boot = nullptr;
  // Zero passes the space check, so tests that do not care about space leave it alone.
  int64_t free = 0;
};

// ---- the folder check ------------------------------------------------------------------------

struct IndexCase {
  const char* name;
  std::string index;
  bool ok;
  // On success this is the path from the picked folder down to the data folder, with its closing
  // slash, and empty when the data folder itself was picked.
  std::string prefix;  // or the error
};

// Writes index lines of path, size and document id. A change of "-" drops that row; any other text
// replaces its size, number or not. For instance, prefix "A/" with level1 changed to "1" gives
// "A/level1", "1" and "id:A/level1".
std::string IndexOf(const std::string& prefix, std::map<std::string, std::string> changes = {},
                    std::vector<std::string> extra = {}) {
  std::map<std::string, int64_t> rows = {{"app.info", 25}, {"level1", 1500}, {"Managed/Lib_A.dll", 2048}};
  for (size_t i = 0; i < VOManifest::Paths.size(); ++i) rows[VOManifest::Paths[i]] = VOManifest::Sizes[i];
  std::string text;
  // Extra lines go ahead of the release, so the check has to find the release behind files it does
  // not know.
  for (const std::string& line : extra) text += line + "\n";
  for (const auto& [path, size] : rows) {
    const auto change = changes.find(path);
    if (change != changes.end() && change->second == "-") continue;
    const std::string sizeText = change != changes.end() ? change->second : std::to_string(size);
    text += prefix + path + "\t" + sizeText + "\tid:" + prefix + path + "\n";
  }
  return text;
}

TEST_F(VOProvisionTest, TheIndexIsCheckedAgainstTheManifest) {
  const std::string tail = "This patch is for the GOG version 1.5.12620, unmodified.";
  // The first "globalgamemanagers" in the index fixes the prefix, so the complete copy under B/
  // does not help the faulty one under A/. Under one prefix it is the other way round: a later
  // line for the same path replaces the earlier one. A missing patch source gets a message of its
  // own, while other missing files and wrong sizes are counted together. KB figures round down, so
  // 7 bytes read 0 KB and 1500 read 1 KB.
  const std::vector<IndexCase> cases = {
      {"data folder itself", IndexOf(""), true, ""},
      {"game folder", IndexOf("Vantry Ostrel_Data/"), true, "Vantry Ostrel_Data/"},
      {"deeper", IndexOf("Games/VO/Vantry Ostrel_Data/"), true, "Games/VO/Vantry Ostrel_Data/"},
      {"extra files", IndexOf("", {}, {"notes.txt\t9\tn", "Managed/Other.dll\t1\to"}), true, ""},
      {"first copy wins", IndexOf("A/", {{"level1", "1"}}) + IndexOf("B/"), false,
       "That copy of Vantry Ostrel does not match this patch: 1 of 10 files are wrong.\n\n"
       "For example, 'level1' is 0 KB, expected 1 KB.\n\n" + tail},
      {"short lines only", "a\tb\nc\n\n", false, "That folder appears to be empty, or could not be read."},
      {"no anchor", "x\t1\t1\ny/z\t2\t2\n", false,
       "That doesn't look like a Vantry Ostrel folder (2 files, no 'globalgamemanagers').\n\n"
       "Pick the folder that contains 'Vantry Ostrel_Data'."},
      {"missing anchor", IndexOf("", {{"level0", "-"}}), false,
       "Your Vantry Ostrel folder is missing 'level0'.\n\nIt may be an unsupported version or an incomplete copy."},
      // The example is the first wrong row of the check list, whatever the index order.
      {"first wrong row", IndexOf("", {{"resources.resource", "x"}, {"app.info", "-"}, {"level1", "1000"}}), false,
       "That copy of Vantry Ostrel does not match this patch: 3 of 10 files are wrong.\n\n"
       "For example, 'app.info' is missing.\n\n" + tail},
      {"repeated line replaces", IndexOf("") + "level1\t7\tlate\n", false,
       "That copy of Vantry Ostrel does not match this patch: 1 of 10 files are wrong.\n\n"
       "For example, 'level1' is 0 KB, expected 1 KB.\n\n" + tail},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument is the time the listing took; it only turns up as "3 ms" in the log
    // line.
    const VOProvision::Resolved r = VOProvision::CheckIndex(c.index, 3);
    ASSERT_EQ(r.ok, c.ok) << r.error.value_or("");
    if (c.ok) {
      EXPECT_EQ(r.prefix, c.prefix);
      EXPECT_FALSE(r.error);
      ASSERT_TRUE(r.docIds);
      ASSERT_EQ(r.docIds->size(), 7u);
      // The ids come in the order of VOManifest::Paths, not of the index, so the build can pair
      // them with the sources by position.
      for (size_t i = 0; i < 7; ++i) EXPECT_EQ((*r.docIds)[i], "id:" + c.prefix + VOManifest::Paths[i]);
      EXPECT_EQ(r.info, "10 files verified, 81 MB");
    } else {
      EXPECT_EQ(r.error, c.prefix);
      // A failed check fills in the error alone; prefix, ids and info stay unset.
      EXPECT_FALSE(r.docIds);
      EXPECT_FALSE(r.prefix);
      EXPECT_FALSE(r.info);
    }
  }
  // Not-a-number sizes count 0 in the total, and the log line gives count, MB, time and prefix.
  EXPECT_TRUE(log.Contains("VOProv: indexed 2 files (0 MB) in 3 ms, prefix=''"));
  EXPECT_TRUE(log.Contains("VOProv: indexed 10 files (81 MB) in 3 ms, prefix='Games/VO/Vantry Ostrel_Data/'"));
}

// Goes through the helper's real listing instead of a hand-made index. Bind has to succeed first,
// as no flow has run here to do it.
TEST_F(VOProvisionTest, ResolveFolderListsTheTreeThroughTheHelper) {
  ASSERT_TRUE(VOProvision::Bind());
  const std::string game = Path("Games/VO");
  MakeRelease(game + "/Vantry Ostrel_Data");
  VOProvision::Resolved r = VOProvision::ResolveFolder(ContentUri::ForTree(game));
  ASSERT_TRUE(r.ok) << r.error.value_or("");
  // The prefix is relative to the folder picked, so the "Games/VO" above it does not appear.
  EXPECT_EQ(r.prefix, "Vantry Ostrel_Data/");
  EXPECT_EQ((*r.docIds)[4], "Vantry Ostrel_Data/Managed/Assembly-CSharp.dll");

  r = VOProvision::ResolveFolder(ContentUri::ForTree(Path("absent")));
  ASSERT_FALSE(r.ok);
  EXPECT_TRUE(r.error->starts_with("Could not read that folder: ")) << *r.error;
}

// ---- the manifest ----------------------------------------------------------------------------

TEST(VOManifestParse, FaultsNameTheirLine) {
  const std::string good = ManifestText();
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  std::string unsorted = good;
  unsorted.replace(unsorted.find("app.info"), 8, "zzz.info");
  const std::string digest(64, 'a');
  const std::vector<Case> cases = {
      {"good", good, ""},
      {"good with digest", ManifestText(digest), ""},
      {"digest upper case", ManifestText(std::string(64, 'A')), "line 1: the digest must be 64 lower-case hexadecimal characters or empty"},
      {"no header", good.substr(good.find('\n') + 1), "line 1: expected \"sha256\" and the digest first"},
      {"unsorted", unsorted, "line 5: 'globalgamemanagers' is out of order"},
      {"repeated", good + "sharedassets0.assets\t34500520\n", ""},
      {"size not a number", good + "zz\t12x\n", "line 12: size is not a whole number of bytes"},
      {"negative size", good + "zz\t-1\n", "line 12: size is not a whole number of bytes"},
      {"three fields", good + "zz\t1\t2\n", "line 12: expected two fields separated by TAB"},
      {"blank inside", "sha256\t\n\nlevel0\t83952\n", "line 2: blank line"},
      {"source missing", "sha256\t\nlevel0\t83952\n", "line 2: 'globalgamemanagers' is not listed"},
      {"source size", ManifestText().replace(ManifestText().find("83952"), 5, "83953"),
       "line 7: 'level0' must be 83952 bytes"},
      {"empty", "", "line 0: no digest line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VOManifest::Parsed parsed = VOManifest::Parse(c.text);
    if (std::string(c.name) == "repeated") {
      // The repeat sorts before the last row, so order is what it breaks first.
      EXPECT_FALSE(parsed.ok);
      continue;
    }
    EXPECT_EQ(parsed.ok, c.error.empty());
    EXPECT_EQ(parsed.error, c.error);
    if (parsed.ok) {
      EXPECT_EQ(parsed.paths.size(), 10u);
      EXPECT_EQ(parsed.paths.size(), parsed.sizes.size());
    } else {
      // A refused manifest yields no rows at all, so a caller cannot go on with the part before
      // the fault.
      EXPECT_TRUE(parsed.paths.empty());
    }
  }
  const VOManifest::Parsed repeat = VOManifest::Parse(good + "sharedassets0.assets\t1\n" );
  EXPECT_FALSE(repeat.ok);
  std::string twice = good;
  twice.insert(twice.find("level0"), "level0\t83952\n");
  EXPECT_EQ(VOManifest::Parse(twice).error, "line 8: repeated path 'level0'");
}

TEST_F(VOProvisionTest, AMissingManifestIsOneErrorAndTheFoldersFlowsSayTheListIsUnavailable) {
  // Drops a manifest that may already be loaded; only then does the new path take effect.
  VOManifest::Reset();
  VOManifest::FilePath = Path("none.txt");
  VOProvision::PickGameFolder(*boot);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_EQ(boot->error, VOProvision::NO_CHECK_LIST);
  // The flow fails before it opens a picker, so the user is not asked for a folder that could not
  // be checked.
  EXPECT_EQ(engine::android::Picker().PickCount(), 0);

  // Both choices have to be stored, or the build would stop at its request to choose them and not
  // reach the manifest.
  engine::Prefs::SetString(VOBoot::PP_SRC_URI, ContentUri::ForTree(Path("g")));
  engine::Prefs::SetString(VOBoot::PP_PATCH_URI, ContentUri::ForDocument(Path("p")));
  VOProvision::BuildData(*boot);
  EXPECT_EQ(boot->error, VOProvision::NO_CHECK_LIST);
  int errors = 0;
  for (const auto& entry : log.Entries()) {
    if (entry.text.starts_with("VOManifest: ")) {
      ++errors;
      EXPECT_TRUE(entry.text.starts_with("VOManifest: " + Path("none.txt") + " cannot be read")) << entry.text;
    }
  }
  // Two flows asked for the manifest but only one error was logged: the failed load is remembered
  // and not tried again.
  EXPECT_EQ(errors, 1);
}

// ---- waiting for a pick ----------------------------------------------------------------------

struct Waiter {
  // Needed beside the result, because an empty result means two things: still waiting, or ended by
  // the time-out.
  bool called = false;
  // Unset after a time-out, empty text when the picker answered with nothing, otherwise the URI.
  std::optional<std::string> result;
};

TEST_F(VOProvisionTest, WaitForPickHeartbeatsCancelsTimesOutAndTakesALateFile) {
  const std::string file = VOProvision::ResultPath(VOProvision::FILE_RESULT);
  const auto start = [&](Waiter& w) {
    // BeginPick comes before the wait: it deletes an old result file, which the waiter would
    // otherwise take for the answer.
    VOProvision::BeginPick(file);
    boot->StartRoutine(VOProvision::WaitForPick(file, [&w](std::optional<std::string> r) {
      w.called = true;
      w.result = std::move(r);
    }));
  };
  struct FileCase {
    const char* name;
    std::optional<std::string> text;
    std::optional<std::string> result;
  };
  // Only the first line counts, with the blanks around it trimmed. A file without any text still
  // ends the wait, as an empty answer.
  const std::vector<FileCase> cases = {
      {"uri", std::string("  content://x/1 \nsecond\n"), std::string("content://x/1")},
      {"empty first line", std::string("\nnext\n"), std::string("")},
      {"no lines", std::string(""), std::string("")},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    Waiter w;
    start(w);
    Frames(2, 0.25);
    EXPECT_FALSE(w.called);
    WriteText(file, *c.text);
    Frames(1, 0.25);
    EXPECT_TRUE(w.called);
    EXPECT_EQ(w.result, c.result);
    EXPECT_FALSE(engine::Files::FileExists(file));
  }

  // Heartbeats every 5 s of real time, with the time scale; none at all before the first 5 s.
  log.Clear();
  // With game time stopped, the heartbeats and the deadline below can only come from real time.
  engine::Time::SetTimeScale(0.0f);
  Waiter w;
  start(w);
  // 19 frames of 0.25 s make 4.75 s, just short of the first heartbeat; the next frame reaches 5
  // s.
  Frames(19, 0.25);
  EXPECT_TRUE(ProvLines().empty());
  Frames(1, 0.25);
  EXPECT_EQ(ProvLines(), std::vector<std::string>{"VOProv: still waiting for vo_pick_file.txt (timeScale=0)"});
  Frames(20, 0.25);
  EXPECT_EQ(ProvLines().size(), 2u);
  engine::Time::SetTimeScale(1.0f);

  // The deadline passes between two checks; a file there at the check after it is still used.
  Clock().AdvanceReal(300.0);
  WriteText(file, "content://late\n");
  // The waiter looks for the file before it looks at the deadline; in the other order this answer
  // would be lost.
  Frames(1, 0.25);
  EXPECT_TRUE(w.called);
  EXPECT_EQ(w.result, std::string("content://late"));

  // Nothing by the deadline: a time-out.
  Waiter none;
  start(none);
  // One long step past the deadline with no file there, so the next frame ends the wait.
  Clock().AdvanceReal(301.0);
  Frames(1, 0.25);
  EXPECT_TRUE(none.called);
  EXPECT_EQ(none.result, std::nullopt);
}

// Only one waiter may act on a result file. Starting a new pick retires the waiter before it,
// which then ends without calling back.
TEST_F(VOProvisionTest, ANewPickClearsAStaleFileAndEndsTheEarlierWaiter) {
  const std::string file = VOProvision::ResultPath(VOProvision::FILE_RESULT);
  WriteText(file, "content://stale\n");
  Waiter first, second;
  VOProvision::BeginPick(file);
  EXPECT_FALSE(engine::Files::FileExists(file));
  boot->StartRoutine(VOProvision::WaitForPick(file, [&](std::optional<std::string> r) {
    first.called = true;
    first.result = r;
  }));
  // Lets the first waiter look once, so it is really waiting when the second pick begins.
  Frames(1, 0.25);
  VOProvision::BeginPick(file);
  boot->StartRoutine(VOProvision::WaitForPick(file, [&](std::optional<std::string> r) {
    second.called = true;
    second.result = r;
  }));
  WriteText(file, "content://new\n");
  Frames(2, 0.25);
  EXPECT_FALSE(first.called);
  EXPECT_TRUE(second.called);
  EXPECT_EQ(second.result, std::string("content://new"));
  // Well past the first waiter's deadline: it does not report a time-out either.
  Clock().AdvanceReal(400.0);
  Frames(2, 0.25);
  EXPECT_FALSE(first.called);
}

// ---- the folder and patch flows --------------------------------------------------------------

TEST_F(VOProvisionTest, TheFolderFlowChecksThePickAndKeepsItsIds) {
  const std::string game = Path("Games/VO");
  MakeRelease(game + "/Vantry Ostrel_Data");
  // The flow has to clear this old result before it opens the picker, or it would check the stale
  // URI instead of the queued answer.
  WriteText(VOProvision::ResultPath(VOProvision::FOLDER_RESULT), "content://stale\n");
  Answer(PickAnswer::Folder(game));
  VOProvision::PickGameFolder(*boot);
  EXPECT_EQ(boot->stage, Stage::Busy);
  EXPECT_EQ(boot->detail, "Choose the folder that holds your Vantry Ostrel copy…");
  EXPECT_TRUE(boot->cancellable);
  Pump(4);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_SRC_URI, ""), ContentUri::ForTree(game));
  EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_SRC_PREFIX, ""), "Vantry Ostrel_Data/");
  EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_SRC_INFO, ""), "10 files verified, 81 MB");
  // Besides the stored preferences, the URI and the document ids stay in memory, so a build in the
  // same run need not list the folder again.
  EXPECT_EQ(VOProvision::srcUri, ContentUri::ForTree(game));
  ASSERT_TRUE(VOProvision::srcDocIds);
  EXPECT_EQ(VOProvision::srcDocIds->front(), "Vantry Ostrel_Data/globalgamemanagers");
  const auto lines = ProvLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "VOProv: folder picker launched, waiting for result");
  EXPECT_EQ(lines[1], "VOProv: folder pick returned '" + ContentUri::ForTree(game) + "'");

  struct Case {
    const char* name;
    PickAnswer answer;
    Stage stage;
    std::string error;
  };
  // A cancelled pick and an empty answer both return to the hub without an error; a folder that
  // was picked but fails its check is an error.
  const std::vector<Case> cases = {
      {"cancel", PickAnswer::Cancel(), Stage::Hub, ""},
      {"no lines", PickAnswer::Empty(), Stage::Hub, ""},
      {"unreadable", PickAnswer::Folder(Path("absent")), Stage::Failed, "Could not read that folder: "},
      // Two copies: the first "globalgamemanagers" in index order decides, here an incomplete one.
      {"first copy decides", PickAnswer::Folder(Path("Games")), Stage::Failed,
       "Your Vantry Ostrel folder is missing 'resources.assets'."},
  };
  // Adds a second copy that holds only this one file. Picking the parent "Games" then lists both,
  // and "Other" comes before "VO", so the complete copy is not considered.
  MakeFile(Path("Games/Other/Vantry Ostrel_Data/globalgamemanagers"), 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.answer);
    VOProvision::PickGameFolder(*boot);
    Pump(4);
    EXPECT_EQ(boot->stage, c.stage);
    if (!c.error.empty()) {
      EXPECT_TRUE(boot->error.starts_with(c.error)) << boot->error;
    }
    // A failure changes none of the stored choices.
    EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_SRC_URI, ""), ContentUri::ForTree(game));
  }

  // No answer at all: the picker times out.
  VOProvision::PickGameFolder(*boot);
  // The picker is open with no answer queued, so only the jump in time can end the wait.
  Pump(2);
  Clock().AdvanceReal(301.0);
  Frames(2, 0.25);
  EXPECT_EQ(boot->error, "The folder picker timed out.");
  EXPECT_TRUE(log.Contains("VOProv: folder pick returned '<timeout>'"));

  engine::JavaBridge::ScriptFailure(std::string(engine::android::VOPicker::ClassName), "pick", "denied", 1);
  VOProvision::PickGameFolder(*boot);
  Frames(1);
  EXPECT_EQ(boot->error, "Could not open the folder picker: denied");
}

// The size is compared to the byte, and a patch is stored only when it passes. The preferences
// keep its URI and a short text for the screen.
TEST_F(VOProvisionTest, ThePatchFlowChecksTheSize) {
  struct Case {
    const char* name;
    int64_t size;  // 0: a document that cannot be found
    std::string error;
    std::string info;
  };
  // 924220540 and 924220541 bytes both round down to 881 MB, so the second message shows the same
  // figure twice. When the size cannot be found the file is accepted unverified, as "selected";
  // the build reports a missing patch later.
  const std::vector<Case> cases = {
      {"exact", 924220540, "", "881 MB — verified"},
      {"one more", 924220541, "That file is 881 MB; the patch for this build is 881 MB.\n\nDid you pick the right file?", ""},
      {"small", 5 * 1048576, "That file is 5 MB; the patch for this build is 881 MB.\n\nDid you pick the right file?", ""},
      {"unknown", 0, "", "selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string patch = Path(std::string("p_") + c.name + "/vo-android-gog.xdelta");
    if (c.size > 0) MakeFile(patch, c.size);
    // Without this an earlier row's choice would still be stored, and the HasKey check below could
    // not show what this row did.
    engine::Prefs::DeleteKey(VOBoot::PP_PATCH_URI);
    Answer(PickAnswer::File(patch));
    VOProvision::PickPatch(*boot);
    EXPECT_EQ(boot->detail, "Choose the patch file (vo-android-gog.xdelta)…");
    Pump(4);
    if (c.error.empty()) {
      EXPECT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_PATCH_INFO, ""), c.info);
      EXPECT_EQ(engine::Prefs::GetString(VOBoot::PP_PATCH_URI, ""), ContentUri::ForDocument(patch));
    } else {
      EXPECT_EQ(boot->error, c.error);
      EXPECT_FALSE(engine::Prefs::HasKey(VOBoot::PP_PATCH_URI));
    }
    if (c.size > 0) fs::remove_all(fs::path(patch).parent_path());
  }
  EXPECT_TRUE(log.Contains("VOProv: patch picker launched, waiting for result"));

  // The simulated app now has no patch applier. Reset drops what the flows learned about the
  // helper, so the next one binds again and notices. The flow then stops before it opens a picker.
  config.applierPresent = false;
  Reinstall();
  VOProvision::Reset();
  // Puts the test's free-space function in place again after the reset.
  VOProvision::FreeBytes = [this](const std::string&) { return free; };
  VOProvision::PickPatch(*boot);
  EXPECT_EQ(boot->error, "This build has no patch applier.\n\nUse \"Install a prebuilt .obb\" instead.");
}

// ---- the build flow --------------------------------------------------------------------------

// The stand-in helper, with some of its members replaced.
class Override final : public engine::JavaPeer {
 public:
  using Fn = std::function<engine::JavaValue(const engine::JavaArgs&)>;
  // Takes over the class name of the peer it wraps, so registering it puts it in that peer's
  // place.
  explicit Override(engine::JavaPeerPtr real) : JavaPeer(real->ClassName()), real_(std::move(real)) {}
  engine::JavaValue Invoke(std::string_view method, const engine::JavaArgs& args) override {
    // Counts each call before it is carried out, so replaced calls and calls that throw are
    // counted too. Asking for a method that was not called gives 0.
    ++calls[std::string(method)];
    const auto it = fns.find(std::string(method));
    return it != fns.end() ? it->second(args) : real_->Invoke(method, args);
  }
  std::map<std::string, Fn> fns;
  std::map<std::string, int> calls;

 private:
  engine::JavaPeerPtr real_;
};

class VOProvisionBuildTest : public VOProvisionTest {
 protected:
  // Starts where both choices are already stored but no ids are in memory, as after a restart, so
  // a first build reads the folder again.
  void SetUp() override {
    VOProvisionTest::SetUp();
    game = Path("Games/VO");
    MakeRelease(game + "/Vantry Ostrel_Data");
    patch = Path("dl/vo-android-gog.xdelta");
    WriteText(patch, "not a patch");
    engine::Prefs::SetString(VOBoot::PP_SRC_URI, ContentUri::ForTree(game));
    engine::Prefs::SetString(VOBoot::PP_PATCH_URI, ContentUri::ForDocument(patch));
    // The current helper is looked up before the replacement is registered under the same name;
    // afterwards the lookup would no longer give the one to wrap.
    helper = std::make_shared<Override>(
        engine::JavaBridge::FindClass(engine::android::VOPicker::ClassName));
    engine::JavaBridge::RegisterClass(helper);
  }
  // A helper whose patch writes `bytes` at once and reports `error`.
  void FakeApply(std::string bytes, std::string error) {
    // The sixth argument, index 5, is the output path. With empty bytes no file is written at all,
    // which imitates an applier that ends without a result.
    helper->fns["applyPatch"] = [bytes](const engine::JavaArgs& a) {
      const std::string out = std::get<5>(
          a.As<engine::JavaPeerPtr, std::string, std::vector<std::string>, std::vector<int64_t>, std::string,
               std::string, int64_t>());
      if (!bytes.empty()) std::ofstream(out, std::ios::binary) << bytes;
      return engine::JavaValue();
    };
    // Reports the patch as ended at the first question, so the flow goes straight on to the error
    // text.
    helper->fns["isApplyRunning"] = [](const engine::JavaArgs&) {
      return engine::JavaValue(std::in_place_type<bool>, false);
    };
    // Both the empty text and the word "null" count as no error.
    helper->fns["getApplyError"] = [error](const engine::JavaArgs&) {
      return engine::JavaValue(std::in_place_type<std::string>, error);
    };
  }
  std::string game, patch;
  std::shared_ptr<Override> helper;
};

// The build needs 1229555761 bytes, which is the target of 1095338033 plus 134217728. One byte
// less fails, although both figures in the message round to 1172 MB. Zero free bytes counts as
// unknown and passes.
TEST_F(VOProvisionBuildTest, FreeSpaceThresholds) {
  const std::string full = "Not enough free space: about 1172 MB needed, 1172 MB free.";
  for (const int64_t bytes : {int64_t(1229555760), int64_t(1229555761), int64_t(0)}) {
    SCOPED_TRACE(bytes);
    free = bytes;
    VOProvision::BuildData(*boot);
    // The folder is read again first, and only then is the patch handed to the helper; running the
    // work after these frames lets the patch itself take place.
    Pump(3);
    RunWork();
    Pump(3);
    EXPECT_EQ(boot->stage, Stage::Failed);
    if (bytes == 1229555760) {
      EXPECT_EQ(boot->error, full);
    } else {
      // Past the check, the stand-in's decoder refuses the patch: nothing is left behind.
      EXPECT_TRUE(boot->error.starts_with("Could not build the game data:\n")) << boot->error;
      EXPECT_FALSE(AnyPart(VOBoot::bootObbDir));
      EXPECT_FALSE(fs::exists(VOBoot::bootObbPath));
    }
    EXPECT_FALSE(fs::exists(VOBoot::StampPath()));
  }
  EXPECT_TRUE(log.Contains("VOProv: applyPatch starting -> " + VOBoot::bootObbPath + " (target 1095338033 bytes)"));
}

// Follows the number of indexTree calls to show when a build lists the folder: not after a folder
// pick in the same run, but again once the ids are gone.
TEST_F(VOProvisionBuildTest, ABuildReusesTheFolderFlowsIdsAndReadsAgainAfterARestart) {
  FakeApply("built", "null");
  Answer(PickAnswer::Folder(game));
  VOProvision::PickGameFolder(*boot);
  Pump(4);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(helper->calls["indexTree"], 1);

  VOProvision::BuildData(*boot);
  Pump(2);
  // Still the one listing from the folder flow: the build used its ids.
  EXPECT_EQ(helper->calls["indexTree"], 1);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_TRUE(boot->HasGameData());
  // The stamp takes the size of the file actually produced, the five bytes of "built", not the
  // expected target size.
  EXPECT_EQ(Stamp(), "nohash:5");
  EXPECT_TRUE(log.Contains("VOProv: applyPatch finished, error='null'"));
  EXPECT_TRUE(log.Contains("VOProv: game data installed (5 bytes) at " + VOBoot::bootObbPath));

  // A restart forgets the ids: the stored folder is read again.
  VOProvision::srcUri.reset();
  VOProvision::srcDocIds.reset();
  // The folder is still stored in the preferences but its ids are not in memory, so this build
  // lists it again, and the count goes to 2.
  VOProvision::BuildData(*boot);
  EXPECT_EQ(boot->detail, "Re-reading your Vantry Ostrel folder…");
  Pump(2);
  EXPECT_EQ(helper->calls["indexTree"], 2);
  EXPECT_EQ(boot->stage, Stage::Hub) << boot->error;
}

// A choice that turns out unusable is removed from the preferences, so the next build asks for it;
// the other choice stays.
TEST_F(VOProvisionBuildTest, BuildFailuresForgetWhatNoLongerWorks) {
  FakeApply("", "");
  // A folder that no longer checks out is forgotten.
  fs::remove(game + "/Vantry Ostrel_Data/level1");
  // With no ids in memory the build checks the folder again and finds level1 gone. The usual
  // message gets a closing line asking for the folder.
  VOProvision::BuildData(*boot);
  Pump(2);
  EXPECT_EQ(boot->error,
            "That copy of Vantry Ostrel does not match this patch: 1 of 10 files are wrong.\n\nFor example, 'level1' "
            "is missing.\n\nThis patch is for the GOG version 1.5.12620, unmodified.\n\nChoose your Vantry Ostrel "
            "folder again.");
  EXPECT_FALSE(VOBoot::HasFolder());
  EXPECT_TRUE(VOBoot::HasPatch());
  VOProvision::BuildData(*boot);
  EXPECT_EQ(boot->error, "Choose your Vantry Ostrel folder and the patch file first.");

  // A patch that went away is forgotten.
  MakeFile(game + "/Vantry Ostrel_Data/level1", 1500);
  engine::Prefs::SetString(VOBoot::PP_SRC_URI, ContentUri::ForTree(game));
  fs::remove(patch);
  // The folder is stored again, so this build gets as far as opening the patch; that failure
  // forgets the patch and keeps the folder.
  VOProvision::BuildData(*boot);
  Pump(2);
  EXPECT_EQ(boot->error,
            "The patch file can no longer be opened — it may have been moved or deleted.\n\nChoose it again.");
  EXPECT_FALSE(VOBoot::HasPatch());
  EXPECT_TRUE(VOBoot::HasFolder());

  // An applier that writes nothing and reports nothing.
  WriteText(patch, "p");
  engine::Prefs::SetString(VOBoot::PP_PATCH_URI, ContentUri::ForDocument(patch));
  // No error text is not enough for success: the flow also looks for the output file, and here
  // there is none.
  VOProvision::BuildData(*boot);
  Pump(2);
  EXPECT_EQ(boot->error, "Finished, but no game data was produced.");

  // A helper that throws when the patch is started is reported apart from a patch that starts and
  // then fails.
  helper->fns["applyPatch"] = [](const engine::JavaArgs&) -> engine::JavaValue {
    throw engine::JavaError("busy");
  };
  VOProvision::BuildData(*boot);
  Pump(1);
  EXPECT_EQ(boot->error, "Could not start: busy");
}

TEST_F(VOProvisionBuildTest, ProgressIsPolledUntilTheBuildEnds) {
  int polls = 0;
  FakeApply("x", "");
  // Counts the questions and answers yes twice, so the build ends at the third. The count goes up
  // before the progress is read, which makes it 1 at the first reading.
  helper->fns["isApplyRunning"] = [&polls](const engine::JavaArgs&) {
    return engine::JavaValue(std::in_place_type<bool>, ++polls < 3);
  };
  helper->fns["getApplyProgress"] = [&polls](const engine::JavaArgs&) -> engine::JavaValue {
    // Progress that cannot be read does not end the build; the screen shows 0 for that poll.
    if (polls == 2) throw engine::JavaError("gone");
    return engine::JavaValue(std::in_place_type<int64_t>, int64_t(polls) * 300 * 1048576);
  };
  VOProvision::BuildData(*boot);
  Frames(1);  // the folder is read a frame after its progress text
  EXPECT_EQ(boot->detail, "Building game data from your copy…  300 / 1044 MB");
  // 300 MB is 314572800 bytes, about 0.287 of the target. The target itself shows as 1044 MB,
  // rounded down.
  EXPECT_FLOAT_EQ(boot->progress, float(300.0 * 1048576 / 1095338033.0));
  Frames(1, 0.3);
  EXPECT_EQ(boot->detail, "Building game data from your copy…  0 / 1044 MB");
  Frames(1, 0.3);
  EXPECT_EQ(polls, 3);
  EXPECT_TRUE(boot->HasGameData());
}

// ---- the finished-file flow and verification -------------------------------------------------

TEST_F(VOProvisionTest, TheFinishedFileFlowChecksSizeAndSpaceThenCopies) {
  struct Case {
    const char* name;
    int64_t size;
    int64_t free;
    std::string error;
  };
  // The size is checked before the space, so the short file gets its own message. For 64 MiB,
  // 134217727 free bytes are still refused and 134217728 are enough, so the room needed is more
  // than the 64 MB the message names.
  const std::vector<Case> cases = {
      {"one byte short", 67108863, 0, "That file is only 63 MB — the game data should be several hundred MB.\n\nDid you pick the patch instead of the .obb?"},
      {"no room", 67108864, 134217727, "Not enough free space: 64 MB needed, 127 MB free."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Path("dl/main.obb");
    MakeFile(file, c.size);
    free = c.free;
    Answer(PickAnswer::File(file));
    VOProvision::PickExistingObb(*boot);
    EXPECT_EQ(boot->detail, "Choose the finished .obb…");
    Pump(4);
    EXPECT_EQ(boot->error, c.error);
    EXPECT_FALSE(fs::exists(VOBoot::bootObbPath));
  }

  // Exactly 64 MiB with just enough room is copied into place and stamped.
  const std::string file = Path("dl/main.obb");
  MakeFile(file, 67108864);
  free = 134217728;
  Answer(PickAnswer::File(file));
  VOProvision::PickExistingObb(*boot);
  // Stops where the copy has been started and shows its first progress; the next frames let it
  // finish.
  Pump(3);
  EXPECT_EQ(boot->detail, "Installing game data…  0 / 64 MB");
  Pump(3);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(Stamp(), "nohash:67108864");
  EXPECT_EQ(fs::file_size(VOBoot::bootObbPath), 67108864u);
  EXPECT_FALSE(AnyPart(VOBoot::bootObbDir));
  // Removes the result by hand, so the steps below start without data and without a stamp.
  fs::remove(VOBoot::bootObbPath);
  fs::remove(file);
  fs::remove(VOBoot::StampPath());

  // Cancel and time-out both cancel.
  Answer(PickAnswer::Cancel());
  VOProvision::PickExistingObb(*boot);
  Pump(3);
  EXPECT_EQ(boot->stage, Stage::Hub);
  // No answer is queued this time. When the time-out comes, this flow returns quietly to the hub,
  // where the folder flow shows an error.
  VOProvision::PickExistingObb(*boot);
  Pump(1);
  Clock().AdvanceReal(301.0);
  Frames(2);
  EXPECT_EQ(boot->stage, Stage::Hub);

  // A copy that ends in an error leaves nothing and stamps nothing.
  Answer(PickAnswer::File(Path("gone.obb")));
  // The file does not exist, so its size is unknown and the size check lets it through; the copy
  // is what fails.
  VOProvision::PickExistingObb(*boot);
  Pump(4);
  EXPECT_TRUE(boot->error.starts_with("Copy failed: ")) << boot->error;
  EXPECT_FALSE(fs::exists(VOBoot::StampPath()));
  EXPECT_FALSE(AnyPart(VOBoot::bootObbDir));
}

TEST_F(VOProvisionTest, VerificationComparesTheDigestWithoutCase) {
  // The routine is started directly, so the binding a flow would have made first is made here.
  ASSERT_TRUE(VOProvision::Bind());
  WriteText(VOBoot::bootObbPath, "abc");
  const std::string digest = engine::Crypto::Sha256FileHex(VOBoot::bootObbPath).value_or("");
  std::string upper = digest;
  // The cast is needed because toupper is undefined for a negative char.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));

  VOBoot::EXPECTED_OBB_SHA256 = upper;
  boot->StartRoutine(VOProvision::VerifyAndFinish(*boot));
  // The text is there before any frame has run: the routine goes as far as its first wait when it
  // is started.
  EXPECT_EQ(boot->detail, "Verifying game data…");
  Frames(2);
  // The digest runs on the helper's thread: the screen keeps drawing its progress meanwhile.
  EXPECT_EQ(boot->stage, Stage::Busy);
  EXPECT_FALSE(fs::exists(VOBoot::StampPath()));
  RunWork();
  Frames(2, 0.25);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  // The stamp carries the expected digest exactly as it was set, in capitals, and the three bytes
  // of "abc". The start builds its comparison from the same setting, so the two agree.
  EXPECT_EQ(Stamp(), upper + ":3");

  // A mismatch keeps the file and drops the old stamp, so the next start rejects it.
  VOBoot::EXPECTED_OBB_SHA256 = std::string(64, '0');
  boot->StartRoutine(VOProvision::VerifyAndFinish(*boot));
  Frames(1);
  RunWork();
  Frames(2, 0.25);
  EXPECT_EQ(boot->error, "The installed game data is corrupt or belongs to a different build.");
  EXPECT_TRUE(fs::exists(VOBoot::bootObbPath));
  EXPECT_FALSE(fs::exists(VOBoot::StampPath()));
}

// An install whose file is in place but could not be stamped or checked: the file and the
// pending mark stay, so the next start checks the file again rather than deleting it.
TEST_F(VOProvisionTest, AnInstallThatCannotBeStampedOrCheckedIsCheckedAgainAtTheNextStart) {
  const auto helper = std::make_shared<Override>(engine::JavaBridge::FindClass(engine::android::VOPicker::ClassName));
  engine::JavaBridge::RegisterClass(helper);
  const std::string picker(engine::android::VOPicker::ClassName);
  struct Case {
    const char* name;
    std::string digest;  // expected of the data file; "" checks none
    std::function<void()> arrange;
    std::string error;  // "" when the install reports success
  };
  // Without an expected digest a stamp that cannot be written is only logged, and the install
  // still succeeds. With one, each way the digest can fail ends the flow with an error, and a
  // failure without a text gets a fixed one. The pending mark stays in all these rows.
  const std::vector<Case> cases = {
      {"the stamp path is a folder", "", [] { fs::create_directories(VOBoot::StampPath()); }, ""},
      {"the digest does not start", std::string(64, 'a'),
       [&] { engine::JavaBridge::ScriptFailure(picker, "startSha256", "io", 1); },
       "Could not verify the game data: io"},
      {"the digest reports an error", std::string(64, 'a'),
       [&] {
         helper->fns["getSha256Error"] = [](const engine::JavaArgs&) {
           return engine::JavaValue(std::in_place_type<std::string>, std::string("read error"));
         };
       },
       "Could not verify the game data: read error"},
      {"its answer cannot be read", std::string(64, 'a'),
       [&] { engine::JavaBridge::ScriptFailure(picker, "getSha256Error", "gone", 1); },
       "Could not verify the game data: gone"},
      {"a failure without a text", std::string(64, 'a'),
       [&] { engine::JavaBridge::ScriptFailure(picker, "getSha256Result", "", 1); },
       "Could not verify the game data: no digest was computed"},
      {"no digest and no error", std::string(64, 'a'),
       [&] {
         helper->fns["getSha256Result"] = [](const engine::JavaArgs&) {
           return engine::JavaValue(std::in_place_type<std::string>, std::string());
         };
       },
       "Could not verify the game data: no digest was computed"},
  };
  const std::string file = Path("dl/main.obb");
  MakeFile(file, 67108864);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the old stamp is written, because StampFor puts the digest into it.
    VOBoot::EXPECTED_OBB_SHA256 = c.digest;
    // A stamp of an earlier install, which must not vouch for a file that was not checked.
    if (!c.digest.empty()) WriteText(VOBoot::StampPath(), VOBoot::StampFor(67108864));
    // The faults are arranged after the old stamp is written, since one of them turns the stamp
    // path into a folder.
    c.arrange();
    Answer(PickAnswer::File(file));
    VOProvision::PickExistingObb(*boot);
    // Stops as soon as the flow ends; the limit turns a flow that hangs into failed expectations
    // instead of an endless loop.
    for (int i = 0; i < 12 && boot->stage == Stage::Busy; ++i) Pump(1);
    if (c.error.empty()) {
      EXPECT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_TRUE(log.Contains("VOProv: game data installed (67108864 bytes) at " + VOBoot::bootObbPath));
      bool logged = false;
      for (const std::string& line : ProvLines()) {
        logged |= line.starts_with("VOProv: could not write the data stamp (");
      }
      EXPECT_TRUE(logged);
    } else {
      EXPECT_EQ(boot->stage, Stage::Failed);
      EXPECT_EQ(boot->error, c.error);
      // The stamp of the earlier install matched in size and digest, so left in place it would
      // have vouched for a file that was not checked.
      EXPECT_FALSE(fs::exists(VOBoot::StampPath()));
    }
    EXPECT_TRUE(fs::exists(VOBoot::PendingPath()));
    EXPECT_EQ(fs::file_size(VOBoot::bootObbPath), 67108864u) << "the data file stays";

    // Plays the next start: the mark that was left makes the hook keep the file and ask for a new
    // check.
    VOBoot::Boot();
    EXPECT_FALSE(VOBoot::bootDataOk);
    EXPECT_EQ(VOBoot::bootWhy, "the last install was interrupted — the game data will be checked again");
    EXPECT_TRUE(fs::exists(VOBoot::bootObbPath));
    // Only the start is looked at here: the screen the hook made goes before it runs.
    for (VOBoot* made : engine::World::FindAll<VOBoot>()) {
      if (made != boot) engine::DestroyNow(made->Object());
    }

    engine::JavaBridge::ClearScriptedFailures();
    helper->fns.clear();
    // remove_all, because the first row leaves a folder at this path.
    fs::remove_all(VOBoot::StampPath());
    fs::remove(VOBoot::PendingPath());
    fs::remove(VOBoot::bootObbPath);
    log.Clear();
  }
}

// A failed install over stamped data leaves no pending mark: the data in place still passes.
TEST_F(VOProvisionTest, AFailedReinstallLeavesTheInstalledDataUsable) {
  MakeFile(VOBoot::bootObbPath, 67108864);
  WriteText(VOBoot::StampPath(), VOBoot::StampFor(67108864));
  Answer(PickAnswer::File(Path("gone.obb")));
  VOProvision::PickExistingObb(*boot);
  // The picked file does not exist, so the copy ends in an error before it can replace the data in
  // place.
  for (int i = 0; i < 12 && boot->stage == Stage::Busy; ++i) Pump(1);
  EXPECT_EQ(boot->stage, Stage::Failed);
  EXPECT_TRUE(boot->error.starts_with("Copy failed: ")) << boot->error;
  EXPECT_FALSE(fs::exists(VOBoot::PendingPath()));

  VOBoot::Boot();
  // The old file and its stamp still match. A pending mark left behind would have made this start
  // refuse them as an interrupted install.
  EXPECT_TRUE(VOBoot::bootDataOk) << VOBoot::bootWhy;
  EXPECT_EQ(VOBoot::bootWhy, "");
  for (VOBoot* made : engine::World::FindAll<VOBoot>()) {
    if (made != boot) engine::DestroyNow(made->Object());
  }
}

TEST_F(VOProvisionTest, WithoutTheBridgeEveryFlowSaysSo) {
  // With an empty method name the failure applies to the class itself, so binding fails and no
  // flow gets as far as a call.
  engine::JavaBridge::ScriptFailure(std::string(engine::android::VOPicker::ClassName), "", "class not found");
  for (auto start : {&VOProvision::PickGameFolder, &VOProvision::PickPatch, &VOProvision::BuildData,
                     &VOProvision::PickExistingObb}) {
    boot->error.clear();
    // The error is there without a frame: each flow binds before it starts a routine.
    start(*boot);
    EXPECT_EQ(boot->error, "Android bridge unavailable.");
  }
  EXPECT_FALSE(VOProvision::Ready());
  EXPECT_FALSE(VOProvision::HasApplier());
  EXPECT_TRUE(log.Contains("VOProv: bind failed class not found"));
}

// ---- a kill, a second flow, a stale part -------------------------------------------------------

TEST_F(VOProvisionTest, FolderSizesCountOnlyWholeSizesAndStopAtTheLargest) {
  const std::string huge = "9223372036854775807";
  const VOProvision::Resolved plain = VOProvision::CheckIndex(IndexOf(""), 0);
  ASSERT_TRUE(plain.ok) << plain.error.value_or("");
  // A row below zero takes nothing away.
  const VOProvision::Resolved negative = VOProvision::CheckIndex(IndexOf("", {}, {"Extra_A\t-1073741824\tid:a"}), 0);
  ASSERT_TRUE(negative.ok);
  // The two texts are equal, so the 1 GiB below zero was not subtracted from the total.
  EXPECT_EQ(negative.info, plain.info);
  // Two of the largest sizes: the sum stops at 2^63 - 1 bytes, 8796093022207 MB.
  const VOProvision::Resolved big =
      VOProvision::CheckIndex(IndexOf("", {}, {"Extra_A\t" + huge + "\tid:a", "Extra_B\t" + huge + "\tid:b"}), 0);
  ASSERT_TRUE(big.ok);
  // The count covers the ten files of the manifest, while the MB figure adds up the whole index,
  // extra files included. Without the stop at the largest value, the second huge size would
  // overflow the sum.
  EXPECT_EQ(big.info, "10 files verified, 8796093022207 MB");
}

TEST_F(VOProvisionTest, ThePendingMarkStandsWhileTheCopyRunsAndGoesWithTheStamp) {
  const std::string file = Path("dl/main.obb");
  MakeFile(file, 67108864);
  Answer(PickAnswer::File(file));
  VOProvision::PickExistingObb(*boot);
  // Up to the frame that starts the copy; the copy itself has not run.
  for (int i = 0; i < 8 && !boot->detail.starts_with("Installing game data…"); ++i) Pump(1);
  ASSERT_EQ(boot->stage, Stage::Busy) << boot->error;
  ASSERT_FALSE(fs::exists(VOBoot::bootObbPath));
  // The mark is written before the copy starts. If the app is killed after the file is in place
  // but before its stamp, the next start finds the mark and keeps the file.
  EXPECT_EQ(engine::Files::ReadAllText(VOBoot::PendingPath()).value.value_or(""), VOBoot::bootObbPath + "\n");
  Pump(4);
  ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
  EXPECT_EQ(Stamp(), "nohash:67108864");
  EXPECT_FALSE(fs::exists(VOBoot::PendingPath()));
}

TEST_F(VOProvisionBuildTest, TheFreeSpaceCheckCountsThePartItWillReplace) {
  // 10 bytes short of the 1,229,555,761 needed, and a 10-byte ".part" an interrupted build left.
  free = 1229555751;
  WriteText(VOBoot::bootObbPath + ".part", "0123456789");
  VOProvision::BuildData(*boot);
  Pump(3);
  // 1229555751 free bytes and the 10 of the old part make exactly the 1229555761 needed, so the
  // build goes ahead.
  EXPECT_NE(boot->error, "Not enough free space: about 1172 MB needed, 1172 MB free.");
  EXPECT_TRUE(log.Contains("VOProv: applyPatch starting -> " + VOBoot::bootObbPath + " (target 1095338033 bytes)"));
  RunWork();
  Pump(2);
  // The stand-in's decoder refuses the patch; what it made is gone, the old part with it.
  EXPECT_FALSE(AnyPart(VOBoot::bootObbDir));

  // One byte less free space than that still fails.
  free = 1229555750;
  // The first build removed the part, so it is written again: 1229555750 + 10 is one byte short.
  WriteText(VOBoot::bootObbPath + ".part", "0123456789");
  VOProvision::BuildData(*boot);
  Pump(3);
  EXPECT_EQ(boot->error, "Not enough free space: about 1172 MB needed, 1172 MB free.");
}

TEST_F(VOProvisionBuildTest, APickThatEndsWhileABuildRunsEndsItsOwnFlowWithoutActing) {
  // The finished-file picker is left with Back: its waiter still runs.
  VOProvision::PickExistingObb(*boot);
  Pump(2);
  ASSERT_TRUE(boot->cancellable);
  // The test sets the stage as leaving the picker would. The waiter is not stopped by that and
  // will still take an answer.
  boot->stage = Stage::Hub;

  // A build starts meanwhile and keeps the helper busy.
  VOProvision::BuildData(*boot);
  // Frames without the helper's work: the patch is started but cannot finish, so the helper stays
  // busy.
  Frames(2, 0.25);
  ASSERT_EQ(helper->calls["applyPatch"], 1) << boot->error;

  // The late answer arrives while the patch runs.
  const std::string file = Path("dl/main.obb");
  MakeFile(file, 67108864);
  // Written by hand, because the picker opened above had no answer queued.
  WriteText(VOProvision::ResultPath(VOProvision::FILE_RESULT), ContentUri::ForDocument(file) + "\n");
  Frames(3, 0.25);
  // The late answer is used up and dropped. Acting on it would start a copy to the same data path
  // the running patch is building.
  EXPECT_EQ(helper->calls["installFile"], 0);
  EXPECT_TRUE(log.Contains("VOProv: a pick ended while another flow is busy; it is dropped"));
  EXPECT_TRUE(boot->detail.starts_with("Building game data from your copy…")) << boot->detail;
  RunWork();
  Pump(3);
  EXPECT_TRUE(boot->error.starts_with("Could not build the game data:\n")) << boot->error;
  EXPECT_FALSE(AnyPart(VOBoot::bootObbDir));
}

TEST_F(VOProvisionTest, AResultFilePastItsSizeCapIsNoAnswer) {
  const std::string path = VOProvision::ResultPath(VOProvision::FILE_RESULT);
  const std::string uri = ContentUri::ForDocument(Path("dl/main.obb"));
  // Blanks and the carriage return around the first line are trimmed, and the second line is
  // ignored.
  WriteText(path, " " + uri + " \r\nmore\n");
  EXPECT_EQ(VOProvision::ReadPickResult(path), uri);
  EXPECT_FALSE(fs::exists(path));
  // One URI padded past 64 KiB: no picker writes that, so it answers nothing.
  WriteText(path, uri + "\n" + std::string(65536, 'x'));
  // Too large a file gives the same empty text as a cancelled pick. It is deleted all the same, so
  // the next wait does not find it.
  EXPECT_EQ(VOProvision::ReadPickResult(path), "");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
