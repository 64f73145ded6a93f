/*
 * Replaces charm icons and inventory sprites with sprites made from live sheets, and puts the
 * earlier sprites back. Both passes ask LiveSheet for a sheet, save what a renderer or field held
 * in invBak and then write the new sprite; the charm list itself is saved whole in charmOrig. Done
 * marks (invDone, charmDone and the two FSM sets) let the passes be called repeatedly while
 * objects are still missing. RestoreInventory replays invBak, clears its marks and drops
 * ownedSprites last.
 */
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "port/mods/VOMods.h"
#include "presentation/GameCameras.h"
#include "ui/screens/CharmIconList.h"

namespace {

// The inventory is searched at the first call and every 60th after it.
constexpr int32_t InventoryScanEvery = 60;

// The named instance field of the object when it holds exactly a sprite; empty otherwise.
engine::BoundField SpriteField(engine::Object& object, const std::string& name) {
  const engine::BoundField field = engine::Instance::OfObject(object).Field(name);
  if (!field || field.Info().IsStatic() || field.Info().IsProperty()) return {};
  // Types are compared by the address of their type record, so only a field declared as exactly
  // this sprite asset matches. The callers' typed Get and Set rely on that.
  if (&field.Info().Type() != &engine::ValueTypeOf<engine::Asset<engine::Sprite>>()) return {};
  return field;
}

// Comparing sizes is enough for invDone, because InventoryPass inserts only keys of INV_TARGETS. A
// key without a sheet is not inserted, so with a skin that covers only some items the search goes
// on at its interval.
bool AllApplied() {
  return VOMods::invDone.size() >= VOMods::INV_TARGETS.size() &&
         VOMods::fsmDone.size() >= VOMods::FSM_TARGETS.size() &&
         VOMods::charmFsmDone.size() >= VOMods::CHARM_FSM.size();
}

}  // namespace

// Sheet key to the name of a sprite field on the charm icon list. The field is looked up by
// reflection, so the name must match exactly. Icons with a plain number, such as charm_7, go by
// list index instead.
const VOMods::Table VOMods::CHARM_FIELDS = {
    {"charm_23_unbreakable", "unbreakableHeart"}, {"charm_24_unbreakable", "unbreakableGreed"},
    {"charm_25_unbreakable", "unbreakableStrength"}, {"charm_40_1", "dedidoviduLevel1"},
    {"charm_40_2", "dedidoviduLevel2"},         {"charm_40_3", "dedidoviduLevel3"},
    {"charm_40_4", "dedidoviduLevel4"},         {"charm_40_5", "dizaCharm"},
};

// Sheet key to target. A plain target names an object under Inv whose SpriteDraw takes the sprite;
// a target with a bar names an object and a sprite field on one of its components.
const VOMods::Table VOMods::INV_TARGETS = {
    // Items
    {"claw", "Mantis Claw"},
    {"crheart", "Super Dash"},
    {"djump", "Double Jump"},
    {"lantern", "Lantern"},
    {"tear", "Acid Armour"},
    {"ore", "Ore"},
    // Keys and relics
    {"slykey", "Store Key"},
    {"elegentkey", "White Key"},
    {"citykey", "City Key"},
    {"lovekey", "Love Key"},
    {"simplekey", "Simple Key"},
    {"trampass", "Tram Pass"},
    {"brand", "Kings Brand"},
    {"rancidegg", "Rancid Egg"},
    {"wjournal", "Trinket1"},
    {"hseal", "Trinket2"},
    {"idol", "Trinket3"},
    {"blackegg", "Trinket4"},
    // Abilities and backboards
    {"cloak_1", "Dash Cloak"},
    {"dslash", "Art Uppercut"},
    {"cslash", "Art Cyclone"},
    {"gslash", "Art Dash"},
    {"geo", "Geo"},
    {"focus", "Spell Focus"},
    {"artbg", "Art Backboard"},
    {"relicbg", "trinket_backboard"},
    // Nail
    {"nail_1", "Nail|level1"},
    {"nail_2", "Nail|level2"},
    {"nail_3", "Nail|level3"},
    {"nail_4", "Nail|level4"},
    {"nail_5", "Nail|level5"},
    // Vessel
    {"vessel_0", "Soul Orb|backboardSprite"},
    {"vessel_1", "Soul Orb|singlePieceSprite"},
    {"vessel_2", "Soul Orb|doublePieceSprite"},
    {"vessel_3", "Soul Orb|fullSprite"},
    // Dream items
    {"dreamnail_0", "Dream Nail|inactiveSprite"},
    {"dreamnail_1", "Dream Nail|activeSprite"},
    {"dreamgate", "Dream Gate|activeSprite"},
    {"flower_0", "Xun Flower|inactiveSprite"},
    {"flower_1", "Xun Flower|activeSprite"},
    // Ravazirov
    {"ravazirov_0", "Ravazirov|normalSprite"},
    {"ravazirov_1", "Ravazirov|newBossSprite"},
    {"ravazirov_2", "Ravazirov|allBossesSprite"},
    // Heart pieces
    {"heart_0", "Heart Pieces"},
    {"heart_1", "Pieces 1"},
    {"heart_2", "Pieces 2"},
    {"heart_3", "Pieces 3"},
    {"heart_4", "Pieces 4"},
};

