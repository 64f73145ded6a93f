/*
 * Builds the journal in a single pass: entries that player data marks as met, or all of them with
 * fillJournal, are copied, placed and numbered. Entries not met get no copy, so listInv itself is
 * the shown list and the getters read it directly through Built. An entry met after the build
 * appears only when BuildItemList runs again.
 */
#include "ui/screens/JournalListOld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "persistence/PlayerData.h"
#include "ui/screens/JournalEntryLookup.h"
#include "ui/screens/JournalEntryStats.h"

REFLECT_TYPE(JournalListOld, engine::Component) {
  REFLECT_FIELD(list);
  REFLECT_FIELD_NOSAVE(listInv);
  REFLECT_FIELD(yDistance);
  REFLECT_FIELD(selfPos);
  REFLECT_FIELD(itemCount);
  REFLECT_FIELD(firstNewItem);
  REFLECT_METHOD(BuildItemList);
  REFLECT_METHOD(GetItemCount);
  REFLECT_METHOD(GetNameConvo);
  REFLECT_METHOD(GetDescConvo);
  REFLECT_METHOD(GetNotesConvo);
  REFLECT_METHOD(GetPlayerDataBoolName);
  REFLECT_METHOD(GetPlayerDataKillsName);
  REFLECT_METHOD(GetPlayerDataNewDataName);
  REFLECT_METHOD(GetWarriorGhost);
  REFLECT_METHOD(GetSprite);
  REFLECT_METHOD(GetYDistance);
  REFLECT_METHOD(GetFirstNewItem);
}

void JournalListOld::BuildItemList() {
  engine::Log::Info("build item list");
  pd = PlayerData::sharedInstance();
  // Kept as the last built index: -1 when nothing qualifies, 2 after three entries.
  itemCount = -1;
  firstNewItem = -1;
  // Room for every template, since all may qualify; slots past itemCount stay null.
  listInv.assign(list.size(), nullptr);
  const bool fillJournal = pd->GetBool("fillJournal");
  float y = 0.0f;
  for (const engine::Ref<engine::SceneObject>& slot : list) {
    const engine::SceneObject* entry = slot.Get();
    if (entry == nullptr) continue;
    // Templates are never created, so their derived names are empty: read by the stem.
    const JournalEntryStats* stats = entry->Get<JournalEntryStats>();
    const std::string stem = stats != nullptr ? stats->playerDataName : std::string();
    // Skipped before the counter and height move, so the built rows stay contiguous.
    if (!pd->GetBool(JournalEntryStats::KilledName(stem)) && !fillJournal) continue;
    // Raised before use, so the first copy gets index 0.
    ++itemCount;
    engine::SceneObject& copy = engine::Instantiate(*entry, &Transform());
    copy.Transform().SetLocalPosition({0.0f, y, 0.0f});
    // Written to the copy's stats, because the template is shared and only read here.
    if (JournalEntryStats* copyStats = copy.Get<JournalEntryStats>()) copyStats->itemNumber = itemCount;
    // Filled by itemCount rather than by template position: if only the second and fifth templates
    // qualify, they take slots 0 and 1.
    listInv[static_cast<size_t>(itemCount)] = copy;
    // The default used by the list decides direction as well as distance, since yDistance is added
    // with its sign.
    y += yDistance;
    // The earliest new entry in template order is kept, and later ones don't replace it. It stays
    // -1 when no built entry is new.
    if (firstNewItem == -1 && pd->GetBool(JournalEntryStats::NewDataName(stem))) firstNewItem = itemCount;
  }
}

// Positions past the built entries reach null slots and so give null, like those outside the
// array.
const JournalEntryStats* JournalListOld::Built(int itemNum) const { return journal::EntryAt(listInv, itemNum); }

std::string JournalListOld::GetNameConvo(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::nameConvo);
}
std::string JournalListOld::GetDescConvo(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::descConvo);
}
std::string JournalListOld::GetNotesConvo(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::notesConvo);
}
// The three player-data names are derived in the entry's OnCreate, so they are filled only once
// the copy has been created.
std::string JournalListOld::GetPlayerDataBoolName(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::playerDataBoolName);
}
std::string JournalListOld::GetPlayerDataKillsName(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::playerDataKillsName);
}
std::string JournalListOld::GetPlayerDataNewDataName(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::playerDataNewDataName);
}
// Without an entry the answer is false, the same as for an entry whose flag is off.
bool JournalListOld::GetWarriorGhost(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::warriorGhost);
}
// Without an entry the result is a default-constructed asset handle.
engine::Asset<engine::Sprite> JournalListOld::GetSprite(int itemNum) const {
  return journal::FieldOf(Built(itemNum), &JournalEntryStats::sprite);
}
