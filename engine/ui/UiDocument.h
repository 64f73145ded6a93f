#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiDocumentLayout.h"
#include "engine/ui/UiPanelSettings.h"

namespace engine {

// A small retained UI: its own copy of panel settings and the elements of a layout resource,
// found by name. Shown while the component is enabled and not hidden.
class UiDocument final : public Component {
 public:
  // Takes a copy of the resource's settings (null: back to the defaults).
  void CopyPanelSettings(const UiPanelSettings* settings);
  float Scale() const noexcept { return scale_; }
  void SetScale(float scale);

  // Replaces the elements with copies of the layout's (null: none).
  void LoadLayout(const UiDocumentLayout* layout);
  // Parses and loads; false (elements unchanged) when the text is not a layout.
  bool LoadLayoutJson(std::string_view json);

  // The element named `name` (first match), or null; Label answers labels only.
  UiDocumentElement* Element(std::string_view name);
  UiDocumentElement* Label(std::string_view name);
  const std::vector<UiDocumentElement>& Elements() const noexcept { return elements_; }

  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  bool IsShown() const { return !hidden_ && IsActiveAndEnabled(); }

 private:
  std::vector<UiDocumentElement> elements_;
  float scale_ = 1.0f;
  bool hidden_ = false;
};

}  // namespace engine
