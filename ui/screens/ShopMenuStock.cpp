/*
 * Turns a list of item templates into visible shop rows. SpawnStock makes inactive copies or
 * adopts the map of the master list; BuildItemList then filters the templates through IsOffered,
 * places a copy for each one that passes and records it in stockInv. The per-item getters take a
 * position in stockInv, so they answer for the rows of the last build. Offer tests read the
 * template, while prices, texts and sprites come from the copy.
 */
#include "ui/screens/ShopMenuStock.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "persistence/PlayerData.h"
#include "ui/screens/ShopItemStats.h"

REFLECT_TYPE(ShopMenuStock, engine::Component) {
  REFLECT_FIELD(masterList);
  REFLECT_FIELD(stock);
  REFLECT_FIELD_NOSAVE(stockInv);
  REFLECT_FIELD(stockAlt);
  REFLECT_FIELD(altPlayerDataBool);
  REFLECT_FIELD(altPlayerDataBoolAlt);
  REFLECT_FIELD(yDistance);
  REFLECT_FIELD(selfPos);
  REFLECT_FIELD(itemCount);
  REFLECT_METHOD(BuildItemList);
  REFLECT_METHOD(UpdateStock);
  REFLECT_METHOD(BuildFromMasterList);
  REFLECT_METHOD(SpawnStock);
  REFLECT_METHOD(StockLeft);
  REFLECT_METHOD(GetItemCount);
  REFLECT_METHOD(GetCost);
  REFLECT_METHOD(GetNotchCost);
  REFLECT_METHOD(GetNameConvo);
  REFLECT_METHOD(GetDescConvo);
  REFLECT_METHOD(GetPlayerDataBoolName);
  REFLECT_METHOD(GetSpecialType);
  REFLECT_METHOD(GetRelicNumber);
  REFLECT_METHOD(GetCharmsRequired);
  REFLECT_METHOD(GetItemSprite);
  REFLECT_METHOD(GetItemSpriteScale);
  REFLECT_METHOD(CanBuy);
  REFLECT_METHOD(GetItemObject);
  REFLECT_METHOD(GetYDistance);
}

namespace {

// Guards the lookup, so an empty or "Null" name reads as false and never reaches the player data.
bool Bool(PlayerData& pd, const std::string& name) { return ShopMenuStock::NamesBool(name) && pd.GetBool(name); }

}  // namespace

// Three tests in turn: the item's own bool is not set, the required one is, and the removal one is
// not. A requirement named "Null" passes the second test, as it stands for no requirement.
bool ShopMenuStock::IsOffered(const ShopItemStats& item) {
  PlayerData& pd = PlayerData::instance();
  if (Bool(pd, item.playerDataBoolName)) return false;
  if (ShopMenuStock::NamesBool(item.requiredPlayerDataBool) && !pd.GetBool(item.requiredPlayerDataBool)) return false;
  if (!item.removalPlayerDataBool.empty() && Bool(pd, item.removalPlayerDataBool)) return false;
  return true;
}

void ShopMenuStock::OnStart() {
  PlayerData& pd = PlayerData::instance();
  // Either bool switches to the alternative stock, but the second counts only if the first has a
  // name. The switch comes before SpawnStock, so the copies are made from the list in use.
  if (!altPlayerDataBool.empty() &&
      (Bool(pd, altPlayerDataBool) || (!altPlayerDataBoolAlt.empty() && Bool(pd, altPlayerDataBoolAlt)))) {
    stock = stockAlt;
  }
  SpawnStock();
}

void ShopMenuStock::UpdateStock() {
  // Only the first bool switches the stock here.
  if (!altPlayerDataBool.empty() && Bool(PlayerData::instance(), altPlayerDataBool)) stock = stockAlt;
}

// Copies the stock of the parent's component, so later changes to the master's stock do not show
// here until this runs again. Without a parent, masterList is cleared and the stock left alone.
void ShopMenuStock::BuildFromMasterList() {
  engine::Transform* parent = Transform().Parent();
  masterList = parent != nullptr ? &parent->Object() : nullptr;
  if (parent == nullptr) return;
  if (const ShopMenuStock* master = parent->Object().Get<ShopMenuStock>()) stock = master->stock;
}

// The copy stays inactive until BuildItemList shows it. It is filed under its template, replacing
// an earlier entry; the const_cast only makes the template usable as a map key.
engine::SceneObject& ShopMenuStock::MakeCopy(const engine::SceneObject& item) {
  engine::SceneObject& copy = engine::Instantiate(item, &Transform());
  copy.SetActive(false);
  (*spawnedStock)[engine::Ref<engine::SceneObject>(const_cast<engine::SceneObject*>(&item))] = copy;
  return copy;
}

void ShopMenuStock::SpawnStock() {
  if (const engine::SceneObject* master = masterList.Get()) {
    // The map is shared by pointer, so a copy made through either list serves both. If the master
    // has none yet, this list goes on to make its own.
    if (const ShopMenuStock* masterStock = master->Get<ShopMenuStock>()) spawnedStock = masterStock->spawnedStock;
  }
  // With an empty stock the map stays null, which lets a later call try again.
  if (spawnedStock != nullptr || stock.empty()) return;
  spawnedStock = std::make_shared<StockMap>();
  for (const engine::Ref<engine::SceneObject>& item : stock) {
    if (const engine::SceneObject* original = item.Get()) MakeCopy(*original);
  }
}

