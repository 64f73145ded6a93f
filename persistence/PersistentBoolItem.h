#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/ValueTypeOf.h"

#include "persistence/IPersistentItem.h"
#include "persistence/PersistentBoolData.h"

class GameManager;

// An on/off flag of a world object (a lever pulled, a wall broken) kept in the scene data.
// When the room starts, a stored value is pushed into the object, through OnSetSaveState
// handlers or else the state-machine bool "Activated"; on the game manager's save notice the current
// value (OnGetSaveState handlers, else "Activated") is stored. Semi-persistent flags are
// cleared again when the hero dies.
//
// The record is the item's own object; once stored, the scene data holds that same object.
class PersistentBoolItem : public engine::Component, public IPersistentItem {
 public:
  bool semiPersistent = false;
  // Set up with the scene; an empty id means the object's name, an empty scene name the base
  // name of the object's scene.
  std::shared_ptr<PersistentBoolData> persistentBoolData = std::make_shared<PersistentBoolData>();
  // Report on save, but never store.
  bool dontSave = false;

  // The object applies a stored value itself.
  engine::Event<bool> OnSetSaveState;
  // The object reports its current value itself.
  engine::Event<bool&> OnGetSaveState;

  // Runs the set-up step now (an object that needs its value at creation).
  void PreSetup() { SetupState(); }
  // Stores the current value now (an object about to be removed).
  void SaveStateNow() { SaveState(); }

  std::string GetId() override { return persistentBoolData->id; }
  std::string GetSceneName() override { return persistentBoolData->sceneName; }
  std::string GetValueTypeName() override;
  bool GetIsSemiPersistent() override { return persistentBoolData->semiPersistent; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  REFLECT_FRIEND;

  void GetFSM();
  void FillKey();
  void SetupState();
  void SaveState();
  void ResetState();

  engine::Ref<GameManager> gm;
  engine::Ref<engine::Machine> myFSM;
  // When set, the set-up step does nothing.
  bool started = false;
  engine::Event<>::Token saveToken_ = 0;
  engine::Event<>::Token resetToken_ = 0;
};

// The record member is registered as the record it points to.
namespace engine {
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PersistentBoolData>>();
namespace detail {
template <>
void* MemberAddress<PersistentBoolItem, std::shared_ptr<PersistentBoolData>>(const Field& field, void* object);
}  // namespace detail
}  // namespace engine
