#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class PlayerData;

// One item a shop offers: its texts by key, its price from the "Prices" sheet, the charm
// discount, and its colour by whether the player can pay for it. Shown only while its row is
// inside the shop's visible band. The shop's machine reads the getters by name.
class ShopItemStats final : public engine::Component {
 public:
  // Empty or "Null": the item sets no bool when bought.
  std::string playerDataBoolName;
  std::string nameConvo;
  std::string descConvo;
  std::string priceConvo;
  std::string requiredPlayerDataBool;
  std::string removalPlayerDataBool;
  int specialType = 0;
  int relicNumber = 0;
  int charmsRequired = 0;
  engine::Color activeColour = engine::Color::White();
  engine::Color inactiveColour = engine::Color::White();
  bool dungDiscount = false;
  bool relic = false;
  std::string relicPDInt;
  std::string notchCostBool;
  int cost = 0;
  int runningCost = 0;
  int itemNumber = 0;
  bool canBuy = false;
  engine::Ref<engine::SceneObject> playerData;
  int notchCost = 0;
  float topY = 4.9f;
  float botY = -5.25f;
  bool hidden = true;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SceneObject> geoSprite;
  engine::Ref<engine::SceneObject> itemSprite;
  engine::Ref<engine::SceneObject> itemCost;

  // specialType 2 marks a charm, whose notch cost is read from the player data.
  static constexpr int CharmSpecialType = 2;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  int GetCost() const { return runningCost; }
  int GetNotchCost();
  int GetCharmsRequired() const { return charmsRequired; }
  int GetRelicNumber() const { return relicNumber; }
  std::string GetNameConvo() const { return nameConvo; }
  std::string GetDescConvo() const { return descConvo; }
  std::string GetPlayerDataBoolName() const { return playerDataBoolName; }
  std::string GetRequiredPlayerDataBoolName() const { return requiredPlayerDataBool; }
  std::string GetRemovalPlayerDataBoolName() const { return removalPlayerDataBool; }
  int GetItemNumber() const { return itemNumber; }
  int GetSpecialType() const { return specialType; }
  bool CanBuy() const { return canBuy; }
  void SetCanBuy(bool can) { canBuy = can; }
  void SetDescConvo(std::string convo) { descConvo = std::move(convo); }
  void SetCost(int newCost) {
    cost = newCost;
    runningCost = newCost;
  }

 private:
  void SetChildrenActive(bool active);
};
