/*
 * Replaces sprites held inside state-machine actions with sprites made from live skin sheets, and
 * puts the earlier ones back on restore. Two passes walk constant tables keyed by sheet name,
 * split a row's spec at ">", locate the machine and hand the new sprite to FsmSetSprite. That
 * method records the old value in `fsmBak` before it writes, and RestoreFsmSprites replays and
 * empties the list. Each pass has its own done set, so a row that landed is skipped on later
 * calls, while one whose sheet or objects are absent is tried again.
 */
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/ParamBase.h"
#include "engine/fsm/ParamKinds.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Variable.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "port/mods/VOMods.h"
#include "presentation/GameCameras.h"
#include "ui/screens/CharmDisplay.h"

namespace {

constexpr const char* CharmMachine = "charm_show_if_collected";

// Keeps empty parts: "36>Check>7>" has four.
std::vector<std::string> SplitSpec(const std::string& spec) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = spec.find('>', start);
    // The tail after the last ">" is pushed even when it is empty, so the result has one part more
    // than the spec has separators and is never empty itself.
    if (at == std::string::npos) {
      parts.push_back(spec.substr(start));
      return parts;
    }
    parts.push_back(spec.substr(start, at - start));
    start = at + 1;
  }
}

// An object variable of an action: the machine's variable when bound, else its own value.
engine::Object* HeldObject(engine::ParamBase& param) {
  // A bound variable decides alone: when it holds nothing, the parameter's own stored value is not
  // consulted.
  if (const engine::Variable* bound = param.BoundVariable()) return bound->GetObject<engine::Object>();
  const engine::ValueType* stored = param.StoredType();
  if (stored == nullptr || stored->readRef == nullptr) return nullptr;
  return stored->readRef(param.StoredAddress());
}

// Makes the same choice between bound variable and stored value as HeldObject, so a write lands
// where the read came from. A stored type without `writeRef` leaves the parameter as it was.
void HoldObject(engine::ParamBase& param, engine::Object* object) {
  if (engine::Variable* bound = param.BoundVariable()) {
    (void)bound->Set(engine::Variant::Asset(engine::Ref<engine::Object>(object)));
    return;
  }
  const engine::ValueType* stored = param.StoredType();
  if (stored != nullptr && stored->writeRef != nullptr) (void)stored->writeRef(param.StoredAddress(), object);
}

// Compares the exact dynamic type, so a class derived from Sprite does not match. The null test
// has to come first, because `typeid` on a dereferenced null pointer throws. FsmSetSprite relies
// on this answer for its static_cast.
bool IsExactlySprite(const engine::Object* object) {
  return object != nullptr && typeid(*object) == typeid(engine::Sprite);
}

}  // namespace

// A value reads object>machine>state>action index. "Spell Fireball>Check Active>Lv 1>0" means:
// below the inventory find "Spell Fireball", take its machine "Check Active", and change action 0
// of state "Lv 1".
const VOMods::Table VOMods::FSM_TARGETS = {
    {"fireball_1", "Spell Fireball>Check Active>Lv 1>0"},
    {"fireball_2", "Spell Fireball>Check Active>Lv 2>0"},
    {"quake_1", "Spell Quake>Check Active>Lv 1>0"},
    {"quake_2", "Spell Quake>Check Active>Lv 2>0"},
    {"scream_1", "Spell Scream>Check Active>Lv 1>0"},
    {"scream_2", "Spell Scream>Check Active>Lv 2>0"},
    {"cloak_2", "Equipment>Build Equipment List>Dash>16"},
    {"map", "Equipment>Build Equipment List>Map>1"},
    {"quill", "Equipment>Build Equipment List>Quill>1"},
    {"mapquill", "Equipment>Build Equipment List>Map and Quill>1"},
};

// A value reads object>state>action index>CharmDisplay field; the machine name is not in the row
// because it is `CharmMachine` throughout. The last part may be empty, which means no display
// field is to be changed. Five rows share object "36" and differ by state.
const VOMods::Table VOMods::CHARM_FSM = {
    {"charm_23_broken", "23>Glass HP>2>brokenGlassHP"},
    {"charm_24_broken", "24>Glass Geo>2>brokenGlassGeo"},
    {"charm_25_broken", "25>Glass Attack>2>brokenGlassAttack"},
    {"charm_36_left", "36>R Queen>0>"},
    {"charm_36_right", "36>R King>0>"},
    {"charm_36_full", "36>R Final>0>whiteCharm"},
    {"charm_36_black", "36>R Shade>0>blackCharm"},
    {"charm_0", "36>Check>7>"},
};

