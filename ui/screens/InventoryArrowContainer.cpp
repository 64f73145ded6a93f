/*
 * Switches a hint between its arrow and prompt objects and shifts the label to suit. OnStart
 * records the label's margins, applies the current state and subscribes Setup to controller
 * changes; OnDestroy ends that subscription.
 */
#include "ui/screens/InventoryArrowContainer.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"

REFLECT_TYPE(InventoryArrowContainer, engine::Component) {
  REFLECT_FIELD(arrowVariant);
  REFLECT_FIELD(promptVariant);
  REFLECT_FIELD(label);
  REFLECT_FIELD(labelLeftInset);
  REFLECT_FIELD(labelRightInset);
  REFLECT_FIELD(initialMargin);
  REFLECT_METHOD(Setup);
}

void InventoryArrowContainer::OnStart() {
  // Must be read before the first Setup, which writes the margins that this value is the base for.
  if (const engine::TextLabel* text = label.Get()) initialMargin = text->margins;
  Setup();
  if (InputHandler* input = InputHandler::Instance) {
    subscribedTo_ = input;
    token_ = input->RefreshActiveControllerEvent.Add(*this, [this] { Setup(); });
  }
}

void InventoryArrowContainer::OnDestroy() {
  // Uses the handler remembered at subscription, since the token belongs to that handler's event.
  if (InputHandler* input = subscribedTo_.Get()) input->RefreshActiveControllerEvent.Remove(token_);
  subscribedTo_ = nullptr;
}

void InventoryArrowContainer::Setup() {
  const Platform* platform = Platform::Current();
  const bool prompt = platform != nullptr && platform->IsControllerImplicit();
  if (engine::SceneObject* shown = (prompt ? promptVariant : arrowVariant).Get()) shown->SetActive(true);
  if (engine::SceneObject* hidden = (prompt ? arrowVariant : promptVariant).Get()) hidden->SetActive(false);
  if (engine::TextLabel* text = label.Get()) {
    const engine::Vec4 current = text->margins;
    // Insets are added to the recorded margin, not the current one, so repeated calls don't pile
    // up: a left margin of 1 with an inset of 0.5 gives 1.5 each time.
    text->margins = engine::Vec4(initialMargin.x + (prompt ? labelLeftInset : 0.0f), current.y,
                                 initialMargin.z + (prompt ? labelRightInset : 0.0f), current.w);
  }
}
