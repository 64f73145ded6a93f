/*
 * Rebuilds the row of equipped charm icons from the player data and answers lookups into it by
 * list number. BuildCharmList copies the equipped set and notch counts, instantiates one icon per
 * charm from left to right, then places the dot after the last one. GetObjectAt and GetItemName
 * read the instanceList which that build filled, so they find nothing before the first build.
 */
#include "ui/screens/BuildEquippedCharms.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"
#include "ui/screens/CharmItem.h"

REFLECT_TYPE(BuildEquippedCharms, engine::Component) {
  REFLECT_FIELD(notchFullColor);
  REFLECT_FIELD(notchOverColor);
  REFLECT_FIELD_NOSAVE(equippedCharms);
  REFLECT_FIELD(objectList);
  REFLECT_FIELD_NOSAVE(instanceList);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD(textNotches);
  REFLECT_FIELD(nextDot);
  REFLECT_FIELD(charmsFolder);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(charmSlots);
  REFLECT_FIELD_NOSAVE(charmSlotsFilled);
  REFLECT_FIELD_NOSAVE(equippedAmount);
  REFLECT_FIELD_NOSAVE(uiItems);
  REFLECT_FIELD(START_X);
  REFLECT_FIELD(START_Y);
  REFLECT_FIELD(CHARM_SCALE);
  REFLECT_FIELD(CHARM_DISTANCE_X);
  REFLECT_METHOD(BuildCharmList);
  REFLECT_METHOD(GetObjectAt);
  REFLECT_METHOD(GetUICount);
  REFLECT_METHOD(GetItemName);
  REFLECT_METHOD(UpdateNotches);
}

namespace {

void SetListNumber(engine::SceneObject& object, int number) {
  if (CharmItem* item = object.Get<CharmItem>()) item->SetListNumber(number);
}

}  // namespace

// Chosen from the size of the whole equipped set: 8 charms use CHARM_DISTANCE_X, 9 use 1.7, 10 use
// 1.5, and 11 or more use 1.4.
float BuildEquippedCharms::SpacingFor(int count) const {
  if (count <= 8) return CHARM_DISTANCE_X;
  if (count == 9) return 1.7f;
  if (count == 10) return 1.5f;
  return 1.4f;
}

void BuildEquippedCharms::BuildCharmList() {
  if (!gm) gm = GameManager::instance();
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  uiItems = 0;
  equippedCharms = pd->equippedCharms;
  charmSlots = pd->charmSlots;
  charmSlotsFilled = pd->charmSlotsFilled;
  equippedAmount = 0;
  const float spacing = SpacingFor(static_cast<int>(equippedCharms.size()));

  instanceList.clear();
  if (GameManager* manager = gm.Get()) manager->StoryRecord_charmsChanged();

  engine::Transform* folder = charmsFolder ? &charmsFolder->Transform() : nullptr;
  float x = START_X;
  for (const int charm : equippedCharms) {
    // Charm ids start at 1 and the list at 0, so charm 3 takes objectList[2]. An id outside the
    // list or an empty entry gives null, which is logged and skipped; x does not advance, so the
    // row shows no gap and list numbers stay consecutive.
    const engine::SceneObject* charmTemplate =
        charm >= 1 && static_cast<size_t>(charm) <= objectList.size() ? objectList[static_cast<size_t>(charm) - 1].Get()
                                                                      : nullptr;
    if (charmTemplate == nullptr) {
      engine::Log::Error(engine::Format("BuildEquippedCharms has no icon for charm {0}", charm), &Object());
      continue;
    }
    engine::SceneObject& copy = engine::Instantiate(*charmTemplate);
    copy.Transform().SetParent(folder, false);
    copy.Transform().SetLocalPosition(engine::Vec3(x, START_Y, -10.0f));
    copy.Transform().SetLocalScale(engine::Vec3(CHARM_SCALE, CHARM_SCALE, CHARM_SCALE));
    // Must run before the rename on the next line, since the record takes the name the copy was
    // instantiated with. From then on the name is the charm's number, which is what GetItemName
    // returns for this entry.
    if (GameManager* manager = gm.Get()) manager->StoryRecord_charmEquipped(copy.name);
    copy.name = std::to_string(charm);
    instanceList.emplace_back(&copy);
    SetListNumber(copy, static_cast<int>(instanceList.size()));
    x += spacing;
  }

  uiItems = static_cast<int>(instanceList.size());
  engine::SceneObject* dot = nextDot.Get();
  // The dot counts as a selectable entry only while a notch is free: 3 icons with a free notch
  // give uiItems 4, otherwise 3.
  if (charmSlotsFilled < charmSlots && dot != nullptr) {
    instanceList.emplace_back(dot);
    ++uiItems;
  }
  if (dot != nullptr) {
    // Placed even when it is not part of the list. x is already one step past the last icon: with
    // 2 charms and the default values, -7.28 + 2 * 1.76 = -3.76.
    dot->Transform().SetLocalPosition(engine::Vec3(x, START_Y, -6.0f));
    // Counted after the dot joined the row: with a free notch its number is one past its place.
    SetListNumber(*dot, static_cast<int>(instanceList.size()) + 1);
  }
}

// Valid numbers run from 1 to instanceList.size(), so the dot can be returned as the last entry
// when it joined the list.
engine::Ref<engine::SceneObject> BuildEquippedCharms::GetObjectAt(int listNumber) const {
  if (listNumber < 1 || static_cast<size_t>(listNumber) > instanceList.size()) return {};
  return instanceList[static_cast<size_t>(listNumber) - 1];
}

std::string BuildEquippedCharms::GetItemName(int itemNum) const {
  const engine::Ref<engine::SceneObject> entry = GetObjectAt(itemNum);
  return entry ? entry->name : std::string();
}
