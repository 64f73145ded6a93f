// The consoles' data assets of the authoring tools (achievement database, localisation data,
// trophy list) and the pad's haptics data, loaded from the data folder as the asset store loads
// them, then put through their operations. The first byte picks the asset type.

#include <cstdint>
#include <string>
#include <typeindex>

#include "engine/scene/Assets.h"
#include "services/PS4TrophyLocalisation.h"
#include "services/PS5VibrationData.h"
#include "services/XboxAchievementDatabase.h"
#include "services/XboxLocalizationData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using MyGame::Editor::TrophyExport::PS4TrophyLocalisation;
using Tolvane::Localization::Platform::LocalizedStringEntry;
using Tolvane::Localization::Platform::XboxAchievementDatabase;
using Tolvane::Localization::Platform::XboxLocalizationData;

// Writes the text, then restarts, so the store of a fresh engine loads this input and not an asset
// left from the last one. Gives null when nothing loads, which the callers test for; they don't
// free the result.
template <class T>
T* Load(std::span<const uint8_t> text) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.WriteData("assets/Fuzz.json", text);
  fuzz.Restart();
  return static_cast<T*>(engine::Assets::LoadTyped("assets/Fuzz.json", std::type_index(typeid(T))));
}

// Called with the list's size, the first index outside it: a list of three must answer "Element
// 3", and an empty one "Element 0".
void CheckOutside(const std::string& name, int index) {
  if (name != "Element " + std::to_string(index)) fuzzsupport::Violated("an index outside the list names no element");
}

void Database(XboxAchievementDatabase& database) {
  const int count = static_cast<int>(database.achievements.size());
  for (int i = 0; i < count; ++i) (void)database.GetElementName(i);
  CheckOutside(database.GetElementName(count), count);
  // Merging needs two entries. The guid is read only after it, so the lookup below uses whatever
  // guid the merge left in the first entry. With no entries, the word "guid" is asked for instead
  // and the entry has to be created.
  if (count > 1) database.achievements[0].MergeFrom(database.achievements[1]);
  const std::string guid = count > 0 ? database.achievements[0].stableGuid : std::string("guid");
  if (database.GetOrCreateEntryByGuid(guid).stableGuid != guid) fuzzsupport::Violated("an entry found by guid has another guid");
  XboxLocalizationData localisation;
  // Replaces whatever the input gave, so that the export and import both work on a localisation
  // object that starts out with its defaults.
  database.xboxLocalizationData = &localisation;
  database.ExportInternalIDToLocalisation();
  database.ImportInternalID();
}

void Localisation(XboxLocalizationData& data) {
  const int count = static_cast<int>(data.localizedStrings.size());
  for (int i = 0; i < count; ++i) {
    (void)data.GetElementName(i);
    const LocalizedStringEntry& entry = data.localizedStrings[static_cast<size_t>(i)];
    // Goes one past the last value on purpose: two values are asked for at 0, 1 and 2. The names
    // are dropped, as the calls just have to survive.
    for (int v = 0; v <= static_cast<int>(entry.values.size()); ++v) (void)entry.GetElementName(v);
  }
  CheckOutside(data.GetElementName(count), count);
  (void)data.AuditLanguages();
  data.UpdateLocalisedStrings();
  if (count > 0) {
    // A copy, since a reference into the list could change or dangle while MergeEntry alters that
    // list.
    const LocalizedStringEntry copy = data.localizedStrings[0];
    data.MergeEntry(copy);
  }
  // This call has to come before the lookup below: it adds "fuzz_id" if the input had no such
  // entry, and the lookup must then find it.
  if (data.GetById("fuzz_id").id != "fuzz_id") fuzzsupport::Violated("an entry found by id has another id");
  LocalizedStringEntry* found = nullptr;
  if (!data.TryGetLocalizedStringEntry("fuzz_id", found) || found == nullptr) {
    fuzzsupport::Violated("an added id is not found");
  }
}

void Trophies(PS4TrophyLocalisation& trophies) {
  const int count = static_cast<int>(trophies.trophyEntries.size());
  for (int i = 0; i < count; ++i) (void)trophies.GetElementName(i);
  CheckOutside(trophies.GetElementName(count), count);
}

}  // namespace

// The first byte modulo 4 picks the type and the rest becomes the file: a first byte of 5 gives 1,
// the localisation data. An input of one byte writes an empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> text = fuzzsupport::Bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      if (auto* database = Load<XboxAchievementDatabase>(text)) Database(*database);
      break;
    case 1:
      if (auto* localisation = Load<XboxLocalizationData>(text)) Localisation(*localisation);
      break;
    case 2:
      if (auto* trophies = Load<PS4TrophyLocalisation>(text)) Trophies(*trophies);
      break;
    case 3:
      // The cast runs the data's own conversion to a sound clip; the pointer it gives is not used.
      if (auto* vibration = Load<Tolvane::PS5::PS5VibrationData>(text)) (void)static_cast<engine::SoundClip*>(*vibration);
      break;
  }
  // Runs whether or not the asset loaded, since Load has restarted the engine in either case.
  fuzzsupport::FuzzEngine::Get().RunFrames(1);
  return 0;
}
