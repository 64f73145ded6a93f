// Registration of the sound source and of the audio assets, so that scene files can name them
// and copies keep their clip, group and settings. The playback clock is run-time state: a copy
// starts stopped at time 0.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerGroup.h"
#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/platform/Files.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"

namespace {

using PlainJson = nlohmann::json;

// The document's top-level object, or null with `error` set.
const PlainJson* TopObject(const engine::TextData& source, PlainJson& doc, const char* what, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test
  // catches. The caller owns `doc`, so the returned pointer lives as long as the caller's
  // variable.
  doc = PlainJson::parse(source.Text(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "Asset \"" + source.name + "\" is not a JSON object describing a " + what;
    return nullptr;
  }
  return &doc;
}

// Reads an optional integer. A missing key succeeds and leaves `out` untouched, so the caller's
// initial value is the default. Values from `least` to 2147483647 pass; a fraction, and even 3.0,
// is refused because JSON reads it as a float.
bool WholeAtLeast(const PlainJson& doc, const char* key, int least, int& out, std::string& error, const std::string& where) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_number_integer() || it->get<int64_t>() < least || it->get<int64_t>() > (int64_t(1) << 31) - 1) {
    error = where + ": \"" + key + "\" must be a whole number from " + std::to_string(least);
    return false;
  }
  out = int(it->get<int64_t>());
  return true;
}

// {"samples": n} or {"length": seconds}, with "frequency" (Hz, default 44100) and "channels"
// (default 1). The headless clip holds no samples, only their shape.
std::unique_ptr<engine::Object> LoadSoundClip(const engine::TextData& source, std::string& error) {
  PlainJson doc;
  if (TopObject(source, doc, "sound clip", error) == nullptr) return nullptr;
  const std::string where = "Sound clip \"" + source.name + "\"";
  // These are the defaults for absent keys. With neither "samples" nor "length" the clip has 0
  // samples and so length 0.
  int frequency = 44100, channels = 1, samples = 0;
  if (!WholeAtLeast(doc, "frequency", 1, frequency, error, where)) return nullptr;
  if (!WholeAtLeast(doc, "channels", 1, channels, error, where)) return nullptr;
  if (!WholeAtLeast(doc, "samples", 0, samples, error, where)) return nullptr;
  const std::string clipName = engine::Files::FileNameWithoutExtension(source.name);
  if (auto length = doc.find("length"); length != doc.end()) {
    if (doc.contains("samples")) {
      error = where + ": give \"samples\" or \"length\", not both";
      return nullptr;
    }
    // The type test must come first, since reading a non-number as double throws. The product test
    // keeps the sample count within an int: at 44100 Hz the longest length accepted is about 48695
    // s.
    if (!length->is_number() || !std::isfinite(length->get<double>()) || length->get<double>() < 0.0 ||
        length->get<double>() * frequency > double((int64_t(1) << 31) - 1)) {
      error = where + ": \"length\" must be a number of seconds from 0";
      return nullptr;
    }
    // Converted with the frequency read above: {"length": 0.5} at the default 44100 Hz gives 22050
    // samples.
    return engine::SoundClip::OfLength(clipName, length->get<double>(), frequency, channels);
  }
  return std::make_unique<engine::SoundClip>(clipName, samples, frequency, channels);
}

// Stops at the first bad entry, with the earlier ones already in `out`; both callers then give up
// the whole load, so a partial map is never used.
bool Decibels(const PlainJson& values, std::map<std::string, float>& out, std::string& error, const std::string& where) {
  if (!values.is_object()) {
    error = where + " must map parameter names to dB values";
    return false;
  }
  for (const auto& [parameter, dB] : values.items()) {
    if (!dB.is_number() || !std::isfinite(dB.get<double>())) {
      error = where + ": \"" + parameter + "\" must be a number of dB";
      return false;
    }
    out[parameter] = dB.get<float>();
  }
  return true;
}

