#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/reflect/ValueType.h"
#include "engine/reflect/ValueTypeOf.h"

// The registry's description of a list of shared records (std::vector<std::shared_ptr<R>>):
// a list of R to the JSON layer and to copies, while the list itself holds references, so a
// record put in it stays the caller's object. New elements (a read, a resize) are new records;
// a null entry never occurs because every element access makes one first.
template <class R>
engine::ValueType MakeSharedRecordListType() {
  using List = std::vector<std::shared_ptr<R>>;
  engine::ValueType t;
  t.kind = engine::ValueKind::List;
  t.cppType = &typeid(List);
  t.element = &engine::ValueTypeOf<R>();
  t.copy = [](void* d, const void* s) { *static_cast<List*>(d) = *static_cast<const List*>(s); };
  t.create = []() -> void* { return new List(); };
  t.dispose = [](void* p) { delete static_cast<List*>(p); };
  t.count = [](const void* p) { return static_cast<const List*>(p)->size(); };
  t.resize = [](void* p, std::size_t n) {
    auto& list = *static_cast<List*>(p);
    list.resize(n);
    for (auto& entry : list) {
      if (!entry) entry = std::make_shared<R>();
    }
    return true;
  };
  t.at = [](void* p, std::size_t i) -> void* {
    auto& entry = (*static_cast<List*>(p))[i];
    if (!entry) entry = std::make_shared<R>();
    return entry.get();
  };
  return t;
}
