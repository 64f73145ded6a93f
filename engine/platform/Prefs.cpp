/*
 * Keeps typed preference entries in memory and moves them to and from a JSON file. Reads and
 * changes go through Opened, which opens the store on first use; changes mark the store dirty, and
 * WriteStore clears that mark once the file is written. Save writes on request after telling the
 * engine, while Close writes only when dirty and then resets the whole state.
 */
#include "engine/platform/Prefs.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct PrefsState {
  bool open = false;
  bool dirty = false;
  std::string path;
  // Ordered by key so that the file is stable from one save to the next.
  std::map<std::string, Value, std::less<>> entries;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// The reference stays good across Open and Close because they reassign the one static object
// instead of replacing it.
PrefsState& Opened() {
  PrefsState& s = State();
  if (!s.open) Prefs::Open();
  return s;
}

// Each entry is {"type": ..., "value": ...}: a float that happens to be whole must not come
// back as an int.
void Load(PrefsState& s) {
  // A missing file is the normal first run: the store stays empty and nothing is logged.
  if (!Files::FileExists(s.path)) return;
  auto text = Files::ReadAllText(s.path);
  if (!text) {
    Log::Error("Could not read the preferences: " + text.status.message);
    return;
  }
  // The last argument turns exceptions off, so a malformed file comes back as a discarded value,
  // tested next.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("The preferences file " + s.path + " is not valid and was ignored");
    return;
  }
  for (const auto& [key, entry] : doc.items()) {
    // One malformed entry is skipped without giving up the others.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) continue;
    const auto& type = entry["type"];
    const auto& value = entry["value"];
    if (type == "int" && value.is_number_integer()) {
      const auto v = value.get<int64_t>();
      // An integer such as 3000000000 does not fit 32 bits and is dropped, so its getter answers
      // the default. Entries go straight into the map, not through Store, so loading does not mark
      // the store dirty.
      if (v >= INT32_MIN && v <= INT32_MAX) s.entries.emplace(key, static_cast<int32_t>(v));
    } else if (type == "float" && value.is_number()) {
      // Whole numbers are accepted here too: 3 under type "float" loads as 3.0f.
      const auto v = value.get<double>();
      if (std::isfinite(v)) s.entries.emplace(key, static_cast<float>(v));
    } else if (type == "string" && value.is_string()) {
      s.entries.emplace(key, value.get<std::string>());
    }
  }
}

std::string ToText(const PrefsState& s) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const auto& [key, value] : s.entries) {
    nlohmann::ordered_json entry;
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      entry["value"] = *f;
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(value);
    }
    doc[key] = std::move(entry);
  }
  // Invalid UTF-8 in a key or text is replaced rather than failing the whole save.
  return doc.dump(1, '\t', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class T>
const T* Find(std::string_view key) {
  PrefsState& s = Opened();
  const auto it = s.entries.find(key);
  if (it == s.entries.end()) return nullptr;
  // Null also when the key holds another type, which is how a getter falls back to its default.
  // The pointer refers into the map, so the getters copy the value at once.
  return std::get_if<T>(&it->second);
}

void Store(std::string_view key, Value value) {
  PrefsState& s = Opened();
  const auto it = s.entries.find(key);
  if (it != s.entries.end()) {
    // Variants are equal only when both type and value match: storing int 1 over float 1.0
    // replaces the entry and its type, while storing int 1 over int 1 leaves the store unmarked
    // and Close has nothing to write.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    s.entries.emplace(std::string(key), std::move(value));
  }
  s.dirty = true;
}

bool WriteStore(PrefsState& s) {
  // A failure to create the folder counts only when the path has a folder part.
  if (FileStatus created = Files::CreateFolder(Files::DirectoryName(s.path)); !created && !Files::DirectoryName(s.path).empty()) {
    Log::Error("Could not save the preferences: " + created.message);
    return false;
  }
  const FileStatus status = Files::WriteAtomicText(s.path, ToText(s));
  if (!status) {
    Log::Error("Could not save the preferences: " + status.message);
    return false;
  }
  // Cleared only after a successful write; after a failure the mark stays, so a later Close tries
  // again.
  s.dirty = false;
  return true;
}

}  // namespace

void Prefs::Open(const std::string& folder) {
  // The old store must be closed first, while its path still names the file its entries belong to.
  if (State().open) Close();
  PrefsState& s = State();
  const std::string& dir = folder.empty() ? App::PersistentFolder() : folder;
  s.path = Files::Combine(dir.empty() ? std::string(".") : dir, "prefs.json");
  s.entries.clear();
  s.dirty = false;
  s.open = true;
  Load(s);
}

void Prefs::Close() {
  PrefsState& s = State();
  if (!s.open) return;
  // Closing is tear-down, not a save of the game's state: no before-save notice.
  if (s.dirty) WriteStore(s);
  // The path goes too, so the next access reopens the store in App::PersistentFolder(), even if
  // Open had been given another folder.
  s = PrefsState{};
}

// These two read State directly, so asking does not open the store.
bool Prefs::IsOpen() { return State().open; }
const std::string& Prefs::FilePath() { return State().path; }

// True for an entry of any type, so a getter of another type can still answer its default for this
// key.
bool Prefs::HasKey(std::string_view key) {
  PrefsState& s = Opened();
  return s.entries.find(key) != s.entries.end();
}

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& s = Opened();
  const auto it = s.entries.find(key);
  if (it == s.entries.end()) return;
  s.entries.erase(it);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  PrefsState& s = Opened();
  if (s.entries.empty()) return;
  s.entries.clear();
  s.dirty = true;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
  const auto* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const auto* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int32_t value) { Store(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("A preference value that is not a finite number was not stored: " + std::string(key));
    return;
  }
  Store(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool Prefs::Save() {
  PrefsState& s = Opened();
  // Components put what they keep into the store before it is written; a save asked for
  // from inside that notice writes once, here.
  static bool notifying = false;
  // The flag keeps a Save made inside the notice from raising the notice again and recursing
  // without end.
  if (!notifying) {
    notifying = true;
    Engine::RaiseBeforeSave();
    notifying = false;
  }
  // Writes even when nothing is marked dirty.
  return WriteStore(s);
}

}  // namespace engine
