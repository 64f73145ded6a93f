/*
 * Runs the game for a bounded number of frames, fed by an optional input script, and reports what
 * happened. Prepare checks the build list, the script and the options and gives back a
 * PreparedRun; Run starts the engine, loads the first scene and, for each frame, applies script
 * steps, runs the engine and lets Recorder and CompanionWatch compare the world with the frame
 * before. Summary turns the resulting report into text. On simulated Android the program can
 * relaunch itself: WriteContinuation then leaves an account on disk, and ReadContinuation in the
 * next process picks up the next part of the script from it.
 */
#include "app/ScriptedRun.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/Scene.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Shape2D.h"
#include "engine/platform/App.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/reflect/JsonText.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/GuiComposite.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiText.h"
#include "app/CompanionWatch.h"
#include "combat/HealthManager.h"
#include "flow/GameManager.h"
#include "flow/ProjectPhysics.h"
#include "persistence/AchievementsList.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"
#include "services/AchievementHandler.h"
#include "ui/hud/AchievementPopup.h"
#include "ui/menus/UIManager.h"

namespace app {

namespace {

// Takes one value, the path of the account; the relaunch code below removes and appends the two
// together.
constexpr std::string_view ContinueOption = "--continue-run";
constexpr const char* ContinueFileName = "emberwake-relaunch.json";
// A stand-in figure for the free space of the data file's volume, in bytes.
constexpr const char* FreeBytesVariable = "EMBERWAKE_FREE_BYTES";
// Another address for the release check's feed (tests keep it on the machine).
constexpr const char* ReleaseFeedVariable = "EMBERWAKE_RELEASE_API_HOST";

// This program's own command line, read back as the kernel holds it.
std::vector<std::string> OwnCommandLine() {
  std::vector<std::string> argv;
  if (const auto cmdline = engine::Files::ReadAllBytes("/proc/self/cmdline")) {
    std::string arg;
    // The kernel ends each argument with a zero byte, so a zero closes the current one. An empty
    // argument is kept as an empty string, which holds the later ones in their places.
    for (const uint8_t byte : *cmdline) {
      if (byte != 0) {
        arg += char(byte);
        continue;
      }
      argv.push_back(std::move(arg));
      arg.clear();
    }
  }
  return argv;
}

// On simulated Android the port's Java helpers answer through the desktop: worker threads for
// copying and patching, a folder dialog for the pickers (--realtime) or the script's pick
// steps, and a relaunch of this very program that continues the run's account and script.
// A scripted run does the helpers' work between its frames, so that the frame a job ends on is
// the same in every run.
void InstallAndroidStandIns(bool realTime, engine::Executor* jobs, const std::string& continueFile,
                            std::function<void()> beforeRestart) {
  engine::android::AndroidConfig android;
  android.desktopPicker = realTime;
  android.executor = jobs;
  android.hasSecondary = engine::Displays::Count() > 1;
  android.gpuComposesWithCompositor = true;
  std::vector<std::string> argv = OwnCommandLine();
  if (!argv.empty()) {
    // The first argument may be a bare name or a relative path; this link leads to the running
    // program whatever the working folder is.
    argv.front() = "/proc/self/exe";
    // The relaunch names the account of this run in place of any it was given.
    for (auto it = argv.begin(); it != argv.end();) {
      if (*it == ContinueOption) {
        // The option goes together with its value, and erase gives the element after them, so the
        // loop does not step on here. With "--continue-run a.json --png-every 5" the pair
        // "--png-every 5" remains, and the new account is appended behind it.
        it = argv.erase(it, std::min(it + 2, argv.end()));
      } else {
        ++it;
      }
    }
    argv.emplace_back(ContinueOption);
    argv.push_back(continueFile);
    android.restartCommand = std::move(argv);
    android.beforeRestart = std::move(beforeRestart);
  }
  engine::android::Install(android);
  if (const char* host = std::getenv(ReleaseFeedVariable)) VOUpdate::ApiHost = host;
  if (const char* figure = std::getenv(FreeBytesVariable)) {
    int64_t bytes = 0;
    const std::string_view text = figure;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // The number must use up the whole text: "12GB" parses as 12 but stops at the G, so it is
    // refused with the warning and FreeBytes stays as it was.
    if (ec == std::errc() && end == text.data() + text.size()) {
      VOProvision::FreeBytes = [bytes](const std::string&) { return bytes; };
    } else {
      engine::Log::Warning(engine::Format("emberwake: {0} is not a whole number of bytes; ignored", FreeBytesVariable));
    }
  }
}

// A pick step's path: as written when absolute, else from the script's folder.
engine::android::PickAnswer AnswerOf(const engine::InputScriptFile::Step& step, const std::string& scriptFolder) {
  using Kind = engine::InputScriptFile::PickKind;
  // A cancel needs no path, so it is answered before one is built.
  if (step.pick == Kind::Cancel) return engine::android::PickAnswer::Cancel();
  std::error_code ignored;
  const std::filesystem::path written(step.path);
  // The script's folder may itself be relative, so the joined path is made absolute against the
  // working folder. With /work as that folder, script folder "runs" and a step path of
  // "../mods/x", the answer is /work/mods/x. Normalising works on the text alone and does not
  // resolve symbolic links.
  const std::string path = std::filesystem::absolute(
                               written.is_absolute() ? written : std::filesystem::path(scriptFolder) / written, ignored)
                               .lexically_normal()
                               .string();
  return step.pick == Kind::Folder ? engine::android::PickAnswer::Folder(path)
                                   : engine::android::PickAnswer::File(path);
}

constexpr std::string_view BootSceneName = "Pre_Menu_Intro";
// Serves both as the length of a run with neither a frame count nor a script and as the tail after
// a script's last step.
constexpr int DefaultFrames = 600;
// Slots are numbered from 1 to this count, while the array of stamps is indexed from 0, hence the
// slot - 1 at its uses.
constexpr int SaveSlots = 4;
// The yardstick for the time shares in Summary: a frame of 25 ms counts as 150.0%.
constexpr double FrameBudgetMs = 1000.0 / 60.0;

// A line of 0 or less means the place is unknown, and the path then stands alone.
std::string FileLine(const std::string& path, int line) {
  return line > 0 ? path + ":" + std::to_string(line) : path;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The same rules the scene loader applies, checked up front so that a bad list stops the run
// before anything is written.
bool CheckBuildList(const std::string& dataFolder, std::string& error) {
  const std::string path = engine::Files::Combine(dataFolder, "build.json");
  // A missing file gets a message of its own, which tells the user what a data folder needs; a
  // file that exists but cannot be read gives the system's reason.
  if (!engine::Files::FileExists(path)) {
    error = path + ": no build list (a data folder needs build.json naming its scenes)";
    return false;
  }
  const auto text = engine::Files::ReadAllText(path);
  if (!text) {
    error = path + ": cannot be read: " + text.status.message;
    return false;
  }
  return CheckBuildListText(*text, path, error);
}

bool HasBuildScene(std::string_view name) {
  for (int i = 0; i < engine::Scenes::BuildCount(); ++i) {
    if (engine::Scenes::NameAt(i) == name) return true;
  }
  return false;
}

// A slot file's identity, size and write time: any change between frames is a save. Slots are
// written to a new file that replaces the old one, so the file number changes with every save,
// even when the clock's grain or the size would not tell two saves apart.
struct SlotStamp {
  bool exists = false;
  ino_t inode = 0;
  off_t size = 0;
  int64_t writtenNs = 0;
  bool operator==(const SlotStamp&) const = default;
};

// A missing file, or something that is not a regular file, gives the empty stamp with exists
// false. The time joins seconds and nanoseconds in one number: 2 s and 5 ns become 2000000005.
SlotStamp StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, info.st_ino, info.st_size, int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// Slot 1 is user1.dat. The folder comes from the engine, so the engine has to be initialised
// before this is called.
std::string SlotPath(int slot) {
  return engine::Files::Combine(engine::App::PersistentFolder(), "user" + std::to_string(slot) + ".dat");
}

// Gathers the game's side of the report. It is made after the engine starts and before the first
// scene loads, and must be gone before the engine shuts down, because its callbacks hold this;
// that is also why it cannot be copied. AfterFrame is to be called once after each frame, since
// most notes come from comparing two frames.
class Recorder {
 public:
  explicit Recorder(RunReport& report) : report_(report) {
    sceneToken_ = engine::Scenes::ActiveChanged().Add([this](engine::Scene*, engine::Scene* next) {
      // The next scene can be null, and then there is nothing to name.
      if (next != nullptr) report_.scenesEntered.push_back(next->Name());
    });
    logToken_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      // Levels from Error upwards count as errors, while the warning count takes that one level
      // only.
      if (entry.level >= engine::LogLevel::Error) ++report_.errorsLogged;
      if (entry.level == engine::LogLevel::Warning) ++report_.warningsLogged;
    });
    // The baseline: slot files already in the save folder when the run begins are not counted as
    // saves.
    for (int slot = 1; slot <= SaveSlots; ++slot) stamps_[slot - 1] = StampOf(SlotPath(slot));
  }
  ~Recorder() {
    engine::Scenes::ActiveChanged().Remove(sceneToken_);
    engine::Log::RemoveSink(logToken_);
    // Enemies still alive hold a callback that captures this recorder. Those already destroyed
    // have an empty reference and are skipped.
    for (const Watched& watched : enemies_) {
      if (HealthManager* health = watched.health.Get()) health->OnDeath.Remove(watched.token);
    }
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void AfterFrame(int frame) {
    WatchEnemies();
    CountGeo();
    NoteScreens();
    NotePopups(frame);
    NoteSetup();
    for (int slot = 1; slot <= SaveSlots; ++slot) {
      const SlotStamp now = StampOf(SlotPath(slot));
      // A file that vanishes is no save, but its empty stamp is still stored below, so writing it
      // anew counts as one. A slot gets at most one entry per frame, under the scene active once
      // the frame is over.
      if (now.exists && !(now == stamps_[slot - 1])) {
        report_.saves.push_back({slot, frame, engine::World::ActiveScene().Name()});
      }
      stamps_[slot - 1] = now;
    }
  }

 private:
  struct Watched {
    engine::Ref<HealthManager> health;
    // The address is kept beside the reference because a reference to a destroyed enemy no longer
    // yields it, and it is the key to take out of watchedAt_.
    const void* at = nullptr;
    engine::Event<>::Token token = 0;
  };

  // Every enemy that comes to be, pooled ones included, counts each of its deaths.
  void WatchEnemies() {
    // Dead entries go first. A new enemy may be given the address of a destroyed one and would
    // otherwise be taken for one already watched.
    std::erase_if(enemies_, [this](const Watched& watched) {
      if (watched.health) return false;
      watchedAt_.erase(watched.at);
      return true;
    });
    for (HealthManager* health : engine::World::FindAll<HealthManager>(true)) {
      // The insert fails for an enemy already watched. Without this test each frame would add
      // another callback and one death would count many times.
      if (!watchedAt_.insert(health).second) continue;
      const auto token = health->OnDeath.Add([this] { ++report_.enemiesKilled; });
      enemies_.push_back({engine::Ref<HealthManager>(health), health, token});
    }
  }

  // Geo gained on one player's data from frame to frame; a loaded save brings a data of its
  // own, and what it holds was not picked up in this run.
  void CountGeo() {
    // Holding the last data by shared pointer keeps it alive, so a new one cannot turn up at the
    // same address and pass for it.
    std::shared_ptr<PlayerData> data = PlayerData::sharedInstance();
    // Losses are not subtracted: geo going 50, 65, 40, 45 adds 15, nothing and 5, which makes 20.
    // The comparison sees the net change of a frame, and the first frame with a new data sets the
    // base.
    if (data != nullptr && data == lastData_ && data->geo > lastGeo_) report_.geoPickedUp += data->geo - lastGeo_;
    lastGeo_ = data != nullptr ? data->geo : 0;
    lastData_ = std::move(data);
  }

  // The screens a player opens: the menu pages (the children of the UI manager's menu canvas,
  // else of the manager's own object, with a canvas group of their own) and the panes of the
  // inventory (the children of the object its machine runs on). Each showing is noted in order,
  // and the screens still shown are kept for the end.
  void NoteScreens() {
    // Entries of destroyed objects are dropped before the lookups, since a new screen may reuse
    // the address.
    std::erase_if(screens_, [](const auto& entry) { return !entry.second.object; });
    std::vector<engine::SceneObject*> now;
    for (UIManager* manager : engine::World::FindAll<UIManager>(true)) {
      const engine::UiCanvas* canvas = manager->UICanvas.Get();
      const engine::Transform& pages = canvas != nullptr ? canvas->Transform() : manager->Object().Transform();
      for (int i = 0; i < pages.ChildCount(); ++i) {
        engine::SceneObject& page = pages.Child(i)->Object();
        // Children of the menu canvas without a canvas group are not taken for pages.
        if (page.Get<engine::UiCanvasGroup>() != nullptr) now.push_back(&page);
      }
    }
    for (engine::Machine* machine : engine::World::FindAll<engine::Machine>(true)) {
      if (machine->Name() != InventoryMachineName) continue;
      const engine::Transform& panes = machine->Object().Transform();
      for (int i = 0; i < panes.ChildCount(); ++i) now.push_back(&panes.Child(i)->Object());
    }
    // Rebuilt in each frame, so the list of the last frame is the one that remains.
    report_.screensShownAtEnd.clear();
    for (engine::SceneObject* screen : now) {
      // try_emplace leaves a known screen's entry alone. A new one starts as not active, so a
      // screen that is already showing when first seen counts as opened.
      Shown& shown = screens_.try_emplace(screen, Shown{engine::Ref<engine::SceneObject>(screen), false}).first->second;
      const bool active = screen->ActiveInTree();
      if (active && !shown.active) report_.screensOpened.push_back(screen->name);
      if (active) report_.screensShownAtEnd.push_back(screen->name);
      shown.active = active;
    }
  }

  // Each achievement pop-up as it comes up, by the title it shows.
  void NotePopups(int frame) {
    std::erase_if(popups_, [](const auto& entry) { return !entry.second.object; });
    for (AchievementPopup* popup : engine::World::FindAll<AchievementPopup>(true)) {
      engine::SceneObject& object = popup->Object();
      // The same test as for screens: a pop-up is noted in the frame it turns active and again
      // only after it has been inactive in between.
      Shown& shown =
          popups_.try_emplace(&object, Shown{engine::Ref<engine::SceneObject>(&object), false}).first->second;
      const bool active = object.ActiveInTree();
      if (active && !shown.active) {
        const engine::UiText* title = popup->nameText.Get();
        report_.achievementPopups.push_back(
            engine::Format("{0} at frame {1}", title != nullptr ? title->text : "", frame));
      }
      shown.active = active;
    }
  }

  // The reference tells whether the object at the key's address still lives; active holds its
  // state in the frame before.
  struct Shown {
    engine::Ref<engine::SceneObject> object;
    bool active = false;
  };

  // What a set-up flow can leave behind, to tell its result from.
  struct SetupState {
    std::string srcUri;
    std::string patchUri;
    bool hasGameData = false;
    std::string doneMessage;
  };

  // Without a line feed find gives npos, and substr then keeps the whole text.
  static std::string FirstLine(std::string_view text) { return std::string(text.substr(0, text.find('\n'))); }

  static std::string ShownName(const VOBoot& boot) {
    // The stage comes before the page: while the boot is busy or has failed, the page beneath is
    // not reported. In the Hub stage the page gives the name.
    switch (boot.stage) {
      case VOBoot::Stage::Busy:
        return "Busy";
      case VOBoot::Stage::Failed:
        return "Failed";
      case VOBoot::Stage::Hub:
        break;
    }
    switch (boot.page) {
      case VOBoot::Page::Import:
        return "Import";
      case VOBoot::Page::Saves:
        return "Saves";
      case VOBoot::Page::Mods:
        return "Mods";
      case VOBoot::Page::Menu:
        break;
    }
    return "Menu";
  }

  static SetupState StateOf(const VOBoot& boot) {
    return {VOBoot::SrcUri(), VOBoot::PatchUri(), boot.HasGameData(), boot.doneMessage};
  }

  // Names the outcome by what differs from the state before the flow, in a fixed order of weight.
  // A failure comes first; after it, newly present game data outranks a newly chosen folder, then
  // a patch, then a new message. A flow that changed none of these counts as cancelled.
  static std::string ResultOf(const VOBoot& boot, const SetupState& before) {
    if (boot.stage == VOBoot::Stage::Failed) return "failed: " + FirstLine(boot.error);
    const SetupState now = StateOf(boot);
    if (now.hasGameData && !before.hasGameData) return "game data installed";
    if (!now.srcUri.empty() && now.srcUri != before.srcUri) {
      return "folder chosen (" + engine::Prefs::GetString(VOBoot::PP_SRC_INFO) + ")";
    }
    if (!now.patchUri.empty() && now.patchUri != before.patchUri) {
      return "patch chosen (" + engine::Prefs::GetString(VOBoot::PP_PATCH_INFO) + ")";
    }
    if (!now.doneMessage.empty() && now.doneMessage != before.doneMessage) return FirstLine(now.doneMessage);
    return "cancelled";
  }

  // The port's set-up screen: each page or stage as it comes up, and each flow from its first
  // step to the stage it ends on. A flow that fails at a check before its first step shows none.
  void NoteSetup() {
    const VOBoot* boot = engine::World::FindFirst<VOBoot>();
    if (boot == nullptr) {
      // Forgetting the name lets a set-up screen that appears later have its first page noted,
      // even if it is the same page as before.
      lastShown_.clear();
      return;
    }
    // A page is noted when its name differs from that of the last frame, so Menu, Busy, Busy, Menu
    // gives three entries.
    const std::string shown = ShownName(*boot);
    if (shown != lastShown_) report_.setupPages.push_back(shown);
    const bool busy = boot->stage == VOBoot::Stage::Busy;
    // The first busy frame opens a flow and fixes both its name and the state its result is
    // compared with. Later steps of the same flow change neither.
    if (busy && !inFlow_) {
      inFlow_ = true;
      // A step's progress follows its text after two blanks ("…  0 / 1044 MB").
      flowName_ = FirstLine(boot->detail);
      flowName_ = flowName_.substr(0, flowName_.find("  "));
      before_ = StateOf(*boot);
    } else if (!busy && inFlow_) {
      // The first frame that is no longer busy closes the flow, and the stage and values at that
      // moment decide its result.
      inFlow_ = false;
      report_.setupFlows.push_back({flowName_, ResultOf(*boot, before_)});
    } else if (boot->stage == VOBoot::Stage::Failed && lastShown_ != "Failed") {
      // Reached when the stage is Failed with no flow open and the last frame did not show it yet,
      // so such a failure is noted once. ResultOf returns at the failed stage, so the old before_
      // plays no part.
      report_.setupFlows.push_back({"(before any step)", ResultOf(*boot, before_)});
    }
    lastShown_ = shown;
  }
  static constexpr std::string_view InventoryMachineName = "Inventory Control";

  RunReport& report_;
  // Looked up by address only, never walked: the order of the report comes from the frames.
  std::unordered_map<const engine::SceneObject*, Shown> screens_;
  std::unordered_map<const engine::SceneObject*, Shown> popups_;
  engine::Event<engine::Scene*, engine::Scene*>::Token sceneToken_{};
  int logToken_ = 0;
  SlotStamp stamps_[SaveSlots];
  std::vector<Watched> enemies_;
  std::unordered_set<const void*> watchedAt_;  // the enemies in enemies_, by address
  std::shared_ptr<PlayerData> lastData_;
  int lastGeo_ = 0;
  std::string lastShown_;
  bool inFlow_ = false;
  std::string flowName_;
  // Has meaning only while inFlow_ is true; it is taken anew at the start of each flow.
  SetupState before_;
};

}  // namespace

bool CheckBuildListText(std::string_view text, const std::string& path, std::string& error) {
  // The depth is measured on the raw text, so that text nested too deep is refused before the
  // parser builds a document from it.
  if (engine::JsonNestingDepth(text) > engine::MaxJsonDepth) {
    error = FileLine(path, 1) + ": not JSON: nested deeper than " + std::to_string(engine::MaxJsonDepth) + " levels";
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = FileLine(path, LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0)) + ": not JSON";
    return false;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond double range: the parser names the literal but not its place.
    const std::string what = e.what();
    const size_t open = what.find('\'');
    const size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
    const std::string literal = close == std::string::npos ? std::string() : what.substr(open + 1, close - open - 1);
    const size_t at = literal.empty() ? std::string_view::npos : text.find(literal);
    error = FileLine(path, at == std::string_view::npos ? 0 : LineOfOffset(text, at)) + ": not JSON: " +
            (literal.empty() ? std::string("a number is out of range") : "the number " + literal + " is out of range");
    return false;
  }
  // The order of the tests matters: indexing a document that is not an object can throw, and
  // indexing a missing key would add it.
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    error = FileLine(path, 1) + ": must be {\"scenes\": [names in build order]}";
    return false;
  }
  // An empty list passes the check; Run then logs a warning and loads no scene.
  for (const auto& name : doc["scenes"]) {
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = FileLine(path, 1) + ": every scene name must be a non-empty text";
      return false;
    }
  }
  return true;
}

