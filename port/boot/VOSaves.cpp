#include "port/boot/VOSaves.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/WorkSteps.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"

namespace {

constexpr int64_t KB = 1024;
constexpr double CopyPoll = 0.15;
// No save comes near this; a larger slot file is not copied.
constexpr int64_t MaxSlotBytes = 64 * 1048576;

// `to` ends holding exactly the bytes of `from`, on disk, or keeps what it held: a crash half-way
// never leaves a torn backup or versioned copy.
engine::FileStatus CopyWhole(const std::string& from, const std::string& to) {
  const engine::FileResult<std::string> bytes = engine::ReadTextCapped(from, MaxSlotBytes);
  if (!bytes) return bytes.status;
  return engine::Files::WriteAtomicText(to, *bytes);
}

}  // namespace

std::string VOSaves::Dir() { return engine::App::PersistentFolder(); }

std::string VOSaves::SlotPath(int n) { return engine::Files::Combine(Dir(), engine::Format("user{0}.dat", n)); }

std::string VOSaves::SlotVersioned(int n) {
  return engine::Files::Combine(Dir(), engine::Format("user{0}_{1}.dat", n, VOManifest::GameVersion));
}

std::string VOSaves::BackupPath(int n) { return SlotPath(n) + BACKUP_SUFFIX; }

std::string VOSaves::ImportPath(int n) { return SlotPath(n) + IMPORT_SUFFIX; }

bool VOSaves::Exists(int n) {
  try {
    return engine::Files::FileExists(SlotPath(n));
  } catch (const std::exception&) {
    return false;
  }
}

std::string VOSaves::Describe(int n) {
  try {
    const std::string path = SlotPath(n);
    if (!engine::Files::FileExists(path)) return "empty";
    const auto length = engine::Files::Length(path);
    const auto written = engine::Files::LastWriteTimeLocal(path);
    if (!length || !written) return "unreadable";
    const engine::DateTime when{written->year, written->month, written->day, written->hour, written->minute,
                                written->second, 0};
    return engine::Format("{0} KB   ·   {1:d MMM HH:mm}", int64_t(*length) / KB, when);
  } catch (const std::exception&) {
    return "unreadable";
  }
}

void VOSaves::Export(VOBoot& ui, int n) { ui.StartRoutine(ExportFlow(ui, n)); }

void VOSaves::Import(VOBoot& ui, int n) { ui.StartRoutine(ImportFlow(ui, n)); }

engine::Routine VOSaves::ExportFlow(VOBoot& ui, int n) {
  if (!VOProvision::Ready()) {
    ui.OnFailed("Android bridge unavailable.");
    co_return;
  }
  if (!Exists(n)) {
    ui.OnFailed(engine::Format("Slot {0} is empty — there is nothing to export.", n));
    co_return;
  }
  const std::string result = engine::Files::Combine(Dir(), VOProvision::FOLDER_RESULT);
  ui.OnPicking(engine::Format("Choose a folder to export slot {0} into…", n));
  co_await engine::NextFrame{};
  // The folder flow shares this result file: the pick clears what an earlier one left and
  // ends its waiter, so only this pick's answer drives the export.
  const std::shared_ptr<VOProvision::PickBox> box = VOProvision::StartPick(ui, "pick", result, "folder", "");
  if (!box) co_return;
  if (!box->called) {
    const std::function<bool()> ended = VOProvision::PickEnded(*box);
    co_await engine::WaitUntil(ended);
  }
  const std::optional<std::string> picked = VOProvision::PickedUri(ui, *box, "The folder picker timed out.");
  if (!picked) co_return;
  const std::string tree = *picked;
  ui.OnProgress(engine::Format("Exporting slot {0}…", n), 0.0f);
  co_await engine::NextFrame{};
  const std::string source = SlotPath(n);
  std::string error, where;
  if (!WriteIntoTree(tree, engine::Files::FileName(source), source, error, where)) {
    ui.OnFailed("Could not write the export:\n" + error);
    co_return;
  }
  engine::Log::Info(engine::Format("VOSaves: exported slot {0} -> {1}", n, where));
  ui.OnDone(engine::Format("Slot {0} exported as user{1}.dat\n\nin  {2}", n, n, where));
}

