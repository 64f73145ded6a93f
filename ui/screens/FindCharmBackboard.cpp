/*
 * Searches the backboards below a parent for a charm number and hands the match to the state
 * machine through three output parameters. The outputs are written together after the name has
 * been parsed, so a failed search leaves their earlier values in place. The action finishes on
 * every path.
 */
#include "ui/screens/FindCharmBackboard.h"

#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/InvCharmBackboard.h"

REFLECT_ACTION(FindCharmBackboard, engine::Action) {
  REFLECT_FIELD(Parent);
  REFLECT_FIELD(CharmId);
  REFLECT_FIELD(FoundObj);
  REFLECT_FIELD(FoundName);
  REFLECT_FIELD(FoundNum);
}

void FindCharmBackboard::Reset() {
  Parent = engine::OwnerObject();
  CharmId = engine::IntParam();
  FoundObj = engine::ObjectParam();
  FoundName = engine::StringParam();
  FoundNum = engine::IntParam();
}

void FindCharmBackboard::OnEnter() {
  if (const engine::SceneObject* parent = FSMUtility::GetSafe(Parent, *this)) {
    const int wanted = CharmId.Value();
    for (InvCharmBackboard* backboard : parent->GetAllInChildren<InvCharmBackboard>(false)) {
      if (backboard->charmNum != wanted) continue;
      engine::SceneObject& found = backboard->Object();
      // A name like "abc12" gives 12. The length test comes first, so a name of three characters
      // or fewer counts as having no number.
      const std::optional<int> number =
          found.name.size() > 3 ? engine::ParseInt(std::string_view(found.name).substr(3)) : std::nullopt;
      if (!number) {
        Log(engine::LogLevel::Error,
            engine::Format("FindCharmBackboard: \"{0}\" does not end in a charm number", found.name));
        // The search ends here too: a later backboard with the same charm number is not tried.
        break;
      }
      FoundObj.SetValue(engine::Ref<engine::SceneObject>(&found));
      FoundName.SetValue(found.name);
      FoundNum.SetValue(*number);
      break;
    }
  }
  Finish();
}
