/*
 * Adds up real time per label in a map shared by the whole process and periodically turns it into
 * a text table. Begin stamps and counts a section, and End adds the elapsed time. OnFrame counts
 * frames, and once the interval is over it averages the sections over those frames and clears
 * their totals. OnGui draws the text last built, so the figures stand still between tables.
 */
#include "foundation/CodeProfiler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Gui.h"

namespace {

void LogUnbalanced(const std::string& id) {
  engine::Log::Error("ProfilerRecording start/stops not balanced for '" + id + "'");
}

// Text longer than the width is kept whole, which shifts the later columns instead of cutting a
// figure.
std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Sections of one engine run are not carried into the next.
const bool codeProfilerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"CodeProfiler", 0, nullptr, [] { CodeProfiler::recordings.clear(); }});
  return true;
}();

}  // namespace

void CodeProfiler::Begin(const std::string& id) {
  auto [it, added] = recordings.try_emplace(id);
  ProfilerRecording& recording = it->second;
  if (added) recording.id = id;
  // A second Begin before an End is logged but still counts as a call, and timing restarts from
  // it.
  if (recording.started) LogUnbalanced(id);
  recording.started = true;
  ++recording.count;
  recording.startTime = engine::Time::RealTime();
}

void CodeProfiler::End(const std::string& id) {
  // An End for an unknown label creates its entry, so the label also turns up in the next table.
  ProfilerRecording& recording = recordings.try_emplace(id, ProfilerRecording{id}).first->second;
  if (!recording.started) LogUnbalanced(id);
  recording.started = false;
  recording.accumulatedTime += engine::Time::RealTime() - recording.startTime;
}

void CodeProfiler::OnCreate() {
  startTime = engine::Time::Now();
  displayText = "\n\nTaking initial readings...";
}

void CodeProfiler::OnFrame() {
  ++numFrames;
  const float now = engine::Time::Now();
  if (now <= nextOutputTime) return;

  // 300 frames in 5 s give 5 * 1000 / 300 = 16.7 ms, and from that 60 fps; the zero tests keep
  // both divisions defined.
  const float frameMs = numFrames > 0 ? (now - startTime) * 1000.0f / static_cast<float>(numFrames) : 0.0f;
  const float framesPerSecond = frameMs > 0.0f ? 1000.0f / frameMs : 0.0f;
  std::string text = "\n\n";
  text += engine::Format("Avg frame time: {0:0.#}ms, {1:0.#} fps \n", frameMs, framesPerSecond);
  text += PadRight("Total", 10) + PadRight("MS/frame", 10) + PadRight("Calls/fra", 10) + PadRight("MS/call", 10) + "Label\n";
  const float frames = static_cast<float>(std::max(numFrames, 1));
  for (auto& [id, recording] : recordings) {
    const float totalMs = recording.accumulatedTime * 1000.0f;
    const float msPerFrame = totalMs / frames;
    const float callsPerFrame = static_cast<float>(recording.count) / frames;
    const float msPerCall = recording.count > 0 ? totalMs / static_cast<float>(recording.count) : 0.0f;
    // A section with 0.3 s over those 300 frames costs 1 ms per frame, about 6.0% of 16.7 ms; with
    // 600 calls that is 2 per frame at 0.5 ms each.
    const float share = frameMs > 0.0f ? msPerFrame / frameMs * 100.0f : 0.0f;
    text += PadRight(engine::Format("{0:0.0}%", share), 10) + PadRight(engine::Format("{0:0.000}", msPerFrame), 10) +
            PadRight(engine::Format("{0:0.000}", callsPerFrame), 10) + PadRight(engine::Format("{0:0.0000}", msPerCall), 10) +
            id + "\n";
    // Each table covers the interval since the previous one.
    recording.count = 0;
    recording.accumulatedTime = 0.0f;
  }
  displayText = text;
  numFrames = 0;
  startTime = now;
  // Counted from now and not from the missed due time, so a long stall yields one table, not
  // several in a row.
  nextOutputTime = now + 5.0f;
}

void CodeProfiler::OnGui() {
  engine::Gui::Box(displayRect, "Code Profiler");
  engine::Gui::Label(displayRect, displayText);
}

REFLECT_TYPE(CodeProfiler, engine::Component) {}
