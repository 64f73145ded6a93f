#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MixerGroup.h"
#include "engine/audio/Snapshot.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// An audio mixer asset: output groups, exposed parameters in dB and snapshots blended over
// unscaled time. A value set by SetFloat holds against snapshots until ClearFloat.
// Unknown parameter or snapshot names log a warning and change nothing.
class Mixer final : public Object {
 public:
  explicit Mixer(std::string mixerName = "Mixer");

  MixerGroup& AddGroup(std::string groupName);
  // Null when absent.
  MixerGroup* FindGroup(std::string_view groupName) const;
  const std::vector<std::unique_ptr<MixerGroup>>& Groups() const { return groups_; }

  void ExposeParameter(std::string parameter, float dB);
  bool HasParameter(std::string_view parameter) const;
  // False (with a warning) for a parameter that is not exposed.
  bool SetFloat(std::string_view parameter, float dB);
  [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;
  // Hands the parameter back to the snapshots.
  bool ClearFloat(std::string_view parameter);

  Snapshot& AddSnapshot(std::string snapshotName, std::map<std::string, float> values);
  // Null when absent.
  Snapshot* FindSnapshot(std::string_view snapshotName) const;
  const std::vector<std::unique_ptr<Snapshot>>& Snapshots() const { return snapshots_; }

  // The current blend: the last snapshot blended to (absent before any), its progress in
  // [0, 1] and whether it is still running.
  Ref<Snapshot> CurrentSnapshot() const { return current_; }
  float BlendProgress() const;
  bool IsBlending() const { return blending_; }

  // Advances a running blend by `unscaledDt` seconds; the audio frame hook calls this.
  void Advance(double unscaledDt);

 private:
  friend class Snapshot;
  struct Parameter {
    float value = 0.0f;  // the snapshot-driven value
    float from = 0.0f;
    float to = 0.0f;
    std::optional<float> held;  // set by SetFloat
  };

  void StartBlend(const Snapshot& target, float seconds);
  Parameter* Find(std::string_view parameter);

  std::vector<std::unique_ptr<MixerGroup>> groups_;
  std::vector<std::unique_ptr<Snapshot>> snapshots_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  Ref<Snapshot> current_;
  double blendTime_ = 0.0;
  double blendElapsed_ = 0.0;
  bool blending_ = false;
};

}  // namespace engine