namespace {

// The account a relaunched process takes over: which part of the script comes next, how many
// relaunches there were and what the earlier processes did. Read once: the file goes with it.
bool ReadContinuation(const std::string& path, PreparedRun& run, std::string& error) {
  // run.script must already be parsed when this is called, because the account picks one part out
  // of it.
  const auto text = engine::Files::ReadAllText(path);
  if (!text) {
    error = path + ": cannot be read: " + text.status.message;
    return false;
  }
  (void)engine::Files::DeleteFile(path);
  // Exceptions are switched off: malformed text gives a discarded value, which fails the object
  // test below and ends in the same message as a wrong layout.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("part") || !doc["part"].is_number_integer() || !doc.contains("relaunches") ||
      !doc["relaunches"].is_number_integer() || !doc.contains("earlier") || !doc["earlier"].is_string()) {
    error = path + ": not the account of a relaunched run";
    return false;
  }
  run.scriptPart = doc["part"].get<int>();
  run.relaunches = doc["relaunches"].get<int>();
  run.earlierProcesses = doc["earlier"].get<std::string>();
  if (run.script) {
    // Parts count from 0 in the code and from 1 in the message. The part is held in a variable of
    // its own first, since run.script is both the source and the target.
    std::optional<engine::InputScriptFile> part = run.script->Part(run.scriptPart);
    if (!part) {
      error = path + ": the script has no part " + std::to_string(run.scriptPart + 1);
      return false;
    }
    run.script = std::move(part);
  }
  return true;
}

