/*
 * Finds the skin of an action's button and puts it on the sprite, the text box and the label.
 * Enabling fetches the icon once and subscribes to the input handler, whose controller changes
 * fetch it again when `liveUpdate` is set. Both ways end in GetButtonIcon, which raises
 * `OnIconUpdate` for derived prompts. The action itself comes from the derived class through
 * Action().
 */
#include "input/ActionButtonIconBase.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"

#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "ui/menus/UIManager.h"

using GlobalEnums::ButtonSkinType;

void ActionButtonIconBase::GetReferences() {
  // Set even when no menu manager exists yet; the empty `uibs` is what makes GetButtonIcon try
  // again.
  init = true;
  sr = engine::Ref<engine::SpriteDraw>(Object().Get<engine::SpriteDraw>());
  if (UIManager* menus = UIManager::instance()) uibs = menus->uiButtonSkins;
  if (const engine::TextLabel* text = label.Get()) initialAutoSize = text->autoSize;
}

void ActionButtonIconBase::OnCreate() { GetReferences(); }

void ActionButtonIconBase::OnEnable() {
  if (!ih) {
    if (GameManager* manager = GameManager::UnsafeInstance()) ih = manager->inputHandler;
  }
  // A negative token means not subscribed, so enabling twice without a disabling between adds no
  // second listener.
  if (InputHandler* input = ih.Get(); input != nullptr && refreshToken_ < 0) {
    refreshToken_ = input->RefreshActiveControllerEvent.Add(*this, [this] { OnControllerRefresh(); });
    // Kept apart from `ih`, because the token is valid only for the handler that issued it.
    subscribedTo_ = ih;
  }
  GetButtonIcon(Action());
}

void ActionButtonIconBase::OnDisable() {
  if (InputHandler* input = subscribedTo_.Get(); input != nullptr && refreshToken_ >= 0) {
    input->RefreshActiveControllerEvent.Remove(refreshToken_);
  }
  // Reset even if the handler is already gone; otherwise the next enabling would take the old
  // token for a live subscription.
  refreshToken_ = -1;
  subscribedTo_.Reset();
}

void ActionButtonIconBase::OnControllerRefresh() {
  if (liveUpdate) GetButtonIcon(Action());
}

void ActionButtonIconBase::GetButtonIcon(GlobalEnums::HeroActionButton button) {
  // A menu manager made after this prompt still reaches it: the skins are looked for again
  // while none is held.
  if (!init || !uibs) GetReferences();
  UIButtonSkins* skins = uibs.Get();
  const std::optional<ButtonSkin> skin = skins != nullptr ? skins->GetButtonSkinFor(button) : std::nullopt;
  // On failure the old sprite, sizes and text stay, and `OnIconUpdate` is not raised, so listeners
  // do not run.
  if (!skin) {
    const engine::EnumInfo* info = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::HeroActionButton>();
    const std::string name =
        info != nullptr ? info->NameOrNumber(static_cast<int64_t>(button)) : std::to_string(static_cast<int>(button));
    engine::Log::Error("Couldn't get button skin for " + name, &Object());
    return;
  }
  if (engine::SpriteDraw* renderer = sr.Get()) renderer->sprite = skin->sprite;
  const ButtonSkinType type = skin->skinType;
  // The skin type picks the box size here and the font limits below. A type other than these three
  // keeps the values set last.
  if (engine::TextBox* box = textContainer.Get()) {
    if (type == ButtonSkinType::WIDE) box->size = {wideWidth, wideHeight};
    if (type == ButtonSkinType::SQUARE) box->size = {sqrWidth, sqrHeight};
    if (type == ButtonSkinType::BLANK) box->size = {blnkWidth, blnkHeight};
  }
  if (engine::TextLabel* text = label.Get()) {
    if (type == ButtonSkinType::WIDE) {
      text->fontSizeMin = wideFontMin;
      text->fontSizeMax = wideFontMax;
    }
    if (type == ButtonSkinType::SQUARE) {
      text->fontSizeMin = sqrFontMin;
      text->fontSizeMax = sqrFontMax;
    }
    if (type == ButtonSkinType::BLANK) {
      text->fontSizeMin = blnkFontMin;
      text->fontSizeMax = blnkFontMax;
    }
    // Lets the label fit its text between the limits just set, so a long key name shrinks towards
    // the minimum.
    text->autoSize = true;
    text->text = skin->symbol;
  }
  // Raised last, so that listeners find the sprite and the text already in place.
  OnIconUpdate.Raise();
}

REFLECT_TYPE(ActionButtonIconBase, engine::Component) {
  REFLECT_NO_FACTORY();
  REFLECT_FIELD(liveUpdate);
  REFLECT_FIELD(label);
  REFLECT_FIELD(textContainer);
  REFLECT_FIELD(blnkWidth);
  REFLECT_FIELD(blnkHeight);
  REFLECT_FIELD(blnkFontMax);
  REFLECT_FIELD(blnkFontMin);
  REFLECT_FIELD(sqrWidth);
  REFLECT_FIELD(sqrHeight);
  REFLECT_FIELD(sqrFontMax);
  REFLECT_FIELD(sqrFontMin);
  REFLECT_FIELD(wideWidth);
  REFLECT_FIELD(wideHeight);
  REFLECT_FIELD(wideFontMax);
  REFLECT_FIELD(wideFontMin);
  REFLECT_FIELD_NOSAVE(sr);
  REFLECT_FIELD_NOSAVE(uibs);
  REFLECT_FIELD_NOSAVE(ih);
  REFLECT_FIELD_NOSAVE(init);
  REFLECT_FIELD_NOSAVE(initialAutoSize);
  REFLECT_METHOD(RefreshButtonIcon);
}
