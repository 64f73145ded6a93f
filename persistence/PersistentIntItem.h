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
#include "persistence/PersistentIntData.h"

class GameManager;

// A counter of a world object kept in the scene data through its state machine's int "Value":
// a stored value is written into "Value" when the room starts, and "Value" is stored on the
// game manager's save notice. Semi-persistent counters go back to -1 when the hero dies.
//
// The record is the item's own object; once stored, the scene data holds that same object.
class PersistentIntItem : public engine::Component, public IPersistentItem {
 public:
  bool semiPersistent = false;
  // Set up with the scene; an empty id means the object's name, an empty scene name the base
  // name of the object's scene.
  std::shared_ptr<PersistentIntData> persistentIntData = std::make_shared<PersistentIntData>();

  // Writes the machine's "Value"; nothing when no machine is known.
  void SetValueOnFSM(int newValue);

  std::string GetId() override { return persistentIntData->id; }
  std::string GetSceneName() override { return persistentIntData->sceneName; }
  std::string GetValueTypeName() override;
  bool GetIsSemiPersistent() override { return persistentIntData->semiPersistent; }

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
  engine::Event<>::Token saveToken_ = 0;
  engine::Event<>::Token resetToken_ = 0;
};

// The record member is registered as the record it points to.
namespace engine {
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PersistentIntData>>();
namespace detail {
template <>
void* MemberAddress<PersistentIntItem, std::shared_ptr<PersistentIntData>>(const Field& field, void* object);
}  // namespace detail
}  // namespace engine
