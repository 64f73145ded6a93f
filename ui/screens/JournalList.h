#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}
class JournalEntryStats;
class PlayerData;

// The journal's list: one copy of every entry template, made once, of which the entries met
// (or all, with "fillJournal") are shown in template order, 1.5 units apart downward. The pane's
// machine addresses shown entries by their 0-based position.
class JournalList final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> list;
  std::vector<engine::Ref<engine::SceneObject>> listInv;
  std::vector<engine::Ref<engine::SceneObject>> currentList;
  std::shared_ptr<PlayerData> pd;
  float yDistance = -1.5f;
  engine::Vec3 selfPos;
  int itemCount = -1;
  int firstNewItem = 0;

  // Makes the copies. Runs once per list, before any UpdateEnemyList: it counts on from
  // itemCount, so a later call misplaces its copies; it never stores past the end of listInv.
  void BuildEnemyList();
  void UpdateEnemyList();

  int GetItemCount() const { return itemCount; }
  std::string GetNameConvo(int itemNum) const;
  std::string GetDescConvo(int itemNum) const;
  std::string GetNotesConvo(int itemNum) const;
  std::string GetPlayerDataBoolName(int itemNum) const;
  std::string GetPlayerDataKillsName(int itemNum) const;
  std::string GetPlayerDataNewDataName(int itemNum) const;
  bool GetWarriorGhost(int itemNum) const;
  bool GetZavir(int itemNum) const;
  engine::Asset<engine::Sprite> GetSprite(int itemNum) const;
  float GetYDistance() const { return yDistance; }
  int GetFirstNewItem() const { return firstNewItem; }

 private:
  // The entry shown at itemNum; null outside the shown entries.
  const JournalEntryStats* Shown(int itemNum) const;
};
