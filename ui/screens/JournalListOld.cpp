#include "ui/screens/JournalListOld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "persistence/PlayerData.h"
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
  itemCount = -1;
  firstNewItem = -1;
  listInv.assign(list.size(), nullptr);
  const bool fillJournal = pd->GetBool("fillJournal");
  float y = 0.0f;
  for (const engine::Ref<engine::SceneObject>& slot : list) {
    const engine::SceneObject* entry = slot.Get();
    if (entry == nullptr) continue;
    // Templates are never created, so their derived names are empty: read by the stem.
    const JournalEntryStats* stats = entry->Get<JournalEntryStats>();
    const std::string stem = stats != nullptr ? stats->playerDataName : std::string();
    if (!pd->GetBool(JournalEntryStats::KilledName(stem)) && !fillJournal) continue;
    ++itemCount;
    engine::SceneObject& copy = engine::Instantiate(*entry, &Transform());
    copy.Transform().SetLocalPosition({0.0f, y, 0.0f});
    if (JournalEntryStats* copyStats = copy.Get<JournalEntryStats>()) copyStats->itemNumber = itemCount;
    listInv[static_cast<size_t>(itemCount)] = copy;
    y += yDistance;
    if (firstNewItem == -1 && pd->GetBool(JournalEntryStats::NewDataName(stem))) firstNewItem = itemCount;
  }
}

const JournalEntryStats* JournalListOld::Built(int itemNum) const {
  if (itemNum < 0 || static_cast<size_t>(itemNum) >= listInv.size()) return nullptr;
  const engine::SceneObject* copy = listInv[static_cast<size_t>(itemNum)].Get();
  return copy != nullptr ? copy->Get<JournalEntryStats>() : nullptr;
}

std::string JournalListOld::GetNameConvo(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->nameConvo : std::string();
}
std::string JournalListOld::GetDescConvo(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->descConvo : std::string();
}
std::string JournalListOld::GetNotesConvo(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->notesConvo : std::string();
}
std::string JournalListOld::GetPlayerDataBoolName(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->playerDataBoolName : std::string();
}
std::string JournalListOld::GetPlayerDataKillsName(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->playerDataKillsName : std::string();
}
std::string JournalListOld::GetPlayerDataNewDataName(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->playerDataNewDataName : std::string();
}
bool JournalListOld::GetWarriorGhost(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr && entry->warriorGhost;
}
engine::Asset<engine::Sprite> JournalListOld::GetSprite(int itemNum) const {
  const JournalEntryStats* entry = Built(itemNum);
  return entry != nullptr ? entry->sprite : engine::Asset<engine::Sprite>();
}