// Runs through once; charmDone then stays 2 until RestoreHudObjects or a fresh run sets it to 0.
// If the list does not exist yet or something throws, the mark is not set and the next call tries
// again.
void VOMods::CharmIconPass() {
  if (charmDone == 2) return;
  try {
    CharmIconList* list = CharmIconList::Instance.Get();
    if (list == nullptr) return;
    // Copied before the first write and only when no copy exists, so a second try cannot take
    // skinned icons for the originals.
    if (!charmOrig) charmOrig = list->spriteList;

    int32_t count = 0;
    for (size_t i = 0; i < list->spriteList.size(); ++i) {
      const Sheet* sheet = LiveSheet("charm_" + std::to_string(i));
      if (sheet == nullptr) continue;
      // The model is the saved original, as the current entry may already be a skin sprite. An
      // index beyond the copy, or an empty saved icon, falls back to the current entry.
      const engine::Sprite* model = i < charmOrig->size() ? (*charmOrig)[i].Get() : nullptr;
      if (model == nullptr) model = list->spriteList[i].Get();
      std::shared_ptr<engine::Sprite> sprite = SheetSprite(*sheet, model);
      if (!sprite) continue;
      list->spriteList[i] = engine::Asset<engine::Sprite>(std::move(sprite));
      ++count;
    }

    for (const auto& [key, fieldName] : CHARM_FIELDS) {
      const Sheet* sheet = LiveSheet(key);
      if (sheet == nullptr) continue;
      const engine::BoundField field = SpriteField(*list, fieldName);
      if (!field) continue;
      const engine::Asset<engine::Sprite> current = field.Get<engine::Asset<engine::Sprite>>().value_or(nullptr);
      // The backup goes in before the write, so there is something to restore from if the write
      // fails. Its renderer slot is empty, which sends RestoreInventory to the field branch.
      invBak.push_back(SprBak{{}, engine::Ref<engine::Component>(list), &field.Info(), current});
      (void)field.Set(engine::Asset<engine::Sprite>(SheetSprite(*sheet, current.Get())));
      ++count;
    }

    // Reached even when no sheet matched, so a skin without charm icons does not make each later
    // call walk the list again.
    charmDone = 2;
    if (count > 0) engine::Log::Info(engine::Format("VOMODS charm icons -> {0} replaced", count));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS charm icon pass err: ") + e.what());
  }
}

