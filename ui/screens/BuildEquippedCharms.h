#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class GameManager;
class PlayerData;

// The row of equipped charms on the charms pane, with a dot after the last charm marking the
// next free notch. The "UI Charms" machine rebuilds it by name whenever the equipped set changes
// and reads its entries by 1-based list number. A rebuild leaves the previous row's copies in
// place: the machine clears them.
class BuildEquippedCharms final : public engine::Component {
 public:
  engine::Color notchFullColor;
  engine::Color notchOverColor;
  std::vector<int> equippedCharms;
  // Entry n-1 is the icon template of charm n.
  std::vector<engine::Ref<engine::SceneObject>> objectList;
  std::vector<engine::Ref<engine::SceneObject>> instanceList;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SceneObject> textNotches;
  engine::Ref<engine::SceneObject> nextDot;
  engine::Ref<engine::SceneObject> charmsFolder;
  engine::Ref<GameManager> gm;
  int charmSlots = 0;
  int charmSlotsFilled = 0;
  int equippedAmount = 0;
  int uiItems = 0;
  float START_X = -7.28f;
  float START_Y = -3.86f;
  float CHARM_SCALE = 1.15f;
  float CHARM_DISTANCE_X = 1.76f;

  void BuildCharmList();
  // Null outside the row.
  engine::Ref<engine::SceneObject> GetObjectAt(int listNumber) const;
  int GetUICount() const { return uiItems; }
  // "" outside the row.
  std::string GetItemName(int itemNum) const;
  void UpdateNotches() {}

  // The row's spacing for `count` equipped charms: closer as the row fills.
  float SpacingFor(int count) const;
};
