#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The game's one bridge to the state machines by name: lookups on an object, sends to every
// machine of an object (optionally its whole subtree), and variable access by name.
// Main thread only; the list pool is not locked.
//
// A missing object makes lookups answer none (false) and sends do nothing. Reading a variable
// the machine does not declare (with that type), or reading from a missing machine, answers the
// neutral value (false, 0, 0.0, "", the zero vector) and a write does nothing; either logs a
// warning once per machine and name.
class FSMUtility final {
 public:
  // Machines of one object; the lists are pooled so that the many scans per frame do not
  // allocate. Handles, because a send may destroy a machine further down the list.
  using FsmList = std::vector<engine::Ref<engine::Machine>>;

  // The most spare lists the pool keeps.
  static constexpr int FsmListPoolSizeMax = 20;

  FSMUtility() = delete;

  // A spare list (empty) from the pool, the last one put back first; a new one when the pool
  // is empty.
  static FsmList ObtainFsmList();
  // Empties the list and pools it, unless the pool already holds FsmListPoolSizeMax lists.
  static void ReleaseFsmList(FsmList list);
  // Spare lists held now.
  static int FsmListPoolCount();

  // Whether the object carries a machine named `name`; false for a missing object.
  static bool ContainsFSM(const engine::SceneObject* object, std::string_view name);
  // The first machine of the object, in component order, named `name`; null for a missing
  // object or when no name matches.
  static engine::Machine* LocateFSM(const engine::SceneObject* object, std::string_view name);
  static engine::Machine* LocateMyFSM(const engine::SceneObject* object, std::string_view name) {
    return LocateFSM(object, name);
  }
  // The object's first machine, whatever its name; null without one or for a missing object.
  static engine::Machine* GetFSM(const engine::SceneObject* object);

  // To every machine of the object in component order; with `isRecursive`, then to each child
  // by index while the index is below the current child count, depth first, parent before
  // children. The name form sends the event of that name (an unknown name sends nothing).
  static void SendEventToGameObject(engine::SceneObject* object, std::string_view eventName, bool isRecursive = false);
  static void SendEventToGameObject(engine::SceneObject* object, engine::EventId event, bool isRecursive = false);

  // The object an owner setting chooses: the setting's object variable when it names a given
  // object (null when that is empty or destroyed), otherwise the action's owner.
  static engine::SceneObject* GetSafe(const engine::OwnerObject& ownerDefault, const engine::Action& stateAction);
  // The component T of that object; null when the object is missing or has none.
  template <class T>
  static T* GetSafe(const engine::OwnerObject& ownerDefault, const engine::Action& stateAction) {
    engine::SceneObject* object = GetSafe(ownerDefault, stateAction);
    return object != nullptr ? object->Get<T>() : nullptr;
  }

  static bool GetBool(engine::Machine* machine, std::string_view variableName);
  static int GetInt(engine::Machine* machine, std::string_view variableName);
  static float GetFloat(engine::Machine* machine, std::string_view variableName);
  static std::string GetString(engine::Machine* machine, std::string_view variableName);
  static engine::Vec3 GetVector3(engine::Machine* machine, std::string_view variableName);
  static void SetBool(engine::Machine* machine, std::string_view variableName, bool value);
  static void SetInt(engine::Machine* machine, std::string_view variableName, int value);
  static void SetFloat(engine::Machine* machine, std::string_view variableName, float value);
  static void SetString(engine::Machine* machine, std::string_view variableName, std::string value);

  // The first machine that declares a bool "Activated" (the persistent flag of its object), or
  // an int "Value" (its persistent counter); null when none does. Null entries are skipped.
  static engine::Machine* FindFSMWithPersistentBool(std::span<engine::Machine* const> machines);
  static engine::Machine* FindFSMWithPersistentInt(std::span<engine::Machine* const> machines);

  // Forgets which missing variables were already reported (tests).
  static void ResetWarnings();

  // Sends trueEvent when IsTrue, else falseEvent, to its own machine on entry, then finishes.
  class CheckFsmStateAction : public engine::Action {
   public:
    engine::EventRef trueEvent;
    engine::EventRef falseEvent;

    void Reset() override;
    void OnEnter() override;
    virtual bool IsTrue() const = 0;
  };

  // Stores IntValue into storeValue (unless that is none) on entry, then finishes.
  class GetIntFsmStateAction : public engine::Action {
   public:
    engine::IntParam storeValue;

    void Reset() override;
    void OnEnter() override;
    virtual int IntValue() const = 0;
  };

  // Hands setValue's current value to SetBoolValue (unless it is none) on entry, then finishes.
  class SetBoolFsmStateAction : public engine::Action {
   public:
    engine::BoolParam setValue;

    void Reset() override;
    void OnEnter() override;
    virtual void SetBoolValue(bool value) = 0;
  };

 private:
  static void FillFsmList(const engine::SceneObject& object, FsmList& list);
  // The variable when the machine declares it with that type; otherwise null after warning
  // once for this machine and name.
  static engine::Variable* Expect(engine::Machine* machine, std::string_view variableName, engine::VarType type);
};
