/*
 * Runs the marker menu as a small state machine: Open gathers the references, lays out the owned
 * colours and starts placement, and Close sets the state back so that frames stop reading input.
 * While placing, each frame first pans with the stick or, with the stick at rest, pulls the cursor
 * to a touched marker, and then reads the buttons. The list of touched markers decides whether
 * submit places or removes. Both of these edit the player data first and then refresh the counts
 * and the map's markers from it.
 */
#include "ui/screens/MapMarkerMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationManager.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "ui/hud/FadeGroup.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/GameMap.h"
#include "ui/screens/InvMarker.h"

REFLECT_TYPE(MapMarkerMenu, engine::Component) {
  REFLECT_FIELD(xPos_start);
  REFLECT_FIELD(xPos_interval);
  REFLECT_FIELD(markerY);
  REFLECT_FIELD(markerZ);
  REFLECT_FIELD(uiPause);
  REFLECT_FIELD(fadeGroup);
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(placeClip);
  REFLECT_FIELD(removeClip);
  REFLECT_FIELD(cursorClip);
  REFLECT_FIELD(failureClip);
  REFLECT_FIELD(placementVibration);
  REFLECT_FIELD(placementVibrationAsset);
  REFLECT_FIELD(cursor);
  REFLECT_FIELD(cursorTweenFSM);
  REFLECT_FIELD(placementCursor);
  REFLECT_FIELD(placementBox);
  REFLECT_FIELD(changeButton);
  REFLECT_FIELD(cancelButton);
  REFLECT_FIELD(actionText);
  REFLECT_FIELD(marker_b);
  REFLECT_FIELD(marker_r);
  REFLECT_FIELD(marker_w);
  REFLECT_FIELD(marker_y);
  REFLECT_FIELD(amount_b);
  REFLECT_FIELD(amount_r);
  REFLECT_FIELD(amount_w);
  REFLECT_FIELD(amount_y);
  REFLECT_FIELD(placementCursorOrigin);
  REFLECT_FIELD(panSpeed);
  REFLECT_FIELD(markerPullSpeed);
  REFLECT_FIELD(placementCursorMinX);
  REFLECT_FIELD(placementCursorMaxX);
  REFLECT_FIELD(placementCursorMinY);
  REFLECT_FIELD(placementCursorMaxY);
  REFLECT_FIELD_NOSAVE(collidingMarkers);
  REFLECT_FIELD(placeEffectPrefab);
  REFLECT_FIELD(removeEffectPrefab);
  REFLECT_FIELD(spriteBlue);
  REFLECT_FIELD(spriteRed);
  REFLECT_FIELD(spriteYellow);
  REFLECT_FIELD(spriteWhite);
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD_NOSAVE(inputHandler);
  REFLECT_FIELD_NOSAVE(gameMapObject);
  REFLECT_FIELD_NOSAVE(gameMap);
  REFLECT_FIELD(hasMarker_r);
  REFLECT_FIELD(hasMarker_b);
  REFLECT_FIELD(hasMarker_y);
  REFLECT_FIELD(hasMarker_w);
  REFLECT_FIELD(spareMarkers_r);
  REFLECT_FIELD(spareMarkers_b);
  REFLECT_FIELD(spareMarkers_y);
  REFLECT_FIELD(spareMarkers_w);
  REFLECT_FIELD(state);
  REFLECT_FIELD(markerSelected);
  REFLECT_FIELD(timer);
  REFLECT_FIELD(confirmTimer);
  REFLECT_FIELD(placementTimer);
  REFLECT_FIELD(enabledColour);
  REFLECT_FIELD(disabledColour);
  REFLECT_FIELD(collidingWithMarker);
  REFLECT_FIELD(placeString);
  REFLECT_FIELD(removeString);
  REFLECT_METHOD(Open);
  REFLECT_METHOD(Close);
  REFLECT_METHOD(PlaceMarker);
  REFLECT_METHOD(RemoveMarker);
  REFLECT_METHOD(MarkerSelectRight);
  REFLECT_METHOD(MarkerSelectLeft);
  REFLECT_METHOD(MarkerSelect);
  REFLECT_METHOD(UpdateAmounts);
  REFLECT_METHOD(StartMarkerPlacement);
  REFLECT_METHOD(PanMap);
  REFLECT_METHOD(AddToCollidingList);
  REFLECT_METHOD(RemoveFromCollidingList);
  REFLECT_METHOD(IsColliding);
  REFLECT_METHOD(IsNotColliding);
}

