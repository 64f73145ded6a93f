#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace actionstest {

// One action type of the stored interface: its bare name and every field name, the bases'
// fields first, in declaration order.
struct NamedType {
  const char* type;
  std::vector<std::string> fields;
};

inline std::vector<std::string> AllFieldNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  if (const engine::TypeInfo* base = type.Base()) names = AllFieldNames(*base);
  for (const engine::Field& f : type.Fields()) names.emplace_back(f.Name());
  return names;
}

// Each type is registered as an action under its bare name, with exactly these fields, and can
// be made from data.
inline void ExpectStoredNames(const std::vector<NamedType>& rows) {
  for (const NamedType& row : rows) {
    SCOPED_TRACE(row.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(row.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Kind(), engine::TypeKind::Action);
    EXPECT_EQ(AllFieldNames(*type), row.fields);
    std::unique_ptr<engine::Action> action = type->CreateAs<engine::Action>();
    EXPECT_NE(action, nullptr);
  }
}

}  // namespace actionstest
