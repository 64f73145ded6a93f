/*
 * Fills the screen for one entry of details and lends that entry's menu style to the menu until it
 * is undone. ShowPackDetails stores the index and switches the style, while the texts and poster
 * are written by DisplayRoutine, which starts each time the component is enabled. The index
 * therefore has to be set before the screen is enabled. Leaving the screen clears the description
 * only; the user's style comes back through a separate call to UndoMenuStyle.
 */
#include "ui/widgets/ContentPackDetailsUI.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSoftMask.h"
#include "engine/ui/UiText.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/widgets/MenuStyles.h"

REFLECT_RECORD(ContentPackDetailsUI::ContentPackDetails) {
  REFLECT_FIELD(posterSprite);
  REFLECT_FIELD(titleText);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD(menuStyleIndex);
}

REFLECT_TYPE(ContentPackDetailsUI, engine::Component) {
  REFLECT_FIELD(details);
  REFLECT_FIELD(posterImage);
  REFLECT_FIELD(titleText);
  REFLECT_FIELD(descriptionText);
  REFLECT_FIELD(softMask);
  REFLECT_FIELD(scrollRect);
  REFLECT_FIELD(languageSheet);
  REFLECT_FIELD(beforeSpaces);
  REFLECT_FIELD(afterSpaces);
  REFLECT_METHOD(ShowPackDetails);
  REFLECT_METHOD(UndoMenuStyle);
  REFLECT_METHOD(DisplayRoutine);
}

namespace {

engine::Ref<ContentPackDetailsUI> g_instance;

std::string ReplaceBreaks(std::string text) {
  static constexpr std::string_view Break = "<br>";
  // The search resumes one past the newline just written. In "a<br><br>b" the first tag at 1
  // becomes a newline, and the next search from 2 finds the second tag exactly there.
  for (size_t at = text.find(Break); at != std::string::npos; at = text.find(Break, at + 1)) {
    text.replace(at, Break.size(), "\n");
  }
  return text;
}

}  // namespace

ContentPackDetailsUI* ContentPackDetailsUI::Instance() { return g_instance.Get(); }

void ContentPackDetailsUI::OnCreate() { g_instance = engine::Ref<ContentPackDetailsUI>(this); }

void ContentPackDetailsUI::OnEnable() { StartRoutine(DisplayRoutine()); }

void ContentPackDetailsUI::OnDisable() {
  if (engine::UiText* text = descriptionText.Get()) text->text.clear();
}

void ContentPackDetailsUI::ShowPackDetails(int index) {
  // Stored ahead of the checks, so DisplayRoutine still shows this pack when there is no
  // MenuStyles, and reports an index that is out of range.
  packDetailsIndex = index;
  MenuStyles* styles = MenuStyles::Instance();
  if (styles == nullptr || index < 0 || index >= static_cast<int>(details.size())) return;
  // A preview after a preview keeps the style the user chose, not the one previewed.
  if (!previewing) {
    oldMenuStyleIndex = styles->CurrentStyle();
    previewing = true;
  }
  styles->SetStyle(details[static_cast<size_t>(index)].menuStyleIndex, true, false);
}

void ContentPackDetailsUI::UndoMenuStyle() {
  MenuStyles* styles = MenuStyles::Instance();
  if (styles == nullptr || !previewing) return;
  // Clearing the flag makes a second undo do nothing and lets the next preview record the current
  // style afresh.
  previewing = false;
  styles->SetStyle(oldMenuStyleIndex, true, true);
}

engine::Routine ContentPackDetailsUI::DisplayRoutine() {
  if (packDetailsIndex < 0 || packDetailsIndex >= static_cast<int>(details.size())) {
    engine::Log::Error("Content Pack Details do not exist for index " + std::to_string(packDetailsIndex), this);
    co_return;
  }
  const ContentPackDetails& entry = details[static_cast<size_t>(packDetailsIndex)];
  if (engine::UiImage* poster = posterImage.Get()) poster->sprite = entry.posterSprite;
  if (engine::UiText* title = titleText.Get()) {
    title->text = Tolvane::Localization::Language::Get(entry.titleText, languageSheet);
  }
  if (engine::UiScrollView* scroll = scrollRect.Get()) scroll->ScrollToTop();
  engine::UiText* description = descriptionText.Get();
  if (description == nullptr) co_return;
  description->text = std::string(static_cast<size_t>(std::max(beforeSpaces, 0)), '\n') +
                      ReplaceBreaks(Tolvane::Localization::Language::Get(entry.descriptionText, languageSheet));
  // The text may be destroyed while the routine waits for it to become active, so it is watched by
  // reference; a lost text ends the loop and then the routine.
  const engine::Ref<engine::UiText> watched(description);
  while (watched.Get() != nullptr && !watched.Get()->Object().ActiveInTree()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  description = watched.Get();
  if (description == nullptr) co_return;
  const engine::UiScrollView* scroll = scrollRect.Get();
  // The height is measured with the leading newlines already in the text. A preferred height of
  // 900 in a viewport of 600 overflows: afterSpaces newlines are added below and the hard blend
  // goes off. At 400 nothing is added and the hard blend goes on. Without a scroll view the text
  // counts as fitting.
  const bool overflows = scroll != nullptr && description->PreferredHeight() > scroll->ViewportHeight();
  if (overflows) description->text += std::string(static_cast<size_t>(std::max(afterSpaces, 0)), '\n');
  if (engine::UiSoftMask* mask = softMask.Get()) mask->hardBlend = !overflows;
}
