/*
 * Runs the same GUI callback once per pass and keeps what each pass drew. Injected input only
 * joins a queue, which the next RunFrame takes over and plays between the layout and repaint
 * passes. The finished repaint is copied aside, and button lookups and hit tests read that copy.
 * Control ids found there are used in the next frame's passes, so they hold only while the
 * callback issues its buttons in the same order.
 */
#include "engine/ui/GuiRecorder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiState.h"

namespace engine {

namespace gui_detail {

State& Get() {
  static State state;
  return state;
}

}  // namespace gui_detail

namespace {

// Held apart from the state's pass list, which is cleared when a frame starts, while that frame's
// mouse passes still hit-test against the previous repaint.
GuiPass& LastRepaintStore() {
  static GuiPass pass{GuiEventType::Repaint, {}};
  return pass;
}

bool Inside(Rect r, Vec2 p) { return p.x >= r.XMin() && p.x < r.XMax() && p.y >= r.YMin() && p.y < r.YMax(); }

// The top-most enabled button of the last repaint under `p`: lowest depth, later call on ties.
int TopButtonAt(Vec2 p) {
  int best = 0;
  int bestDepth = 0;
  for (const GuiItem& item : LastRepaintStore().items) {
    if (item.kind != GuiItemKind::Button || !Inside(item.rect, p)) continue;
    // The check for 0 lets the first hit in at any depth, even 5, which would fail against the
    // initial 0. After that, equal depth goes to the later call.
    if (best == 0 || item.depth <= bestDepth) {
      best = item.controlId;
      bestDepth = item.depth;
    }
  }
  return best;
}

void RunPass(const GuiEvent& event, const std::function<void()>& pass) {
  auto& s = gui_detail::Get();
  s.event = event;
  s.inPass = true;
  // Ids, groups and Gui's statics restart in each pass so that equal calls get equal ids.
  // hotControl is deliberately left alone here, since a press must last until the pass with its
  // release.
  s.nextControlId = 0;
  s.groups.clear();
  s.nextGroupId = 0;
  s.thisHorizontal.clear();
  Gui::color = Color::White();
  Gui::enabled = true;
  Gui::depth = 0;
  s.mouseTarget = 0;
  if (event.type == GuiEventType::MouseDown) {
    // An explicit target skips the hit test, so a queued click reaches its button even when
    // another covers it.
    s.mouseTarget = event.targetControl != 0 ? event.targetControl : TopButtonAt(event.mousePosition);
  }
  // Must come before the callback, because Record appends to the last pass in the list.
  s.passes.push_back(GuiPass{event.type, {}});
  pass();
  s.inPass = false;
  s.groups.clear();
  // Handed over after each pass and kept between frames, so a layout pass starts from the previous
  // frame's widths.
  s.lastHorizontal = s.thisHorizontal;
}

bool QueueClick(const GuiItem& button) {
  const Vec2 centre = button.rect.Center();
  GuiEvent down;
  down.type = GuiEventType::MouseDown;
  down.mousePosition = centre;
  // Only the press uses the target; the release is matched through hotControl. Both events keep
  // the default button 0, the one Gui::Button answers to.
  down.targetControl = button.controlId;
  GuiEvent up = down;
  up.type = GuiEventType::MouseUp;
  auto& q = gui_detail::Get().queued;
  q.push_back(down);
  q.push_back(up);
  return true;
}

}  // namespace

const std::vector<GuiPass>& GuiRecorder::Passes() { return gui_detail::Get().passes; }

const GuiPass& GuiRecorder::LastRepaint() { return LastRepaintStore(); }

std::vector<GuiItem> GuiRecorder::DrawOrder(const GuiPass& pass) {
  std::vector<GuiItem> items = pass.items;
  // Stable, so equal depths keep call order: depths 0, 5, 0 are drawn as 5, then the first 0, then
  // the second.
  std::stable_sort(items.begin(), items.end(), [](const GuiItem& a, const GuiItem& b) { return a.depth > b.depth; });
  return items;
}

std::vector<GuiItem> GuiRecorder::Buttons() {
  std::vector<GuiItem> out;
  for (const GuiItem& item : LastRepaintStore().items) {
    if (item.kind == GuiItemKind::Button) out.push_back(item);
  }
  return out;
}

bool GuiRecorder::PressButton(std::string_view text) {
  for (const GuiItem& item : LastRepaintStore().items) {
    // The first match in call order wins. Disabled buttons match too, so true means that a click
    // was queued, not that it will be answered.
    if (item.kind == GuiItemKind::Button && item.text == text) return QueueClick(item);
  }
  Log::Warning(Format("GuiRecorder: no button \"{0}\" in the last repaint", text));
  return false;
}

bool GuiRecorder::PressButtonAt(int index) {
  const auto buttons = Buttons();
  if (index < 0 || index >= int(buttons.size())) {
    Log::Warning(Format("GuiRecorder: no button {0} in the last repaint ({1} buttons)", index, int(buttons.size())));
    return false;
  }
  return QueueClick(buttons[size_t(index)]);
}

namespace {

void QueueMouse(GuiEventType type, Vec2 guiPosition, int button) {
  GuiEvent e;
  // The target stays 0, so a press goes to whichever button is on top at that point.
  e.type = type;
  e.mousePosition = guiPosition;
  e.button = button;
  gui_detail::Get().queued.push_back(e);
}

}  // namespace

void GuiRecorder::InjectMouseDown(Vec2 guiPosition, int button) { QueueMouse(GuiEventType::MouseDown, guiPosition, button); }

void GuiRecorder::InjectMouseUp(Vec2 guiPosition, int button) { QueueMouse(GuiEventType::MouseUp, guiPosition, button); }

void GuiRecorder::InjectKeyDown(Key key, char32_t character) {
  GuiEvent e;
  e.type = GuiEventType::KeyDown;
  e.key = key;
  e.character = character;
  gui_detail::Get().queued.push_back(e);
}

int GuiRecorder::QueuedEvents() { return int(gui_detail::Get().queued.size()); }

void GuiRecorder::RunFrame(const std::function<void()>& pass) {
  auto& s = gui_detail::Get();
  s.passes.clear();
  // Taken out before any pass runs, so events that the callback injects wait for the next frame.
  std::vector<GuiEvent> events = std::move(s.queued);
  s.queued.clear();
  GuiEvent layout;
  layout.type = GuiEventType::Layout;
  RunPass(layout, pass);
  for (const GuiEvent& e : events) RunPass(e, pass);
  GuiEvent repaint;
  repaint.type = GuiEventType::Repaint;
  RunPass(repaint, pass);
  // Copied only after all passes, so each event of this frame is tested against the same earlier
  // repaint.
  LastRepaintStore() = s.passes.back();
}

void GuiRecorder::Reset() {
  // Drops queued events, a held press and the remembered widths too.
  gui_detail::Get() = gui_detail::State{};
  LastRepaintStore() = GuiPass{GuiEventType::Repaint, {}};
  Gui::color = Color::White();
  Gui::enabled = true;
  Gui::depth = 0;
  // The skin is restored only here; a new pass resets the other statics but keeps a changed skin.
  Gui::skin = GuiSkin::Default();
}

void GuiRecorder::Record(GuiItem item) {
  auto& s = gui_detail::Get();
  if (!s.inPass || s.passes.empty()) return;
  s.passes.back().items.push_back(std::move(item));
}

}  // namespace engine