void ShopMenuStock::BuildItemList() {
  if (spawnedStock == nullptr) SpawnStock();
  // Holds the last position used, not the number of rows: -1 for an empty list, 2 for three items.
  itemCount = -1;
  // Sized for the whole stock, so slots past the last shown item stay null and the getters answer
  // them with defaults.
  stockInv.assign(stock.size(), nullptr);
  float y = 0.0f;
  for (const engine::Ref<engine::SceneObject>& item : stock) {
    const engine::SceneObject* original = item.Get();
    const ShopItemStats* stats = original != nullptr ? original->Get<ShopItemStats>() : nullptr;
    // A skipped item takes neither a position nor vertical space: of four templates with the
    // second not offered, the others get positions 0, 1 and 2 at y = 0, -1.5 and -3 with the
    // default spacing.
    if (stats == nullptr || !IsOffered(*stats)) continue;
    // A stock switched in after the first copies were made has none yet: make them as on
    // first need, one per template.
    if (spawnedStock == nullptr) spawnedStock = std::make_shared<StockMap>();
    engine::SceneObject* copy = nullptr;
    if (auto found = spawnedStock->find(item); found != spawnedStock->end()) copy = found->second.Get();
    // Also taken when an entry exists but no longer resolves to an object; MakeCopy then refills
    // it.
    if (copy == nullptr) copy = &MakeCopy(*original);
    ++itemCount;
    // A copy from a shared map may sit under the other list, so it is brought under this one
    // before its local position, measured from the parent, is set.
    copy->Transform().SetParent(&Transform(), false);
    copy->Transform().SetLocalPosition({0.0f, y, 0.0f});
    if (ShopItemStats* copyStats = copy->Get<ShopItemStats>()) copyStats->itemNumber = itemCount;
    stockInv[static_cast<size_t>(itemCount)] = copy;
    // Activation follows the numbering and placing, so code run on enabling finds the row
    // complete.
    copy->SetActive(true);
    y += yDistance;
  }
}

// Applies the same filter as BuildItemList to the templates, so it needs no build beforehand; the
// first offered item settles it.
bool ShopMenuStock::StockLeft() const {
  for (const engine::Ref<engine::SceneObject>& item : stock) {
    const engine::SceneObject* original = item.Get();
    const ShopItemStats* stats = original != nullptr ? original->Get<ShopItemStats>() : nullptr;
    if (stats != nullptr && IsOffered(*stats)) return true;
  }
  return false;
}

// Accepts any position, -1 included. A slot within range can be null as well, so callers must test
// the result.
engine::SceneObject* ShopMenuStock::Shown(int itemNum) const {
  if (itemNum < 0 || static_cast<size_t>(itemNum) >= stockInv.size()) return nullptr;
  return stockInv[static_cast<size_t>(itemNum)].Get();
}

ShopItemStats* ShopMenuStock::ShownStats(int itemNum) const {
  engine::SceneObject* copy = Shown(itemNum);
  return copy != nullptr ? copy->Get<ShopItemStats>() : nullptr;
}

// The copy's runningCost is used because it carries the discount worked out when the row was
// enabled.
int ShopMenuStock::GetCost(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->runningCost : 0;
}
// Goes through the item's method and not its field, as the method can fetch a charm's notch cost
// on demand.
int ShopMenuStock::GetNotchCost(int itemNum) const {
  ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->GetNotchCost() : 0;
}
std::string ShopMenuStock::GetNameConvo(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->nameConvo : std::string();
}
std::string ShopMenuStock::GetDescConvo(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->descConvo : std::string();
}
std::string ShopMenuStock::GetPlayerDataBoolName(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->playerDataBoolName : std::string();
}
int ShopMenuStock::GetSpecialType(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->specialType : 0;
}
int ShopMenuStock::GetRelicNumber(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->relicNumber : 0;
}
int ShopMenuStock::GetCharmsRequired(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  return item != nullptr ? item->charmsRequired : 0;
}

// A missing copy, child or sprite component each ends in an empty asset.
engine::Asset<engine::Sprite> ShopMenuStock::GetItemSprite(int itemNum) const {
  const engine::SceneObject* copy = Shown(itemNum);
  const engine::Transform* child = copy != nullptr ? copy->Transform().FindChild("Item Sprite") : nullptr;
  const engine::SpriteDraw* draw = child != nullptr ? child->Object().Get<engine::SpriteDraw>() : nullptr;
  return draw != nullptr ? draw->sprite : engine::Asset<engine::Sprite>();
}

// This is the child's local scale, without the scale of its parents.
engine::Vec3 ShopMenuStock::GetItemSpriteScale(int itemNum) const {
  const engine::SceneObject* copy = Shown(itemNum);
  const engine::Transform* child = copy != nullptr ? copy->Transform().FindChild("Item Sprite") : nullptr;
  return child != nullptr ? child->LocalScale() : engine::Vec3();
}

// Tests the player data at call time and ignores the item's canBuy flag. With 300 geo a cost of
// 300 passes and 301 fails. A relicNumber of 1 or more skips the geo test, but the charm
// requirement still applies.
bool ShopMenuStock::CanBuy(int itemNum) const {
  const ShopItemStats* item = ShownStats(itemNum);
  if (item == nullptr) return false;
  const PlayerData& pd = PlayerData::instance();
  // Relics are paid for in kind, not in geo.
  if (item->relicNumber < 1 && pd.geo < item->runningCost) return false;
  return pd.charmsOwned >= item->charmsRequired;
}

engine::SceneObject* ShopMenuStock::GetItemObject(int itemNum) const { return Shown(itemNum); }