namespace {

// An unassigned reference is skipped, so a menu with some parts left unset still opens and closes.
void MapMarkerMenuSetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Gives a default vector for a missing object or one without a parent, so callers can add or
// subtract the result without a check.
engine::Vec3 ParentWorldPosition(const engine::SceneObject* object) {
  const engine::Transform* parent = object != nullptr ? object->Transform().Parent() : nullptr;
  return parent != nullptr ? parent->Position() : engine::Vec3();
}

}  // namespace

// Holds one row of member pointers per colour, so that loops and actions need no branch per
// colour. Ownership is read from the menu's own copies, spare counts and placed lists from the
// player data. The row order fixes the selection numbers, so it must not change alone.
const MapMarkerMenu::Colour* MapMarkerMenu::ColourOf(int selection) {
  static const Colour colours[] = {
      {&MapMarkerMenu::hasMarker_b, &PlayerData::spareMarkers_b, &PlayerData::placedMarkers_b, &MapMarkerMenu::marker_b,
       &MapMarkerMenu::amount_b, &MapMarkerMenu::spriteBlue},
      {&MapMarkerMenu::hasMarker_r, &PlayerData::spareMarkers_r, &PlayerData::placedMarkers_r, &MapMarkerMenu::marker_r,
       &MapMarkerMenu::amount_r, &MapMarkerMenu::spriteRed},
      {&MapMarkerMenu::hasMarker_y, &PlayerData::spareMarkers_y, &PlayerData::placedMarkers_y, &MapMarkerMenu::marker_y,
       &MapMarkerMenu::amount_y, &MapMarkerMenu::spriteYellow},
      {&MapMarkerMenu::hasMarker_w, &PlayerData::spareMarkers_w, &PlayerData::placedMarkers_w, &MapMarkerMenu::marker_w,
       &MapMarkerMenu::amount_w, &MapMarkerMenu::spriteWhite},
  };
  // Selection 3 gives colours[2], the yellow row; 0 or 5 gives null, which callers with an
  // unchecked selection must test for.
  return selection >= 1 && selection <= 4 ? &colours[selection - 1] : nullptr;
}

void MapMarkerMenu::OnCreate() {
  // An assigned asset replaces the vibration data stored in the menu itself.
  if (const VibrationDataAsset* asset = placementVibrationAsset.Get()) placementVibration = asset->VibrationData();
  MapMarkerMenuSetActive(changeButton, false);
  MapMarkerMenuSetActive(cancelButton, false);
  MapMarkerMenuSetActive(placementCursor, false);
}