// The report has to be completed before this call, because Summary puts its figures into the
// account.
void WriteContinuation(const std::string& path, int nextPart, const RunReport& report) {
  nlohmann::json doc = {{"part", nextPart},
                        {"relaunches", report.relaunches + 1},
                        {"earlier", report.earlierProcesses + Summary(report)}};
  // The atomic write keeps the next process from finding half an account. A failure is logged and
  // not passed on to the caller.
  if (const engine::FileStatus status = engine::Files::WriteAtomicText(path, doc.dump()); !status) {
    engine::Log::Error("emberwake: cannot keep the run's account in " + path + ": " + status.message);
  }
}

// A write step's file: a relative path that stays inside the save folder.
bool InsideSaveFolder(const std::string& file) {
  const std::filesystem::path path(file);
  if (file.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Normalising folds inner steps, so "a/../b.txt" becomes "b.txt" and is accepted. "a/.." becomes
  // "." and "dir/" has no file name, so both are refused.
  const std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || normal.filename().empty()) return false;
  // In a normalised relative path a ".." survives only where it climbs above the start:
  // "a/../../x" becomes "../x" and is refused.
  return std::none_of(normal.begin(), normal.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

bool CheckWriteSteps(const engine::InputScriptFile& script, const std::string& scriptPath, std::string& error) {
  // All parts are checked here, also those a relaunched process would run later, so that a bad
  // path stops the run before it starts.
  for (int index = 0; index < script.PartCount(); ++index) {
    const std::optional<engine::InputScriptFile> part = script.Part(index);
    if (!part) continue;
    for (const engine::InputScriptFile::Step& step : part->Steps()) {
      if (step.kind != engine::InputScriptFile::StepKind::Write || InsideSaveFolder(step.path)) continue;
      error = FileLine(scriptPath, step.line) + ": write " + step.path + ": the file must lie inside the save folder";
      return false;
    }
  }
  return true;
}

// The script's write step: the text and a line break (nothing for no text), in place, as an
// editor saves a file. A second write within the clock's grain would keep the file's time, and
// readers that watch the time would miss it: the time moves on past the earlier one.
void WriteScriptFile(const engine::InputScriptFile::Step& step, int frame, RunReport& report) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(engine::App::PersistentFolder()) / fs::path(step.path).lexically_normal();
  std::error_code ignored;
  // An error here is ignored because the write below then fails too and reports the reason.
  fs::create_directories(path.parent_path(), ignored);
  const bool existed = fs::is_regular_file(path, ignored);
  // The time is taken before the write, as the write replaces it. For a new file the value is a
  // mere filler, since existed guards its use.
  const fs::file_time_type before = existed ? fs::last_write_time(path, ignored) : fs::file_time_type::min();
  const std::string text = step.text.empty() ? std::string() : step.text + "\n";
  if (const engine::FileStatus status = engine::Files::WriteAllText(path.string(), text); !status) {
    engine::Log::Error("emberwake: " + step.path + ": cannot be written: " + status.message);
    return;
  }
  // If the file was at 10.000000 s and still is after the write, it is set to 10.000001 s. A clock
  // that has moved on leaves the time alone.
  if (existed && fs::last_write_time(path, ignored) <= before) {
    fs::last_write_time(path, before + std::chrono::microseconds(1), ignored);
  }
  // Noted only after a write that succeeded.
  report.filesWritten.push_back(step.path + " at frame " + std::to_string(frame));
}

}  // namespace

