/*
 * Brings a folder chosen in the Android picker into the mod directory and registers it as a mod.
 * ImportRoutine runs as a coroutine: it waits for the pick, has the Java side list the tree, and
 * filters that list with ReadImportIndex. It then names the mod with ImportId and copies the files
 * one after another, polling each copy until it ends. Limits are checked before the mod folder is
 * requested, and registration comes last, so an import that stops on an error is not registered.
 */
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Routine.h"
#include "engine/core/Text.h"
#include "engine/core/WallClock.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaObject.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOProvision.h"
#include "port/mods/VOMods.h"

namespace {

// A file above this size is dropped from the index without an error, whereas exceeding
// `MaxTotalBytes` fails the whole import.
constexpr int64_t MaxFileBytes = 100663296;    // 96 MiB
constexpr int64_t MaxTotalBytes = 805306368;   // 768 MiB
// A skin holds some dozens of sheets; each file is its own copy, polled, with no way back.
constexpr size_t MaxImportFiles = 4096;
constexpr double CopyPoll = 0.1;               // seconds of real time
constexpr const char* UriClass = "android.net.Uri";
constexpr const char* ContractClass = "android.provider.DocumentsContract";

constexpr const char* NoPngs =
    "No PNG sheets in that folder.\n\nA skin/mod folder contains PNGs named after sprite sheets "
    "(Ostrel.png, Sprint.png, …).";

// Keeps empty parts. The parts are views into `text`, so the characters behind it must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(by);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// From the last "." of the last component, dot included; empty without one.
std::string ExtensionOf(std::string_view path) {
  // The search is confined to the last component so that a dot in a folder name is not taken for
  // an extension: "a.b/Ostrel" gives "", "a.b/Ostrel.PNG" gives ".png".
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : engine::ToLowerInvariant(std::string(name.substr(dot)));
}

// The picked folder names its files; none may lead out of the mod folder.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  // Compares whole components: "a/../b.png" is refused, while "a..b.png" passes.
  for (const std::string_view part : Split(path, '/')) {
    if (part == "..") return false;
  }
  return true;
}

// Expects the form ExtensionOf returns, in lower case and with the dot.
bool Kept(std::string_view extension) {
  return extension == ".png" || extension == ".json" || extension == ".txt" || extension == ".ini";
}

// The text after the last "/" or ":", or the whole id when that character ends it.
std::string LastPart(const std::string& docId) {
  // "primary:Skins/Ostrel" becomes "Ostrel", while "primary:" stays whole because nothing follows
  // the colon.
  const size_t at = docId.find_last_of("/:");
  return at != std::string::npos && at + 1 < docId.size() ? docId.substr(at + 1) : docId;
}

std::string DocumentIdOf(const std::string& treeUri) {
  engine::JavaClass uriClass(UriClass);
  engine::JavaClass contract(ContractClass);
  const engine::JavaObject tree = uriClass.CallStatic<engine::JavaObject>("parse", treeUri);
  const std::optional<std::string> id = contract.CallStatic<std::optional<std::string>>("getTreeDocumentId", tree);
  if (!id) throw std::runtime_error("no document id");
  return *id;
}

// Builds the address through the tree, because the access the user granted applies to the picked
// tree and the documents reached through it.
std::string DocumentUri(const std::string& treeUri, const std::string& docId) {
  engine::JavaClass uriClass(UriClass);
  engine::JavaClass contract(ContractClass);
  const engine::JavaObject tree = uriClass.CallStatic<engine::JavaObject>("parse", treeUri);
  const engine::JavaObject document = contract.CallStatic<engine::JavaObject>("buildDocumentUriUsingTree", tree, docId);
  return document.Call<std::string>("toString");
}