void MapMarkerMenu::Open() {
  // The references are looked up only while still empty, so later openings reuse them. The order
  // matters: the input handler and the map object come from the manager, and the map component
  // from the map object.
  if (!gm) gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  GameManager* manager = gm.Get();
  if (pd == nullptr) pd = manager != nullptr && manager->playerData != nullptr ? manager->playerData : PlayerData::sharedInstance();
  if (!inputHandler && manager != nullptr) inputHandler = engine::Ref<InputHandler>(manager->Object().Get<InputHandler>());
  if (!gameMapObject && manager != nullptr) gameMapObject = manager->gameMap;
  if (!gameMap && gameMapObject) gameMap = engine::Ref<GameMap>(gameMapObject.Get()->Get<GameMap>());

  MapMarkerMenuSetActive(placementCursor, false);
  // These copies are taken at each opening. ColourOf reads ownership from them, so they must be
  // filled before the layout loop below.
  hasMarker_r = pd->hasMarker_r;
  hasMarker_b = pd->hasMarker_b;
  hasMarker_y = pd->hasMarker_y;
  hasMarker_w = pd->hasMarker_w;
  spareMarkers_r = pd->spareMarkers_r;
  spareMarkers_b = pd->spareMarkers_b;
  spareMarkers_y = pd->spareMarkers_y;
  spareMarkers_w = pd->spareMarkers_w;
  markerSelected = 0;

  float x = xPos_start;
  for (int selection = 1; selection <= 4; ++selection) {
    const Colour& colour = *ColourOf(selection);
    // A colour not owned takes no slot, so the row has no gaps: with the default spacing, owning
    // only blue and yellow puts them at 1.9 and 3.3333.
    if (!(this->*colour.owned)) continue;
    if (engine::SceneObject* icon = (this->*colour.icon).Get()) {
      icon->SetActive(true);
      icon->Transform().SetLocalPosition({x, markerY, markerZ});
    }
    x += xPos_interval;
    // The first owned colour with a marker to spare becomes the selection, so the player can place
    // at once.
    if (markerSelected == 0 && (*pd).*colour.spare >= 1) markerSelected = selection;
  }
  // With every owned colour used up, the first owned one is selected instead; with none owned the
  // selection stays 0 and placing only plays the failure sound.
  for (int selection = 1; markerSelected == 0 && selection <= 4; ++selection) {
    if (this->*ColourOf(selection)->owned) markerSelected = selection;
  }

  UpdateAmounts();
  if (engine::SceneObject* c = cursor.Get()) {
    c->SetActive(true);
    // The cursor starts at the first slot; MarkerSelect below then sends it to the selected icon.
    c->Transform().SetLocalPosition({xPos_start, markerY, -3.0f});
  }
  if (FadeGroup* group = fadeGroup.Get()) group->FadeUp();
  MapMarkerMenuSetActive(changeButton, true);
  MapMarkerMenuSetActive(cancelButton, true);
  // Touches from an earlier opening must not decide what the first submit does.
  collidingMarkers.clear();
  timer = 0.0f;
  confirmTimer = uiPause;
  state = 2;
  StartMarkerPlacement();
  MarkerSelect(markerSelected);
  placeString = Tolvane::Localization::Language::Get("CTRL_MARKER_PLACE", "UI");
  removeString = Tolvane::Localization::Language::Get("CTRL_MARKER_REMOVE", "UI");
  // Comes after the strings are loaded, since it writes placeString into the action label.
  IsNotColliding();
}

void MapMarkerMenu::StartMarkerPlacement() {
  if (engine::SceneObject* placement = placementCursor.Get()) {
    placement->SetActive(true);
    placement->Transform().SetLocalPosition(placementCursorOrigin);
    if (engine::SceneObject* box = placementBox.Get()) {
      box->Transform().SetParent(&placement->Transform(), false);
      box->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      // Shifts the box off the cursor by the world position of the map's parent. PullTowardsMarker
      // subtracts the same amount, so the two must change together.
      box->Transform().SetPosition(box->Transform().Position() + ParentWorldPosition(gameMapObject.Get()));
    }
  }
  state = 2;
  // ReadMenuInput ignores buttons until this has run out, so the press that opened the menu does
  // not also place a marker.
  confirmTimer = uiPause;
}

void MapMarkerMenu::Close() {
  if (FadeGroup* group = fadeGroup.Get()) group->FadeDown();
  MapMarkerMenuSetActive(changeButton, false);
  MapMarkerMenuSetActive(cancelButton, false);
  // Any state but 2 stops panning, pulling and button reading in OnFrame; the timers go on running
  // down.
  state = 0;
  MapMarkerMenuSetActive(placementCursor, false);
}

// Reads the live counts of the player data, not the copies made by Open, so it must run after each
// change to a spare count.
void MapMarkerMenu::UpdateAmounts() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  for (int selection = 1; selection <= 4; ++selection) {
    const Colour& colour = *ColourOf(selection);
    const int spare = (*pd).*colour.spare;
    // A count of 0 greys both number and icon, yet the colour can still be selected, for instance
    // to see that it is used up.
    const engine::Color shade = spare > 0 ? enabledColour : disabledColour;
    if (engine::TextLabel* amount = (this->*colour.amount).Get()) {
      amount->text = std::to_string(spare);
      amount->color = shade;
    }
    if (const engine::SceneObject* icon = (this->*colour.icon).Get()) {
      if (engine::SpriteDraw* sprite = icon->Get<engine::SpriteDraw>()) sprite->color = shade;
    }
  }
}

