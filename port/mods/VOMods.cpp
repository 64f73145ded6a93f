/*
 * Keeps the registry of skin mods and hands out the sheets they supply. LoadRegistry fills reg
 * once from mods.json and matches it with the folders on disk; it must run before FindEntry, which
 * uses reg without a test. Enabling, deleting or registering a mod saves the registry, sets dirty
 * and raises SkinStamp. LiveSheet decodes a sheet when it is first asked for, and the passes that
 * draw skins get their textures through it. ResetRun clears the state they all share.
 */
#include "port/mods/VOMods.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include "port/mods/VOTweaks.h"

// The registry file's keys, in this order.
REFLECT_RECORD(VOMods::ModEntry) {
  // The field names are the keys in the file, so renaming one changes the file's format.
  REFLECT_FIELD(id);
  REFLECT_FIELD(name);
  REFLECT_FIELD(enabled);
  REFLECT_FIELD(sheets);
}

REFLECT_RECORD(VOMods::ModRegistry) { REFLECT_FIELD(entries); }

namespace {

constexpr const char* RegistryFileName = "mods.json";
// Far above any registry the app writes; a larger file is not read.
constexpr int64_t MaxRegistryBytes = 4 * 1048576;

// A run is one engine run: a fresh engine reads the registry again and has no sheets loaded.
void ResetRun() {
  // An empty reg is what makes LoadRegistry read the file again.
  VOMods::reg.reset();
  VOMods::SkinStamp = 0;
  VOMods::dirty = true;
  for (auto& [key, sheet] : VOMods::want) {
    // One key can hold sheets of several mods, linked through before. The whole chain is walked,
    // so that textures behind the first sheet are released too.
    for (VOMods::Sheet* s = sheet.get(); s != nullptr; s = s->before.get()) {
      if (s->tex) s->tex->Release();
    }
  }
  VOMods::want.clear();
  VOMods::nextScan = 0.0f;
  VOMods::sceneHooked = false;
  VOMods::lastSelfTestN = 0;
  VOMods::ownedSprites.clear();
  // The saved originals are dropped here and not written back to any material.
  VOMods::orig.clear();
  VOMods::deadMats.clear();
  for (auto& [atlas, bak] : VOMods::atlasOrig) {
    if (bak.copy) bak.copy->Release();
  }
  VOMods::atlasOrig.clear();
  VOMods::atlasDone.clear();
  VOMods::deadAtlases.clear();
  VOMods::atlasSettled = false;
  VOMods::atlasQuiet = 0;
  VOMods::hudRepaired.clear();
  VOMods::fsmDone.clear();
  VOMods::charmFsmDone.clear();
  VOMods::fsmBak.clear();
  VOMods::charmOrig.reset();
  VOMods::charmDone = 0;
  VOMods::invBak.clear();
  VOMods::invDone.clear();
  VOMods::invScanT = 0;
  VOMods::orbFullSR.Reset();
  VOMods::orbFullOrig.Reset();
  VOMods::pulseGO.Reset();
  VOMods::orbSkinSprite.reset();
  VOMods::origLiquid.clear();
  VOMods::hudScanT = 0;
  VOMods::origObj.clear();
  VOMods::objDone.clear();
}

// Registers ResetRun with the engine during static initialisation. The constant exists for this
// side effect; its value carries no information.
const bool voModsRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOMods", 0, nullptr, &ResetRun});
  return true;
}();

