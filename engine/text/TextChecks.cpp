// Values of the text components that scene data may not set out of range: the enums index
// fixed tables (the anchor table of WorldText) and auto-size counts its way down from its
// maximum, so a file with such a value is refused, naming the field.

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/scene/FieldChecks.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"

namespace {

using engine::Component;
using engine::FieldChecks;

template <class C, class E>
FieldChecks::Check EnumWithin(E C::*field, int count) {
  return [field, count](const Component& c) -> std::string {
    const int v = int(static_cast<const C&>(c).*field);
    return v >= 0 && v < count ? std::string() : FieldChecks::OutOfRange(v, 0, count - 1);
  };
}

template <class C>
FieldChecks::Check FontSizeLimit(float C::*field) {
  return [field](const Component& c) -> std::string {
    const float v = static_cast<const C&>(c).*field;
    if (v >= 0.0f && v <= engine::TextLayout::MaxFontSize) return {};
    return engine::Format("must be 0 to {0}, got {1}", engine::TextLayout::MaxFontSize, v);
  };
}

const bool textChecksRegistered = [] {
  using engine::TextLabel;
  using engine::WorldText;
  FieldChecks::Register("WorldText", "anchor", EnumWithin(&WorldText::anchor, 9));
  FieldChecks::Register("WorldText", "alignment", EnumWithin(&WorldText::alignment, 3));
  FieldChecks::Register("TextLabel", "fontSizeMin", FontSizeLimit(&TextLabel::fontSizeMin));
  FieldChecks::Register("TextLabel", "fontSizeMax", FontSizeLimit(&TextLabel::fontSizeMax));
  FieldChecks::Register("TextLabel", "overflow", EnumWithin(&TextLabel::overflow, 3));
  FieldChecks::Register("TextLabel", "alignment", EnumWithin(&TextLabel::alignment, 12));
  return true;
}();

}  // namespace
