/*
 * Runs one journal row: OnCreate finds its children, makes its own frame and dot, and derives its
 * text keys and player-data names from two stems. OnEnable turns on the frame and dot that player
 * data calls for. OnFrame then follows the row's world height, hiding it outside the visible band,
 * laying it out for the lower, upper or centre zone, and retiring the dot once the row reaches the
 * centre. Child activity hides the whole row, while renderers alone decide whether the dot shows,
 * so the two don't disturb each other.
 */
#include "ui/screens/JournalEntryStats.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(JournalEntryStats, engine::Component) {
  REFLECT_FIELD(frameObject);
  REFLECT_FIELD(newDotObject);
  REFLECT_FIELD(playerDataName);
  REFLECT_FIELD(convoName);
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(warriorGhost);
  REFLECT_FIELD(zavirEntry);
  REFLECT_FIELD(nameConvo);
  REFLECT_FIELD(descConvo);
  REFLECT_FIELD(notesConvo);
  REFLECT_FIELD(playerDataKillsName);
  REFLECT_FIELD(playerDataBoolName);
  REFLECT_FIELD(playerDataNewDataName);
  REFLECT_FIELD(itemNumber);
  REFLECT_FIELD(timer);
  REFLECT_FIELD(topY);
  REFLECT_FIELD(botY);
  REFLECT_FIELD(hidden);
  REFLECT_FIELD(posOriginalY);
  REFLECT_FIELD(posUpY);
  REFLECT_FIELD(posDownY);
  REFLECT_FIELD(scaleNormal);
  REFLECT_FIELD(scaleSmall);
  REFLECT_FIELD(centreTopY);
  REFLECT_FIELD(centreBotY);
  // What creation finds and makes belongs to each copy: a copy makes its own.
  REFLECT_FIELD_NOSAVE(portrait);
  REFLECT_FIELD_NOSAVE(nameObject);
  REFLECT_FIELD_NOSAVE(frame);
  REFLECT_FIELD_NOSAVE(newDot);
  REFLECT_FIELD_NOSAVE(frameVisible);
  REFLECT_FIELD_NOSAVE(dotVisible);
  REFLECT_FIELD_NOSAVE(shrinkingDot);
  REFLECT_FIELD_NOSAVE(dotScale);
  REFLECT_FIELD_NOSAVE(dotTransform);
  REFLECT_METHOD(GetNameConvo);
  REFLECT_METHOD(GetDescConvo);
  REFLECT_METHOD(GetNotesConvo);
  REFLECT_METHOD(GetPlayerDataBoolName);
  REFLECT_METHOD(GetPlayerDataKillsName);
  REFLECT_METHOD(GetPlayerDataNewDataName);
  REFLECT_METHOD(GetItemNumber);
  REFLECT_METHOD(GetSprite);
  REFLECT_METHOD(GetWarriorGhost);
  REFLECT_METHOD(GetZavir);
}

namespace {

constexpr float DotX = -0.65f;
constexpr float DotZ = -0.0001f;
// Scale units per second: from the default dotScale of 0.48 the dot is gone in 0.16 seconds.
constexpr float DotShrinkPerSecond = 3.0f;

engine::SceneObject* Child(engine::Transform& parent, std::string_view name) {
  engine::Transform* child = parent.FindChild(name);
  return child != nullptr ? &child->Object() : nullptr;
}

// Switches only the renderer and leaves the object's active state to SetChildrenActive.
void SetRenderer(engine::SceneObject* object, bool on) {
  if (object == nullptr) return;
  if (engine::Renderer* renderer = object->Get<engine::Renderer>()) renderer->SetEnabled(on);
}

void Place(engine::SceneObject* object, engine::Vec3 local) {
  if (object != nullptr) object->Transform().SetLocalPosition(local);
}

}  // namespace

// Reaches direct children only, which includes the dot made in OnCreate; the frame hangs under the
// portrait and follows it.
void JournalEntryStats::SetChildrenActive(bool active) {
  engine::Transform& self = Transform();
  for (int i = 0; i < self.ChildCount(); ++i) self.Child(i)->Object().SetActive(active);
}

void JournalEntryStats::SetDotRenderer(bool on) { SetRenderer(newDot.Get(), on); }

