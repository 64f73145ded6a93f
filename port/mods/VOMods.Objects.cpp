/*
 * Puts skin textures on named objects under the HUD canvas and the hero, and undoes this together
 * with the charm icon and inventory changes. HudObjectPass gives the full orb a new sprite and the
 * liquid a new texture; HeroObjectPass works through the HERO_OBJ table. Earlier textures are
 * saved in maps keyed by material, which PutBack replays. Apply calls the passes repeatedly, so
 * each write is guarded by a test for work already done. RestoreHudObjects also clears the saved
 * values and marks, which lets a later pass begin anew.
 */
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "hero/HeroController.h"
#include "port/mods/VOMods.h"
#include "presentation/GameCameras.h"
#include "ui/screens/CharmIconList.h"

namespace {

// Until the full orb is found the HUD is searched at the first call and every 60th after it.
constexpr int32_t HudScanEvery = 60;

// The renderer's own material, made on first use; none without a renderer or a material to copy.
engine::Material* OwnMaterialOf(engine::SceneObject& object) {
  // The shared material is tested first, so that no copy is asked for where there is nothing to
  // copy. Changing the renderer's own material leaves other renderers that share the original as
  // they are.
  engine::Renderer* renderer = object.Get<engine::Renderer>();
  if (renderer == nullptr || !renderer->SharedMaterial()) return nullptr;
  return renderer->OwnMaterial().Get();
}

// Materials that no longer exist are skipped. The map is emptied in any case, so the next swap
// saves its texture afresh.
void PutBack(std::unordered_map<engine::Ref<engine::Material>, std::shared_ptr<engine::Texture>>& saved) {
  for (const auto& [material, texture] : saved) {
    try {
      if (material) material->SetMainTexture(texture);
    } catch (const std::exception&) {
      // One material that cannot be put back does not keep the others from it.
    }
  }
  saved.clear();
}

}  // namespace

// Sheet key to the objects under the hero that take this one texture. A row is done only when each
// of its names was found with a material: hitpt needs both Hit Pt 1 and Hit Pt 2.
const std::vector<std::pair<std::string, std::vector<std::string>>> VOMods::HERO_OBJ = {
    {"wraiths", {"Scr Heads", "Scr Base"}},
    {"voidspells", {"Scr Heads 2", "Scr Base 2"}},
    {"vs", {"Heal Anim"}},
    {"qorbs", {"Q Orbs"}},
    {"qorbs2", {"Q Orbs 2"}},
    {"scrorbs", {"Scr Orbs"}},
    {"scrorbs2", {"Scr Orbs 2"}},
    {"hitpt", {"Hit Pt 1", "Hit Pt 2"}},
    {"leak", {"Leak", "Low Health Leak"}},
    {"sdcrystalburst", {"SD Crystal Burst GL", "SD Crystal Burst GR", "SD Crystal Burst W"}},
    {"doublejfeather", {"Double J Feather"}},
    {"shadowdashblobs", {"Shadow Dash Blobs"}},
    {"baldur", {"Shell Anim"}},
    {"deathash", {"Ash L", "Ash R"}},
    {"deathpt", {"Particle Wave"}},
    {"ddeathpt", {"Dream Burst Pt"}},
    {"brummshield", {"zavir_flame_particle"}},
    {"flowerbreak", {"white_petal_break_particle"}},
};

