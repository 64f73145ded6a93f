/*
 * Chooses the inventory sprite anew each time the object is enabled, so changes made while it
 * stays enabled show only after the next enable. The flag that RavazirovIcon::ShowIcon sets in the
 * player data picks between the normal and the new-statue sprite, and a full set of unlocked
 * bosses overrides both.
 */
#include "bossrush/RavazirovInvIcon.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_RECORD(RavazirovInvIcon::BossSceneExtra) {
  REFLECT_FIELD(bossScene);
  REFLECT_FIELD(extraTests);
}

REFLECT_TYPE(RavazirovInvIcon, engine::Component) {
  REFLECT_FIELD(normalSprite);
  REFLECT_FIELD(newBossSprite);
  REFLECT_FIELD(allBossesSprite);
  REFLECT_FIELD(bosses);
  REFLECT_FIELD(extraBosses);
  REFLECT_FIELD_NOSAVE(spriteRenderer);
}

bool RavazirovInvIcon::BossSceneExtra::IsUnlocked() const {
  const bool applies = std::all_of(extraTests.begin(), extraTests.end(),
                                   [](const BossScene::BossTest& test) { return test.IsUnlocked(); });
  // A boss that does not apply must not hold back the complete sprite, hence true. With no tests
  // all_of is true, and the scene alone decides.
  if (!applies) return true;
  const BossScene* scene = bossScene.Get();
  // An entry that applies but has no scene counts as locked, unlike an empty slot in `bosses`,
  // which passes.
  return scene != nullptr && scene->IsUnlocked(BossSceneCheckSource::Ravazirov);
}

void RavazirovInvIcon::OnCreate() {
  spriteRenderer = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
}

void RavazirovInvIcon::OnEnable() {
  engine::SpriteDraw* renderer = spriteRenderer.Get();
  if (renderer == nullptr) return;
  const PlayerData& pd = PlayerData::instance();
  // A boss-rush game returns before the flag or the lists are looked at.
  if (pd.bossRushMode) {
    renderer->sprite = allBossesSprite;
    return;
  }
  renderer->sprite = pd.unlockedNewBossStatue ? newBossSprite : normalSprite;
  // An empty slot in the list has nothing to wait for.
  const bool allListed = std::all_of(bosses.begin(), bosses.end(), [](const engine::Ref<BossScene>& boss) {
    const BossScene* scene = boss.Get();
    return scene == nullptr || scene->IsUnlocked(BossSceneCheckSource::Ravazirov);
  });
  const bool allExtra =
      std::all_of(extraBosses.begin(), extraBosses.end(), [](const BossSceneExtra& extra) { return extra.IsUnlocked(); });
  // Written last so that it replaces the new-statue sprite too. Empty lists pass both checks, so
  // with nothing listed this sprite is shown.
  if (allListed && allExtra) renderer->sprite = allBossesSprite;
}
