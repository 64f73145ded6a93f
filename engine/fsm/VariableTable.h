#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/fsm/Variable.h"

namespace engine {

class Object;
class SceneObject;

// The named variables of one machine, or the global table (Globals()). Names are
// case-sensitive and unique within a table. Variables are never removed, so a Variable* (and
// every parameter bound to it) stays valid for the table's life.
//
// By-name reads and writes expect the named variable to exist with the asked kind. A missing
// name logs the warning "Variable \"<name>\" not found in <label>" and a variable of another
// kind the warning "Variable \"<name>\" in <label> is <Kind>, not <Asked>"; a read then gives
// the neutral value of the asked kind and a write changes nothing (and answers false).
class VariableTable {
 public:
  explicit VariableTable(std::string label = "machine") : label_(std::move(label)) {}
  VariableTable(const VariableTable&) = delete;
  VariableTable& operator=(const VariableTable&) = delete;

  static VariableTable& Globals();

  // Adds a variable; an existing name of the same kind is returned as it is, one of another
  // kind is refused with an error (null).
  Variable* Add(std::string_view name, VarType type);
  Variable* Find(std::string_view name) const;
  // Null unless the variable exists with exactly this kind.
  Variable* Find(std::string_view name, VarType type) const;
  bool Exists(std::string_view name) const { return Find(name) != nullptr; }
  bool Exists(std::string_view name, VarType type) const { return Find(name, type) != nullptr; }
  // In the order they were added.
  const std::vector<std::unique_ptr<Variable>>& All() const noexcept { return order_; }
  int Count() const noexcept { return int(order_.size()); }

  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& Label() const noexcept { return label_; }

  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  std::string GetString(std::string_view name) const;
  Vec2 GetVec2(std::string_view name) const;
  Vec3 GetVec3(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Rect GetRect(std::string_view name) const;
  Quat GetQuat(std::string_view name) const;
  int64_t GetEnum(std::string_view name) const;
  std::vector<Variant> GetArray(std::string_view name) const;
  Curve GetCurve(std::string_view name) const;
  SceneObject* GetGameObject(std::string_view name) const;
  engine::Object* GetMaterial(std::string_view name) const;
  engine::Object* GetTexture(std::string_view name) const;
  engine::Object* GetObject(std::string_view name) const;

  bool SetFloat(std::string_view name, float value);
  bool SetInt(std::string_view name, int value);
  bool SetBool(std::string_view name, bool value);
  bool SetString(std::string_view name, std::string value);
  bool SetVec2(std::string_view name, Vec2 value);
  bool SetVec3(std::string_view name, Vec3 value);
  bool SetColor(std::string_view name, Color value);
  bool SetRect(std::string_view name, Rect value);
  bool SetQuat(std::string_view name, Quat value);
  bool SetEnum(std::string_view name, int64_t value);
  // Each item must have the array's element kind.
  bool SetArray(std::string_view name, std::vector<Variant> items);
  bool SetCurve(std::string_view name, const Curve& curve);
  bool SetGameObject(std::string_view name, SceneObject* object);
  // Typed objects must be of the variable's object type (else the warning
  // "Variable \"<name>\" in <label> holds <ObjectType>, not <Type>").
  bool SetMaterial(std::string_view name, engine::Object* object);
  bool SetTexture(std::string_view name, engine::Object* object);
  bool SetObject(std::string_view name, engine::Object* object);

 private:
  // The variable of that name and kind, or null after logging why.
  Variable* Expect(std::string_view name, VarType type) const;
  engine::Object* GetObjectOf(std::string_view name, VarType type) const;
  bool SetObjectOf(std::string_view name, VarType type, engine::Object* object);
  bool SetChecked(std::string_view name, VarType type, const Variant& value);

  std::string label_;
  std::vector<std::unique_ptr<Variable>> order_;
  std::unordered_map<std::string_view, Variable*> byName_;
};

}  // namespace engine