void VOMods::InventoryPass() {
  if (AllApplied()) return;
  // The count goes up on searched and skipped calls alike: counts 0, 60 and 120 search, 1 to 59
  // return here.
  const int32_t k = invScanT++;
  if (k % InventoryScanEvery != 0) return;

  try {
    GameCameras* hub = GameCameras::instance();
    if (hub == nullptr) return;
    // The items are looked for under Inv and not under the whole camera hub, so an object of the
    // same name elsewhere is not taken by mistake.
    engine::Transform* inv = FindChildDeep(&hub->Transform().Root(), "Inv");
    if (inv == nullptr) return;

    int32_t count = 0;
    for (const auto& [key, target] : INV_TARGETS) {
      if (invDone.contains(key)) continue;
      const Sheet* sheet = LiveSheet(key);
      if (sheet == nullptr) continue;
      // For "Nail|level1" the bar is at 4, which gives the object Nail and the field level1.
      // Without a bar the whole target is the object name.
      const size_t bar = target.find('|');
      const bool hasField = bar != std::string::npos && bar > 0;
      const std::string objectName = hasField ? target.substr(0, bar) : target;
      engine::Transform* found = FindChildDeep(inv, objectName);
      if (found == nullptr) continue;

      if (hasField) {
        const std::string fieldName = target.substr(bar + 1);
        bool applied = false;
        for (const auto& component : found->Object().Components()) {
          if (!component || !engine::Ref<engine::Component>(component.get())) continue;
          // The first component with a matching sprite field takes the sheet and ends the loop;
          // the others are not looked at.
          const engine::BoundField field = SpriteField(*component, fieldName);
          if (!field) continue;
          const engine::Asset<engine::Sprite> current =
              field.Get<engine::Asset<engine::Sprite>>().value_or(nullptr);
          invBak.push_back(SprBak{{}, engine::Ref<engine::Component>(component.get()), &field.Info(), current});
          (void)field.Set(engine::Asset<engine::Sprite>(SheetSprite(*sheet, current.Get())));
          applied = true;
          break;
        }
        if (!applied) continue;
      } else {
        engine::SpriteDraw* renderer = found->Object().Get<engine::SpriteDraw>();
        if (renderer == nullptr) continue;
        // A filled renderer slot with an empty component marks this as a renderer backup, which
        // RestoreInventory tests first.
        invBak.push_back(SprBak{engine::Ref<engine::SpriteDraw>(renderer), {}, nullptr, renderer->sprite});
        renderer->sprite = engine::Asset<engine::Sprite>(SheetSprite(*sheet, renderer->sprite.Get()));
      }
      // Keys that met a continue above are not recorded, so the next search takes them up again.
      invDone.insert(key);
      ++count;
    }

    FsmSheetPass(inv);
    CharmFsmPass();

    if (count > 0) {
      engine::Log::Info(engine::Format("VOMODS inventory -> {0} sheet(s) applied ({1}/{2} wired)", count,
                                       invDone.size(), INV_TARGETS.size()));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS inventory pass err: ") + e.what());
  }
}

// Writes the saved sprites back and forgets what was done, so that the passes can start over. An
// entry whose holder no longer exists matches neither branch and is skipped.
void VOMods::RestoreInventory() {
  for (const SprBak& bak : invBak) {
    try {
      if (engine::SpriteDraw* renderer = bak.sr.Get()) {
        renderer->sprite = bak.orig;
      } else if (engine::Component* component = bak.comp.Get(); component != nullptr && bak.fi != nullptr) {
        // Only the field's info was saved, so the field is bound again by name on the component,
        // with the same type check as when it was saved.
        if (const engine::BoundField field = SpriteField(*component, std::string(bak.fi->Name()))) {
          (void)field.Set(bak.orig);
        }
      }
    } catch (const std::exception&) {
      // One sprite that cannot be put back does not keep the others from it.
    }
  }
  // Entries left here would be replayed at the next restore, over whatever had been saved since.
  invBak.clear();
  invDone.clear();

  // The FSM sprites must go back before ownedSprites is cleared below.
  RestoreFsmSprites();
  fsmDone.clear();
  charmFsmDone.clear();

  // Every holder got its sprite back above, so dropping ours frees the sprites the passes made.
  ownedSprites.clear();
}
