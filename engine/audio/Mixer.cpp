/*
 * Stores groups, snapshots and dB parameters, and blends the parameters towards a snapshot.
 * Snapshot::BlendTo enters through StartBlend, which fixes a start and an end for each parameter;
 * Advance then moves the values each frame until the blend time is reached. A value held by
 * SetFloat sits beside the blended one and hides it from GetFloat, so blends go on underneath and
 * show again after ClearFloat.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

#include "engine/audio/AudioRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace engine {

Mixer::Mixer(std::string mixerName) {
  name = std::move(mixerName);
  audio_detail::RegisterMixer(*this);
}

MixerGroup& Mixer::AddGroup(std::string groupName) {
  groups_.push_back(std::make_unique<MixerGroup>(*this, std::move(groupName)));
  return *groups_.back();
}

MixerGroup* Mixer::FindGroup(std::string_view groupName) const {
  for (const auto& g : groups_) {
    if (g->name == groupName) return g.get();
  }
  return nullptr;
}

// Exposing a name again replaces the whole entry: a held value is dropped and a running blend no
// longer moves it, since both ends equal `dB`.
void Mixer::ExposeParameter(std::string parameter, float dB) {
  parameters_[std::move(parameter)] = Parameter{dB, dB, dB, std::nullopt};
}

bool Mixer::HasParameter(std::string_view parameter) const { return parameters_.find(parameter) != parameters_.end(); }

Mixer::Parameter* Mixer::Find(std::string_view parameter) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) {
    Log::Warning(Format("Mixer '{0}' has no exposed parameter '{1}'.", name, parameter), this);
    return nullptr;
  }
  return &it->second;
}

bool Mixer::SetFloat(std::string_view parameter, float dB) {
  if (!std::isfinite(dB)) {
    Log::Error(Format("Mixer '{0}': parameter '{1}' refused a non-finite value.", name, parameter), this);
    return false;
  }
  Parameter* p = Find(parameter);
  if (p == nullptr) return false;
  p->held = dB;
  return true;
}

// Unlike SetFloat and ClearFloat, an unknown name gives an empty result without a warning.
std::optional<float> Mixer::GetFloat(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return std::nullopt;
  return it->second.held ? *it->second.held : it->second.value;
}

bool Mixer::ClearFloat(std::string_view parameter) {
  Parameter* p = Find(parameter);
  if (p == nullptr) return false;
  p->held.reset();
  return true;
}

Snapshot& Mixer::AddSnapshot(std::string snapshotName, std::map<std::string, float> values) {
  snapshots_.push_back(std::make_unique<Snapshot>(*this, std::move(snapshotName), std::move(values)));
  return *snapshots_.back();
}

Snapshot* Mixer::FindSnapshot(std::string_view snapshotName) const {
  for (const auto& s : snapshots_) {
    if (s->name == snapshotName) return s.get();
  }
  return nullptr;
}

// 0 before any blend and 1 once one has finished; 0.5 s into a 2 s blend it reads 0.25.
float Mixer::BlendProgress() const {
  if (!current_) return 0.0f;
  if (!blending_ || blendTime_ <= 0.0) return 1.0f;
  return static_cast<float>(blendElapsed_ / blendTime_);
}

void Mixer::StartBlend(const Snapshot& target, float seconds) {
  for (auto& [key, p] : parameters_) {
    // Starts from the blended value, not a held one, so replacing a blend midway causes no jump. A
    // parameter the target does not name gets equal ends and stays put.
    p.from = p.value;
    auto it = target.values.find(key);
    p.to = it == target.values.end() ? p.value : it->second;
  }
  current_ = Ref<Snapshot>(const_cast<Snapshot*>(&target));
  blendElapsed_ = 0.0;
  // Zero, negative and non-finite times all become 0, which the Advance call below completes at
  // once.
  blendTime_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  blending_ = true;
  if (blendTime_ <= 0.0) Advance(0.0);
}

void Mixer::Advance(double unscaledDt) {
  if (!blending_) return;
  blendElapsed_ += unscaledDt;
  // Frame times are floats; a blend of 1 s must end on its fiftieth 0.02 s frame.
  const bool done = blendTime_ <= 0.0 || blendElapsed_ + 1e-6 >= blendTime_;
  const double t = done ? 1.0 : blendElapsed_ / blendTime_;
  for (auto& [key, p] : parameters_) {
    // From 0 dB to -20 dB at t = 0.25 this gives -5. The last step assigns `to` itself, so no
    // rounding remains.
    p.value = done ? p.to : static_cast<float>(p.from + (double(p.to) - p.from) * t);
  }
  if (done) {
    blending_ = false;
    blendElapsed_ = blendTime_;
  }
}

}  // namespace engine
