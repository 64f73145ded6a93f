#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}
class ShopItemStats;

// A shop's list: the stock in shop order, one copy per template made on first need and reused
// by every build, of which the items on offer are shown 1.5 units apart downward. The shop's
// machine addresses shown items by their 0-based position.
class ShopMenuStock final : public engine::Component {
 public:
  using StockMap = std::unordered_map<engine::Ref<engine::SceneObject>, engine::Ref<engine::SceneObject>>;

  engine::Ref<engine::SceneObject> masterList;
  std::vector<engine::Ref<engine::SceneObject>> stock;
  std::vector<engine::Ref<engine::SceneObject>> stockInv;
  std::vector<engine::Ref<engine::SceneObject>> stockAlt;
  std::string altPlayerDataBool;
  std::string altPlayerDataBoolAlt;
  // Template -> its copy; one map for a master list and the lists that share it.
  std::shared_ptr<StockMap> spawnedStock;
  float yDistance = -1.5f;
  engine::Vec3 selfPos;
  int itemCount = -1;

  void OnStart() override;

  void BuildItemList();
  void UpdateStock();
  void BuildFromMasterList();
  void SpawnStock();
  bool StockLeft() const;

  int GetItemCount() const { return itemCount; }
  int GetCost(int itemNum) const;
  int GetNotchCost(int itemNum) const;
  std::string GetNameConvo(int itemNum) const;
  std::string GetDescConvo(int itemNum) const;
  std::string GetPlayerDataBoolName(int itemNum) const;
  int GetSpecialType(int itemNum) const;
  int GetRelicNumber(int itemNum) const;
  int GetCharmsRequired(int itemNum) const;
  engine::Asset<engine::Sprite> GetItemSprite(int itemNum) const;
  engine::Vec3 GetItemSpriteScale(int itemNum) const;
  bool CanBuy(int itemNum) const;
  engine::SceneObject* GetItemObject(int itemNum) const;
  float GetYDistance() const { return yDistance; }

  // Empty and "Null" name no bool.
  static bool NamesBool(std::string_view name) { return !name.empty() && name != "Null"; }
  // Whether the template's item is on offer now.
  static bool IsOffered(const ShopItemStats& item);

 private:
  engine::SceneObject* Shown(int itemNum) const;
  ShopItemStats* ShownStats(int itemNum) const;
  engine::SceneObject& MakeCopy(const engine::SceneObject& item);
};