// The pointer leads into the entries vector, so it must not be used after entries are added or
// removed. Null means that the id is not listed.
VOMods::ModEntry* FindEntry(const std::string& id) {
  auto& entries = VOMods::reg->entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](const VOMods::ModEntry& e) { return e.id == id; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

// Returns the first sheet in the key's chain with a live texture, so a sheet that does not load
// gives way to the one before it. Null means that the key is not wanted or that no sheet in its
// chain is usable.
const VOMods::Sheet* VOMods::LiveSheet(const std::string& key) {
  auto it = want.find(key);
  if (it == want.end()) return nullptr;
  for (Sheet* sheet = it->second.get(); sheet != nullptr; sheet = sheet->before.get()) {
    if (!sheet->tex && !sheet->tried) {
      // Set before the load, so a file that fails is tried once and not at each call; the passes
      // ask for the same keys over and over.
      sheet->tried = true;
      sheet->tex = LoadPng(sheet->file);
    }
    if (sheet->tex && sheet->tex->NativeHandle() != 0) return sheet;
  }
  return nullptr;
}

std::shared_ptr<engine::Texture> VOMods::LiveTexture(const std::string& key) {
  const Sheet* sheet = LiveSheet(key);
  return sheet != nullptr ? sheet->tex : nullptr;
}

std::string VOMods::ModsRoot() { return engine::Files::Combine(engine::App::PersistentFolder(), "mods"); }

std::string VOMods::RegPath() { return engine::Files::Combine(ModsRoot(), RegistryFileName); }

// Maps an id to one folder directly inside the mods folder, or to nothing. Empty and "." would
// mean the mods folder itself and ".." its parent, and Delete would then remove that folder with
// everything in it.
std::optional<std::string> VOMods::ModFolder(const std::string& id) {
  if (id.empty() || id == "." || id == ".." || id.find_first_of("/\\") != std::string::npos) return std::nullopt;
  // A folder of the registry's own name would stand where the registry file is written.
  if (id == RegistryFileName) return std::nullopt;
  return engine::Files::SafeJoin(ModsRoot(), id);
}

// Returns at once when reg is set, so methods can call it first without cost. A missing, oversized
// or unreadable file gives an empty registry, which the folder scan then fills: each folder is
// listed under its own name and disabled.
void VOMods::LoadRegistry() {
  if (reg) return;
  const std::string root = ModsRoot();
  (void)engine::Files::CreateFolder(root);
  const std::string path = RegPath();
  if (engine::Files::FileExists(path)) {
    const engine::FileResult<std::string> text = engine::ReadTextCapped(path, MaxRegistryBytes);
    if (!text) {
      engine::Log::Error("VOMODS registry load err " + text.status.message);
    } else {
      // Read into a separate object, so that a file that fails halfway leaves nothing behind in
      // reg.
      auto read = std::make_unique<ModRegistry>();
      const engine::JsonReadResult result = engine::Json::Read(*text, *read);
      if (result) {
        reg = std::move(read);
      } else {
        engine::Log::Error("VOMODS registry load err " + result.message);
      }
    }
  }
  if (!reg) reg = std::make_unique<ModRegistry>();

  // Folders and entries are matched both ways: a new folder gets an entry, and an entry whose
  // folder is gone is removed. This changes memory only and reaches the file at the next save.
  try {
    for (const std::string& folder : engine::Files::ListFolders(root)) {
      const std::string id = engine::Files::FileName(folder);
      if (FindEntry(id) != nullptr) continue;
      const std::optional<std::string> safe = ModFolder(id);
      reg->entries.push_back(ModEntry{id, id, 0, safe ? CountSheets(*safe) : 0});
    }
    // An id that cannot be joined safely names no folder to look for; its entry stays listed,
    // and every operation that would use its folder skips it.
    std::erase_if(reg->entries, [](const ModEntry& e) {
      const std::optional<std::string> folder = ModFolder(e.id);
      return folder && !engine::Files::FolderExists(*folder);
    });
  } catch (const std::exception&) {
    // What the scan did so far stays.
  }
}

// Failures are logged and not reported to the caller; the registry in memory keeps the change
// either way.
void VOMods::SaveRegistry() {
  try {
    LoadRegistry();
    if (const engine::FileStatus made = engine::Files::CreateFolder(ModsRoot()); !made) {
      engine::Log::Error("VOMODS registry save err " + made.message);
      return;
    }
    const std::string text = engine::Json::Write(*reg, true);
    const engine::FileStatus written = engine::Files::WriteAtomicText(RegPath(), text);
    if (!written) engine::Log::Error("VOMODS registry save err " + written.message);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS registry save err ") + e.what());
  }
}

// The reference leads into reg itself. Adding or removing mods changes the list under it, so
// callers that need it longer should copy it.
const std::vector<VOMods::ModEntry>& VOMods::List() {
  LoadRegistry();
  return reg->entries;
}

bool VOMods::AnyEnabled() {
  try {
    const auto& entries = List();
    // The flag is a number in the file, and only exactly 1 counts as enabled.
    return std::any_of(entries.begin(), entries.end(), [](const ModEntry& e) { return e.enabled == 1; });
  } catch (const std::exception&) {
    return false;
  }
}

// Adds up the files in the folder and its subfolders. An id without a valid folder gives 0, and a
// file whose length cannot be read ends the sum at what was counted so far.
int64_t VOMods::ModBytes(const std::string& id) {
  const std::optional<std::string> folder = ModFolder(id);
  if (!folder) return 0;
  int64_t total = 0;
  for (const std::string& file : engine::Files::ListFiles(*folder, "*", true)) {
    const engine::FileResult<uint64_t> length = engine::Files::Length(file);
    if (!length) break;
    total += static_cast<int64_t>(*length);
  }
  return total;
}

// Lists everything and filters by the lower-cased extension, so "Hud.PNG" is found whether or not
// the platform's pattern matching minds case.
std::vector<std::string> VOMods::PngFiles(const std::string& folder) {
  std::vector<std::string> files = engine::Files::ListFiles(folder, "*", true);
  std::erase_if(files, [](const std::string& file) {
    return engine::ToLowerInvariant(engine::Files::Extension(file)) != ".png";
  });
  return files;
}

int32_t VOMods::CountSheets(const std::string& folder) {
  try {
    return static_cast<int32_t>(PngFiles(folder).size());
  } catch (const std::exception&) {
    return 0;
  }
}

// An unknown id returns before anything is saved or restored. For a known one all skins are undone
// and not just this mod's, since sheets of several mods can lie behind one another under the same
// key.
void VOMods::SetEnabled(const std::string& id, bool on) {
  LoadRegistry();
  ModEntry* entry = FindEntry(id);
  if (entry == nullptr) return;
  entry->enabled = on ? 1 : 0;
  SaveRegistry();
  RestoreAll();
  dirty = true;
  ++SkinStamp;
  if (on) {
    try {
      VOTweaks::S().skinsOff = 0;
      VOTweaks::Save();
    } catch (const std::exception&) {
      // The skins-off switch is a convenience; the mod is enabled either way.
    }
  }
  engine::Log::Info("VOMODS '" + id + "' " + (on ? "enabled" : "disabled"));
}

// Skins are undone before their folder is removed. If the folder cannot be deleted, the entry goes
// all the same; the next fresh load finds the folder and lists it again as disabled. For an id
// that ModFolder refuses, only the entry is removed.
void VOMods::Delete(const std::string& id) {
  ++SkinStamp;
  LoadRegistry();
  RestoreAll();
  if (const std::optional<std::string> folder = ModFolder(id)) {
    const engine::FileStatus removed = engine::Files::DeleteFolder(*folder);
    if (!removed) engine::Log::Error("VOMODS delete err " + removed.message);
  }
  std::erase_if(reg->entries, [&](const ModEntry& e) { return e.id == id; });
  SaveRegistry();
  dirty = true;
  engine::Log::Info("VOMODS '" + id + "' deleted");
}

// Adds an entry or updates the existing one, so importing the same id twice leaves one entry with
// the new name and count. The files must already be in the folder, because they are counted here.
void VOMods::RegisterImported(const std::string& id, const std::string& name) {
  const std::optional<std::string> folder = ModFolder(id);
  if (!folder) return;
  LoadRegistry();
  ModEntry* entry = FindEntry(id);
  if (entry == nullptr) {
    reg->entries.push_back(ModEntry{id, {}, 0, 0});
    // Taken after the insertion, which can move the vector's elements.
    entry = &reg->entries.back();
  }
  entry->name = name;
  entry->enabled = 1;
  entry->sheets = CountSheets(*folder);
  ++SkinStamp;
  SaveRegistry();
  dirty = true;
}
