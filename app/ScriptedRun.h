#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptFile.h"

#include "app/SecondDisplay.h"

namespace app {

// What the app was asked to run.
struct RunOptions {
  std::string dataFolder = "data/sample";
  std::string inputFile;        // empty: no scripted input
  std::string persistentFolder;  // empty: the engine's own choice
  std::string picturesFolder;   // empty: no pictures
  int pngEvery = 0;             // 0: only the last frame
  bool compositeEveryFrame = false;  // also the frames not written (the benchmark's measure of the compositor)
  std::optional<int> frames;    // unset: the script's end, else 600
  bool realTime = false;
  bool logToStderr = true;
  std::vector<std::string> commandLine;
  std::optional<DisplaySize> secondDisplay;  // unset: the main display only
  // Set by a relaunch of the app: the account of the run's earlier processes, which tells
  // this one which part of the script to play.
  std::string continueFile;
};

// One flow of the set-up screen, from its first step shown to where it left the user.
struct SetupFlow {
  std::string name;    // its first step's text
  std::string result;  // "failed: " and the message's first line, or what it left behind
};

struct SaveMade {
  int slot = 0;
  int frame = 0;
  std::string scene;
};

// What a run did, for the summary and the tests.
struct RunReport {
  int frames = 0;
  double gameSeconds = 0.0;
  std::string dataFolder;
  std::string inputFile;
  std::string persistentFolder;
  std::vector<std::string> scenesEntered;  // every scene that became active, in order
  std::string activeScene;
  int health = 0;
  int maxHealth = 0;
  int geo = 0;
  std::vector<SaveMade> saves;
  double meanFrameMs = 0.0;
  double worstFrameMs = 0.0;
  int worstFrame = 0;
  std::vector<std::string> pictures;  // paths, in the order written
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::optional<DisplaySize> secondDisplay;
  int companionStartedFrame = -1;
  std::vector<std::string> companionPanes;  // each showing of a companion pane, in order
  std::vector<std::string> tweaksChanged;   // "name old > new at frame N"
  std::vector<std::string> saveStates;      // "saved slot N at frame M", "loaded slot N at frame M"
  // The port's mod menu: where and when its entry was added to the game's options, and each
  // opening and leaving of its screen ("opened at frame N", "left at frame M").
  std::string modsEntryOn;
  int modsEntryFrame = -1;
  std::vector<std::string> modMenu;
  std::vector<std::string> secondPictures;  // the second display's, beside the main display's
  int secondWidth = 0;
  int secondHeight = 0;
  int enemiesKilled = 0;  // deaths of anything with a health manager
  int geoPickedUp = 0;    // geo the player's data gained, loaded saves aside
  std::vector<std::string> screensOpened;  // menu pages and inventory panes, each time one is shown
  std::vector<std::string> screensShownAtEnd;  // those still shown after the last frame
  // Keys of the achievement list that the platform's shared data holds unlocked at the end.
  std::vector<std::string> achievementsUnlocked;
  std::vector<std::string> achievementPopups;  // "TITLE at frame N", each time a pop-up is shown
  std::vector<std::string> filesWritten;  // the script's write steps: "FILE at frame N"
  int warningsLogged = 0;
  int errorsLogged = 0;
  bool quitRequested = false;
  // The set-up screen of the port (simulated Android): its pages and stages as shown, in
  // order, and its flows with their results.
  std::vector<std::string> setupPages;
  std::vector<SetupFlow> setupFlows;
  // Relaunches before this process, and the summaries of the processes they replaced.
  int relaunches = 0;
  std::string earlierProcesses;
};

// The input of a run checked before anything starts: the data folder's build list and the
// input script (its write steps name files inside the save folder). A bad one gives one line
// naming the file (and its line when it has one).
struct PreparedRun {
  RunOptions options;
  std::optional<engine::InputScriptFile> script;  // the part this process plays
  int scriptPart = 0;
  int relaunches = 0;
  std::string earlierProcesses;
};
[[nodiscard]] std::optional<PreparedRun> Prepare(RunOptions options, std::string& error);

// The build list's text ("build.json" at `path`) checked by the scene loader's rules; false
// with one line naming the file (and its line when known) and the reason.
[[nodiscard]] bool CheckBuildListText(std::string_view text, const std::string& path, std::string& error);

// Boots the engine on the data folder through its boot scene (or the first scene of its
// build list), plays the script frame by frame and shuts the engine down.
RunReport Run(PreparedRun run);

// The report as lines a person reads.
std::string Summary(const RunReport& report);

// A summary line's list: the items with `between` between them, or "none".
std::string Joined(const std::vector<std::string>& items, std::string_view between);

}  // namespace app
