#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/fsm/Param.h"

namespace engine {

// A list of parameters of one kind P (IntParam for layer lists ...). Each item is bindable on
// its own. The whole list may instead be bound to an array variable whose element kind is
// P's kind: then Length() and Get() read the variable's items and Set() writes them.
template <class P>
class ArrayParam : public ParamBase {
 public:
  using Item_t = decltype(P{}.value);
  std::vector<P> items;

  ArrayParam() { (void)registered_; }
  ArrayParam(std::vector<P> list) : items(std::move(list)) {  // NOLINT
    (void)registered_;
    present_ = true;
  }

  std::size_t Length() const {
    if (const std::vector<engine::Variant>* list = BoundList()) return list->size();
    return items.size();
  }
  void Resize(std::size_t count) {
    if (bound_ != nullptr) {
      std::vector<engine::Variant> list = BoundList() != nullptr ? *BoundList() : std::vector<engine::Variant>();
      list.resize(count, detail::ToVariant(Item_t{}));
      (void)bound_->Set(engine::Variant::List(std::move(list)));
      return;
    }
    items.resize(count);
  }
  // The item's current value; the neutral value outside 0..Length()-1.
  Item_t Get(std::size_t index) const {
    if (const std::vector<engine::Variant>* list = BoundList()) {
      if (index >= list->size()) return Item_t{};
      auto got = (*list)[index].template As<Item_t>();
      return got ? *got : Item_t{};
    }
    return index < items.size() ? items[index].Value() : Item_t{};
  }
  void Set(std::size_t index, const Item_t& v) {
    if (const std::vector<engine::Variant>* list = BoundList()) {
      if (index >= list->size()) return;
      std::vector<engine::Variant> copy = *list;
      copy[index] = detail::ToVariant(v);
      (void)bound_->Set(engine::Variant::List(std::move(copy)));
      return;
    }
    if (index < items.size()) items[index].SetValue(v);
  }

  VarType Kind() const override { return VarType::Array; }
  const ValueType* StoredType() const override { return nullptr; }
  void* StoredAddress() override { return nullptr; }
  engine::Variant ReadVariant() const override {
    std::vector<engine::Variant> out;
    for (std::size_t i = 0; i < Length(); ++i) out.push_back(detail::ToVariant(Get(i)));
    return engine::Variant::List(std::move(out));
  }
  bool IsArray() const override { return true; }
  std::size_t ItemCount() const override { return items.size(); }
  void ResizeItems(std::size_t count) override { items.resize(count); }
  ParamBase* Item(std::size_t index) override { return index < items.size() ? &items[index] : nullptr; }

 private:
  const std::vector<engine::Variant>* BoundList() const { return bound_ != nullptr ? bound_->Get().ListPtr() : nullptr; }
  static ParamBase* ViewOf(void* storage) { return static_cast<ArrayParam*>(storage); }
  static inline const bool registered_ = ParamKinds::Register(typeid(ArrayParam), &ArrayParam::ViewOf);
};

}  // namespace engine
