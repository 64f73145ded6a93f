/*
 * Implements state-machine actions that write text, colour or alignment to an object's text
 * component, or put localised text or the current language code into a variable. The reflection
 * blocks list the fields of each action; the engine then runs it through OnEnter and, for the
 * colour, OnFrame. FSMUtility::GetSafe looks up the component, and where it gives null the write
 * is skipped and the action carries on as usual.
 */
#include "actions/presentation/TextActions.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"
#include "foundation/FSMUtility.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"

REFLECT_ACTION(SetTextString, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(textString);
}
REFLECT_ACTION(SetLabelText, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(textString);
}
REFLECT_ACTION(SetTextColor, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(color);
  REFLECT_FIELD(everyFrame);
}
REFLECT_ACTION(SetTextAlignment, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(topLeft);
  REFLECT_FIELD(topRight);
  REFLECT_FIELD(topCentre);
  REFLECT_FIELD(topJustified);
  REFLECT_FIELD(centreLeft);
  REFLECT_FIELD(centreRight);
  REFLECT_FIELD(centreCentre);
  REFLECT_FIELD(centreJustified);
  REFLECT_FIELD(bottomLeft);
  REFLECT_FIELD(bottomRight);
  REFLECT_FIELD(bottomCentre);
  REFLECT_FIELD(bottomJustified);
}
REFLECT_ACTION(GetLanguageString, engine::Action) {
  REFLECT_FIELD(sheetName);
  REFLECT_FIELD(convName);
  REFLECT_FIELD(storeValue);
}
REFLECT_ACTION(GetCurrentLanguageAsString, engine::Action) { REFLECT_FIELD(stringVariable); }

void SetTextString::OnEnter() {
  if (auto* field = FSMUtility::GetSafe<engine::TextLabel>(gameObject, *this)) field->text = textString.Value();
  Finish();
}

void SetLabelText::OnEnter() {
  if (auto* label = FSMUtility::GetSafe<engine::WorldText>(gameObject, *this)) label->text = textString.Value();
  Finish();
}

void SetTextColor::Reset() {
  gameObject = engine::OwnerObject();
  color = engine::ColorParam();
  everyFrame = false;
}

void SetTextColor::OnEnter() {
  Apply();
  // With everyFrame set the action stays unfinished, so that OnFrame can go on applying the
  // colour.
  if (!everyFrame) Finish();
}

void SetTextColor::OnFrame() { Apply(); }

// The colour is read from its parameter in each run as well, so a changed value reaches the field
// at the next one.
void SetTextColor::Apply() {
  // Looked up again in every run: the object may change its text field.
  if (auto* field = FSMUtility::GetSafe<engine::TextLabel>(gameObject, *this)) field->color = color.Value();
}

void SetTextAlignment::Reset() {
  gameObject = engine::OwnerObject();
  for (engine::BoolParam* flag : {&topLeft, &topRight, &topCentre, &topJustified, &centreLeft, &centreRight, &centreCentre,
                                  &centreJustified, &bottomLeft, &bottomRight, &bottomCentre, &bottomJustified}) {
    *flag = engine::BoolParam();
  }
}

void SetTextAlignment::OnEnter() {
  using engine::TextAlignment;
  // Row order decides precedence: the loop below has no break, so with topLeft and centreCentre
  // both true the field gets TopLeft first and ends as Middle. With no true flag the alignment
  // stays as it was.
  const std::pair<const engine::BoolParam*, TextAlignment> flags[] = {
      {&topLeft, TextAlignment::TopLeft},           {&topRight, TextAlignment::TopRight},
      {&topCentre, TextAlignment::Top},             {&topJustified, TextAlignment::TopJustified},
      {&centreLeft, TextAlignment::MiddleLeft},     {&centreRight, TextAlignment::MiddleRight},
      {&centreCentre, TextAlignment::Middle},       {&centreJustified, TextAlignment::MiddleJustified},
      {&bottomLeft, TextAlignment::BottomLeft},     {&bottomRight, TextAlignment::BottomRight},
      {&bottomCentre, TextAlignment::Bottom},       {&bottomJustified, TextAlignment::BottomJustified},
  };
  if (auto* field = FSMUtility::GetSafe<engine::TextLabel>(gameObject, *this)) {
    for (const auto& [flag, alignment] : flags) {
      if (flag->Value()) field->alignment = alignment;
    }
  }
  Finish();
}

void GetLanguageString::OnEnter() {
  // Get takes the entry name before the sheet name, the reverse of the field order.
  const std::string text = Tolvane::Localization::Language::Get(convName.Value(), sheetName.Value());
  static constexpr std::string_view lineBreak = "<br>";
  std::string converted;
  // A four-character tag shrinks to one character, so the result never outgrows this reserve.
  converted.reserve(text.size());
  std::size_t from = 0;
  // For a letter, a tag, a letter and a tag, at is 1 and then 6 while from becomes 5 and then 10;
  // the result is letter, line feed, letter, line feed.
  for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, from)) {
    converted.append(text, from, at - from);
    converted.push_back('\n');
    from = at + lineBreak.size();
  }
  // from is at most text.size(), which append accepts: a tag at the very end leaves nothing to
  // add, and a text without tags is copied whole.
  converted.append(text, from, std::string::npos);
  storeValue.SetValue(converted);
  Finish();
}

void GetCurrentLanguageAsString::OnEnter() {
  stringVariable.SetValue(std::string(Tolvane::Localization::LanguageCodeText(Tolvane::Localization::Language::CurrentLanguage())));
  Finish();
}