void MapMarkerMenu::MarkerSelect(int selection) {
  for (int s = 1; s <= 4; ++s) {
    if (engine::SceneObject* icon = (this->*ColourOf(s)->icon).Get()) {
      icon->Transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    }
  }
  engine::Vec3 tweenPos;
  if (const Colour* colour = ColourOf(selection)) {
    if (engine::SceneObject* icon = (this->*colour->icon).Get()) {
      icon->Transform().SetLocalScale({0.7f, 0.7f, 0.7f});
      tweenPos = {icon->Transform().LocalPosition().x, markerY, -3.0f};
    }
  }
  if (engine::Machine* machine = cursorTweenFSM.Get()) {
    // The target has to be stored before the event is sent, so that the tween it starts finds the
    // new position.
    machine->Variables().SetVec3("Tween Pos", tweenPos);
    machine->SendEvent("TWEEN");
  }
  PlayOnce(cursorClip);
}

// Looks for the next owned colour in the given direction. Three tries cover the other three
// colours; if none of them is owned, the selection stays and no sound plays.
void MapMarkerMenu::MarkerSelectStep(int step) {
  if (markerSelected < 1 || markerSelected > 4) return;
  int next = markerSelected;
  for (int i = 0; i < 3; ++i) {
    // Counts from 0 for the wrap, then back from 1. Stepping left from 1 gives (0 - 1 + 4) % 4 + 1
    // = 4, and right from 4 gives (3 + 1 + 4) % 4 + 1 = 1. The added 4 keeps the remainder from
    // going negative.
    next = (next - 1 + step + 4) % 4 + 1;
    if (this->*ColourOf(next)->owned) {
      markerSelected = next;
      timer = uiPause;
      MarkerSelect(markerSelected);
      return;
    }
  }
}

void MapMarkerMenu::MarkerSelectRight() { MarkerSelectStep(1); }
void MapMarkerMenu::MarkerSelectLeft() { MarkerSelectStep(-1); }

void MapMarkerMenu::OnFrame() {
  if (state == 2) {
    // PanMap runs first and tells whether the stick moved; the pull acts only on an idle stick, or
    // it would fight the player's steering.
    if (!PanMap() && !collidingMarkers.empty()) PullTowardsMarker();
    ReadMenuInput();
  }
  // Unscaled time keeps the input lock and the timers running when game time is slowed or stopped.
  const float dt = static_cast<float>(engine::Time::UnscaledDelta());
  for (float* t : {&timer, &confirmTimer, &placementTimer}) {
    if (*t > 0.0f) *t -= dt;
  }
}

void MapMarkerMenu::PullTowardsMarker() {
  engine::SceneObject* placement = placementCursor.Get();
  // The marker touched last is at the back, the same one RemoveMarker takes. OnFrame calls this
  // only with a list that is not empty.
  const engine::SceneObject* marker = collidingMarkers.back().Get();
  if (placement == nullptr || marker == nullptr) return;
  // The box sits off the cursor by this parent position, so the cursor aims that much short: with
  // the parent at x 5 and the marker at 12, it goes to 7 and the box meets the marker.
  const engine::Vec3 target = marker->Transform().Position() - ParentWorldPosition(gameMapObject.Get());
  // The share of the remaining gap closed this frame. The upper limit prevents overshoot after a
  // long frame: speed 10 over 0.2 seconds gives 2, cut to 1, which lands exactly on the target.
  const float t = std::clamp(markerPullSpeed * static_cast<float>(engine::Time::UnscaledDelta()), 0.0f, 1.0f);
  engine::Vec3 at = placement->Transform().Position();
  at.x += (target.x - at.x) * t;
  at.y += (target.y - at.y) * t;
  placement->Transform().SetPosition(at);
}

void MapMarkerMenu::ReadMenuInput() {
  const InputHandler* handler = inputHandler.Get();
  Platform* platform = Platform::Current();
  if (handler == nullptr || handler->inputActions == nullptr || platform == nullptr) return;
  const HeroActions& actions = *handler->inputActions;
  const Platform::MenuActions action = platform->GetMenuAction(actions, false);
  // Blocks the buttons only; the stick already pans during the lock.
  if (confirmTimer > 0.0f) return;
  if (action == Platform::MenuActions::Submit) {
    // The flag follows the touch list, so submit does what the action label says.
    if (collidingWithMarker) {
      RemoveMarker();
    } else {
      PlaceMarker();
    }
  } else if (actions.dreamNail.WasPressed() || actions.paneRight.WasPressed()) {
    // Two buttons step right, while only the left pane button steps left.
    MarkerSelectRight();
  } else if (actions.paneLeft.WasPressed()) {
    MarkerSelectLeft();
  }
}

