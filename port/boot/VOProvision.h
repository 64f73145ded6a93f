#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"

class VOBoot;

// Puts the expansion data file in place: built on the device from the user's desktop game
// folder and the port's patch, or copied from a finished file; both end in one verification
// that writes the data stamp. Each flow runs as a routine on the set-up object and reports only
// through its callbacks, with exactly one message on failure. The bridge binding and the
// pick-result wait serve the save-slot flows and the mod import too. Main thread only; the
// static state lives for the run and goes when the engine shuts down.
class VOProvision {
 public:
  static constexpr std::array<const char*, 4> ANCHORS = {"globalgamemanagers", "resources.assets",
                                                         "Managed/Assembly-CSharp.dll", "level0"};
  static constexpr const char* FOLDER_RESULT = "vo_gog_folder.txt";
  static constexpr const char* PICK_FOLDER_RESULT = FOLDER_RESULT;
  static constexpr const char* FILE_RESULT = "vo_pick_file.txt";
  static constexpr const char* PICK_FILE_RESULT = FILE_RESULT;
  static constexpr const char* NO_APPLIER =
      "This build has no patch applier.\n\nUse \"Install a prebuilt .obb\" instead.";
  // The flows' one message when the manifest could not be loaded.
  static constexpr const char* NO_CHECK_LIST =
      "The list of files to check your Vantry Ostrel folder against is unavailable.\n\n"
      "Reinstall the app.";

  static std::optional<engine::JavaClass> picker;
  static engine::JavaObject activity;
  static std::optional<std::string> srcUri;
  static std::optional<std::vector<std::string>> srcDocIds;

  // Free bytes of the volume holding a folder, 0 or less when unknown: the file system's
  // figure; tests replace it.
  static std::function<int64_t(const std::string&)> FreeBytes;

  static bool Ready();
  static bool Bind();

  static void PickGameFolder(VOBoot& boot);
  static void PickPatch(VOBoot& boot);
  static void BuildData(VOBoot& boot);
  static void PickExistingObb(VOBoot& boot);

  static engine::Routine FolderFlow(VOBoot& boot);
  static engine::Routine PatchPickFlow(VOBoot& boot);
  static engine::Routine BuildFlow(VOBoot& boot);
  static engine::Routine ObbFlow(VOBoot& boot);
  static engine::Routine VerifyAndFinish(VOBoot& boot);
  // Starts the verification of a data file whose install was cut off before its stamp.
  static void VerifyAgain(VOBoot& boot);

  // Held by a flow while it copies, patches or verifies: the helper has one job state, and a
  // pick that ends meanwhile (one left with Back) ends its own flow without acting.
  class BusyScope {
   public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
  };
  static bool Busy();
  // Before an install starts: marks it pending (the start after a kill verifies the file again
  // instead of deleting it). False, with the failure shown, when the mark cannot be written.
  static bool MarkPending(VOBoot& boot);
  // Free bytes for a new data file: the volume's figure plus the ".part" it will overwrite; 0 or
  // less when unknown.
  static int64_t FreeForData(const VOBoot& boot);

  // A picked URI, "" when the user cancelled, nullopt on a time-out.
  using PickCallback = std::function<void(std::optional<std::string>)>;
  // Call just before a picker is launched: clears a result file an earlier pick left and ends
  // any earlier waiter, which then calls back nothing.
  static void BeginPick(const std::string& resultPath);
  static engine::Routine WaitForPick(std::string resultPath, PickCallback callback);
  // The first line of a result file, trimmed; "" when it has none or cannot be read. The file
  // is deleted, so it answers one pick only.
  static std::string ReadPickResult(const std::string& path);
  // What a pick handed back: whether it called back, and the URI.
  struct PickBox {
    bool called = false;
    std::optional<std::string> uri;
    uint64_t generation = 0;  // the pick's own; a newer pick ends the wait
  };
  // Opens the picker through `method` and starts its waiter beside the flow, so that a newer
  // pick can end it on its own; logs `launched` when it is not empty. None, with the failure
  // shown, when the `kind` ("folder", "file") of picker cannot be opened.
  static std::shared_ptr<PickBox> StartPick(VOBoot& boot, const char* method, const std::string& resultPath,
                                            std::string_view kind, std::string_view launched);
  // True once the pick called back or a newer pick took over.
  static std::function<bool()> PickEnded(const PickBox& box);
  // After the wait: the picked URI, or none when the flow ends here: a newer pick took over
  // (nothing said), the user cancelled, or the picker timed out (`timedOut` shown; with none
  // given a time-out counts as a cancel).
  static std::optional<std::string> PickedUri(VOBoot& boot, const PickBox& box, std::string_view timedOut);

  static bool HasApplier();

  struct Resolved {
    bool ok = false;
    std::optional<std::vector<std::string>> docIds;
    std::optional<std::string> prefix;
    std::optional<std::string> info;
    std::optional<std::string> error;
  };
  static Resolved ResolveFolder(const std::string& uri);
  // The check of an index text against the loaded manifest, steps after the helper's call.
  static Resolved CheckIndex(std::string_view index, int64_t elapsedMs);

  static std::string ResultPath(const char* name);
  static void Reset();
};
