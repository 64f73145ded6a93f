/*
 * Adds a choice of action and an optional hiding rule to the base prompt. The base raises
 * `OnIconUpdate` after each icon it sets, and CheckHide answers by scaling the object to zero or
 * back according to the controller used last. Setting a new action goes through the same path.
 */
#include "input/ActionButtonIcon.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BindingSource.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteDraw.h"

#include "input/InputHandler.h"

void ActionButtonIcon::OnEnable() {
  // Subscribed before the base call, because that call already fetches the icon and raises the
  // event; the other way round, the first check would be missed.
  if (hideToken_ < 0) hideToken_ = OnIconUpdate.Add([this] { CheckHide(); });
  ActionButtonIconBase::OnEnable();
}

void ActionButtonIcon::OnDisable() {
  if (hideToken_ >= 0) OnIconUpdate.Remove(hideToken_);
  hideToken_ = -1;
  ActionButtonIconBase::OnDisable();
}

void ActionButtonIcon::SetAction(GlobalEnums::HeroActionButton button) {
  // Stored first, so later refreshes, which ask Action(), fetch the same icon.
  action = button;
  GetButtonIcon(action);
}

void ActionButtonIcon::SetActionString(std::string_view name) {
  const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::HeroActionButton>();
  const std::optional<int64_t> value = info != nullptr ? info->Parse(name) : std::nullopt;
  // A number can parse and still match no member, hence the second test.
  if (!value || !info->IsDefined(*value)) {
    engine::Log::Error("SetAction couldn't convert " + std::string(name));
    return;
  }
  SetAction(static_cast<GlobalEnums::HeroActionButton>(*value));
}

void ActionButtonIcon::CheckHide() {
  if (!showForControllerOnly || !sr) return;
  engine::Transform& transform = Transform();
  // Taken once, before the first zeroing; read later, it could be the zero scale itself.
  if (!initialScale) initialScale = transform.LocalScale();
  const InputHandler* input = ih.Get();
  if (input == nullptr) return;
  switch (input->lastActiveController) {
    case engine::BindingSourceType::None:
    case engine::BindingSourceType::KeyBindingSource:
      transform.SetLocalScale({0.0f, 0.0f, 0.0f});
      break;
    case engine::BindingSourceType::DeviceBindingSource:
      transform.SetLocalScale(*initialScale);
      break;
    default:
      // The mouse leaves the prompt as it was.
      break;
  }
}

REFLECT_TYPE(ActionButtonIcon, ActionButtonIconBase) {
  REFLECT_FIELD(action);
  REFLECT_FIELD(showForControllerOnly);
  REFLECT_METHOD(SetAction);
  REFLECT_METHOD(SetActionString);
}
