/*
 * Fills the three listening callbacks of an options object with lambdas that look the widget up at
 * each call and forward to the member functions passed in.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/BindingListenOptions.h"
#include "engine/input/InputAction.h"

// Routes a rebinding widget's listening callbacks to its own handlers. The action may outlive
// the widget; a gone widget takes nothing and ends the listening.
template <typename Widget>
void RouteRebindCallbacks(engine::BindingListenOptions& options, Widget& widget,
                          bool (Widget::*found)(engine::InputAction&, const engine::BindingSource&),
                          void (Widget::*added)(engine::InputAction&, const engine::BindingSource&),
                          void (Widget::*rejected)(engine::InputAction&, const engine::BindingSource&,
                                                   engine::BindingSourceRejectionType)) {
  // The lambdas copy this Ref and the member pointers, so they hold no reference to the parameters
  // and stay usable after this function returns.
  const engine::Ref<Widget> self(&widget);
  options.onBindingFound = [self, found](engine::InputAction& action, const engine::BindingSource& binding) {
    if (Widget* w = self.Get()) return (w->*found)(action, binding);
    action.StopListening();
    return false;
  };
  options.onBindingAdded = [self, added](engine::InputAction& action, const engine::BindingSource& binding) {
    // Neither this callback nor the next returns an answer, so for a gone widget they do nothing
    // and leave the listening state alone.
    if (Widget* w = self.Get()) (w->*added)(action, binding);
  };
  options.onBindingRejected = [self, rejected](engine::InputAction& action, const engine::BindingSource& binding,
                                               engine::BindingSourceRejectionType reason) {
    if (Widget* w = self.Get()) (w->*rejected)(action, binding, reason);
  };
}
