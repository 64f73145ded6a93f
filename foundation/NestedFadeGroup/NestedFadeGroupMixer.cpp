/*
 * Mixes the totals of several fade components into the own alpha of another. DoUpdate runs after
 * each frame and straight after SetSelfAlpha; it computes the mix, then applies it only if it
 * differs from the last one applied.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/reflect/Reflect.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void NestedFadeGroupMixer::OnEnable() {
  // Starting from the target's present alpha avoids a needless write when the first mix equals it.
  if (NestedFadeGroupBase* g = applyToGroup.Get()) previousAlpha = g->AlphaSelf();
}

void NestedFadeGroupMixer::OnLateFrame() { DoUpdate(); }

void NestedFadeGroupMixer::SetSelfAlpha(float value) {
  selfAlpha.Value = engine::Math::Clamp01(value);
  DoUpdate();
}

void NestedFadeGroupMixer::DoUpdate() {
  float mix = 0.0f;
  switch (mixMethod) {
    // Empty references do not count as terms: totals of 0.2 and 0.6 with an enabled self alpha of
    // 1 give 1.8 / 3 = 0.6.
    case MixMethods::Average: {
      float sum = 0.0f;
      int terms = 0;
      for (const auto& ref : readFromGroups) {
        if (NestedFadeGroupBase* g = ref.Get()) {
          sum += g->AlphaTotal();
          ++terms;
        }
      }
      if (selfAlpha.IsEnabled) {
        sum += selfAlpha.Value;
        ++terms;
      }
      // Nothing to average: leave the group as it is rather than apply 0 / 0.
      if (terms == 0) return;
      mix = sum / float(terms);
      break;
    }
    // The mix starts at 0, so with no sources Max fades the target out, where Average leaves it
    // alone.
    case MixMethods::Max:
      for (const auto& ref : readFromGroups) {
        if (NestedFadeGroupBase* g = ref.Get()) mix = std::max(mix, g->AlphaTotal());
      }
      if (selfAlpha.IsEnabled) mix = std::max(mix, selfAlpha.Value);
      break;
    default:
      engine::Log::Error(engine::Format("NestedFadeGroupMixer: unknown mix method {0}", int(mixMethod)), this);
      return;
  }
  NestedFadeGroupBase* target = applyToGroup.Get();
  // Compares with the last mix, not the target's current alpha, so an alpha set elsewhere stays
  // until the mix moves. Without a target previousAlpha is untouched.
  if (std::fabs(mix - previousAlpha) > engine::Math::Epsilon && target != nullptr) {
    target->SetAlphaSelf(mix);
    previousAlpha = mix;
  }
}

}  // namespace Tolvane

REFLECT_ENUM(Tolvane::NestedFadeGroupMixer::MixMethods, "Tolvane.NestedFadeGroupMixer.MixMethods") {
  REFLECT_ENUM_VALUE(Average);
  REFLECT_ENUM_VALUE(Max);
}

REFLECT_TYPE(Tolvane::NestedFadeGroupMixer, engine::Component) {
  REFLECT_FIELD(readFromGroups);
  REFLECT_FIELD(mixMethod);
  REFLECT_FIELD(applyToGroup);
  REFLECT_FIELD(selfAlpha);
  REFLECT_PROPERTY(SelfAlpha, SelfAlpha, SetSelfAlpha);
}