void JournalEntryStats::OnCreate() {
  SetChildrenActive(false);
  hidden = true;
  pd = PlayerData::sharedInstance();
  // Local height, unlike the world height that OnFrame compares with its bands.
  const float y = Transform().LocalPosition().y;
  posOriginalY = y;
  posUpY = y + 0.8f;
  posDownY = y - 0.8f;

  portrait = Child(Transform(), "Portrait");
  nameObject = Child(Transform(), "Name");
  if (engine::SceneObject* portraitObject = portrait.Get()) {
    if (const engine::SceneObject* frameTemplate = frameObject.Get()) {
      // Parented to the portrait, so the frame moves and scales with it and OnFrame never has to
      // place it.
      engine::SceneObject& copy = engine::Instantiate(*frameTemplate, &portraitObject->Transform());
      copy.Transform().SetLocalPosition({0.0f, 0.0f, DotZ});
      copy.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
      frame = &copy;
    }
    portraitObject->SetActive(false);
  }
  if (const engine::SceneObject* dotTemplate = newDotObject.Get()) {
    engine::SceneObject& copy = engine::Instantiate(*dotTemplate, &Transform());
    copy.Transform().SetLocalPosition({DotX, 0.0f, DotZ});
    // The dot did not exist when the children were switched off above, so it is switched off here
    // to agree with hidden.
    copy.SetActive(false);
    newDot = &copy;
    dotTransform = &copy.Transform();
  }

  // Text keys come from convoName and player-data names from playerDataName, so the two stems may
  // differ. Values already in these six fields are overwritten.
  nameConvo = "NAME_" + convoName;
  descConvo = "DESC_" + convoName;
  notesConvo = "NOTE_" + convoName;
  playerDataKillsName = KillsName(playerDataName);
  playerDataBoolName = KilledName(playerDataName);
  playerDataNewDataName = NewDataName(playerDataName);
}

void JournalEntryStats::OnEnable() {
  // The row starts hidden on every enable; the first OnFrame inside the band shows it again.
  SetChildrenActive(false);
  hidden = true;
  if (pd == nullptr) return;
  // Both marks only ever turn on here: a completed note keeps its frame, and a dot once seen
  // is cleared from the player data in the centre band.
  if (!frameVisible && pd->GetInt(playerDataKillsName) <= 0) {
    // Reached once the number stored under the kills name is zero or lower, which this class
    // treats as completed.
    SetRenderer(frame.Get(), true);
    frameVisible = true;
  }
  if (!dotVisible && pd->GetBool(playerDataNewDataName)) {
    SetDotRenderer(true);
    dotVisible = true;
  }
}

void JournalEntryStats::OnDisable() {
  // Finishes a shrink that disabling cut short: dotVisible is already false by then, so the dot
  // must not come back half shrunk.
  if (!dotVisible) SetDotRenderer(false);
  shrinkingDot = false;
}

void JournalEntryStats::OnFrame() {
  const float y = Transform().Position().y;
  // The bounds themselves count as visible. The hidden flag limits the SetActive calls to the
  // frames where the row crosses a bound.
  if (y > topY || y < botY) {
    if (!hidden) {
      SetChildrenActive(false);
      hidden = true;
    }
  } else {
    if (hidden) {
      SetChildrenActive(true);
      hidden = false;
    }
    engine::SceneObject* portraitObject = portrait.Get();
    engine::SceneObject* dotObject = newDot.Get();
    // With the default bounds, a height of -1 is below the centre, 2 is above it, and -0.38 to 1.2
    // inclusive is the centre. Off-centre rows use scaleSmall and shift their parts 0.8 away from
    // the middle: the portrait's 0.022 becomes -0.778 below and 0.822 above.
    if (y < centreBotY) {
      Place(portraitObject, {0.0f, -0.778f, 0.0f});
      if (portraitObject != nullptr) portraitObject->Transform().SetLocalScale(scaleSmall);
      Place(nameObject.Get(), {2.16f, -0.769f, 0.0f});
      Place(dotObject, {DotX, -0.8f, DotZ});
    } else if (y > centreTopY) {
      Place(portraitObject, {0.0f, 0.822f, 0.0f});
      if (portraitObject != nullptr) portraitObject->Transform().SetLocalScale(scaleSmall);
      Place(nameObject.Get(), {2.16f, 0.831f, 0.0f});
      Place(dotObject, {DotX, 0.8f, DotZ});
    } else {
      Place(portraitObject, {0.0f, 0.022f, 0.0f});
      if (portraitObject != nullptr) portraitObject->Transform().SetLocalScale(scaleNormal);
      Place(nameObject.Get(), {2.16f, 0.031f, 0.0f});
      Place(dotObject, {DotX, 0.0f, DotZ});
      // The selected entry has been seen: its dot shrinks away and the flag goes for good.
      if (dotVisible) {
        // Cleared first so that this block runs once per lit dot rather than on every frame in the
        // centre.
        dotVisible = false;
        shrinkingDot = true;
        if (pd != nullptr) pd->SetBool(playerDataNewDataName, false);
      }
    }
  }
  // Stands outside the band checks, so a shrink that has begun goes on even if the row scrolls
  // away.
  if (shrinkingDot) {
    // Unscaled time keeps the shrink running at the same speed when game time is slowed or
    // stopped.
    dotScale -= DotShrinkPerSecond * engine::Time::UnscaledDelta();
    if (engine::Transform* dot = dotTransform.Get()) dot->SetLocalScale({dotScale, dotScale, dotScale});
    // The last step can overshoot below zero, so the renderer goes off in the same frame.
    if (dotScale <= 0.0f) {
      SetDotRenderer(false);
      shrinkingDot = false;
    }
  }
}
