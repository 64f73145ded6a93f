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

// The earlier journal list, kept for the panes that still use it: it copies only the entries
// met (or all, with "fillJournal"), each time it builds.
class JournalListOld final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> list;
  std::vector<engine::Ref<engine::SceneObject>> listInv;
  std::shared_ptr<PlayerData> pd;
  float yDistance = -1.5f;
  engine::Vec3 selfPos;
  int itemCount = -1;
  int firstNewItem = 0;

  void BuildItemList();

  int GetItemCount() const { return itemCount; }
  std::string GetNameConvo(int itemNum) const;
  std::string GetDescConvo(int itemNum) const;
  std::string GetNotesConvo(int itemNum) const;
  std::string GetPlayerDataBoolName(int itemNum) const;
  std::string GetPlayerDataKillsName(int itemNum) const;
  std::string GetPlayerDataNewDataName(int itemNum) const;
  bool GetWarriorGhost(int itemNum) const;
  engine::Asset<engine::Sprite> GetSprite(int itemNum) const;
  float GetYDistance() const { return yDistance; }
  int GetFirstNewItem() const { return firstNewItem; }

 private:
  const JournalEntryStats* Built(int itemNum) const;
};
