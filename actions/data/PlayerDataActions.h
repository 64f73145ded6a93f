#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "flow/GameManager.h"

// Player-data fields by name, through the game manager's facade. Most of these reach the
// manager through an object (scene data points `gameObject` at the one the machine's
// game-manager variable holds); a missing object or manager leaves the action unfinished.
class PlayerDataObjectAction : public engine::Action {
 public:
  engine::OwnerObject gameObject;

 protected:
  // The manager on the resolved object; null (after the action's own line, when it has one)
  // when there is no object or it carries no manager.
  GameManager* ResolveManager();
  // The information line for an object without a manager; empty logs nothing.
  virtual const char* MissingManagerLine() const { return ""; }
};

class GetPlayerDataBool final : public engine::Action {
 public:
  engine::StringParam boolName;
  engine::BoolParam storeValue;
  void OnEnter() override;
};

class GetPlayerDataInt final : public PlayerDataObjectAction {
 public:
  engine::StringParam intName;
  engine::IntParam storeValue;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class GetPlayerDataFloat final : public PlayerDataObjectAction {
 public:
  engine::StringParam floatName;
  engine::FloatParam storeValue;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class GetPlayerDataString final : public PlayerDataObjectAction {
 public:
  engine::StringParam stringName;
  engine::StringParam storeValue;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class GetPlayerDataVector3 final : public PlayerDataObjectAction {
 public:
  engine::StringParam vector3Name;
  engine::Vec3Param storeValue;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class SetPlayerDataBool final : public engine::Action {
 public:
  engine::StringParam boolName;
  engine::BoolParam value;
  void OnEnter() override;
};

class SetPlayerDataInt final : public engine::Action {
 public:
  engine::StringParam intName;
  engine::IntParam value;
  void OnEnter() override;
};

class SetPlayerDataFloat final : public PlayerDataObjectAction {
 public:
  engine::StringParam floatName;
  engine::FloatParam value;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class SetPlayerDataString final : public PlayerDataObjectAction {
 public:
  engine::StringParam stringName;
  engine::StringParam value;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class SetPlayerDataVector3 final : public PlayerDataObjectAction {
 public:
  engine::StringParam vector3Name;
  engine::Vec3Param value;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class IncrementPlayerDataInt final : public PlayerDataObjectAction {
 public:
  engine::StringParam intName;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class DecrementPlayerDataInt final : public PlayerDataObjectAction {
 public:
  engine::StringParam intName;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

class PlayerDataIntAdd final : public PlayerDataObjectAction {
 public:
  engine::StringParam intName;
  engine::IntParam amount;
  void OnEnter() override;

 protected:
  const char* MissingManagerLine() const override;
};

// Sends isTrue or isFalse by one bool field.
class PlayerDataBoolTest final : public PlayerDataObjectAction {
 public:
  engine::StringParam boolName;
  engine::EventRef isTrue;
  engine::EventRef isFalse;
  bool boolCheck = false;
  void OnEnter() override;
};

// trueEvent when every listed bool field is true (reading stops at the first false one).
class PlayerDataBoolAllTrue final : public PlayerDataObjectAction {
 public:
  engine::ArrayParam<engine::StringParam> stringVariables;
  engine::EventRef trueEvent;
  engine::EventRef falseEvent;
  engine::BoolParam storeResult;
  bool everyFrame = false;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoAllTrue();
  // Kept from entry for the later frames; a manager destroyed since stops the test.
  engine::Ref<GameManager> manager_;
};

// isTrue only when field trueBool is true and field falseBool is false.
class PlayerDataBoolTrueAndFalse final : public PlayerDataObjectAction {
 public:
  engine::StringParam trueBool;
  engine::StringParam falseBool;
  engine::EventRef isTrue;
  engine::EventRef isFalse;
  void OnEnter() override;
};
