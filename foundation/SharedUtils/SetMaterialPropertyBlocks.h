#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec4.h"
#include "engine/render/PropertyBlock.h"
#include "foundation/SharedUtils/IVertexColor.h"

namespace engine {
class Renderer;
}

namespace Tolvane::SharedUtils {

// Writes named shader values into each listed renderer's own property block, so renderers keep
// sharing their materials. Floats are scaled by FloatAlpha, colours by the tint colour and their
// alpha also by ColorAlpha. Every change re-applies all blocks; destroyed renderers are skipped.
class SetMaterialPropertyBlocks : public engine::Component, public IVertexColor {
 public:
  template <class T>
  struct PropertyModifier {
    std::string PropertyName;
    T Value{};

    int PropertyId() const noexcept { return propertyId_; }
    void Init();

   private:
    int propertyId_ = 0;
  };
  using FloatModifier = PropertyModifier<float>;
  using VectorModifier = PropertyModifier<engine::Vec4>;
  using ColorModifier = PropertyModifier<engine::Color>;

  std::vector<engine::Ref<engine::Renderer>> renderers;
  // At creation, every renderer below the object (inactive ones included) replaces the list.
  bool getChildren = false;
  std::vector<FloatModifier> floats;
  std::vector<VectorModifier> vectors;
  std::vector<ColorModifier> colors;
  float floatAlpha = 1.0f;
  float colorAlpha = 1.0f;
  engine::PropertyBlock block;
  engine::Color tintColor = engine::Color::White();

  float FloatAlpha() const noexcept { return floatAlpha; }
  void SetFloatAlpha(float value);
  float ColorAlpha() const noexcept { return colorAlpha; }
  void SetColorAlpha(float value);
  engine::Color VertexColor() const override { return tintColor; }
  void SetVertexColor(engine::Color color) override;
  engine::SceneObject& Host() const override { return Object(); }

  void SetFloatModifier(std::string_view propertyName, float value) {
    SetPropertyModifier(floats, propertyName, value);
  }
  // The first modifier of that exact name gets the value, else one is appended; then the
  // blocks are re-applied.
  template <class T>
  void SetPropertyModifier(std::vector<PropertyModifier<T>>& propertyList, std::string_view propertyName, T value);

  void UpdateRenderers();

 protected:
  void OnCreate() override;
};

template <class T>
void SetMaterialPropertyBlocks::SetPropertyModifier(std::vector<PropertyModifier<T>>& propertyList,
                                                    std::string_view propertyName, T value) {
  bool found = false;
  for (auto& modifier : propertyList) {
    if (modifier.PropertyName == propertyName) {
      modifier.Value = value;
      found = true;
      break;
    }
  }
  if (!found) {
    PropertyModifier<T> modifier;
    modifier.PropertyName = std::string(propertyName);
    modifier.Value = value;
    propertyList.push_back(std::move(modifier));
  }
  UpdateRenderers();
}

}  // namespace Tolvane::SharedUtils
