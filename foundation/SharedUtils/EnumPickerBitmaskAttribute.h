#pragma once

namespace engine {
class TypeInfo;
}

namespace Tolvane::SharedUtils {

// A bit-mask field that the editing tools edit as a set of enum names.
class EnumPickerBitmaskAttribute {
 public:
  EnumPickerBitmaskAttribute() = default;
  explicit EnumPickerBitmaskAttribute(const engine::TypeInfo* enumType) : enumType_(enumType) {}

  // Null: no type.
  const engine::TypeInfo* EnumType() const { return enumType_; }

 private:
  const engine::TypeInfo* enumType_ = nullptr;
};

}  // namespace Tolvane::SharedUtils
