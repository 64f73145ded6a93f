#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// The steps a component type overrides, found from the type itself when it is made through a
// template (AddComponent<T>, registered factories). The frame driver calls a component only in
// the phases its type uses, and physics notices only go to types that take them, so an override
// that also calls its base step (directly or through an intermediate class) is still called.
enum StepBits : uint16_t {
  PhysicsStepUsed = 1u << 0,
  FrameUsed = 1u << 1,
  LateFrameUsed = 1u << 2,
  GuiUsed = 1u << 3,
  TriggerBeginUsed = 1u << 4,
  TriggerStayUsed = 1u << 5,
  TriggerEndUsed = 1u << 6,
  ContactBeginUsed = 1u << 7,
  ContactStayUsed = 1u << 8,
  ContactEndUsed = 1u << 9,
  AllStepsUsed = (1u << 10) - 1,
};

namespace detail {

// True only when T inherits Component's own step: `&T::Step` then still has Component as its
// class. An override anywhere between (or one that cannot be named from here) counts as used.
template <class T>
concept InheritsOnPhysicsStep = std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
template <class T>
concept InheritsOnFrame = std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
template <class T>
concept InheritsOnLateFrame = std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>;
template <class T>
concept InheritsOnGui = std::is_same_v<decltype(&T::OnGui), void (Component::*)()>;
template <class T>
concept InheritsOnTriggerBegin = std::is_same_v<decltype(&T::OnTriggerBegin), void (Component::*)(Shape2D&)>;
template <class T>
concept InheritsOnTriggerStay = std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Shape2D&)>;
template <class T>
concept InheritsOnTriggerEnd = std::is_same_v<decltype(&T::OnTriggerEnd), void (Component::*)(Shape2D&)>;
template <class T>
concept InheritsOnContactBegin = std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact2D&)>;
template <class T>
concept InheritsOnContactStay = std::is_same_v<decltype(&T::OnContactStay), void (Component::*)(const Contact2D&)>;
template <class T>
concept InheritsOnContactEnd = std::is_same_v<decltype(&T::OnContactEnd), void (Component::*)(const Contact2D&)>;

template <class T>
constexpr uint16_t StepsOf() {
  uint16_t used = 0;
  if constexpr (!InheritsOnPhysicsStep<T>) used |= PhysicsStepUsed;
  if constexpr (!InheritsOnFrame<T>) used |= FrameUsed;
  if constexpr (!InheritsOnLateFrame<T>) used |= LateFrameUsed;
  if constexpr (!InheritsOnGui<T>) used |= GuiUsed;
  if constexpr (!InheritsOnTriggerBegin<T>) used |= TriggerBeginUsed;
  if constexpr (!InheritsOnTriggerStay<T>) used |= TriggerStayUsed;
  if constexpr (!InheritsOnTriggerEnd<T>) used |= TriggerEndUsed;
  if constexpr (!InheritsOnContactBegin<T>) used |= ContactBeginUsed;
  if constexpr (!InheritsOnContactStay<T>) used |= ContactStayUsed;
  if constexpr (!InheritsOnContactEnd<T>) used |= ContactEndUsed;
  return used;
}

// The table by dynamic type; a type never noted answers AllStepsUsed (called in every phase).
void NoteSteps(const std::type_info& type, uint16_t used);
uint16_t StepsFor(const std::type_info& type);

template <class T>
void RememberSteps() {
  static const bool noted = (NoteSteps(typeid(T), StepsOf<T>()), true);
  (void)noted;
}

}  // namespace detail
}  // namespace engine
