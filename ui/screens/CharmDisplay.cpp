/*
 * Chooses the sprite for a charm icon at start and gives the same one to the main and the flash
 * renderer, then runs Check once. Check compares the object's name with a string in a state
 * machine shared by the icons, and clears that string on a match. It also arms the jitter that
 * OnFrame applies afterwards around a remembered resting position.
 */
#include "ui/screens/CharmDisplay.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VarType.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPoolExtensions.h"
#include "persistence/PlayerData.h"
#include "ui/screens/CharmIconList.h"

REFLECT_TYPE(CharmDisplay, engine::Component) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(spriteRenderer);
  REFLECT_FIELD(flashSpriteRenderer);
  REFLECT_FIELD(brokenGlassHP);
  REFLECT_FIELD(brokenGlassGeo);
  REFLECT_FIELD(brokenGlassAttack);
  REFLECT_FIELD(whiteCharm);
  REFLECT_FIELD(blackCharm);
  REFLECT_FIELD(charmPlaceEffect);
  REFLECT_FIELD_NOSAVE(doJitter);
  REFLECT_FIELD_NOSAVE(startPos);
  REFLECT_FIELD_NOSAVE(jitterTimeLeft);
  REFLECT_METHOD(Check);
}

namespace {

constexpr const char* NewlyEquippedName = "Newly Equipped Name";

}  // namespace

void CharmDisplay::OnCreate() {
  // Both lookups only fill references left empty, so renderers that are already assigned win.
  if (!spriteRenderer) spriteRenderer = Object().Get<engine::SpriteDraw>();
  if (!flashSpriteRenderer) {
    if (engine::Transform* flash = Transform().FindChild("Flash Sprite")) {
      flashSpriteRenderer = flash->Object().Get<engine::SpriteDraw>();
    }
  }
}

void CharmDisplay::OnStart() {
  const PlayerData& pd = PlayerData::instance();
  engine::Asset<engine::Sprite> sprite;
  // The broken state is tested first. An unbroken 23, 24 or 25 falls through to the icon list,
  // which picks the plain or the unbreakable sprite. Without a list the sprite stays empty.
  if (id == 23 && pd.brokenCharm_23) {
    sprite = brokenGlassHP;
  } else if (id == 24 && pd.brokenCharm_24) {
    sprite = brokenGlassGeo;
  } else if (id == 25 && pd.brokenCharm_25) {
    sprite = brokenGlassAttack;
  } else if (id == 36) {
    sprite = pd.royalCharmState < 4 ? whiteCharm : blackCharm;
  } else if (CharmIconList* icons = CharmIconList::Instance.Get()) {
    sprite = icons->GetSprite(id);
  }
  if (engine::SpriteDraw* draw = spriteRenderer.Get()) draw->sprite = sprite;
  if (engine::SpriteDraw* flash = flashSpriteRenderer.Get()) flash->sprite = sprite;
  Check();
}

void CharmDisplay::Check() {
  // Static, so the first icon that finds the machine spares the others the search; it is looked up
  // again once the reference is empty.
  if (!charmsMenuFsm) charmsMenuFsm = FSMUtility::LocateFSM(engine::World::FindWithTag("Charms Pane"), "UI Charms");
  engine::Machine* machine = charmsMenuFsm.Get();
  if (machine != nullptr && machine->Variables().Exists(NewlyEquippedName, engine::VarType::String) &&
      FSMUtility::GetString(machine, NewlyEquippedName) == Object().name) {
    // Clearing the name uses up the request, so a second Check does not flash again.
    FSMUtility::SetString(machine, NewlyEquippedName, "none");
    if (engine::SceneObject* effect = charmPlaceEffect.Get()) {
      const engine::Vec3 position = Transform().Position();
      ObjectPoolExtensions::Spawn(effect, engine::Vec3(position.x, position.y, position.z - 1.0f));
    }
    if (engine::SpriteDraw* flash = flashSpriteRenderer.Get()) flash->Object().SetActive(true);
  }
  if (PlayerData::instance().overcharmed) {
    startPos = Transform().LocalPosition();
    doJitter = true;
  }
}

void CharmDisplay::OnFrame() {
  if (!doJitter) return;
  // Unscaled time keeps the jitter running whatever the time scale. The timer starts at 0, so the
  // first frame already moves the icon.
  jitterTimeLeft -= engine::Time::UnscaledDelta();
  if (jitterTimeLeft > 0.0f) return;
  jitterTimeLeft = jitterTime;
  // Offsets are taken from startPos and not from the last position, so they do not add up: with
  // startPos.x at 2, x stays between 1.925 and 2.075.
  const float x = startPos.x + engine::Random::Float(-jitterX, jitterX);
  const float y = startPos.y + engine::Random::Float(-jitterY, jitterY);
  Transform().SetLocalPosition(engine::Vec3(x, y, startPos.z));
}