// Gives back nothing and fills error at the first check that fails. The engine is not started yet,
// so these checks rely on files and text alone.
std::optional<PreparedRun> Prepare(RunOptions options, std::string& error) {
  PreparedRun run;
  if (!CheckBuildList(options.dataFolder, error)) return std::nullopt;
  if (!options.inputFile.empty()) {
    const auto text = engine::Files::ReadAllText(options.inputFile);
    if (!text) {
      error = options.inputFile + ": cannot be read: " + text.status.message;
      return std::nullopt;
    }
    engine::InputScriptFile::ParseError parseError;
    run.script = engine::InputScriptFile::Parse(*text, &parseError);
    if (!run.script) {
      error = FileLine(options.inputFile, parseError.line) + ": " + parseError.message;
      return std::nullopt;
    }
    // Done on the whole script, before a continuation narrows it to one part.
    if (!CheckWriteSteps(*run.script, options.inputFile, error)) return std::nullopt;
  }
  if (options.pngEvery < 0) {
    error = "--png-every takes a whole number of at least 0";
    return std::nullopt;
  }
  // This comes last for two reasons: it needs the parsed script, and reading the account deletes
  // its file, so a failure in an earlier check leaves that file in place.
  if (!options.continueFile.empty() && !ReadContinuation(options.continueFile, run, error)) return std::nullopt;
  run.options = std::move(options);
  return run;
}