// {"groups": ["Music", ...], "parameters": {"MusicVolume": 0}, "snapshots": [{"name": "Quiet",
// "values": {"MusicVolume": -20}}]}; each member optional.
std::unique_ptr<engine::Object> LoadMixer(const engine::TextData& source, std::string& error) {
  PlainJson doc;
  if (TopObject(source, doc, "mixer", error) == nullptr) return nullptr;
  const std::string where = "Mixer \"" + source.name + "\"";
  // The constructor already registers the mixer for the frame update. An error return below
  // destroys the half-built mixer, and the update skips and then drops the entry once its
  // reference reads null.
  auto mixer = std::make_unique<engine::Mixer>(engine::Files::FileNameWithoutExtension(source.name));
  if (auto groups = doc.find("groups"); groups != doc.end()) {
    if (!groups->is_array()) {
      error = where + ": \"groups\" must be a list of names";
      return nullptr;
    }
    for (const PlainJson& g : *groups) {
      // Empty names are refused but duplicates are not; FindGroup then returns the first one
      // listed.
      if (!g.is_string() || g.get<std::string>().empty()) {
        error = where + ": \"groups\" must be a list of names";
        return nullptr;
      }
      mixer->AddGroup(g.get<std::string>());
    }
  }
  if (auto parameters = doc.find("parameters"); parameters != doc.end()) {
    std::map<std::string, float> values;
    if (!Decibels(*parameters, values, error, where + ": \"parameters\"")) return nullptr;
    // The file's value becomes the parameter's starting value, which holds until a snapshot blend
    // or SetFloat changes what is read.
    for (auto& [parameter, dB] : values) mixer->ExposeParameter(parameter, dB);
  }
  if (auto snapshots = doc.find("snapshots"); snapshots != doc.end()) {
    if (!snapshots->is_array()) {
      error = where + ": \"snapshots\" must be a list";
      return nullptr;
    }
    for (const PlainJson& snap : *snapshots) {
      // The order of the tests matters: indexing a const JSON object with an absent key is
      // undefined, so `contains` has to pass before `snap["name"]` is read.
      if (!snap.is_object() || !snap.contains("name") || !snap["name"].is_string()) {
        error = where + ": each snapshot needs a \"name\"";
        return nullptr;
      }
      std::map<std::string, float> values;
      // Without "values" the snapshot has no targets, and blending to it leaves each parameter
      // where it is. Names are not checked against "parameters": a blend walks the exposed
      // parameters, so a value with no matching one is never read.
      if (snap.contains("values") && !Decibels(snap["values"], values, error, where + ": snapshot values")) return nullptr;
      mixer->AddSnapshot(snap["name"].get<std::string>(), std::move(values));
    }
  }
  return mixer;
}

// The bool exists to run this lambda during static initialisation. Each loader is keyed by the
// asset type it makes, and reports failure by returning null with `error` set.
const bool loadersRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::SoundClip)), &LoadSoundClip);
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::Mixer)), &LoadMixer);
  return true;
}();

}  // namespace

REFLECT_ENUM(engine::RolloffMode, "RolloffMode") {
  REFLECT_ENUM_VALUE(Logarithmic);
  REFLECT_ENUM_VALUE(Linear);
  REFLECT_ENUM_VALUE(Custom);
}

// Assets made by their owners' calls, never by name.
REFLECT_TYPE(engine::SoundClip, engine::Object) {
  // Read-only because a clip's shape is fixed by its constructor.
  REFLECT_READONLY_PROPERTY(length, Length);
  REFLECT_READONLY_PROPERTY(samples, Samples);
  REFLECT_READONLY_PROPERTY(frequency, Frequency);
  REFLECT_READONLY_PROPERTY(channels, Channels);
  REFLECT_NO_FACTORY();
}
REFLECT_TYPE(engine::Mixer, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::MixerGroup, engine::Object) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::Snapshot, engine::Object) { REFLECT_NO_FACTORY(); }

// The playing and paused flags and the PlayOnce voices are not listed, so they stay out of what
// reflection sees.
REFLECT_TYPE(engine::SoundSource, engine::Component) {
  REFLECT_FIELD(clip);
  REFLECT_FIELD(volume);
  REFLECT_FIELD(pitch);
  REFLECT_FIELD(loop);
  REFLECT_FIELD(mute);
  REFLECT_FIELD(playOnEnable);
  REFLECT_FIELD(ignorePause);
  REFLECT_FIELD(outputGroup);
  REFLECT_FIELD(rolloffMode);
  REFLECT_FIELD(minDistance);
  REFLECT_FIELD(maxDistance);
  // Both go through setters that clamp to the clip's length and ignore the write when there is no
  // clip, so `clip` has to be set first.
  REFLECT_PROPERTY(time, Time, SetTime);
  REFLECT_PROPERTY(samplePosition, SamplePosition, SetSamplePosition);
  REFLECT_METHOD(Play);
  REFLECT_METHOD(Stop);
  REFLECT_METHOD(Pause);
  REFLECT_METHOD(UnPause);
}
