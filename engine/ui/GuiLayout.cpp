/*
 * Hands out rects by moving a cursor through a stack of open groups, then forwards them to Gui. A
 * Begin call derives the child's origin from the parent's cursor without moving it; the matching
 * End books the finished size in the parent. Scroll views book theirs at the start, and areas book
 * nothing. Horizontal groups divide their width by totals remembered from the pass before under
 * the group's id, so groups must open in the same order in each pass.
 */
#include "engine/ui/GuiLayout.h"

#include <algorithm>

#include "engine/render/Render.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiState.h"

namespace engine {

namespace {

using gui_detail::LayoutGroup;

// An empty width or height means that no option was given, which differs from an explicit 0.
struct Sizes {
  std::optional<float> width;
  std::optional<float> height;
  float minWidth = 0.0f;
  float minHeight = 0.0f;
  bool expandWidth = true;
};

Sizes Read(GuiOptions options) {
  // When a kind is repeated in the list, the last one wins.
  Sizes s;
  for (const GuiOption& o : options) {
    switch (o.kind) {
      case GuiOption::Kind::Width: s.width = o.value; break;
      case GuiOption::Kind::Height: s.height = o.value; break;
      case GuiOption::Kind::MinWidth: s.minWidth = o.value; break;
      case GuiOption::Kind::MinHeight: s.minHeight = o.value; break;
      case GuiOption::Kind::ExpandWidth: s.expandWidth = o.value != 0.0f; break;
    }
  }
  return s;
}

LayoutGroup& Current() {
  auto& s = gui_detail::Get();
  // The screen group is made on first use in a pass and stays at the bottom of the stack. The
  // reference returned here points into the vector, so it must not be used after a Push, which may
  // reallocate.
  if (s.groups.empty()) {
    LayoutGroup screen;
    screen.rect = Rect(0.0f, 0.0f, float(Render::ScreenWidth()), float(Render::ScreenHeight()));
    screen.id = s.nextGroupId++;
    s.groups.push_back(screen);
  }
  return s.groups.back();
}

// The width an element gets in the current group; `measured` gives its own width.
float WidthIn(LayoutGroup& g, const Sizes& sizes, float measured) {
  float w = 0.0f;
  if (sizes.width) {
    w = *sizes.width;
  } else if (!g.horizontal) {
    w = sizes.expandWidth ? g.rect.width : measured;
  } else if (sizes.expandWidth) {
    const auto& memory = gui_detail::Get().lastHorizontal;
    const auto it = memory.find(g.id);
    // A group with no memory yet counts as having one expanding element and no fixed width, so
    // that element gets the full width until the next pass.
    const float fixed = it != memory.end() ? it->second.fixedWidth : 0.0f;
    const int count = it != memory.end() ? std::max(1, it->second.expandCount) : 1;
    // In a group 300 wide with 60 fixed and two expanding elements, each gets (300 - 60) / 2 =
    // 120.
    w = std::max(0.0f, (g.rect.width - fixed) / float(count));
  } else {
    w = measured;
  }
  return std::max(w, sizes.minWidth);
}

// Puts the element at the cursor and advances it. Only horizontal groups keep the fixed and
// expanding totals, which Pop saves for the next pass.
Rect Place(LayoutGroup& g, float w, float h, bool expanding) {
  Rect r;
  if (g.horizontal) {
    r = Rect(g.rect.x + g.cursor, g.rect.y, w, h);
    g.cursor += w;
    g.extent = std::max(g.extent, h);
    if (expanding) {
      ++g.expandCount;
    } else {
      g.fixedWidth += w;
    }
  } else {
    r = Rect(g.rect.x, g.rect.y + g.cursor, w, h);
    g.cursor += h;
    g.extent = std::max(g.extent, w);
  }
  return r;
}

Rect Reserve(const Sizes& sizes, float measuredWidth, float measuredHeight) {
  LayoutGroup& g = Current();
  // Must agree with the branch of WidthIn that gives a share; otherwise the count saved for the
  // next pass wouldn't match the elements that divide the width.
  const bool expanding = g.horizontal && !sizes.width && sizes.expandWidth;
  const float w = WidthIn(g, sizes, measuredWidth);
  const float h = std::max(sizes.height.value_or(measuredHeight), sizes.minHeight);
  return Place(g, w, h, expanding);
}

Rect ReserveText(std::string_view text, const GuiStyle& style, GuiOptions options) {
  const Sizes sizes = Read(options);
  LayoutGroup& g = Current();
  const Vec2 measured = Gui::Measure(text, style);
  // The width comes first because the wrapped height depends on it. WidthIn moves no cursor, so
  // Reserve arrives at the same width again.
  const float w = WidthIn(g, sizes, measured.x);
  const float h = sizes.height ? *sizes.height : Gui::MeasureHeight(text, style, w);
  return Reserve(sizes, measured.x, std::max(h, sizes.minHeight));
}

void Push(LayoutGroup group) {
  auto& s = gui_detail::Get();
  group.id = s.nextGroupId++;
  s.groups.push_back(group);
}

// Pops the top group and books its size in the parent; `kind` must match.
void Pop(bool horizontal, bool scrollView, bool area) {
  auto& s = gui_detail::Get();
  // The bottom entry is the screen group, which is never popped.
  if (s.groups.size() < 2) return;  // unbalanced End: ignore
  LayoutGroup g = s.groups.back();
  // An End of the wrong kind leaves the stack as it is, so the open group still waits for its own
  // End.
  if (g.horizontal != horizontal || g.scrollView != scrollView || g.area != area) return;
  s.groups.pop_back();
  // Saved under the group's id; RunPass makes this the memory that WidthIn reads in the next pass.
  if (g.horizontal) s.thisHorizontal[g.id] = gui_detail::HorizontalMemory{g.fixedWidth, g.expandCount};
  // An area has an absolute rect, so it takes no room in the group around it.
  if (area) return;
  LayoutGroup& parent = s.groups.back();
  if (scrollView) return;  // booked when it began
  if (g.horizontal) {
    // In a horizontal parent the row takes just the width it used, in a vertical one its whole
    // width. Its height is that of its tallest element. Nested groups are booked as fixed width,
    // not as expanding.
    Place(parent, parent.horizontal ? g.cursor : g.rect.width, g.extent, false);
  } else {
    Place(parent, g.rect.width, g.cursor, false);
  }
}

}  // namespace

void GuiLayout::BeginArea(Rect rect) {
  // Called only for its effect: it puts the screen group underneath. Without it the area could be
  // the bottom entry, and EndArea would then be ignored.
  Current();
  LayoutGroup g;
  g.rect = rect;
  g.area = true;
  Push(g);
}

void GuiLayout::EndArea() { Pop(false, false, true); }

void GuiLayout::BeginHorizontal(GuiOptions options) {
  LayoutGroup& parent = Current();
  const Sizes sizes = Read(options);
  LayoutGroup g;
  g.horizontal = true;
  const float x = parent.horizontal ? parent.rect.x + parent.cursor : parent.rect.x;
  const float y = parent.horizontal ? parent.rect.y : parent.rect.y + parent.cursor;
  // The height starts at 0 because it is known only once the content has been placed. In a
  // horizontal parent the default width is what remains: 300 wide with the cursor at 100 leaves
  // 200.
  g.rect = Rect(x, y, sizes.width.value_or(parent.horizontal ? parent.rect.width - parent.cursor : parent.rect.width), 0.0f);
  Push(g);
}

void GuiLayout::EndHorizontal() { Pop(true, false, false); }

void GuiLayout::BeginVertical(GuiOptions options) {
  LayoutGroup& parent = Current();
  const Sizes sizes = Read(options);
  LayoutGroup g;
  const float x = parent.horizontal ? parent.rect.x + parent.cursor : parent.rect.x;
  const float y = parent.horizontal ? parent.rect.y : parent.rect.y + parent.cursor;
  g.rect = Rect(x, y, sizes.width.value_or(parent.horizontal ? parent.rect.width - parent.cursor : parent.rect.width), 0.0f);
  Push(g);
}

void GuiLayout::EndVertical() { Pop(false, false, false); }

Vec2 GuiLayout::BeginScrollView(Vec2 scrollPosition, GuiOptions options) {
  LayoutGroup& parent = Current();
  Sizes sizes = Read(options);
  // In a horizontal parent the cursor runs along x, so it takes nothing off the height.
  const float left = parent.horizontal ? parent.rect.height : parent.rect.height - parent.cursor;
  if (!sizes.height) sizes.height = std::max(0.0f, left);
  const Rect view = Reserve(sizes, parent.rect.width, *sizes.height);
  LayoutGroup g;
  g.scrollView = true;
  // Content starts at the view's origin minus the scroll position: a view at y 100 scrolled by 30
  // starts its content at 70.
  g.rect = Rect(view.x - scrollPosition.x, view.y - scrollPosition.y, view.width, view.height);
  Push(g);
  return scrollPosition;
}

void GuiLayout::EndScrollView() { Pop(false, true, false); }

void GuiLayout::Space(float pixels) {
  LayoutGroup& g = Current();
  g.cursor += pixels;
  // Counted as fixed width so that expanding siblings make room for it: 300 wide with a space of
  // 20 and two expanding elements gives 140 each.
  if (g.horizontal) g.fixedWidth += pixels;
}

void GuiLayout::Label(std::string_view text, GuiOptions options) { Label(text, Gui::skin.label, options); }
void GuiLayout::Label(std::string_view text, const GuiStyle& style, GuiOptions options) {
  Gui::Label(ReserveText(text, style, options), text, style);
}
void GuiLayout::Box(std::string_view text, GuiOptions options) { Box(text, Gui::skin.box, options); }
void GuiLayout::Box(std::string_view text, const GuiStyle& style, GuiOptions options) {
  Gui::Box(ReserveText(text, style, options), text, style);
}
bool GuiLayout::Button(std::string_view text, GuiOptions options) { return Button(text, Gui::skin.button, options); }
bool GuiLayout::Button(std::string_view text, const GuiStyle& style, GuiOptions options) {
  return Gui::Button(ReserveText(text, style, options), text, style);
}

Rect GuiLayout::GetRect(float minWidth, float minHeight, GuiOptions options) {
  Sizes sizes = Read(options);
  // Options can raise the caller's minimum but not lower it; even a smaller Width or Height option
  // is brought up to it.
  sizes.minWidth = std::max(sizes.minWidth, minWidth);
  sizes.minHeight = std::max(sizes.minHeight, minHeight);
  return Reserve(sizes, minWidth, minHeight);
}

Rect GuiLayout::GetRect(std::string_view text, const GuiStyle& style, GuiOptions options) {
  return ReserveText(text, style, options);
}

}  // namespace engine