bool MapMarkerMenu::PanMap() {
  const InputHandler* handler = inputHandler.Get();
  engine::SceneObject* placement = placementCursor.Get();
  if (handler == nullptr || handler->inputActions == nullptr || placement == nullptr) return false;
  bool isRightStick = false;
  const engine::Vec2 stick = handler->GetSticksInput(isRightStick);
  // A stick at rest returns false, which lets OnFrame pull the cursor to a marker.
  if (std::hypot(stick.x, stick.y) <= engine::Math::Epsilon) return false;
  // The right stick pans twice as fast: a panSpeed of 5 over 0.02 seconds gives 0.1 on the left
  // stick and 0.2 on the right at full tilt.
  const float speed = panSpeed * (isRightStick ? 2.0f : 1.0f) * static_cast<float>(engine::Time::UnscaledDelta());
  engine::SceneObject* mapObject = gameMapObject.Get();
  engine::Vec3 cursorPos = placement->Transform().LocalPosition();
  engine::Vec3 mapPos = mapObject != nullptr ? mapObject->Transform().LocalPosition() : engine::Vec3();
  // Past its bounds the cursor stops and the map moves under it, except just after a placement.
  auto step = [&](float& cursorAxis, float& mapAxis, float stickAxis, float min, float max) {
    const float moved = cursorAxis + stickAxis * speed;
    if (moved < min || moved > max) {
      // The cursor stops on the bound and the map takes the whole step, not just the part beyond
      // it: with a maximum of 6, a cursor at 5.9 moved by 0.3 stops at 6 and the map shifts by
      // -0.3.
      cursorAxis = moved < min ? min : max;
      if (placementTimer <= 0.0f) mapAxis -= stickAxis * speed;
    } else {
      cursorAxis = moved;
    }
  };
  // The axes are handled apart, so the cursor can slide along one edge while the map scrolls
  // across it.
  step(cursorPos.x, mapPos.x, stick.x, placementCursorMinX, placementCursorMaxX);
  step(cursorPos.y, mapPos.y, stick.y, placementCursorMinY, placementCursorMaxY);
  placement->Transform().SetLocalPosition(cursorPos);
  if (mapObject != nullptr) mapObject->Transform().SetLocalPosition(mapPos);
  // Has to follow the map's move, so that the limits apply to the new position.
  if (GameMap* map = gameMap.Get()) map->KeepWithinBounds();
  return true;
}

void MapMarkerMenu::PlayOnce(const engine::Ref<engine::SoundClip>& clip) {
  if (engine::SoundSource* source = audioSource.Get()) source->PlayOnce(clip);
}

// Shows the prefab at the placement cursor with the sprite of the given colour. A spawn that
// yields nothing is skipped, and the marker change itself goes on.
void MapMarkerMenu::SpawnEffect(const engine::Ref<engine::SceneObject>& prefab, const Colour& colour) {
  const engine::SceneObject* placement = placementCursor.Get();
  const engine::Vec3 at = placement != nullptr ? placement->Transform().Position() : engine::Vec3();
  engine::SceneObject* effect = ObjectPool::Spawn(prefab.Get(), at, engine::Quat());
  if (effect == nullptr) return;
  engine::Vec3 pos = effect->Transform().Position();
  // Only the depth is replaced; x and y stay where the cursor is.
  pos.z = -30.0f;
  effect->Transform().SetPosition(pos);
  if (engine::SpriteDraw* sprite = effect->Get<engine::SpriteDraw>()) sprite->sprite = this->*colour.sprite;
}