// Holds `ui` by reference across its waits, so the object must outlive the routine.
engine::Routine ImportRoutine(VOBoot& ui) {
  if (!VOProvision::Ready()) {
    ui.OnFailed("Android picker unavailable.");
    co_return;
  }
  const engine::JavaClass& picker = *VOProvision::picker;
  const engine::JavaObject& activity = VOProvision::activity;

  // The pick deletes a result an earlier pick left before it opens the picker.
  const std::string resultPath = VOProvision::ResultPath(VOProvision::FOLDER_RESULT);
  const std::shared_ptr<VOProvision::PickBox> box = VOProvision::StartPick(ui, "pick", resultPath, "folder", "");
  if (!box) co_return;
  ui.OnPicking("Pick the mod / skin folder (the one with the PNGs)…");
  // A pick that has already ended needs no wait.
  if (!box->called) co_await engine::WaitUntil(VOProvision::PickEnded(*box));
  // None also when a newer pick took the result file over; that flow reports.
  const std::optional<std::string> picked = VOProvision::PickedUri(ui, *box, "The folder picker timed out.");
  if (!picked) co_return;
  const std::string treeUri = *picked;

  std::string index;
  try {
    index = picker.CallStatic<std::string>("indexTree", activity, treeUri);
  } catch (const std::exception& e) {
    ui.OnFailed("Could not read that folder: " + std::string(e.what()));
    co_return;
  }

  const VOMods::ImportIndex kept = VOMods::ReadImportIndex(index);
  const int64_t total = kept.total;
  const int32_t pngs = kept.pngs;
  // Text and configuration files alone do not make a skin; at least one PNG must have passed the
  // filter.
  if (pngs == 0) {
    ui.OnFailed(NoPngs);
    co_return;
  }
  if (total > MaxTotalBytes) {
    ui.OnFailed(engine::Format(
        "That folder holds {0} MB of sheets — too big to be a skin. Pick the mod's own folder.", total / 1048576));
    co_return;
  }
  if (kept.files.size() > MaxImportFiles) {
    ui.OnFailed(engine::Format("That folder holds {0} files — too many to be a skin. Pick the mod's own folder.",
                               int64_t(kept.files.size())));
    co_return;
  }

  std::optional<std::string> docId;
  try {
    docId = DocumentIdOf(treeUri);
  } catch (const std::exception&) {
    // The id stays "mod".
  }
  const std::string id = VOMods::ImportId(docId);

  const std::optional<std::string> destinationRoot = VOMods::ModFolder(id);
  if (!destinationRoot) {
    ui.OnFailed("Could not create the mod folder '" + id + "'.");
    co_return;
  }
  // Lives in the coroutine's frame, so it ends with the routine whichever `co_return` is taken.
  const VOProvision::BusyScope busy;
  const int32_t count = int32_t(kept.files.size());
  int32_t copied = 0;
  for (const VOMods::ImportFile& file : kept.files) {
    const std::string& current = file.path;
    const std::optional<std::string> destination = engine::Files::SafeJoin(*destinationRoot, current);
    const engine::FileStatus made = destination ? engine::Files::CreateFolder(engine::Files::DirectoryName(*destination))
                                                : engine::FileStatus{};
    if (!destination || !made) {
      ui.OnFailed("Could not create the folder for '" + current + "'" + (made ? std::string() : ": " + made.message));
      co_return;
    }

    std::string documentUri;
    try {
      documentUri = DocumentUri(treeUri, file.docId);
    } catch (const std::exception& e) {
      ui.OnFailed("Could not address '" + current + "': " + std::string(e.what()));
      co_return;
    }
    try {
      // Starts a copy that goes on in the background. The calls that ask for its end and its error
      // name no file, so the next copy must not start before this one has finished.
      picker.CallStatic("installFile", activity, documentUri, *destination);
    } catch (const std::exception& e) {
      ui.OnFailed("Copy failed to start: " + std::string(e.what()));
      co_return;
    }

    while (true) {
      bool finished = false;
      try {
        finished = picker.CallStatic<bool>("isCopyFinished");
      } catch (const std::exception&) {
        // A failed query counts as "not finished yet" and is repeated after the pause. The wait
        // itself stands outside the handler because `co_await` is not allowed inside a catch
        // block.
        finished = false;
      }
      // The text counts the file in progress, the bar only finished ones: the third of ten files
      // shows 3/10 with the bar at 0.2.
      ui.OnProgress(engine::Format("Importing '{0}'… {1}/{2}  ({3})", id, copied + 1, count, current),
                    float(copied) / float(count));
      if (finished) break;
      co_await engine::WaitRealSeconds(CopyPoll);
    }

    std::optional<std::string> error;
    try {
      error = picker.CallStatic<std::optional<std::string>>("getCopyError");
    } catch (const std::exception&) {
      error = std::string();
    }
    // No value, an empty text and the word "null" all mean success. A query that throws is turned
    // into an empty text above and so does not fail the import.
    if (error && !error->empty() && *error != "null") {
      ui.OnFailed("Import failed on '" + current + "': " + *error);
      co_return;
    }
    ++copied;
  }

  VOMods::RegisterImported(id, id);
  engine::Log::Info(engine::Format("VOMODS imported '{0}': {1} files, {2} KB", id, copied, total / 1024));
  // Reports the number of PNGs, while the log line above counts all copied files, including the
  // .json, .txt and .ini ones.
  ui.OnDone(engine::Format("Mod '{0}' imported ({1} sheets) and enabled.", id, pngs));
}

}  // namespace

void VOMods::ImportFolder(VOBoot& ui) { ui.StartRoutine(ImportRoutine(ui)); }

// Expects one file per line as path, size and document id, separated by tabs; further fields are
// ignored. "Ostrel.png", 2048 and an id add one file, 2048 to the total and 1 to the PNG count. A
// line that does not qualify is skipped and does not fail the import.
VOMods::ImportIndex VOMods::ReadImportIndex(std::string_view index) {
  ImportIndex kept;
  for (const std::string_view line : Split(index, '\n')) {
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() < 3) continue;
    // A size that is not a number becomes 0 and is then dropped by the `size < 1` test.
    const int64_t size = engine::ParseInt64(fields[1]).value_or(0);
    const std::string extension = ExtensionOf(fields[0]);
    if (!Kept(extension) || size < 1 || size > MaxFileBytes || !SafeRelative(fields[0])) continue;
    kept.files.push_back(ImportFile{std::string(fields[0]), size, std::string(fields[2])});
    kept.total += size;
    if (extension == ".png") ++kept.pngs;
  }
  return kept;
}

// Takes the folder's name from the last part of the document id, or "mod" when there is no id.
std::string VOMods::ImportId(const std::optional<std::string>& treeDocId) {
  std::string id = treeDocId ? LastPart(*treeDocId) : std::string("mod");
  // Characters a file name cannot hold become "_"; so do backslashes, which the registry
  // refuses in an id.
  const std::string_view invalid = engine::Files::InvalidFileNameChars();
  for (char& c : id) {
    if (c == '\\' || invalid.find(c) != std::string_view::npos) c = '_';
  }
  // Such names would stand for the parent directory's own path or the one above it, not for a new
  // folder. The local time takes their place: 09:05:07 gives "mod-090507".
  if (id.empty() || id == "." || id == "..") {
    const engine::DateTime now = engine::WallClock::LocalNow();
    id = engine::Format("mod-{0:00}{1:00}{2:00}", now.hour, now.minute, now.second);
  }
  return id;
}
