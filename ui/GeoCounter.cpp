/*
 * Drops pending changes and brings the shown total up to date.
 */
#include "ui/GeoCounter.h"

#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(GeoCounter, engine::Component) {
  REFLECT_FIELD(counterCurrent);
  REFLECT_METHOD(AddGeo);
  REFLECT_METHOD(TakeGeo);
  REFLECT_METHOD(ToZero);
  REFLECT_METHOD(UpdateGeo);
}

void GeoCounter::ToZero() {
  addCounter = 0;
  takeCounter = 0;
}

void GeoCounter::UpdateGeo() {
  counterCurrent = PlayerData::instance().geo;
  // Otherwise old pending amounts would remain beside the fresh total.
  ToZero();
}
