#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/AnyVar.h"
#include "engine/fsm/CallRecord.h"
#include "engine/fsm/LogAction.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sends the event named by sendEvent to every machine of the target (not its children).
class SendEventToGameObjectOptimized final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::StringParam sendEvent;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Send();
};

// Hands the walker of Target its "GO LEFT" or "GO RIGHT" (exact text).
class SendEnemyMessage final : public engine::Action {
 public:
  engine::ObjectParam Target;
  engine::StringParam EventString;

  void Reset() override;
  void OnEnter() override;
};

// An engine message with one typed argument, delivered in the frame after entry.
class SendMessageV2 final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  // 0 the object, 1 the object and its ancestors, 2 the object and all its descendants.
  int delivery = 0;
  // 0 a receiver is required (a message nobody takes is an error), 1 none is.
  int options = 1;
  engine::CallRecord functionCall;
  bool everyFrame = false;

  void Reset() override;
  void OnFrame() override;
};

// The message, without argument and with a required receiver, to every active object of a tag.
class SendMessageByTag final : public engine::Action {
 public:
  engine::StringParam tag;
  engine::StringParam message;

  void Reset() override;
  void OnEnter() override;
};

// A list of any-kind variable records, each bindable on its own.
class AnyVarList final : public engine::ParamBase {
 public:
  std::vector<engine::AnyVar> items;

  AnyVarList() = default;
  AnyVarList(std::vector<engine::AnyVar> list);  // NOLINT

  std::size_t Length() const { return items.size(); }

  engine::VarType Kind() const override { return engine::VarType::Array; }
  const engine::ValueType* StoredType() const override { return nullptr; }
  void* StoredAddress() override { return nullptr; }
  engine::Variant ReadVariant() const override;
  bool IsArray() const override { return true; }
  std::size_t ItemCount() const override { return items.size(); }
  void ResizeItems(std::size_t count) override { items.resize(count); }
  engine::ParamBase* Item(std::size_t index) override { return index < items.size() ? &items[index] : nullptr; }
};

// Calls a registered method by name on a component named by its type. By-name calls carry at
// most one argument: one parameter is passed as it is, several as one list in order.
class CallMethodProper final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::StringParam behaviour;
  engine::StringParam methodName;
  AnyVarList parameters;
  engine::AnyVar storeResult;

  void Reset() override;
  void OnEnter() override;

 private:
  void DoMethodCall();
  engine::Variant Invoke();
  void Store(const engine::Variant& result);

  // Kept from the first successful lookup for the action's life; dropped only when the cached
  // component is destroyed.
  engine::Ref<engine::Component> cachedComponent_;
  std::string cachedType_;
  std::string cachedMethod_;
  bool methodTakesArgument_ = false;
};

// Stores the object of the machine that sent the event entering this state (empty from code).
class GetEventSender final : public engine::Action {
 public:
  engine::ObjectParam sentByGameObject;

  void Reset() override;
  void OnEnter() override;
};

// Reports, as an error, that this state was entered, naming the receiver and the sender.
class DebugLogDeprecatedEvent final : public engine::LogAction {
 public:
  engine::StringParam noteText;

  void Reset() override;
  void OnEnter() override;
};

class DebugLogConsole final : public engine::Action {
 public:
  enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

  LogLevel logLevel = LogLevel::Info;
  engine::StringParam text;

  void Reset() override;
  void OnEnter() override;
};