RunReport Run(PreparedRun run) {
  // A reference into run, which therefore must stay alive and keep its options until the end of
  // the function.
  const RunOptions& options = run.options;
  RunReport report;
  report.dataFolder = options.dataFolder;
  report.inputFile = options.inputFile;
  report.secondDisplay = options.secondDisplay;
  // The limit is taken from the first source that has one: the frame option, the script's end
  // frame, or its last step plus the default. A script whose last step is at frame 120 and that
  // names no end runs 720 frames.
  int limit = DefaultFrames;
  if (options.frames) {
    limit = *options.frames;
  } else if (run.script) {
    limit = run.script->EndFrame().value_or(run.script->LastStepFrame() + DefaultFrames);
  }

  report.relaunches = run.relaunches;
  report.earlierProcesses = run.earlierProcesses;
  // Outlives the stand-ins, which the engine's shutdown removes.
  std::unique_ptr<engine::ManualExecutor> jobs;

  engine::EngineConfig config;
  config.dataFolder = options.dataFolder;
  config.persistentFolder = options.persistentFolder;
  config.manualClock = !options.realTime;
  config.commandLine = options.commandLine;
  config.logToStderr = options.logToStderr;
  engine::Engine::Init(config);
  // Taken from the engine rather than from the options, so the report and the account use the
  // folder really in effect.
  report.persistentFolder = engine::App::PersistentFolder();
  ConnectDisplays(options.secondDisplay);
  const bool android = engine::App::IsSimulatedAndroid();
  double totalMs = 0.0;
  // Fills in what can be read only from the running engine, so it must run before the shutdown. It
  // has two callers: the callback before a relaunch and the end of the loop.
  auto finishReport = [&] {
    // A run of no frames has a mean of 0 instead of a division by zero.
    report.meanFrameMs = report.frames > 0 ? totalMs / report.frames : 0.0;
    report.gameSeconds = engine::Time::NowDouble();
    report.activeScene = engine::World::ActiveScene().Name();
    const PlayerData& data = PlayerData::instance();
    report.health = data.health;
    report.maxHealth = data.maxHealth;
    report.geo = data.geo;
    report.quitRequested = engine::Engine::HasQuit();
    // Cleared first because the list is built by appending, and a second call would otherwise
    // double it.
    report.achievementsUnlocked.clear();
    const GameManager* manager = GameManager::UnsafeInstance();
    const AchievementHandler* handler = manager != nullptr ? manager->achievementHandler.Get() : nullptr;
    const AchievementsList* list = handler != nullptr ? handler->GetAchievementsList() : nullptr;
    if (Platform* platform = Platform::Current(); platform != nullptr && list != nullptr) {
      for (const Achievement& achievement : list->Achievements()) {
        // A platform that gives no answer counts as not unlocked.
        if (platform->IsAchievementUnlocked(achievement.key).value_or(false)) {
          report.achievementsUnlocked.push_back(achievement.key);
        }
      }
    }
  };
  if (android) {
    // In a real-time run jobs stays null, and the loop then has no helper work to do itself.
    if (!options.realTime) jobs = std::make_unique<engine::ManualExecutor>();
    const std::string continueFile = engine::Files::Combine(report.persistentFolder, ContinueFileName);
    // The captures by reference name locals of Run that outlast the engine's shutdown.
    // continueFile belongs to this block alone, so the callback keeps a copy.
    InstallAndroidStandIns(options.realTime, jobs.get(), continueFile, [&, continueFile] {
      ++report.frames;  // the frame that relaunches
      finishReport();
      WriteContinuation(continueFile, run.scriptPart + 1, report);
    });
  }
  ProjectPhysics::Apply();

  std::error_code folderError;
  if (!options.picturesFolder.empty()) std::filesystem::create_directories(options.picturesFolder, folderError);
  if (folderError) {
    engine::Log::Error("emberwake: cannot make the pictures folder " + options.picturesFolder + ": " +
                       folderError.message());
  }
  // A folder that cannot be made turns pictures off; the run itself goes on.
  const bool pictures = !options.picturesFolder.empty() && !folderError;

  {
    // The inner block ends before the shutdown, so both watchers drop their callbacks while the
    // engine still exists. They are made before the startup hooks and the first load, so that the
    // first scene and early log lines are recorded too.
    Recorder recorder(report);
    CompanionWatch companion(report);
    engine::Startup::RunBefore();
    if (engine::Scenes::BuildCount() > 0) {
      if (android) {
        // The port's set-up screen owns the display above the engine's first scene.
        engine::Scenes::Load(0);
      } else if (HasBuildScene(BootSceneName)) {
        engine::Scenes::Load(BootSceneName);
      } else {
        engine::Scenes::Load(0);
      }
    } else {
      engine::Log::Warning("emberwake: the data folder's build list names no scene");
    }

    engine::InputScriptFile::Host host;
    const std::string scriptFolder = std::filesystem::path(options.inputFile).parent_path().string();
    host.pick = [&](const engine::InputScriptFile::Step& step) {
      // The script goes on after such a step; the warning names its line.
      if (!engine::android::IsInstalled()) {
        engine::Log::Warning(
            engine::Format("emberwake: {0}:{1}: a pick step answers only the port's pickers on "
                           "simulated Android",
                           options.inputFile, step.line));
        return;
      }
      engine::android::Picker().Answer(AnswerOf(step, scriptFolder));
    };
    // Declared outside the loop because the write callback captures it by reference and needs the
    // frame being applied.
    int scriptFrame = 0;
    host.write = [&](const engine::InputScriptFile::Step& step) { WriteScriptFile(step, scriptFrame, report); };
    for (int frame = 0; frame < limit && !engine::Engine::HasQuit(); ++frame) {
      // Refreshed before the steps of each frame, so they work with the present height.
      host.screenHeight = float(engine::Render::ScreenHeight());
      scriptFrame = frame;
      // Steps are applied before the engine runs the frame, so that this frame already sees their
      // input.
      if (run.script) run.script->ApplyUpTo(frame, host);
      // With a limit of 100 and a picture every 30 frames, frames 0, 30, 60, 90 and 99 are
      // written. An interval of 0 leaves only the last.
      const bool last = frame + 1 == limit;
      // Composited only on the frames that are written: the software pass is costly.
      const bool picture = pictures && (last || (options.pngEvery > 0 && frame % options.pngEvery == 0));
      engine::Compositor::SetEnabled(picture || options.compositeEveryFrame);
      // The time covers the engine's frame alone; helper jobs, watchers and the writing of
      // pictures are left out.
      const auto start = std::chrono::steady_clock::now();
      engine::Engine::Frame();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (frame == 0) engine::Startup::RunAfter();
      // The helpers' jobs of this frame, done before the next one polls them.
      if (jobs) jobs->RunAll();
      totalMs += ms;
      // The strict comparison keeps the earliest of equally slow frames.
      if (ms > report.worstFrameMs) {
        report.worstFrameMs = ms;
        report.worstFrame = frame;
      }
      ++report.frames;
      // The watchers come after the helper jobs, so what a job changed is noted under the frame it
      // ended on.
      recorder.AfterFrame(frame);
      companion.AfterFrame(frame);
      // Asked again after the frame because the quit may have come during it, ahead of the limit.
      const bool ending = last || engine::Engine::HasQuit();
      if (pictures && (picture || ending)) {
        if (!picture) {
          // Quit came early: the frame that ended the run was not composited; compose it now.
          engine::Compositor::SetEnabled(true);
          engine::Render::RunCameraPass();
          engine::GuiComposite::DrawLastRepaint();
        }
        // A relaunched process keeps the pictures of the ones before it.
        char name[48];
        // Frame 120 is written as frame_000120.png in the first process and as
        // relaunch1_frame_000120.png in the second. The zero padding keeps the files in frame
        // order when sorted by name.
        if (run.scriptPart > 0) {
          std::snprintf(name, sizeof name, "relaunch%d_frame_%06d", run.scriptPart, frame);
        } else {
          std::snprintf(name, sizeof name, "frame_%06d", frame);
        }
        if (const engine::Texture* screen = engine::Compositor::Screen()) {
          const std::string path = engine::Files::Combine(options.picturesFolder, std::string(name) + ".png");
          if (engine::Compositor::WritePng(*screen, path)) {
            // Only files really written are listed, and the size kept is that of the latest one.
            report.pictures.push_back(path);
            report.pictureWidth = screen->Width();
            report.pictureHeight = screen->Height();
          }
        }
        // The second display shares the frame's name with "_2" added, so the two pictures of a
        // frame can be paired.
        if (const std::shared_ptr<engine::Texture> second = SecondDisplayPicture()) {
          const std::string path = engine::Files::Combine(options.picturesFolder, std::string(name) + "_2.png");
          if (engine::Compositor::WritePng(*second, path)) {
            report.secondPictures.push_back(path);
            report.secondWidth = second->Width();
            report.secondHeight = second->Height();
          }
        }
      }
    }
    engine::Compositor::SetEnabled(false);
    // Still inside the block, with the engine running and its world in place, as finishReport
    // needs.
    finishReport();
  }
  engine::InputScript::ReleaseAll();
  engine::Engine::Shutdown();
  return report;
}

