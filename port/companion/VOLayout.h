#pragma once

#include <cstdint>
#include <string>

// The companion's settings record, read from "vods_layout.json" in the persistent data folder.
// The fields are the file's keys: their names and this order are a stored interface (never
// rename or reorder). Switches are ints where 1 means on unless the field says otherwise; a
// hand-edited value is taken as it stands and checked where it is used.
struct VOLayout {
  // Second-display HUD camera, logo, main-screen light fixes, heal effect and credits
  float zoomMul = 0.667f;
  float panX = -4.0f;
  float panY = -0.5f;
  float logoScale = 1.0f;
  float haloAlpha = -1.0f;
  float haloScale = 1.0f;
  int32_t haloSolid = 0;
  int32_t killIdleGlow = 0;
  int32_t killDarkness = 0;
  int32_t killDonut = 1;
  int32_t killBlueFlash = 1;
  float flashAlpha = 0.35f;
  int32_t routeHudFx = 1;
  float healOffX = 4.3f;
  float healOffY = 0.0f;
  float healScale = 1.0f;
  float creditScale = 2.0f;

  // Plug-in image
  float dim = 0.08f;
  int32_t flip = 0;
  int32_t bgFlip = 0;
  int32_t bgMask = 17;
  int32_t bgBlur = 6;

  // Input, companion switches and skin mods
  int32_t invBtn = 11;  // joystick button 0..19; any other value: no button
  int32_t companion = 1;
  int32_t dualScreen = 1;  // any value but 0 = on; the game options overwrite it every tick
  float touchAlpha = 0.32f;
  int32_t swapFaceButtons = 1;
  std::string forceType = "AUTO";
  std::string touchControls = "auto";  // "auto", "on" or "off"; the game options may overwrite it
  int32_t westernAccept = 0;
  int32_t compHudSync = 1;
  int32_t modsEnabled = 1;
  int32_t modsSelfTestN = 0;
  int32_t compPopupBlack = 1;

  // Dialogue, tutorials and the speaker's name card
  int32_t compDlgCenter = 1;
  float compDlgCenterY = 0.0f;
  float compDlgScale = 1.28f;
  float compDlgWidth = 0.75f;
  float compDlgHeight = 1.3f;
  float compDlgNameLeft = 0.045f;
  float compDlgNameX = 0.0f;
  float compDlgNameY = 0.0f;
  int32_t compTutFit = 1;
  float compTutScale = 1.7f;
  float compTutX = 0.0f;
  float compTutY = 0.1f;
  float compDlgNameScale = 0.72f;

  // Fade mirroring
  int32_t compDimSync = 1;  // 0 off, 2 a constant black, any other value follows the game's fade
  float compDimOutRate = 10.0f;
  float compDimInRate = 4.0f;

  // Companion camera, viewport box and tab slide
  int32_t compBox = 0;
  float compBoxX = 0.03f;
  float compBoxY = 0.005f;
  float compBoxW = 0.96f;
  float compBoxH = 0.9f;
  int32_t compTabSlide = 1;
  float compTabSlideTime = 0.3f;
  int32_t compTab = 0;  // 0 map, 1 inventory, 2 charms
  float compOffX = 0.0f;
  float compOffY = 0.0f;

  // Frame, tab row, fleurs and separators
  int32_t compFrame = 1;
  float compFrameScale = 1.0f;
  float compFrameFit = 1.15f;
  float compTabScale = 2.7f;
  float compTabY = -1.05f;
  float compMapCenterY = 0.0f;
  float compTabSpacing = 0.4f;
  float compBotFleurGap = 0.03f;
  int32_t compBotFleurFlip = 0;
  float compBotFleurWScale = 1.0f;
  float compBotFleur2WScale = 1.0f;
  int32_t compBotFleur2Flip = 0;
  float compBotFleurTextH = 0.09f;
  int32_t compSepTop = 1;
  float compSepTopY = 0.58f;
  int32_t compSepBot = 0;
  float compSepBotY = -0.64f;
  float compSepW = 0.98f;

  // Strip: area name, frame rate, battery, equipped charms, no-map message
  int32_t compAreaName = 1;
  float compAreaNameX = 0.92f;
  float compAreaNameY = 0.5f;
  float compAreaNameScale = 1.15f;
  int32_t compStats = 1;
  float compStatsX = 0.92f;
  float compFpsX = -0.92f;
  float compStatsScale = 1.0f;
  float compBattScale = 0.4f;
  float compBattOffY = 0.4f;
  float compBattGap = 0.12f;
  int32_t compEquipRow = 1;
  float compEquipRowX = 0.0f;
  float compEquipRowY = 0.85f;
  float compEquipRowScale = 0.22f;
  float compEquipRowGap = 0.3f;
  int32_t compNoMapMsg = 1;
  float compNoMapY = 0.02f;
  float compNoMapScale = 1.8f;

  // Inventory pane
  float compPaneZoom = 0.82f;
  float compInvOffX = 0.3f;
  float compFocusDY = 1.0f;
  float compFocusDYGod = 0.3f;
  float compEquipGridDY = 0.0f;

  // Touch and selection
  int32_t compTouch = 1;
  int32_t compTapSelect = 1;
  float compTabBandY = 0.85f;
  int32_t compSelHighlight = 1;
  float compSelInset = -0.2f;
  float compSelCursorScale = 1.0f;

  // Inventory detail and control prompt
  float compDetailFont = 8.0f;
  float compNameFont = 10.0f;
  int32_t compCtrlPrompt = 1;
  float compCtrlDX = 0.0f;
  float compCtrlDY = 0.0f;
  float compCtrlVerbGap = 0.6f;
  float compCtrlFont = 6.0f;
  float compCtrlBand = 0.0f;
  float compCtrlGap = 0.4f;
  float compCtrlGlyphDY = 0.0f;
  float compCtrlPressDY = 0.0f;
  float compCtrlHoldDY = -0.75f;
  float compCtrlTapDY = -0.75f;
  float compCtrlGlyphSize = 1.0f;

  // Map pane
  float compZoom = 1.0f;
  float compMapMargin = 0.08f;
  int32_t compMapPinch = 1;
  float compMapZoomMax = 6.0f;

  // Charm pane
  float compCharmZoom = 1.05f;
  float compCharmOffY = 0.15f;
  int32_t compCharmsRedesign = 1;
  float compCharmsDetailBandY = 4.0f;
  float compCharmsGridTopY = -0.6f;
  float compCharmsCellScale = 1.0f;
  float compCharmsCenterY = -1.3f;
  float compCharmsNameFont = 9.0f;
  float compCharmsDescFont = 6.5f;
  float compCharmsDescWidth = 15.5f;
  float compCharmsZoom = 1.0f;
  float compCharmsNameX = -0.55f;
  float compCharmsNameDY = 1.3f;
  float compCharmsNotchDY = 0.0f;
  float compCharmsGridPct = 0.82f;
  float compCharmsIconScale = 0.82f;
  float compCharmsLineSpacing = -25.0f;
  float compCharmsDimEquip = 0.4f;
  float compCharmsNotchScale = 1.5f;

  // Debug
  int32_t debug = 0;
  int32_t compDumpRT = 0;
  float compSimTapX = -1.0f;  // below 0: no simulated tap
  float compSimTapY = -1.0f;
  int32_t compSimTapN = 0;
  int32_t compCharmDetailN = 0;
  int32_t compDbgMsgN = 0;
  int32_t compDbgMsgKind = 1;
};
