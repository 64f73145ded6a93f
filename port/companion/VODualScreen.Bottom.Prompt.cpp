/*
 * Shows a control hint, a verb beside a button glyph, under the name text of a detail pane, and
 * adjusts that pane's texts. A selection goes through PopulateControlPrompt, which wakes the
 * game's matching icon to obtain its sprite, fills the overlay pieces and leaves them hidden with
 * a layout pending. ReassertControlPrompt, the recurring upkeep, waits for a late sprite, runs
 * LayoutCtrlPrompt once, then holds the pieces at the stored positions. The ctrl* fields carry the
 * state between these calls, and HideControlPrompt resets it. A selection without a hint has its
 * description pulled up under the name instead.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BindingSource.h"
#include "engine/reflect/BoundField.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/TextLabel.h"
#include "input/InputHandler.h"
#include "input/UIButtonSkins.h"
#include "port/companion/VODualScreen.h"
#include "ui/menus/UIManager.h"

namespace {

constexpr std::string_view voPromptSpellPrefix = "Spell ";
constexpr std::string_view voPromptNameText = "Text Name";
constexpr std::string_view voPromptDescText = "Text Desc";

bool voPromptIsIconComponent(const engine::Component& c) { return c.TypeName() == VODualScreen::ActionButtonIconType; }

// Switches the game's button-icon components on the icon object on or off. Switching one runs
// game code, which may add or destroy components: the list is taken first, and a component
// destroyed meanwhile is skipped.
void voPromptSwitchIconComponents(const engine::Transform& icon, bool on) {
  // Only components whose state differs are listed, so one already in the wanted state is not
  // switched again.
  std::vector<engine::Ref<engine::Component>> found;
  for (const auto& component : icon.Object().Components()) {
    if (voPromptIsIconComponent(*component) && component->Enabled() != on) found.emplace_back(component.get());
  }
  for (const engine::Ref<engine::Component>& component : found) {
    if (engine::Component* c = component.Get()) c->SetEnabled(on);
  }
}

// Switches the glyph's and the verb's renderers off, each on its own.
void voPromptHidePieces(engine::SpriteDraw* glyph, engine::TextLabel* verb) {
  try {
    if (glyph != nullptr) glyph->SetEnabled(false);
  } catch (const std::exception&) {
  }
  try {
    if (verb != nullptr) verb->SetEnabled(false);
  } catch (const std::exception&) {
  }
}

// The renderer on the object itself; null without object or renderer.
engine::Renderer* voPromptOwnRenderer(const engine::Transform* t) {
  return t != nullptr ? t->Object().Get<engine::Renderer>() : nullptr;
}

// Moves `t` so that the drawn centre of `r` lands on (x, y); z stays `z`.
void voPromptCentreOn(engine::Transform& t, const engine::Renderer& r, float x, float y, float z) {
  // The position is first set to the target so that the distance between the object's origin and
  // its drawn centre can be measured, then it is shifted back by that distance. With a target x of
  // 5 and a centre measured at 5.8, the object ends at 4.2 and its drawing is centred on 5. Set
  // any scale beforehand, since it changes the measured centre.
  t.SetPosition({x, y, z});
  const engine::Vec3 c = r.Bounds().center;
  t.SetPosition({x + (x - c.x), y + (y - c.y), z});
}

}  // namespace

// ---- Icon table ----

bool VODualScreen::ItemControlIconName(int32_t kind, std::string_view name, std::optional<std::string_view>& icon) {
  // Cleared first, so a false result leaves the caller with no icon name.
  icon.reset();
  // Only kind 2 loses the prefix: "Spell X" is looked up as "X" there, while for another kind the
  // full name has to match a row.
  if (kind == 2 && name.starts_with(voPromptSpellPrefix)) name.remove_prefix(voPromptSpellPrefix.size());
  for (const CtrlIconRow& row : CTRL_ICONS) {
    if (row.kind == kind && row.object == name) {
      icon = row.icon;
      return true;
    }
  }
  return false;
}

std::string_view VODualScreen::ItemControlVerb(std::string_view icon) {
  if (icon == "IconSlash" || icon == "IconDash" || icon == "IconJump") return "PRESS";
  if (icon == "IconFireball" || icon == "IconScream") return "TAP";
  // An icon not named above falls through to HOLD, so a new table row that needs another verb must
  // be added to the tests above.
  return "HOLD";
}

// ---- Showing and hiding ----

void VODualScreen::PopulateControlPrompt(engine::SceneObject* pane, int32_t kind, const std::string& name) {
  // Runs once for a selection. It prepares the pieces and the state but positions none of them;
  // that is left to the upkeep, which has the text bounds and perhaps a late sprite to work with.
  if (pane == nullptr) return;
  try {
    // 1.
    engine::Transform* ic = FindDeep(pane->Transform(), ItemControlName);
    if (ic == nullptr) return;
    // 2.
    std::optional<std::string_view> icon;
    // The prompt shows only for a setting of exactly 1 and a selection found in the table.
    // Otherwise the description moves up into the room the prompt would have used.
    if (cfg.compCtrlPrompt != 1 || !ItemControlIconName(kind, name, icon)) {
      HideControlPrompt(pane);
      PullDescUnderName(pane);
      return;
    }
    // 3. The game's icons then pick controller glyphs.
    try {
      // This and the refresh below come before the icon is activated, so that it starts with the
      // mappings already updated. Each has its own try block: a failure costs only that step and
      // the prompt is still built.
      if (InputHandler* input = InputHandler::Instance) {
        input->lastActiveController = engine::BindingSourceType::DeviceBindingSource;
      }
    } catch (const std::exception&) {
    }
    try {
      if (UIManager* ui = UIManager::instance()) {
        if (UIButtonSkins* skins = ui->uiButtonSkins.Get()) skins->RefreshButtonMappings();
      }
    } catch (const std::exception&) {
    }
    // 4. The children first, so that only the chosen icon starts when the group comes on.
    engine::Transform* chosen = nullptr;
    for (int i = 0; i < ic->ChildCount(); ++i) {
      engine::Transform* child = ic->Child(i);
      if (child == nullptr) continue;
      const bool match = child->Object().name == *icon;
      // The state is compared first, so a child that is already right is not switched again.
      if (child->Object().OwnActive() != match) child->Object().SetActive(match);
      if (match) chosen = child;
    }
    ic->Object().SetActive(true);
    // 5. The previous selection's pieces go too: no upkeep runs to hide them.
    if (chosen == nullptr) {
      // With ctrlActive false the upkeep returns at once, so the pieces must be hidden here.
      ctrlActive = false;
      ic->Object().SetActive(false);
      voPromptHidePieces(ctrlMyGlyph.Get(), ctrlMyVerbTmp.Get());
      return;
    }
    // 6. A component that starts here puts the bound button's glyph into the icon's sprite.
    voPromptSwitchIconComponents(*chosen, true);
    // 7.
    EnsureCtrlOverlay(pane);
    // 8.
    engine::Transform* nameT = FindDeep(pane->Transform(), voPromptNameText);
    engine::Transform* descT = FindDeep(pane->Transform(), voPromptDescText);
    const std::string_view verb = ItemControlVerb(*icon);
    // Keeps the verb as a number for the layout, which uses it to choose the vertical offset: 0
    // for PRESS, 1 for HOLD, 2 for TAP.
    ctrlVerbKind = verb == "PRESS" ? 0 : verb == "HOLD" ? 1 : 2;
    // The name and description are looked up again for each prompt, as the layout measures through
    // these references and not through the pane. One that is not found becomes null, which the
    // layout allows for.
    ctrlTnR = engine::Ref<engine::Renderer>(voPromptOwnRenderer(nameT));
    ctrlTdT = engine::Ref<engine::Transform>(descT);
    ctrlTdR = engine::Ref<engine::Renderer>(voPromptOwnRenderer(descT));
    // 9. Hidden until the layout places it.
    if (engine::TextLabel* verbText = ctrlMyVerbTmp.Get()) {
      try {
        if (const engine::BoundField prop = BindTmpProp(*verbText, "text")) prop.Set(std::string(verb));
      } catch (const std::exception&) {
      }
      // A setting of zero or less leaves the label at the size it already has.
      if (cfg.compCtrlFont > 0.0f) {
        try {
          if (const engine::BoundField prop = BindTmpProp(*verbText, "fontSize")) prop.Set(cfg.compCtrlFont);
        } catch (const std::exception&) {
        }
      }
      try {
        // Rebuilt after both text and size are set, because the layout takes the verb's width and
        // height from its drawn bounds.
        verbText->RebuildMesh();
      } catch (const std::exception&) {
      }
      try {
        verbText->SetEnabled(false);
      } catch (const std::exception&) {
      }
    }
    // 10.
    // The glyph stays off until the layout, also while it waits for the game's sprite.
    const engine::SpriteDraw* sr = chosen->Object().Get<engine::SpriteDraw>();
    if (engine::SpriteDraw* glyph = ctrlMyGlyph.Get()) {
      if (sr != nullptr) glyph->sprite = sr->sprite;
      glyph->SetEnabled(false);
    }
    // Pending covers both a missing sprite component and one without a sprite. The icon components
    // are switched off only once a sprite has been copied; until then they stay on so that they
    // can still supply it.
    ctrlGlyphPending = sr == nullptr || !sr->sprite;
    if (!ctrlGlyphPending) FreezeCtrlSource(chosen);
    // 11. The game's own prompt pieces are never drawn.
    for (engine::Renderer* r : ic->Object().GetAllInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    // 12. The layout runs in the next upkeep.
    ctrlSrcIconT = engine::Ref<engine::Transform>(chosen);
    ctrlActive = true;
    ctrlPlaced = false;
    // Asks for one layout pass. The wait counter starts again at zero, so each selection gets the
    // full waiting time for its glyph.
    ctrlLayoutPending = 1;
    ctrlLayoutWait = 0;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS ctrlprompt err ") + e.what());
  }
}

void VODualScreen::HideControlPrompt(engine::SceneObject* pane) {
  // The state is reset before the pane is touched, so a failure in the lookup below still leaves
  // the prompt inactive. A null pane is accepted: the overlay pieces are hidden and only the
  // game's own group is left alone.
  ctrlActive = false;
  ctrlSrcIconT.Reset();
  ctrlGlyphPending = false;
  ctrlLayoutPending = 0;
  ctrlPlaced = false;
  voPromptHidePieces(ctrlMyGlyph.Get(), ctrlMyVerbTmp.Get());
  try {
    if (pane != nullptr) {
      if (engine::Transform* ic = FindDeep(pane->Transform(), ItemControlName); ic != nullptr && ic->Object().OwnActive()) {
        ic->Object().SetActive(false);
      }
    }
  } catch (const std::exception&) {
  }
}

void VODualScreen::FreezeCtrlSource(engine::Transform* icon) {
  if (icon == nullptr) return;
  try {
    voPromptSwitchIconComponents(*icon, false);
  } catch (const std::exception&) {
  }
}

void VODualScreen::EnsureCtrlOverlay(engine::SceneObject* pane) {
  engine::Transform* root = compRoot.Get();
  if (root == nullptr) return;
  try {
    // 1.
    if (!ctrlMyGlyph) {
      engine::SceneObject& object = engine::SceneObject::Create(std::string(CtrlGlyphName));
      object.Transform().SetParent(root, false);
      SetLayerRecursive(object.Transform(), ATTR_LAYER);
      auto& glyph = object.AddComponent<engine::SpriteDraw>();
      glyph.sortOrder = CtrlOrder;
      glyph.SetEnabled(false);
      ctrlMyGlyph = engine::Ref<engine::SpriteDraw>(&glyph);
    }
    // 2. A copy of the detail name keeps the pane's look; no game logic runs on it.
    if (!ctrlMyVerbT) {
      engine::Transform* name = pane != nullptr ? FindDeep(pane->Transform(), voPromptNameText) : nullptr;
      // Without a name text there is nothing to copy. The glyph made above stays, and the verb is
      // tried again at the next selection.
      if (name == nullptr) return;
      engine::SceneObject& copy = engine::Instantiate(name->Object(), root);
      copy.name = std::string(CtrlVerbName);
      // The copied scripts are muted before the copy is switched on.
      MuteCopiedScripts(copy);
      SetLayerRecursive(copy.Transform(), ATTR_LAYER);
      copy.SetActive(true);
      for (engine::Renderer* r : copy.GetAllInChildren<engine::Renderer>(true)) {
        try {
          r->Object().SetActive(true);
          r->SetEnabled(true);
          r->sortOrder = CtrlOrder;
        } catch (const std::exception&) {
        }
      }
      // Label and root are kept apart because the label may not sit on the root itself: text and
      // size go through the label, positions through the root.
      ctrlMyVerbTmp = engine::Ref<engine::TextLabel>(TextUnder(&copy.Transform()));
      ctrlMyVerbT = engine::Ref<engine::Transform>(&copy.Transform());
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS ctrl overlay err ") + e.what());
  }
}

// ---- Upkeep and layout ----

void VODualScreen::ReassertControlPrompt() {
  // A pending layout is kept while another tab is current and runs when COMP_INV is back.
  if (!ctrlActive || tab.cur != COMP_INV) return;
  try {
    engine::SpriteDraw* glyph = ctrlMyGlyph.Get();
    // 1.
    if (engine::Transform* icon = ctrlSrcIconT.Get()) {
      // 1.1 A glyph the game's icon only got now.
      if (ctrlGlyphPending && glyph != nullptr) {
        if (const engine::SpriteDraw* sr = icon->Object().Get<engine::SpriteDraw>(); sr != nullptr && sr->sprite) {
          glyph->sprite = sr->sprite;
          FreezeCtrlSource(icon);
          // Clearing the flag here lets the layout below run in this same call, now with the
          // glyph.
          ctrlGlyphPending = false;
        }
      }
      // 1.2 The game may switch its pieces on again at any time.
      if (engine::Transform* group = icon->Parent()) {
        // The renderer list is kept between calls and rebuilt when the icon belongs to another
        // group, which saves searching the children at every upkeep. A renderer destroyed since
        // then reads as null and is skipped.
        if (!ctrlVoRs || ctrlVoRsFor.Get() != group) {
          std::vector<engine::Ref<engine::Renderer>> list;
          for (engine::Renderer* r : group->Object().GetAllInChildren<engine::Renderer>(true)) list.emplace_back(r);
          ctrlVoRs = std::move(list);
          ctrlVoRsFor = engine::Ref<engine::Transform>(group);
        }
        for (const engine::Ref<engine::Renderer>& ref : *ctrlVoRs) {
          engine::Renderer* r = ref.Get();
          if (r != nullptr && r->Enabled() && r != glyph) r->SetEnabled(false);
        }
      }
    }
    // 2.
    if (ctrlLayoutPending > 0) {
      if (ctrlGlyphPending) {
        ++ctrlLayoutWait;
        // Limits the wait for a sprite. If CtrlGlyphWaitMax were 3, the first two calls would
        // return here and the third would lay out the verb alone.
        if (ctrlLayoutWait < CtrlGlyphWaitMax) return;
      }
      // Cleared before the layout, so it is tried once even if it fails or finds no anchor.
      ctrlLayoutPending = 0;
      LayoutCtrlPrompt();
      return;
    }
    // 3. Settling and sliding panes do not carry the pieces away.
    if (ctrlPlaced) {
      // A disabled glyph is left alone, as ctrlGlyphFinal is only written when a glyph has been
      // placed.
      if (glyph != nullptr && glyph->Enabled()) glyph->Transform().SetPosition(ctrlGlyphFinal);
      if (engine::Transform* verbT = ctrlMyVerbT.Get()) verbT->SetPosition(ctrlVerbFinal);
    }
  } catch (const std::exception&) {
  }
}

void VODualScreen::LayoutCtrlPrompt() {
  try {
    // 1.
    engine::Transform* verbT = ctrlMyVerbT.Get();
    engine::Renderer* vr = voPromptOwnRenderer(verbT);
    // Falls back to the label when the copied root has no renderer of its own.
    if (vr == nullptr) vr = ctrlMyVerbTmp.Get();
    float vw = 0.7f;
    float th = 0.6f;
    if (vr != nullptr) {
      const engine::Bounds b = vr->Bounds();
      // vw is half the verb's width, while th is its full height. The floor of 0.1 keeps an empty
      // text from collapsing the layout; the defaults above apply only without a renderer.
      vw = std::max(b.extents.x, 0.1f);
      th = std::max(2.0f * b.extents.y, 0.1f);
    }
    // 2.
    ctrlGlyphScale = cfg.compCtrlGlyphSize > 0.0f ? cfg.compCtrlGlyphSize : th * 1.7f;
    // 3.
    engine::SpriteDraw* glyph = ctrlMyGlyph.Get();
    const engine::Sprite* sprite = glyph != nullptr ? glyph->sprite.Get() : nullptr;
    const bool hasGlyph = glyph != nullptr && !ctrlGlyphPending && sprite != nullptr;
    float spriteH = 0.01f;
    float gw = 0.0f;
    if (hasGlyph) {
      const engine::Vec3 size = sprite->LocalBounds().Size();
      spriteH = std::max(size.y, 0.01f);
      // Half the glyph's width once scaled to the wanted height. A sprite 1.5 wide and 0.5 high at
      // a height of 1 is scaled by 2, so it is 3 wide and gw is 1.5. The floor on spriteH also
      // prevents a division by zero.
      gw = ctrlGlyphScale * 0.5f * size.x / spriteH;
    }
    // 4.
    const engine::Transform* icon = ctrlSrcIconT.Get();
    float x0 = 0.0f;
    float lineY = 0.0f;
    if (const engine::Renderer* nameR = ctrlTnR.Get(); nameR != nullptr && nameR->Enabled()) {
      const engine::Bounds b = nameR->Bounds();
      x0 = b.center.x;
      // The line lies one band below the lower edge of the name: a centre of 4, a half height of
      // 0.5 and a band of 1 give 2.5. The game's icon position serves when no visible name is
      // available.
      lineY = b.center.y - b.extents.y - cfg.compCtrlBand;
    } else if (icon != nullptr) {
      const engine::Vec3 p = icon->Position();
      x0 = p.x;
      lineY = p.y;
    } else {
      // With no anchor nothing is moved or shown, and the upkeep holds no positions.
      ctrlPlaced = false;
      return;
    }
    // 5. The description only ever moves down here.
    engine::Transform* descT = ctrlTdT.Get();
    if (const engine::Renderer* descR = ctrlTdR.Get(); descT != nullptr && descR != nullptr && descR->Enabled()) {
      const engine::Bounds b = descR->Bounds();
      const engine::Vec3 p = descT->Position();
      // The distance from the description's origin up to its drawn top, needed because the origin
      // is what gets moved but the top edge is what must clear the prompt.
      const float top = b.center.y + b.extents.y - p.y;
      // With lineY 2, a glyph height of 1, a gap of 0.2 and top 0.4, the target is 2 - 0.6 - 0.2 -
      // 0.4 = 0.8. An origin at 1.5 moves down to 0.8, one at 0.5 stays. compCtrlDY is added to
      // lineY only afterwards, so it shifts the prompt without shifting the description.
      const float target = lineY - std::max(ctrlGlyphScale * 0.5f, 0.6f) - cfg.compCtrlGap - top;
      if (target < p.y - 0.01f) descT->SetPosition({p.x, target, p.z});
    }
    // 6. [verb][gap][glyph], centred under the anchor.
    const float gap = hasGlyph ? std::fabs(cfg.compCtrlVerbGap) : 0.0f;
    // The left edge of the whole row. With vw 0.7, gap 0.2, gw 0.5 and no DX, the row is 2.6 wide
    // and starts at x0 - 1.3; the verb is centred at x0 - 0.6 and the glyph at x0 + 0.8. Without a
    // glyph, gap and gw are zero and the verb alone is centred.
    const float left = x0 + cfg.compCtrlDX - (2.0f * vw + gap + 2.0f * gw) / 2.0f;
    lineY += cfg.compCtrlDY;
    const float verbDY = ctrlVerbKind == 0 ? cfg.compCtrlPressDY : ctrlVerbKind == 1 ? cfg.compCtrlHoldDY : cfg.compCtrlTapDY;
    // 7.
    if (hasGlyph) {
      engine::Transform& gt = glyph->Transform();
      const float s = ctrlGlyphScale / spriteH;
      // Scaled before centring, because the centring measures the drawn bounds.
      gt.SetLocalScale({s, s, 1.0f});
      const float gx = left + 2.0f * vw + gap + gw;
      const float z = icon != nullptr ? icon->Position().z : 0.0f;
      voPromptCentreOn(gt, *glyph, gx, lineY, z);
      // Stores the corrected origin, not gx and lineY, since the upkeep sets this position
      // directly without measuring again.
      ctrlGlyphFinal = gt.Position();
      glyph->color = engine::Color::White();
      glyph->SetEnabled(true);
    } else if (glyph != nullptr) {
      glyph->SetEnabled(false);
    }
    // 8.
    float verbY = lineY + cfg.compCtrlGlyphDY + verbDY;
    if (verbT != nullptr && vr != nullptr) {
      voPromptCentreOn(*verbT, *vr, left + vw, verbY, verbT->Position().z);
      ctrlVerbFinal = verbT->Position();
      vr->SetEnabled(true);
      // Read back from the drawn bounds for the debug line only.
      verbY = vr->Bounds().center.y;
    }
    // 9.
    ctrlPlaced = true;
    if (cfg.debug == 1) {
      Dbg(engine::Format("VODS ctrlprompt placed kind={0} glyph={1} spr='{2}' lineY={3:F2} verbY={4:F2} glyphY={5:F2}",
                         ctrlVerbKind, hasGlyph, hasGlyph ? sprite->name : std::string(), lineY, verbY,
                         ctrlGlyphFinal.y));
    }
  } catch (const std::exception& e) {
    Dbg(std::string("VODS ctrlprompt layout err ") + e.what());
  }
}

// ---- Detail texts ----

void VODualScreen::PullDescUnderName(engine::SceneObject* pane) {
  if (pane == nullptr) return;
  try {
    const engine::Transform* nameT = FindDeep(pane->Transform(), voPromptNameText);
    engine::Transform* descT = FindDeep(pane->Transform(), voPromptDescText);
    const engine::Renderer* nameR = voPromptOwnRenderer(nameT);
    const engine::Renderer* descR = voPromptOwnRenderer(descT);
    // Both texts must be visible, as the new position is worked out from their drawn bounds.
    if (nameR == nullptr || descR == nullptr || !nameR->Enabled() || !descR->Enabled()) return;
    const engine::Bounds nb = nameR->Bounds();
    const engine::Bounds db = descR->Bounds();
    const engine::Vec3 p = descT->Position();
    const float gap = std::max(cfg.compCtrlBand * 0.5f, 0.2f);
    const float top = db.center.y + db.extents.y - p.y;
    // Unlike the layout, this moves the description up as well as down. With the name's lower edge
    // at 3, a band of 1 and top 0.4, the gap is 0.5 and the origin goes to 2.1, which puts the
    // text's top at 2.5.
    descT->SetPosition({p.x, nb.center.y - nb.extents.y - gap - top, p.z});
  } catch (const std::exception&) {
  }
}

void VODualScreen::SetDetailFont(engine::SceneObject* pane) {
  // The detail size switches the whole step: at zero or less the name keeps its size too, even if
  // compNameFont is set.
  if (pane == nullptr || !(cfg.compDetailFont > 0.0f)) return;
  const float nameSize = cfg.compNameFont > 0.0f ? cfg.compNameFont : cfg.compDetailFont;
  const std::array<std::pair<std::string_view, float>, 2> targets{
      {{voPromptNameText, nameSize}, {voPromptDescText, cfg.compDetailFont}}};
  for (const auto& [objectName, size] : targets) {
    // Declared outside the try block so that the handler can restore the old size. Each object is
    // handled on its own, and a failure with the name does not stop the description.
    engine::TextLabel* label = nullptr;
    std::optional<float> orig;
    engine::BoundField prop;
    try {
      const engine::Transform* t = FindDeep(pane->Transform(), objectName);
      label = TextUnder(t);
      if (label == nullptr) continue;
      prop = BindTmpProp(*label, "fontSize");
      if (!prop) continue;
      // Read before the new size is written. If the read itself fails, orig stays empty and the
      // handler restores nothing.
      orig = prop.Get<float>();
      if (cfg.debug == 1) {
        Dbg(engine::Format("VODS detailfont '{0}' orig={1} -> {2}", t->Object().name, orig.value_or(0.0f), size));
      }
      prop.Set(size);
      label->RebuildMesh();
    } catch (const std::exception&) {
      // That object stays as it was.
      try {
        if (prop && orig) {
          prop.Set(*orig);
          label->RebuildMesh();
        }
      } catch (const std::exception&) {
      }
    }
  }
}