// Two items "a" and "b" with " > " give "a > b". An empty list gives "none", so no line of the
// summary ends without a value.
std::string Joined(const std::vector<std::string>& items, std::string_view between) {
  if (items.empty()) return "none";
  std::string out = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) out.append(between).append(items[i]);
  return out;
}

std::string Summary(const RunReport& report) {
  auto share = [](double ms) { return engine::Format("{0:F1}%", 100.0 * ms / FrameBudgetMs); };
  std::string out = report.earlierProcesses;
  // The process line appears for relaunched runs and for those that showed a set-up page. Two
  // relaunches make this process 3.
  if (report.relaunches > 0 || !report.setupPages.empty()) {
    out += engine::Format("emberwake: process {0} of the run ({1} relaunches before it)\n", report.relaunches + 1,
                          report.relaunches);
  }
  out += engine::Format("emberwake: ran {0} frames ({1:F2} s of game time) on {2}", report.frames, report.gameSeconds,
                        report.dataFolder);
  if (!report.inputFile.empty()) out += " with " + report.inputFile;
  out += report.quitRequested ? "; quit requested\n" : "\n";
  out += "  scenes entered: " + Joined(report.scenesEntered, " > ");
  out += "\n  at the end: scene " + report.activeScene + ", health " + std::to_string(report.health) + " of " +
         std::to_string(report.maxHealth) + ", geo " + std::to_string(report.geo) + "\n";
  out += "  enemies killed: " + std::to_string(report.enemiesKilled) + ", geo picked up: " +
         std::to_string(report.geoPickedUp) + "\n";
  out += "  achievements unlocked: " + Joined(report.achievementsUnlocked, ", ");
  out += "\n  achievement pop-ups shown: " + Joined(report.achievementPopups, "; ");
  out += "\n  screens opened: " + Joined(report.screensOpened, " > ");
  out += "\n  screens shown at the end: " + Joined(report.screensShownAtEnd, ", ");
  // A run that never showed the set-up screen leaves out both of its lines.
  if (!report.setupPages.empty()) {
    out += "\n  set-up pages shown: " + Joined(report.setupPages, " > ");
    out += "\n  set-up flows: ";
    if (report.setupFlows.empty()) out += "none";
    for (std::size_t i = 0; i < report.setupFlows.size(); ++i) {
      // Each flow reads as its name, an arrow and its result, for example "(before any step) ->
      // failed: ...".
      out += (i > 0 ? "; " : "") + report.setupFlows[i].name + " -> " + report.setupFlows[i].result;
    }
  }
  out += "\n  saves made: ";
  if (report.saves.empty()) out += "none";
  for (std::size_t i = 0; i < report.saves.size(); ++i) {
    const SaveMade& save = report.saves[i];
    out += engine::Format("{0}slot {1} at frame {2} in {3}", i > 0 ? "; " : "", save.slot, save.frame, save.scene);
  }
  out += "\n  save folder: " + report.persistentFolder + "\n";
  // The 16.7 ms in this text is written out by hand and has to be changed together with
  // FrameBudgetMs.
  out += "  time per frame: mean " + share(report.meanFrameMs) + ", worst " + share(report.worstFrameMs) +
         " (frame " + std::to_string(report.worstFrame) + ") of 16.7 ms\n";
  if (!report.pictures.empty()) {
    out += engine::Format("  pictures: {0} PNG files of {1}x{2}, the last {3}\n", report.pictures.size(),
                          report.pictureWidth, report.pictureHeight, report.pictures.back());
  }
  if (!report.filesWritten.empty()) out += "  files written: " + Joined(report.filesWritten, "; ") + "\n";
  // A negative frame means the entry was never seen, and then the whole line is left out.
  if (report.modsEntryFrame >= 0) {
    out += engine::Format("  mod menu: entry added to {0} at frame {1}; ", report.modsEntryOn, report.modsEntryFrame);
    out += report.modMenu.empty() ? std::string("not opened") : Joined(report.modMenu, ", ");
    out += "\n";
  }
  out += SecondDisplaySummary(report);
  out += "  warnings logged: " + std::to_string(report.warningsLogged) + ", errors logged: " +
         std::to_string(report.errorsLogged) + "\n";
  return out;
}

}  // namespace app