void MapMarkerMenu::PlaceMarker() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  const Colour* colour = ColourOf(markerSelected);
  // No selection or no spare marker ends here with the failure sound, before any player data
  // changes.
  if (colour == nullptr || (*pd).*colour->spare < 1) {
    PlayOnce(failureClip);
    return;
  }
  engine::Vec3 local;
  engine::SceneObject* box = placementBox.Get();
  engine::SceneObject* mapObject = gameMapObject.Get();
  engine::SceneObject* placement = placementCursor.Get();
  if (box != nullptr && mapObject != nullptr) {
    // The map becomes the box's parent just long enough to read its position in map coordinates,
    // the form in which markers are stored. The box then goes back under the cursor, so it follows
    // the next pan.
    box->Transform().SetParent(&mapObject->Transform());
    local = box->Transform().LocalPosition();
    box->Transform().SetParent(placement != nullptr ? &placement->Transform() : nullptr);
  }
  SpawnEffect(placeEffectPrefab, *colour);
  ((*pd).*colour->placed).push_back({local.x, local.y, 0.0f});
  // The list grows by one as the spare count drops by one, so their sum stays the same: 3 spare
  // and 2 placed become 2 and 3.
  --((*pd).*colour->spare);
  UpdateAmounts();
  // Called after the list has changed, so that the map sets up its markers with the new one among
  // them.
  if (GameMap* map = gameMap.Get()) map->SetupMapMarkers();
  PlayOnce(placeClip);
  VibrationManager::PlayVibrationClipOneShot(placementVibration);
  // For this long PanMap holds the map still at the cursor's bounds, though the cursor itself can
  // move.
  placementTimer = 0.3f;
}

void MapMarkerMenu::RemoveMarker() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  // Submit gets here only while a marker is touched, but the method is public, so it checks for
  // itself.
  if (collidingMarkers.empty()) return;
  engine::SceneObject* object = collidingMarkers.back().Get();
  const InvMarker* marker = object != nullptr ? object->Get<InvMarker>() : nullptr;
  if (marker == nullptr) return;
  // Colours of marker objects count from 0, selections from 1.
  const Colour* colour = ColourOf(marker->colour + 1);
  if (colour == nullptr) return;
  SpawnEffect(removeEffectPrefab, *colour);
  // A reference, so the erase below edits the stored list and not a copy.
  std::vector<engine::Vec3>& placed = (*pd).*colour->placed;
  // An id outside the list (the object drew nothing) changes no stored marker.
  if (marker->id >= 0 && static_cast<size_t>(marker->id) < placed.size()) {
    // The id is an index into the list. Erasing index 1 of 4 moves 2 and 3 down to 1 and 2, so the
    // ids on the marker objects are out of date until the map sets its markers up again below.
    placed.erase(placed.begin() + marker->id);
    ++((*pd).*colour->spare);
  }
  // Takes the object off the touch list at once, so the next submit does not act on it again; if
  // it was the last one, the label returns to placing.
  RemoveFromCollidingList(object);
  PlayOnce(removeClip);
  VibrationManager::PlayVibrationClipOneShot(placementVibration);
  UpdateAmounts();
  if (GameMap* map = gameMap.Get()) map->SetupMapMarkers();
}

void MapMarkerMenu::AddToCollidingList(engine::SceneObject* marker) {
  const engine::Ref<engine::SceneObject> ref(marker);
  // A marker already listed is not added twice and keeps its place in the order, so the back is
  // the latest new touch.
  if (std::find(collidingMarkers.begin(), collidingMarkers.end(), ref) == collidingMarkers.end()) {
    collidingMarkers.push_back(ref);
  }
  IsColliding();
}

void MapMarkerMenu::RemoveFromCollidingList(engine::SceneObject* marker) {
  const engine::Ref<engine::SceneObject> ref(marker);
  std::erase(collidingMarkers, ref);
  // While another marker is still touched, the flag and label stay on removing.
  if (collidingMarkers.empty()) IsNotColliding();
}

void MapMarkerMenu::IsColliding() {
  // Flag and label change together here and in IsNotColliding; setting one alone would make submit
  // differ from the text shown.
  collidingWithMarker = true;
  if (engine::TextLabel* text = actionText.Get()) text->text = removeString;
}

void MapMarkerMenu::IsNotColliding() {
  collidingWithMarker = false;
  if (engine::TextLabel* text = actionText.Get()) text->text = placeString;
}