// Looks at the machines on this one object, not on its children, and returns the first live one
// with the name.
engine::Machine* VOMods::FindFsm(engine::Transform* t, const std::string& name) {
  if (t == nullptr) return nullptr;
  for (engine::Machine* machine : engine::Machine::AllOn(t->Object())) {
    if (machine != nullptr && engine::Ref<engine::Machine>(machine) && machine->Name() == name) return machine;
  }
  return nullptr;
}

// Changes the first sprite it finds among the action's instance fields: either a direct sprite
// field or an object parameter that holds a sprite at that moment. Returns false with no sprite
// changed when the machine, state, action or such a field is missing, which lets the caller leave
// the row open for a later pass.
bool VOMods::FsmSetSprite(engine::Machine* machine, const std::string& stateName, int index,
                          const std::shared_ptr<engine::Sprite>& sprite) {
  if (machine == nullptr || !engine::Ref<engine::Machine>(machine) || sprite == nullptr) return false;
  try {
    machine->EnsureBuilt();
  } catch (const std::exception&) {
    // A graph that cannot be built has no states to find.
  }
  engine::State* state = nullptr;
  for (const auto& candidate : machine->States()) {
    if (candidate && candidate->Name() == stateName) {
      state = candidate.get();
      break;
    }
  }
  if (state == nullptr) return false;
  engine::Action* action = state->ActionAt(index);
  if (action == nullptr) return false;

  const engine::Instance view = action->Inspect();
  if (!view) return false;
  for (const engine::BoundField& field : view.Fields()) {
    if (field.Info().IsStatic() || field.Info().IsProperty()) continue;
    const engine::ValueType& type = field.Info().Type();
    // Type descriptors are compared by address. A direct sprite field matches by its declared
    // type, so it is filled even when it is currently empty.
    if (&type == &engine::ValueTypeOf<engine::Asset<engine::Sprite>>()) {
      const engine::Asset<engine::Sprite> current = field.Get<engine::Asset<engine::Sprite>>().value_or(nullptr);
      // The old value is read and recorded before the write; recorded afterwards, the backup would
      // hold the replacement.
      fsmBak.push_back(FsmBak{engine::Ref<engine::Machine>(machine), nullptr, action, field, current});
      (void)field.Set(engine::Asset<engine::Sprite>(sprite));
      return true;
    }
    if (type.cppType == nullptr) continue;
    engine::ParamBase* param = engine::ParamKinds::View(*type.cppType, field.Address());
    if (param == nullptr || param->IsArray() || param->Kind() != engine::VarType::Object) continue;
    engine::Object* held = HeldObject(*param);
    // An object parameter can hold other kinds of object, so its declared type proves nothing. One
    // that is empty or holds something else is passed over and the search goes on to the next
    // field.
    if (!IsExactlySprite(held)) continue;
    fsmBak.push_back(FsmBak{engine::Ref<engine::Machine>(machine), param, nullptr, {},
                            engine::Asset<engine::Sprite>(static_cast<engine::Sprite*>(held))});
    HoldObject(*param, sprite.get());
    return true;
  }
  return false;
}

void VOMods::FsmSheetPass(engine::Transform* inventory) {
  // Keys enter the set from this table, so equal sizes mean there is no row left to try.
  if (fsmDone.size() >= FSM_TARGETS.size()) return;
  for (const auto& [key, spec] : FSM_TARGETS) {
    if (fsmDone.contains(key)) continue;
    const Sheet* sheet = LiveSheet(key);
    if (sheet == nullptr) continue;
    const std::vector<std::string> parts = SplitSpec(spec);
    if (parts.size() != 4) continue;
    const std::optional<int> index = engine::ParseInt(parts[3]);
    if (!index) continue;
    engine::Transform* target = FindChildDeep(inventory, parts[0]);
    if (target == nullptr) continue;
    engine::Machine* machine = FindFsm(target, parts[1]);
    if (machine == nullptr) continue;
    // A row that fails keeps its sprite in `ownedSprites` until the restore drops it.
    const std::shared_ptr<engine::Sprite> sprite = SheetSprite(*sheet, nullptr);
    // The row is marked done after the sprite has gone in. Each earlier `continue` leaves it
    // unmarked, so the next call starts it afresh.
    if (FsmSetSprite(machine, parts[2], *index, sprite)) {
      fsmDone.insert(key);
      engine::Log::Info(
          engine::Format("VOMODS fsm sheet '{0}' -> {1}/{2}/{3}[{4}]", key, parts[0], parts[1], parts[2], *index));
    }
  }
}

