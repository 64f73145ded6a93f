#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Shader;

// The base of full-screen effects on a camera's object. An effect takes part in the camera's
// image chain through OnImagePass; without support or resources it turns itself off.
class ImageEffect : public Component {
 public:
  // Whether image effects are supported at all; false disables the component.
  bool CheckSupport();
  // Finds shaders and makes materials; true when the effect can run. Effects override it;
  // the base checks support only.
  virtual bool CheckResources();
  bool IsSupported() const noexcept { return supported_; }

  // Passes the image through unchanged; effects override it.
  void OnImagePass(RenderTarget* source, RenderTarget* destination) override;

 protected:
  // `existing` when it already uses `shader`; else a new material of it. Null (with an
  // error) without a shader.
  std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Shader>& shader, std::shared_ptr<Material> existing);

  void OnEnable() override;

 private:
  bool supported_ = true;
};

}  // namespace engine
