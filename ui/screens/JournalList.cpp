/*
 * Keeps one copy of each journal entry and decides which of them are shown. BuildEnemyList fills
 * listInv from the templates; UpdateEnemyList can then run repeatedly, switching copies on or off
 * by player data and packing the shown ones into currentList. The getters look up currentList
 * through Shown, so their positions are valid only until the next update.
 */
#include "ui/screens/JournalList.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "persistence/PlayerData.h"
#include "ui/screens/JournalEntryLookup.h"
#include "ui/screens/JournalEntryStats.h"

REFLECT_TYPE(JournalList, engine::Component) {
  REFLECT_FIELD(list);
  REFLECT_FIELD_NOSAVE(listInv);
  REFLECT_FIELD_NOSAVE(currentList);
  REFLECT_FIELD(yDistance);
  REFLECT_FIELD(selfPos);
  REFLECT_FIELD(itemCount);
  REFLECT_FIELD(firstNewItem);
  REFLECT_METHOD(BuildEnemyList);
  REFLECT_METHOD(UpdateEnemyList);
  REFLECT_METHOD(GetItemCount);
  REFLECT_METHOD(GetNameConvo);
  REFLECT_METHOD(GetDescConvo);
  REFLECT_METHOD(GetNotesConvo);
  REFLECT_METHOD(GetPlayerDataBoolName);
  REFLECT_METHOD(GetPlayerDataKillsName);
  REFLECT_METHOD(GetPlayerDataNewDataName);
  REFLECT_METHOD(GetWarriorGhost);
  REFLECT_METHOD(GetZavir);
  REFLECT_METHOD(GetSprite);
  REFLECT_METHOD(GetYDistance);
  REFLECT_METHOD(GetFirstNewItem);
}

void JournalList::BuildEnemyList() {
  pd = PlayerData::sharedInstance();
  firstNewItem = -1;
  // Sized by the templates, null ones included, so slots can stay null at the end.
  listInv.assign(list.size(), nullptr);
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::SceneObject* entry = list[i].Get();
    if (entry == nullptr) {
      engine::Log::Error(engine::Format("JournalList cannot instantiate item {0} in enemyList as it is NULL", i));
      continue;
    }
    // Rises only for real templates, so copies are packed: from the initial -1, templates A, null,
    // B fill slots 0 and 1 and leave slot 2 null.
    ++itemCount;
    // A repeated build counts past the end of the new array; nothing is copied for a slot
    // that does not exist.
    if (itemCount < 0 || static_cast<size_t>(itemCount) >= listInv.size()) continue;
    listInv[static_cast<size_t>(itemCount)] = engine::Instantiate(*entry, &Transform());
  }
}

void JournalList::UpdateEnemyList() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // Holds the last shown index, not a count: -1 means nothing is shown, and three shown entries
  // give 2. GetItemCount returns it in that form.
  itemCount = -1;
  firstNewItem = -1;
  // As long as listInv, so itemCount can't pass its end even when every copy is shown; unused
  // slots stay null and the getters treat them as no entry.
  currentList.assign(listInv.size(), nullptr);
  const bool fillJournal = pd->GetBool("fillJournal");
  float y = 0.0f;
  for (const engine::Ref<engine::SceneObject>& slot : listInv) {
    engine::SceneObject* copy = slot.Get();
    if (copy == nullptr) continue;
    JournalEntryStats* stats = copy->Get<JournalEntryStats>();
    const std::string stem = stats != nullptr ? stats->playerDataName : std::string();
    if (pd->GetBool(JournalEntryStats::KilledName(stem)) || fillJournal) {
      ++itemCount;
      copy->SetActive(true);
      copy->Transform().SetLocalPosition({0.0f, y, 0.0f});
      if (stats != nullptr) stats->itemNumber = itemCount;
      // Position in currentList and itemNumber agree, so either one addresses the same entry.
      currentList[static_cast<size_t>(itemCount)] = copy;
      // Advances for shown entries only, so hidden ones leave no gap: with the default spacing the
      // rows sit at 0, -1.5 and -3.
      y += yDistance;
      const std::string newDataName = JournalEntryStats::NewDataName(stem);
      // The first new entry is taken, but the one named by lastNewJournalDataField wins wherever
      // it stands. With new entries at 1 and 4, the result is 4 if that field names the entry at
      // 4, otherwise 1.
      if (pd->GetBool(newDataName) && (firstNewItem == -1 || newDataName == pd->lastNewJournalDataField)) {
        firstNewItem = itemCount;
      }
    } else {
      copy->SetActive(false);
      // A negative number can't be mistaken for a position in currentList.
      if (stats != nullptr) stats->itemNumber = -10;
    }
  }
}

// The getters below share this lookup, so a bad position yields an empty value instead of a
// failure.
const JournalEntryStats* JournalList::Shown(int itemNum) const { return journal::EntryAt(currentList, itemNum); }

std::string JournalList::GetNameConvo(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::nameConvo);
}
std::string JournalList::GetDescConvo(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::descConvo);
}
std::string JournalList::GetNotesConvo(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::notesConvo);
}
std::string JournalList::GetPlayerDataBoolName(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::playerDataBoolName);
}
std::string JournalList::GetPlayerDataKillsName(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::playerDataKillsName);
}
std::string JournalList::GetPlayerDataNewDataName(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::playerDataNewDataName);
}
// False also stands for no entry at that position, so it doesn't prove that one exists.
bool JournalList::GetWarriorGhost(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::warriorGhost);
}
bool JournalList::GetZavir(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::zavirEntry);
}
engine::Asset<engine::Sprite> JournalList::GetSprite(int itemNum) const {
  return journal::FieldOf(Shown(itemNum), &JournalEntryStats::sprite);
}
