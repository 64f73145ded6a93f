/*
 * Prices and draws one shop row. OnCreate parses the price text into cost and looks up the child
 * objects; OnEnable derives runningCost from cost, writes the label, hides the children and tints
 * the icons; OnFrame then shows or hides the children as the row crosses the band. OnEnable relies
 * on the child references from OnCreate, and GetCost returns the discounted price, not the base
 * one.
 */
#include "ui/screens/ShopItemStats.h"

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"
#include "persistence/PlayerData.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(ShopItemStats, engine::Component) {
  REFLECT_FIELD(playerDataBoolName);
  REFLECT_FIELD(nameConvo);
  REFLECT_FIELD(descConvo);
  REFLECT_FIELD(priceConvo);
  REFLECT_FIELD(requiredPlayerDataBool);
  REFLECT_FIELD(removalPlayerDataBool);
  REFLECT_FIELD(specialType);
  REFLECT_FIELD(relicNumber);
  REFLECT_FIELD(charmsRequired);
  REFLECT_FIELD(activeColour);
  REFLECT_FIELD(inactiveColour);
  REFLECT_FIELD(dungDiscount);
  REFLECT_FIELD(relic);
  REFLECT_FIELD(relicPDInt);
  REFLECT_FIELD(notchCostBool);
  REFLECT_FIELD(cost);
  REFLECT_FIELD(runningCost);
  REFLECT_FIELD(itemNumber);
  REFLECT_FIELD(canBuy);
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(notchCost);
  REFLECT_FIELD(topY);
  REFLECT_FIELD(botY);
  REFLECT_FIELD(hidden);
  // Found by each copy at its creation.
  REFLECT_FIELD_NOSAVE(geoSprite);
  REFLECT_FIELD_NOSAVE(itemSprite);
  REFLECT_FIELD_NOSAVE(itemCost);
  REFLECT_METHOD(GetCost);
  REFLECT_METHOD(GetNotchCost);
  REFLECT_METHOD(GetCharmsRequired);
  REFLECT_METHOD(GetRelicNumber);
  REFLECT_METHOD(GetNameConvo);
  REFLECT_METHOD(GetDescConvo);
  REFLECT_METHOD(GetPlayerDataBoolName);
  REFLECT_METHOD(GetRequiredPlayerDataBoolName);
  REFLECT_METHOD(GetRemovalPlayerDataBoolName);
  REFLECT_METHOD(GetItemNumber);
  REFLECT_METHOD(GetSpecialType);
  REFLECT_METHOD(CanBuy);
  REFLECT_METHOD(SetCanBuy);
  REFLECT_METHOD(SetDescConvo);
  REFLECT_METHOD(SetCost);
}

namespace {

constexpr std::string_view PriceSheet = "Prices";

// Gives null when there is no such child; the helpers below accept null, so a row may lack a part.
engine::SceneObject* ShopItemStatsChild(engine::Transform& parent, std::string_view name) {
  engine::Transform* child = parent.FindChild(name);
  return child != nullptr ? &child->Object() : nullptr;
}

// The shop's texts are text meshes; plain 3D text is taken too.
void SetText(engine::SceneObject* object, const std::string& text) {
  if (object == nullptr) return;
  if (auto* label = object->Get<engine::TextLabel>()) label->text = text;
  else if (auto* plain = object->Get<engine::WorldText>()) plain->text = text;
}

// Tints the first component found in the order sprite, label, plain text; an object carrying two
// of them has just the first coloured.
void SetColour(engine::SceneObject* object, engine::Color colour) {
  if (object == nullptr) return;
  if (auto* sprite = object->Get<engine::SpriteDraw>()) sprite->color = colour;
  else if (auto* label = object->Get<engine::TextLabel>()) label->color = colour;
  else if (auto* plain = object->Get<engine::WorldText>()) plain->color = colour;
}

}  // namespace

// Switches the children and not the object itself, so the row stays active and OnFrame can go on
// testing its position.
void ShopItemStats::SetChildrenActive(bool active) {
  engine::Transform& self = Transform();
  for (int i = 0; i < self.ChildCount(); ++i) self.Child(i)->Object().SetActive(active);
}

void ShopItemStats::OnCreate() {
  pd = PlayerData::sharedInstance();
  const std::string price = Tolvane::Localization::Language::Get(priceConvo, PriceSheet);
  if (const std::optional<int> parsed = engine::ParseInt(price)) {
    cost = *parsed;
  } else {
    // The item stays on sale for nothing rather than vanishing from the shop.
    engine::Log::Error("Input string \"" + price + "\"could not be parsed to int", &Object());
  }
  // Other item types keep the stored notch cost.
  if (specialType == CharmSpecialType) notchCost = pd->GetInt(notchCostBool);
  geoSprite = ShopItemStatsChild(Transform(), "Geo Sprite");
  itemSprite = ShopItemStatsChild(Transform(), "Item Sprite");
  itemCost = ShopItemStatsChild(Transform(), "Item cost");
}

void ShopItemStats::OnEnable() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // Recomputed at each showing, so equipping or removing the charm changes the next list.
  runningCost = cost;
  // Starts from cost, not from the last runningCost, so the discount does not compound over
  // showings. The cast drops the fraction: a cost of 123 gives 98.4 and becomes 98.
  if (dungDiscount && pd->equippedCharm_10) runningCost = static_cast<int>(static_cast<float>(cost) * 0.8f);
  SetText(itemCost.Get(), std::to_string(runningCost));

  // The flag is set along with the children, so the next OnFrame turns them on if the row lies
  // inside the band.
  SetChildrenActive(false);
  hidden = true;

  // Relic rows skip the affordability tint and show the count that the player data holds under
  // relicPDInt.
  if (relic) {
    canBuy = true;
    SetText(ShopItemStatsChild(Transform(), "Amount"), std::to_string(pd->GetInt(relicPDInt)));
  } else {
    // Either shortfall alone gives the inactive colour; having exactly the price counts as able to
    // pay.
    const bool cannotPay = pd->geo < runningCost || pd->charmsOwned < charmsRequired;
    const engine::Color colour = cannotPay ? inactiveColour : activeColour;
    SetColour(geoSprite.Get(), colour);
    SetColour(itemSprite.Get(), colour);
    SetColour(itemCost.Get(), colour);
  }
}

void ShopItemStats::OnFrame() {
  const float y = Transform().Position().y;
  // Both edges count as inside: with the default band, y = -5.25 shows the row and y = -5.5 hides
  // it.
  const bool inside = y >= botY && y <= topY;
  // Leaves when the state has not flipped, so the children are switched on a crossing and not at
  // every frame.
  if (inside == !hidden) return;
  SetChildrenActive(inside);
  hidden = !inside;
}

int ShopItemStats::GetNotchCost() {
  // Covers a call made before OnCreate. Zero is taken as not yet read, so a charm whose cost
  // really is 0 is looked up again at each call.
  if (notchCost == 0 && specialType == CharmSpecialType) {
    if (pd == nullptr) pd = PlayerData::sharedInstance();
    notchCost = pd->GetInt(notchCostBool);
  }
  return notchCost;
}
