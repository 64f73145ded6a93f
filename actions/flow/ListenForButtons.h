#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Param.h"
#include "engine/input/InputAction.h"
#include "input/HeroActions.h"

class GameManager;
class InputHandler;

// Turns the edges and level of one hero action into events of the owning machine. The game
// manager and its object's input handler are fetched again on every entry; without either the
// listener sends nothing.
class ListenForButton : public engine::Action {
 public:
  // Kept for scene data: the events always go to the owning machine.
  engine::EventTarget eventTarget;
  engine::EventRef wasPressed;
  engine::EventRef wasReleased;
  engine::EventRef isPressed;
  engine::EventRef isNotPressed;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 protected:
  // The watched action of a set.
  using Button = const engine::InputAction& (*)(const HeroActions&);
  ListenForButton(Button button, bool skipsWhilePaused) : button_(button), skipsWhilePaused_(skipsWhilePaused) {}
  // False stops the check for this frame (after the pause test).
  virtual bool Gate() const { return true; }
  virtual void StoreHeld(bool) {}
  // Listeners that look on entry, and may stop there.
  virtual bool ChecksOnEntry() const { return false; }
  virtual bool EntryOnly() const { return false; }

 private:
  void Check();
  Button button_;
  bool skipsWhilePaused_;
  engine::Ref<GameManager> gameManager_;
  engine::Ref<InputHandler> inputHandler_;
};

#define EMBERWAKE_HERO_ACTION(field) [](const HeroActions& a) -> const engine::InputAction& { return a.field; }

#define EMBERWAKE_BUTTON_LISTENER(Name, field, skips)                    \
  class Name final : public ListenForButton {                     \
   public:                                                        \
    Name() : ListenForButton(EMBERWAKE_HERO_ACTION(field), skips) {}     \
  };

EMBERWAKE_BUTTON_LISTENER(ListenForAttack, attack, true)
EMBERWAKE_BUTTON_LISTENER(ListenForBackdash, evade, false)
EMBERWAKE_BUTTON_LISTENER(ListenForDash, dash, false)
EMBERWAKE_BUTTON_LISTENER(ListenForInventory, openInventory, true)
EMBERWAKE_BUTTON_LISTENER(ListenForJump, jump, true)
EMBERWAKE_BUTTON_LISTENER(ListenForLeft, left, true)
EMBERWAKE_BUTTON_LISTENER(ListenForMenuCancel, menuCancel, true)
EMBERWAKE_BUTTON_LISTENER(ListenForMenuSubmit, menuSubmit, true)
EMBERWAKE_BUTTON_LISTENER(ListenForPaneLeft, paneLeft, true)
EMBERWAKE_BUTTON_LISTENER(ListenForPaneRight, paneRight, true)
EMBERWAKE_BUTTON_LISTENER(ListenForQuickCast, quickCast, true)
EMBERWAKE_BUTTON_LISTENER(ListenForQuickMap, quickMap, true)
EMBERWAKE_BUTTON_LISTENER(ListenForRight, right, true)
EMBERWAKE_BUTTON_LISTENER(ListenForRsDown, rs_down, true)
EMBERWAKE_BUTTON_LISTENER(ListenForRsUp, rs_up, true)
EMBERWAKE_BUTTON_LISTENER(ListenForSuperdash, superDash, true)

#undef EMBERWAKE_BUTTON_LISTENER

// Listens only while `activeBool` is none or true.
class ListenForCast final : public ListenForButton {
 public:
  ListenForCast() : ListenForButton(EMBERWAKE_HERO_ACTION(cast), true) {}
  engine::BoolParam activeBool;
  bool stateEntryOnly = false;
  void Reset() override;

 protected:
  bool Gate() const override { return activeBool.IsNone() || activeBool.IsAbsent() || activeBool.Value(); }
  bool ChecksOnEntry() const override { return true; }
  bool EntryOnly() const override { return stateEntryOnly; }
};

class ListenForDreamNail final : public ListenForButton {
 public:
  ListenForDreamNail() : ListenForButton(EMBERWAKE_HERO_ACTION(dreamNail), true) {}
  engine::BoolParam activeBool;
  void Reset() override;

 protected:
  bool Gate() const override { return activeBool.IsNone() || activeBool.IsAbsent() || activeBool.Value(); }
};

// The vertical listeners also mirror the held state into `isPressedBool`.
class ListenForVertical : public ListenForButton {
 public:
  engine::BoolParam isPressedBool;
  bool stateEntryOnly = false;

 protected:
  using ListenForButton::ListenForButton;
  void StoreHeld(bool held) override {
    if (!isPressedBool.IsNone()) isPressedBool.SetValue(held);
  }
  bool ChecksOnEntry() const override { return true; }
  bool EntryOnly() const override { return stateEntryOnly; }
};

class ListenForDown final : public ListenForVertical {
 public:
  ListenForDown() : ListenForVertical(EMBERWAKE_HERO_ACTION(down), true) {}
};

class ListenForUp final : public ListenForVertical {
 public:
  ListenForUp() : ListenForVertical(EMBERWAKE_HERO_ACTION(up), true) {}
};

#undef EMBERWAKE_HERO_ACTION