// Works like FsmSheetPass but searches from the HUD camera's transform and may write one charm
// sprite to three places: the charm's own machine, the detail view's machine and a CharmDisplay
// field. An exception outside the display step ends the pass, and rows finished before it stay
// done.
void VOMods::CharmFsmPass() {
  if (charmFsmDone.size() >= CHARM_FSM.size()) return;
  try {
    GameCameras* hub = GameCameras::instance();
    if (hub == nullptr) return;
    engine::Camera* hudCamera = hub->hudCamera.Get();
    if (hudCamera == nullptr) return;
    engine::Transform* root = &hudCamera->Transform();

    engine::Machine* detailFsm = nullptr;
    if (engine::Transform* detail = FindChildDeep(root, "Detail Sprite")) detailFsm = FindFsm(detail, "Update Sprite");
    // Held as a Ref and tested again for each row, so a detail machine that was not found, or has
    // gone since, is skipped.
    const engine::Ref<engine::Machine> detailRef(detailFsm);

    for (const auto& [key, spec] : CHARM_FSM) {
      if (charmFsmDone.contains(key)) continue;
      const Sheet* sheet = LiveSheet(key);
      if (sheet == nullptr) continue;
      const std::vector<std::string> parts = SplitSpec(spec);
      if (parts.size() < 3) continue;
      const std::optional<int> index = engine::ParseInt(parts[2]);
      if (!index) continue;
      engine::Transform* target = FindChildDeep(root, parts[0]);
      if (target == nullptr) continue;
      engine::Machine* machine = FindFsm(target, CharmMachine);
      if (machine == nullptr) continue;
      const std::shared_ptr<engine::Sprite> sprite = SheetSprite(*sheet, nullptr);
      // The charm's own machine alone decides whether the row counts; the detail machine and the
      // display are extras.
      if (!FsmSetSprite(machine, parts[1], *index, sprite)) continue;

      // The detail machine is addressed with the charm's own state and index. For "23>Glass
      // HP>2>brokenGlassHP" that is action 2 of "Glass HP" in both machines, then the display's
      // field `brokenGlassHP`.
      if (detailRef) (void)FsmSetSprite(detailRef.Get(), parts[1], *index, sprite);
      if (parts.size() >= 4 && !parts[3].empty()) {
        try {
          if (CharmDisplay* display = engine::World::FindFirst<CharmDisplay>()) {
            const engine::BoundField field = engine::Instance::OfObject(*display).Field(parts[3]);
            if (field && !field.Info().IsStatic() &&
                &field.Info().Type() == &engine::ValueTypeOf<engine::Asset<engine::Sprite>>()) {
              const engine::Asset<engine::Sprite> current =
                  field.Get<engine::Asset<engine::Sprite>>().value_or(nullptr);
              // This backup goes to `invBak`, so RestoreFsmSprites does not undo the display's
              // field.
              invBak.push_back(SprBak{{}, engine::Ref<engine::Component>(display), &field.Info(), current});
              (void)field.Set(engine::Asset<engine::Sprite>(sprite));
            }
          }
        } catch (const std::exception&) {
          // The machines already show the sheet; the display's own copy is a bonus.
        }
      }
      charmFsmDone.insert(key);
      engine::Log::Info(engine::Format("VOMODS charm fsm '{0}' -> {1}/{2}[{3}]", key, parts[0], parts[1], *index));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOMODS charm fsm pass err: ") + e.what());
  }
}

// Replays the records in the order they were made. A field should therefore be recorded once per
// round, since a second record would hold the replacement and be written last. The done sets are
// left as they are.
void VOMods::RestoreFsmSprites() {
  for (FsmBak& bak : fsmBak) {
    try {
      // The action and its variables went with their machine.
      if (!bak.machine) continue;
      // A record with `fo` came from an object parameter; otherwise `act` and `fi` describe a
      // direct sprite field.
      if (bak.fo != nullptr) {
        HoldObject(*bak.fo, bak.orig.Get());
      } else if (bak.act != nullptr && bak.fi) {
        (void)bak.fi.Set(bak.orig);
      }
    } catch (const std::exception&) {
      // One value that cannot be put back does not keep the others from it.
    }
  }
  fsmBak.clear();
}