bool VOSaves::WriteIntoTree(const std::string& treeUri, const std::string& displayName,
                            const std::string& sourcePath, std::string& error, std::string& where) {
  error.clear();
  where.clear();
  try {
    const engine::FileResult<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(sourcePath);
    if (!bytes) {
      error = bytes.status.message;
      return false;
    }
    const engine::JavaObject resolver = VOProvision::activity.Call<engine::JavaObject>("getContentResolver");
    engine::JavaObject tree;
    {
      const engine::JavaClass uri("android.net.Uri");
      tree = uri.CallStatic<engine::JavaObject>("parse", treeUri);
    }
    const engine::JavaClass contract("android.provider.DocumentsContract");
    const std::string id = contract.CallStatic<std::string>("getTreeDocumentId", tree);
    where = id;
    engine::JavaObject document;
    {
      const engine::JavaObject folder = contract.CallStatic<engine::JavaObject>("buildDocumentUriUsingTree", tree, id);
      document = contract.CallStatic<engine::JavaObject>("createDocument", resolver, folder,
                                                         "application/octet-stream", displayName);
    }
    if (document.IsNull()) {
      error = "the folder would not accept a new file named '" + displayName + "'";
      return false;
    }
    // The provider chooses the final name when one is taken; its URI says which.
    where = id + "  (" + document.Call<std::string>("toString") + ")";
    // From here a failure leaves an empty or torn file in the user's folder, and a retry would
    // be named beside it: the document goes again.
    try {
      const engine::JavaObject out = resolver.Call<engine::JavaObject>("openOutputStream", document);
      if (out.IsNull()) {
        error = "could not open the destination for writing";
      } else {
        out.Call("write", std::span<const uint8_t>(*bytes));
        out.Call("flush");
        out.Call("close");
        return true;
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
    try {
      (void)contract.CallStatic<bool>("deleteDocument", resolver, document);
    } catch (const std::exception& e) {
      engine::Log::Info("VOSaves: could not remove the failed export (" + std::string(e.what()) + ")");
    }
    return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

engine::Routine VOSaves::ImportFlow(VOBoot& ui, int n) {
  if (!VOProvision::Ready()) {
    ui.OnFailed("Android bridge unavailable.");
    co_return;
  }
  const std::string result = engine::Files::Combine(Dir(), VOProvision::FILE_RESULT);
  ui.OnPicking(engine::Format("Choose a save file to load into slot {0}…", n));
  co_await engine::NextFrame{};
  const std::shared_ptr<VOProvision::PickBox> box = VOProvision::StartPick(ui, "pickFile", result, "file", "");
  if (!box) co_return;
  if (!box->called) {
    const std::function<bool()> ended = VOProvision::PickEnded(*box);
    co_await engine::WaitUntil(ended);
  }
  const std::optional<std::string> picked = VOProvision::PickedUri(ui, *box, "The file picker timed out.");
  if (!picked) co_return;
  const std::string uri = *picked;
  // Bound by Ready for the rest of the run.
  const auto picker = []() -> const engine::JavaClass& { return VOProvision::picker.value(); };

  int64_t size = -1;
  try {
    size = picker().CallStatic<int64_t>("uriSize", VOProvision::activity, uri);
  } catch (const std::exception&) {
    size = -1;
  }
  if (size == 0) {
    ui.OnFailed("That file is empty.");
    co_return;
  }
  if (size > MAX_IMPORT_BYTES) {
    ui.OnFailed(engine::Format(
        "That file is {0} MB. A Vantry Ostrel save is a few dozen KB — that is not a save file.", size / VOBoot::BYTES_PER_MB));
    co_return;
  }
  // An unknown size goes on: the copy itself tells.

  const VOProvision::BusyScope busy;
  const std::string slot = SlotPath(n);
  // The picked file may be this slot's own backup: it is read whole before the backup is
  // written over, and only then does the slot change.
  const std::string incoming = ImportPath(n);
  const std::string importing = engine::Format("Importing into slot {0}…", n);
  ui.OnProgress(importing, 0.0f);
  try {
    picker().CallStatic("installFile", VOProvision::activity, uri, incoming);
  } catch (const std::exception& e) {
    ui.OnFailed("Could not start the copy: " + std::string(e.what()));
    co_return;
  }
  while (true) {
    bool finished = false;
    int64_t done = 0, total = 0;
    try {
      finished = picker().CallStatic<bool>("isCopyFinished");
      done = picker().CallStatic<int64_t>("getCopyDone");
      total = picker().CallStatic<int64_t>("getCopyTotal");
    } catch (const std::exception&) {
      // The failing call and those after it keep their unknown values.
    }
    ui.OnProgress(importing, total > 0 ? float(double(done) / double(total)) : 0.0f);
    if (finished) break;
    co_await engine::WaitRealSeconds(CopyPoll);
  }
  std::string error;
  try {
    error = picker().CallStatic<std::string>("getCopyError");
  } catch (const std::exception&) {
    error.clear();
  }
  if (!error.empty()) {
    (void)engine::Files::DeleteFile(incoming);
    ui.OnFailed("Import failed: " + error);
    co_return;
  }

  // Without its backup the slot is not overwritten: the save would be lost for good.
  const bool backedUp = engine::Files::FileExists(slot);
  if (backedUp) {
    if (const engine::FileStatus kept = CopyWhole(slot, BackupPath(n)); !kept) {
      (void)engine::Files::DeleteFile(incoming);
      engine::Log::Info(engine::Format("VOSaves: could not back up slot {0} ({1})", n, kept.message));
      ui.OnFailed(engine::Format(
          "Could not keep a backup of slot {0} ({1}).\n\nNothing was changed: the slot still holds its save.", n,
          kept.message));
      co_return;
    }
    engine::WorkSteps::Reach("saves: backed up");
  }
  const std::string kept =
      backedUp ? engine::Format(" The previous contents are kept as user{0}.dat.vobak.", n) : std::string();
  // One rename: the slot holds the old save or the new one, never neither.
  engine::FileStatus moved =
      backedUp ? engine::Files::ReplaceFile(incoming, slot, "") : engine::Files::MoveFile(incoming, slot);
  if (moved.error == engine::FileError::NotSupported) {
    // Without links the new bytes go over the slot in one atomic write instead.
    const auto bytes = engine::Files::ReadAllBytes(incoming);
    moved = bytes ? engine::Files::WriteAtomic(slot, *bytes) : bytes.status;
    if (moved) (void)engine::Files::DeleteFile(incoming);
  }
  if (!moved) {
    // The backup now holds the slot, which the pick may have been meant to replace (the pick
    // may even be that backup): the pick takes the backup's place, so nothing chosen is lost.
    if (backedUp) (void)CopyWhole(incoming, BackupPath(n));
    (void)engine::Files::DeleteFile(incoming);
    ui.OnFailed("Import failed: " + moved.message);
    co_return;
  }
  engine::WorkSteps::Reach("saves: slot imported");
  // The game writes the versioned copy beside every save; it must hold the new slot too.
  if (const engine::FileStatus copied = CopyWhole(slot, SlotVersioned(n)); !copied) {
    ui.OnFailed(engine::Format("Import copied the file but could not activate it ({0}).\n\nTry again", copied.message) +
                (backedUp ? engine::Format("; the previous save is kept as user{0}.dat.vobak.", n) : std::string(".")));
    co_return;
  }
  engine::Log::Info(engine::Format("VOSaves: imported slot {0} ({1} bytes)", n, size));
  ui.OnDone(engine::Format("Slot {0} imported.", n) + kept);
}
