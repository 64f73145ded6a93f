#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/GuiStyle.h"

// The port's set-up object. Before the first scene on Android the start-up hook works out where
// the expansion data file must lie, takes over a copy left under an older name, decides whether
// the file may be used and creates the persistent object "VOBoot", whose screen comes first.
// The static results are written once by the hook and read by the set-up object; they are
// reset when the engine shuts down. The set-up object owns the display until the game starts:
// the provisioning, save and mod flows run as routines on it and report through its callbacks;
// StartGame ends set-up. Main thread only; nothing here throws outward.
class VOBoot : public engine::Component {
 public:
  enum class Stage { Hub = 0, Busy = 1, Failed = 2 };
  enum class Page { Menu = 0, Import = 1, Saves = 2, Mods = 3 };

  // Keys of the preferences store.
  static constexpr const char* PP_SRC_URI = "vo_src_uri";
  static constexpr const char* PP_SRC_PREFIX = "vo_src_prefix";
  static constexpr const char* PP_SRC_INFO = "vo_src_info";
  static constexpr const char* PP_PATCH_URI = "vo_patch_uri";
  static constexpr const char* PP_PATCH_INFO = "vo_patch_info";
  // Hide navigation, full screen, layout stable, layout hide navigation, layout full screen,
  // immersive sticky.
  static constexpr int UI_FLAG_HIDE = 5894;
  static constexpr int BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE = 2;
  static constexpr const char* GREEN = "#79c479";
  static constexpr const char* AMBER = "#d8b25a";
  static constexpr const char* RED = "#e07a5f";
  // Sizes shown to the user are whole MB (or KB), the remainder dropped.
  static constexpr int64_t BYTES_PER_MB = 1048576;

  // True while the set-up screen owns the display.
  static bool SetupActive;
  // The expansion data file the app expects and its folder.
  static std::string bootObbPath;
  static std::string bootObbDir;
  // Why the installed data cannot be used; empty when it can.
  static std::string bootWhy;
  static bool bootDataOk;
  // The data file's install was cut off after the file was in place and before its stamp: the
  // set-up screen verifies it again instead of the start deleting it.
  static bool bootVerifyPending;

  // The expected SHA-256 of the data file (64 hexadecimal characters) or empty: the build
  // setting EMBERWAKE_EXPECTED_OBB_SHA256. Tests may change it; shutdown puts the setting back.
  static std::string EXPECTED_OBB_SHA256;

  Stage stage = Stage::Hub;
  // The step text of the Busy stage.
  std::string detail;
  // The message of the Failed stage.
  std::string error;
  // Fraction of the running step.
  float progress = 0.0f;
  // This object's copies of the data-file path and its folder.
  std::string obbPath;
  std::string obbDir;
  // Absent until the first draw.
  std::optional<engine::GuiStyle> hStyle, bStyle, sStyle, okStyle, dimStyle, sepStyle;
  bool hasGameData = false;
  // The data status line under the title.
  std::string dataStatus;
  Page page = Page::Menu;
  // Shared by the Import, Saves and Mods pages and kept when the page changes.
  engine::Vec2 scroll;
  // The Busy stage waits for a system picker and offers Back.
  bool cancellable = false;
  // The last completion message, kept for the hub until the next flow starts.
  std::string doneMessage;
  // The Mods page's sizes, measured for the mods as they stood at `modBytesStamp`.
  std::map<std::string, int64_t> modBytes;
  std::optional<int32_t> modBytesStamp;

  const std::string& ObbPath() const { return obbPath; }
  const std::string& ObbDir() const { return obbDir; }
  bool HasGameData() const { return hasGameData; }
  void SetHasGameData(bool value) { hasGameData = value; }
  static std::string SrcUri();
  static std::string SrcPrefix();
  static std::string PatchUri();
  static bool HasFolder() { return !SrcUri().empty(); }
  static bool HasPatch() { return !PatchUri().empty(); }

  void OnStart() override;
  void OnAppFocus(bool focused) override;
  void OnGui() override;

  // Drawing helpers of the pages.
  // `text` as it reads: rich-text tags in it (a mod's name, a release tag, a path, a helper's
  // error) are shown, not applied.
  static std::string Plain(std::string_view text);
  static std::string Tick(bool done);
  static void Separator();
  bool StepButton(bool done, std::string_view title, std::string_view sub) const;
  void Header(std::string_view sub, std::string_view subColor) const;
  bool BackRow() const;

  // The pages of the Hub stage, chosen by `page`.
  void DrawMenu();
  void DrawImport();
  void DrawSaves();
  void DrawMods();
  // The release check's state, with its Check or update button.
  void DrawUpdateRow(const engine::GuiStyle& okStyle, const engine::GuiStyle& dimStyle);

  // Callbacks of the flows.
  void OnCancelled();
  void OnFailed(std::string_view msg);
  void OnPicking(std::string_view what);
  void OnProgress(std::string_view s, float p);
  void OnDone(std::string_view msg);
  void OnFolderReady(std::string_view uri, std::string_view prefix, std::string_view info);
  void OnPatchReady(std::string_view uri, std::string_view info);
  void ForgetFolder();
  void ForgetPatch();
  void OnInstalled();

  // START GAME: the companion and the game's first scene, or a relaunch to mount data
  // installed during this run.
  void StartGame();
  static void Restart();

  // The start-up hook: off Android it does nothing.
  static void Boot();
  static void ResolveObbPathStatic();
  static void AdoptStrayObb();
  static bool ObbLooksValidStatic(std::string& why);
  // "<digest or nohash>:<size>".
  static std::string StampFor(int64_t size);
  // vo_data_stamp.txt in the persistent data folder.
  static std::string StampPath();
  // vo_data_pending.txt beside the stamp: written before an install starts, deleted once the
  // installed file is stamped or rejected.
  static std::string PendingPath();

  // "installed, {0} MB", or "installed" when the size of `obbPath` cannot be read.
  std::string DescribeInstalledData() const;

 private:
  // The validity test itself; ObbLooksValidStatic adds the clean-up around it.
  static bool DataFileUsable(std::string& why);
  static void HideBars();
  void EnsureStyles();
  void DrawBusy(float w);
  void DrawFailed();
  void DrawPage();
  // "Game data " and the status while the data is usable, else the reason alone.
  std::string StatusLine() const;
  int64_t ModBytesOf(const std::string& id);
};