void VOMods::HudObjectPass(bool /*debugLog*/) {
  const std::shared_ptr<engine::Texture> orbTex = LiveTexture("orbfull");
  const std::shared_ptr<engine::Texture> liquidTex = LiveTexture("liquid");
  if (!orbTex && !liquidTex) return;
  // Only calls with a live texture are counted. Once orbFullSR is set the interval no longer
  // applies and each call goes on. With a liquid sheet alone it stays empty, so Liquid is looked
  // up at counts 0, 60, 120 and so on.
  const int32_t k = hudScanT++;
  if (k % HudScanEvery != 0 && !orbFullSR) return;

  try {
    GameCameras* hub = GameCameras::instance();
    if (hub == nullptr) return;
    engine::SceneObject* canvas = hub->hudCanvas.Get();
    if (canvas == nullptr) return;
    engine::Transform* root = &canvas->Transform();

    if (orbTex) {
      if (!orbFullSR) {
        if (engine::Transform* orb = FindChildDeep(root, "Orb Full")) {
          orbFullSR = engine::Ref<engine::SpriteDraw>(orb->Object().Get<engine::SpriteDraw>());
          // The original is saved when the renderer is found, before the skin sprite is first
          // written to it.
          if (engine::SpriteDraw* renderer = orbFullSR.Get()) orbFullOrig = renderer->sprite;
        }
      }
      engine::SpriteDraw* renderer = orbFullSR.Get();
      // Equal sprites mean the skin is still in place. If the game has set another sprite since,
      // the two differ and the skin sprite is written again without being rebuilt.
      if (renderer != nullptr && orbFullOrig && renderer->sprite.Get() != orbSkinSprite.get()) {
        if (!orbSkinSprite) {
          // The sprite covers the whole texture with its pivot in the middle. Taking the
          // original's pixels per unit keeps the scale: at 64 per unit, a texture 128 pixels wide
          // shows 2 units wide.
          const engine::Rect whole(0.0f, 0.0f, float(orbTex->Width()), float(orbTex->Height()));
          orbSkinSprite = engine::Sprite::Create(engine::Asset<engine::Texture>(orbTex), whole, {0.5f, 0.5f},
                                                 orbFullOrig->PixelsPerUnit());
        }
        if (orbSkinSprite) {
          renderer->sprite = engine::Asset<engine::Sprite>(orbSkinSprite);
          // The object is kept in pulseGO because RestoreHudObjects needs it to switch the pulse
          // on again.
          if (!pulseGO) {
            if (engine::Transform* pulse = FindChildDeep(root, "Pulse Sprite")) pulseGO = &pulse->Object();
          }
          if (engine::SceneObject* pulse = pulseGO.Get(); pulse != nullptr && pulse->OwnActive()) {
            pulse->SetActive(false);
          }
          engine::Log::Info("VOMODS orbfull -> 'Orb Full' sprite");
        }
      }
    }

    if (liquidTex) {
      // Unlike the orb, no reference is kept for Liquid, so it is looked up at each call that gets
      // this far.
      engine::Transform* liquid = FindChildDeep(root, "Liquid");
      engine::Material* material = liquid != nullptr ? OwnMaterialOf(liquid->Object()) : nullptr;
      if (material != nullptr && material->MainTexture() != liquidTex) {
        // An existing entry is not overwritten, so the first texture seen stays the one to
        // restore, even if the sheet has to be set again later.
        origLiquid.try_emplace(engine::Ref<engine::Material>(material), material->MainTexture());
        material->SetMainTexture(liquidTex);
        engine::Log::Info("VOMODS liquid -> 'Liquid' material");
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS hud object pass err: ") + e.what());
  }
}

// Has no scan interval: each call tries the rows that have a live texture and are not in objDone.
// Rows without a texture cost no object search.
void VOMods::HeroObjectPass() {
  try {
    HeroController* hero = HeroController::instance();
    if (hero == nullptr) return;
    engine::Transform* root = &hero->Transform();
    for (const auto& [key, names] : HERO_OBJ) {
      if (objDone.contains(key)) continue;
      const std::shared_ptr<engine::Texture> tex = LiveTexture(key);
      if (!tex) continue;
      bool missing = false;
      for (const std::string& name : names) {
        engine::Transform* found = FindChildDeep(root, name);
        engine::Material* material = found != nullptr ? OwnMaterialOf(found->Object()) : nullptr;
        if (material == nullptr) {
          // The rest of the row still takes the sheet; the row waits for the next rescan.
          missing = true;
          continue;
        }
        // Happens when a row is tried again: Leak may already show the sheet while Low Health Leak
        // was missing. Going on to the save below would offer the skin as the original.
        if (material->MainTexture() == tex) continue;
        origObj.try_emplace(engine::Ref<engine::Material>(material), material->MainTexture());
        material->SetMainTexture(tex);
      }
      if (missing) continue;
      objDone.insert(key);
      engine::Log::Info(engine::Format("VOMODS obj sheet '{0}' -> {1} target(s)", key, int32_t(names.size())));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS hero object pass err: ") + e.what());
  }
}

// Values are written back first and the references and originals they come from are reset
// afterwards; the other way round there would be nothing left to restore from.
void VOMods::RestoreHudObjects() {
  // Each step ignores its own errors, so that the next one still runs.
  try {
    if (engine::SpriteDraw* renderer = orbFullSR.Get(); renderer != nullptr && orbFullOrig) {
      renderer->sprite = orbFullOrig;
    }
  } catch (const std::exception&) {
  }
  try {
    if (engine::SceneObject* pulse = pulseGO.Get(); pulse != nullptr && !pulse->OwnActive()) pulse->SetActive(true);
  } catch (const std::exception&) {
  }
  PutBack(origLiquid);
  PutBack(origObj);
  objDone.clear();
  try {
    CharmIconList* list = CharmIconList::Instance.Get();
    // A list whose length has changed since the copy is left as it is, because the saved indices
    // may no longer fit its icons.
    if (list != nullptr && charmOrig && list->spriteList.size() == charmOrig->size()) {
      for (size_t i = 0; i < charmOrig->size(); ++i) list->spriteList[i] = (*charmOrig)[i];
    }
  } catch (const std::exception&) {
  }
  // RestoreInventory ends by dropping ownedSprites, so the icon list gets its originals back
  // before this.
  try {
    RestoreInventory();
  } catch (const std::exception&) {
  }
  charmOrig.reset();
  // With the copy gone and the mark at 0, the next CharmIconPass saves the list and applies the
  // icons again.
  charmDone = 0;
  orbFullOrig.Reset();
  pulseGO.Reset();
  orbFullSR.Reset();
  hudRepaired.clear();
  // Nothing holds it any more, so dropping it frees it.
  orbSkinSprite.reset();
}
