/*
 * Keeps the game's numbers, enum values and texts as static members of a class that cannot be
 * constructed, with two ways to read them. Code that names a member gets it directly, checked by
 * the compiler. Code that has only a name in a string calls GetConstantValue, which hands the
 * name, a type descriptor and a zeroed T to FetchConstant and returns whatever the T holds
 * afterwards. On that second path a misspelt name or a wrong type shows up only at run time, as a
 * logged error and a zero value.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputControlType.h"
#include "engine/input/InputKey.h"
#include "engine/reflect/ValueType.h"
#include "engine/reflect/ValueTypeOf.h"

#include "persistence/GlobalEnums.Persistence.h"
#include "persistence/ShaderQualities.h"

// The game's named constants. Besides direct use, each can be fetched by name at run time
// (state machines name them in scene data), so the names, types, values and order are all
// part of the interface. They are registered as read-only static fields in declaration order.
class Constants {
 public:
  Constants() = delete;

  // A std::string that allocates cannot be a constexpr variable, so the texts are inline const;
  // inline lets all files that include this header share one object. Fetch them with T =
  // std::string, since const char* or string_view is another type and does not match.
  static inline const std::string GAME_VERSION = "1.5.12620";
  static constexpr float DEFAULT_TIMESCALE = 1.0f;
  static constexpr float HALF_TIMESCALE = 0.5f;
  // A failed float fetch also returns 0.0f, so the result alone does not tell this constant from a
  // misspelt name; the logged error does.
  static constexpr float PAUSED_TIMESCALE = 0.0f;
  static constexpr float FRAME_WAIT = 0.165f;
  static constexpr float TIME_SCALE_CHANGE_RATE = 1e-5f;
  static constexpr float SCENE_TRANSITION_WAIT = 0.5f;
  static constexpr float HERO_DEFAULT_GRAVITY = 0.79f;
  static constexpr float HERO_UNDERWATER_GRAVITY = 0.225f;
  static constexpr float RAYCAST_EXTENTS = 0.16f;
  static constexpr float MIN_WALL_HEIGHT = 0.2f;
  // The five input thresholds are ordered 0.15 (DEADZONE_L), 0.3 and 0.5 (the lower snaps), 0.9
  // (the upper snap) and 0.95 (DEADZONE_U). The two lower snaps differ: 0.4 lies above
  // INPUT_LOWER_SNAP_H but below INPUT_LOWER_SNAP_V.
  static constexpr float INPUT_LOWER_SNAP_V = 0.5f;
  static constexpr float INPUT_LOWER_SNAP_H = 0.3f;
  static constexpr float INPUT_UPPER_SNAP = 0.9f;
  static constexpr float INPUT_DEADZONE_L = 0.15f;
  static constexpr float INPUT_DEADZONE_U = 0.95f;
  // From this z the plane z = 0 is 38.1 units away, between MIN_VIEW_DEPTH (10) and MAX_VIEW_DEPTH
  // (1000) below; a value between -10 and 0 would bring that plane inside the minimum.
  static constexpr float CAM_Z_DEFAULT = -38.1f;
  static constexpr float CAM_BOUND_X = 14.6f;
  static constexpr float CAM_BOUND_Y = 8.3f;
  static constexpr float CAM_HOR_OFFSET_AMOUNT = 1.0f;
  // Signed, as is the offset after it: -25 lies beyond -20 and -10 does not, so a test for a
  // faster fall is a less-than, not a comparison of magnitudes.
  static constexpr float CAM_FALL_VELOCITY = -20.0f;
  static constexpr float CAM_FALL_OFFSET = -4.0f;
  static constexpr float CAM_LOOK_OFFSET = 6.0f;
  static constexpr float CAM_START_LOCKED_TIMER = 0.5f;
  static constexpr float CAM_HAZARD_RESPAWN_FROZEN = 0.5f;
  // The CAM_MENU, CAM_CIN and CAM_CUT pairs all hold 14.6 and 8.5 but are separate constants, so a
  // change to one pair leaves the other two as they were. CAM_BOUND_Y differs from them at 8.3.
  static constexpr float CAM_MENU_X = 14.6f;
  static constexpr float CAM_MENU_Y = 8.5f;
  static constexpr float CAM_CIN_X = 14.6f;
  static constexpr float CAM_CIN_Y = 8.5f;
  static constexpr float CAM_CUT_X = 14.6f;
  static constexpr float CAM_CUT_Y = 8.5f;
  static constexpr float CAM_STAG_PRE_FADEOUT = 0.6f;
  static constexpr float CAM_FADE_TIME_JUST_FADE = 0.5f;
  static constexpr float CAM_FADE_TIME_START_FADE = 2.3f;
  static constexpr float CAM_DEFAULT_BLUR_DEPTH = 6.62f;
  static constexpr float CAM_DEFAULT_SATURATION = 0.7f;
  static constexpr float CAM_DEFAULT_INTENSITY = 0.7f;
  static constexpr float MIN_VIEW_DEPTH = 10.0f;
  static constexpr float MAX_VIEW_DEPTH = 1000.0f;
  static constexpr float CAM_OVERLAP = 1e-5f;
  // MM_OS_HUDCAM further down repeats this number as its own literal; changing one does not change
  // the other.
  static constexpr float CAM_ORTHOSIZE = 8.710664f;
  // Width over height: 16 / 9 = 1.7777778, which is also the ratio of the resolution constants
  // below, 1920 / 1080. The tall ratio is 16 / 10 = 1.6 and the wide one 2.3916667, so at a height
  // of 1080 they correspond to widths of 1728 and 2583.
  static constexpr float CAM_GAME_ASPECT_REF = 1.7777778f;
  static constexpr float CAM_GAME_ASPECT_WIDE = 2.3916667f;
  static constexpr float CAM_GAME_ASPECT_TALL = 1.6f;
  static constexpr float CAM_CANVAS_MOVE_WAIT = 0.5f;
  static inline const std::string CAM_SHAKE_ENEMYKILL = "EnemyKillShake";
  static constexpr float SCENE_POSITION_LIMIT = 60.0f;
  static constexpr float SCENE_BORDER_THICKNESS = 20.0f;
  static inline const std::string MENU_SCENE = "Menu_Title";
  // Same text as TUTORIAL_LEVEL below, so renaming that scene means editing both. STARTING_SCENE
  // names a different one.
  static inline const std::string FIRST_LEVEL_NAME = "Tutorial_01";
  static inline const std::string STARTING_SCENE = "Opening_Sequence";
  // The text of OPENING_CUTSCENE is the beginning of this one, so telling the two apart takes a
  // whole-string comparison; PERMADEATH_LEVEL and PERMADEATH_UNLOCK relate in the same way.
  static inline const std::string INTRO_PROLOGUE = "Intro_Cutscene_Prologue";
  static inline const std::string OPENING_CUTSCENE = "Intro_Cutscene";
  static inline const std::string STAG_CINEMATIC = "Cinematic_Stag_travel";
  static inline const std::string PERMADEATH_LEVEL = "PermaDeath";
  static inline const std::string PERMADEATH_UNLOCK = "PermaDeath_Unlock";
  static inline const std::string VAVUVARAVI_CINEMATIC = "Cinematic_VaVuvaravi";
  static inline const std::string ENDING_A_CINEMATIC = "Cinematic_Ending_A";
  static inline const std::string ENDING_B_CINEMATIC = "Cinematic_Ending_B";
  static inline const std::string ENDING_C_CINEMATIC = "Cinematic_Ending_C";
  static inline const std::string ENDING_D_CINEMATIC = "Cinematic_Ending_D";
  static inline const std::string ENDING_E_CINEMATIC = "Cinematic_Ending_E";
  static inline const std::string END_CREDITS = "End_Credits";
  static inline const std::string MENU_CREDITS = "Menu_Credits";
  static inline const std::string TITLE_SCREEN_LEVEL = "Title_Screens";
  static inline const std::string TUTORIAL_LEVEL = "Tutorial_01";
  static inline const std::string BOSS_DOOR_CUTSCENE = "Cutscene_Boss_Door";
  static inline const std::string GAME_COMPLETION_SCREEN = "End_Game_Completion";
  static inline const std::string BOSSRUSH_END_SCENE = "CV_End_Sequence";
  static inline const std::string CV_ENTRANCE_SCENE = "CV_Entrance_Cutscene";
  static inline const std::string CV_DOOR_ENTRANCE_SCENE = "CV_Boss_Door_Entrance";
  static inline const std::string CV_RETURN_SCENE = "CV_Waterways";
  static inline const std::string SAVE_ICON_START_EVENT = "GAME SAVING";
  static inline const std::string SAVE_ICON_END_EVENT = "GAME SAVED";
  static constexpr float HERO_Z = 0.004f;
  static constexpr float HAZARD_DEATH_WAIT = 0.0f;
  static constexpr float RESPAWN_FADEOUT_WAIT = 0.8f;
  static constexpr float HAZ_RESPAWN_FADEIN_WAIT = 0.1f;
  static constexpr float SCENE_ENTER_WAIT = 0.33f;
  // Just below zero, so a velocity of exactly 0, or rounding noise such as -1e-7, is not below it,
  // while -0.001 is.
  static constexpr float HERO_MIN_FALL_VEL = -1e-6f;
  static constexpr float ASPECT_16_9 = 1.777778f;
  static constexpr float ASPECT_16_10 = 1.777778f;
  static constexpr float CUTSCENE_PROMPT_TIMEOUT = 3.0f;
  static constexpr float CUTSCENE_PROMPT_SKIP_COOLDOWN = 0.3f;
  static constexpr float SAVE_FLEUR_PAUSE = 0.2f;
  static inline const std::string RECORD_PERMADEATH_MODE = "RecPermadeathMode";
  static inline const std::string RECORD_BOSSRUSH_MODE = "RecBossRushMode";
  static constexpr GlobalEnums::SupportedLanguages DEFAULT_LANGUAGE = GlobalEnums::SupportedLanguages::EN;
  static constexpr int DEFAULT_BACKERCREDITS = 0;
  static constexpr int DEFAULT_NATIVEPOPUPS = 0;
  // The three volumes are floats although their values are whole: a fetch with T = int logs a type
  // error and returns 0, while T = float returns 10.
  static constexpr float MM_AUDIO_MASTER_VOL = 10.0f;
  static constexpr float MM_AUDIO_MUSIC_VOL = 10.0f;
  static constexpr float MM_AUDIO_SOUND_VOL = 10.0f;
  static constexpr int MM_VIDEO_RESX = 1920;
  static constexpr int MM_VIDEO_RESY = 1080;
  static constexpr int MM_VIDEO_FULLSCREEN = 2;
  static constexpr int MM_VIDEO_VSYNC = 1;
  static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;
  static constexpr int DEFAULT_DISPLAY = 0;
  // Particles and dithering are ints holding 1 while noise is a bool, so the T needed for a fetch
  // by name differs between these neighbouring settings.
  static constexpr int DEFAULT_VIDEO_PARTICLES = 1;
  static constexpr ShaderQualities DEFAULT_VIDEO_SHADER_QUALITY = ShaderQualities::Medium;
  static constexpr int DEFAULT_VIDEO_DITHERING = 1;
  static constexpr bool DEFAULT_VIDEO_NOISE = false;
  static constexpr float MM_OS_MAINCAM = 1.0f;
  static constexpr float MM_OS_HUDCAM = 8.710664f;
  static constexpr float MM_OS_DEFAULT = 0.0f;
  static constexpr float DEFAULT_BRIGHTNESS = 20.0f;
  static constexpr GlobalEnums::GamepadType MM_INPUTTYPE = GlobalEnums::GamepadType::NONE;
  static constexpr GlobalEnums::ControllerProfile MM_INPUTPROFILE = GlobalEnums::ControllerProfile::Default;
  // The thirteen default keys are all different; a new default has to avoid the rest, or one key
  // would stand for two actions.
  static constexpr engine::InputKey DEFAULT_KEY_JUMP = engine::InputKey::Z;
  static constexpr engine::InputKey DEFAULT_KEY_ATTACK = engine::InputKey::X;
  static constexpr engine::InputKey DEFAULT_KEY_DASH = engine::InputKey::C;
  static constexpr engine::InputKey DEFAULT_KEY_CAST = engine::InputKey::A;
  static constexpr engine::InputKey DEFAULT_KEY_SUPERDASH = engine::InputKey::S;
  static constexpr engine::InputKey DEFAULT_KEY_DREAMNAIL = engine::InputKey::D;
  static constexpr engine::InputKey DEFAULT_KEY_QUICKMAP = engine::InputKey::Tab;
  static constexpr engine::InputKey DEFAULT_KEY_QUICKCAST = engine::InputKey::F;
  static constexpr engine::InputKey DEFAULT_KEY_INVENTORY = engine::InputKey::I;
  static constexpr engine::InputKey DEFAULT_KEY_UP = engine::InputKey::UpArrow;
  static constexpr engine::InputKey DEFAULT_KEY_DOWN = engine::InputKey::DownArrow;
  static constexpr engine::InputKey DEFAULT_KEY_LEFT = engine::InputKey::LeftArrow;
  static constexpr engine::InputKey DEFAULT_KEY_RIGHT = engine::InputKey::RightArrow;
  static constexpr engine::InputControlType BUTTON_DEFAULT_JUMP = engine::InputControlType::Action1;
  static constexpr engine::InputControlType BUTTON_DEFAULT_ATTACK = engine::InputControlType::Action3;
  static constexpr engine::InputControlType BUTTON_DEFAULT_CAST = engine::InputControlType::Action2;
  static constexpr engine::InputControlType BUTTON_DEFAULT_DASH = engine::InputControlType::RightTrigger;
  static constexpr engine::InputControlType BUTTON_DEFAULT_SUPERDASH = engine::InputControlType::LeftTrigger;
  static constexpr engine::InputControlType BUTTON_DEFAULT_DREAMNAIL = engine::InputControlType::Action4;
  static constexpr engine::InputControlType BUTTON_DEFAULT_QUICKMAP = engine::InputControlType::LeftBumper;
  static constexpr engine::InputControlType BUTTON_DEFAULT_QUICKCAST = engine::InputControlType::RightBumper;
  static constexpr engine::InputControlType BUTTON_DEFAULT_INVENTORY = engine::InputControlType::Back;
  // The per-pad entries cover only inventory and pause, and the PS3_WIN and UNKNOWN names have
  // inventory alone, so code that picks by pad has no pause constant to use for those two.
  static constexpr engine::InputControlType BUTTON_DEFAULT_PS4_INVENTORY = engine::InputControlType::TouchPadButton;
  static constexpr engine::InputControlType BUTTON_DEFAULT_PS4_PAUSE = engine::InputControlType::Options;
  static constexpr engine::InputControlType BUTTON_DEFAULT_PS5_INVENTORY = engine::InputControlType::TouchPadButton;
  static constexpr engine::InputControlType BUTTON_DEFAULT_PS5_PAUSE = engine::InputControlType::Options;
  static constexpr engine::InputControlType BUTTON_DEFAULT_XBONE_INVENTORY = engine::InputControlType::View;
  static constexpr engine::InputControlType BUTTON_DEFAULT_XBONE_PAUSE = engine::InputControlType::Menu;
  static constexpr engine::InputControlType BUTTON_DEFAULT_PS3_WIN_INVENTORY = engine::InputControlType::Select;
  static constexpr engine::InputControlType BUTTON_DEFAULT_SWITCH_INVENTORY = engine::InputControlType::Minus;
  static constexpr engine::InputControlType BUTTON_DEFAULT_SWITCH_PAUSE = engine::InputControlType::Plus;
  static constexpr engine::InputControlType BUTTON_DEFAULT_UNKNOWN_INVENTORY = engine::InputControlType::Select;
  // A fetch goes by the constant's name, not its text: "GSKEY_GAME_LANGUAGE" yields "GameLang",
  // while asking for "GameLang" finds nothing. The text cannot be derived from the name either;
  // GSKEY_KEY_SUPERDASH, for one, is "KeySupDash".
  static inline const std::string GSKEY_GAME_LANGUAGE = "GameLang";
  static inline const std::string GSKEY_GAME_BACKERS = "GameBackers";
  static inline const std::string GSKEY_GAME_POPUPS = "GameNativePopups";
  static inline const std::string GSKEY_RUMBLE_SETTING = "RumbleSetting";
  static inline const std::string GSKEY_CAMSHAKE_SETTING = "CameraShakeSetting";
  static inline const std::string GSKEY_HUDSCALE_SETTING = "HudScaleSetting";
  static inline const std::string GSKEY_VIDEO_RESX = "VidResX";
  static inline const std::string GSKEY_VIDEO_RESY = "VidResY";
  static inline const std::string GSKEY_VIDEO_REFRESH = "VidResRefresh";
  static inline const std::string GSKEY_VIDEO_FULLSCREEN = "VidFullscreen";
  static inline const std::string GSKEY_VIDEO_VSYNC = "VidVSync";
  static inline const std::string GSKEY_VIDEO_DISPLAY = "VidDisplay";
  static inline const std::string GSKEY_VIDEO_FRAME_CAP = "VidTFR";
  static inline const std::string GSKEY_VIDEO_PARTICLES = "VidParticles";
  // The one GSKEY_VIDEO text that does not begin with "Vid", so picking video settings by that
  // prefix misses it, yet picks up the GSKEY_OS and GSKEY_BRIGHT texts.
  static inline const std::string GSKEY_VIDEO_SHADER_QUALITY = "ShaderQuality";
  static inline const std::string GSKEY_VIDEO_DITHERING = "VidDithering";
  static inline const std::string GSKEY_VIDEO_NOISE = "VidNoise";
  static inline const std::string GSKEY_OS_VALUE = "VidOSValue";
  static inline const std::string GSKEY_OS_SET = "VidOSSet";
  static inline const std::string GSKEY_BRIGHT_VALUE = "VidBrightValue";
  static inline const std::string GSKEY_BRIGHT_SET = "VidBrightSet";
  static inline const std::string GSKEY_AUDIO_MASTER = "MasterVolume";
  static inline const std::string GSKEY_AUDIO_MUSIC = "MusicVolume";
  static inline const std::string GSKEY_AUDIO_SOUND = "SoundVolume";
  static inline const std::string GSKEY_KEY_JUMP = "KeyJump";
  static inline const std::string GSKEY_KEY_ATTACK = "KeyAttack";
  static inline const std::string GSKEY_KEY_DASH = "KeyDash";
  static inline const std::string GSKEY_KEY_CAST = "KeyCast";
  static inline const std::string GSKEY_KEY_SUPERDASH = "KeySupDash";
  static inline const std::string GSKEY_KEY_DREAMNAIL = "KeyDreamnail";
  static inline const std::string GSKEY_KEY_QUICKMAP = "KeyQuickMap";
  static inline const std::string GSKEY_KEY_QUICKCAST = "KeyQuickCast";
  static inline const std::string GSKEY_KEY_INVENTORY = "KeyInventory";
  static inline const std::string GSKEY_KEY_UP = "KeyUp";
  static inline const std::string GSKEY_KEY_DOWN = "KeyDown";
  static inline const std::string GSKEY_KEY_LEFT = "KeyLeft";
  static inline const std::string GSKEY_KEY_RIGHT = "KeyRight";
  // No other GSKEY text begins with "Controller", so a key made by appending to this prefix cannot
  // equal one of them.
  static inline const std::string GSKEY_CONTROLLER_PREFIX = "Controller";
  static inline const std::string GSKEY_LANG_SET = "GameLangSet";
  static inline const std::string GSKEY_INPUT_NATIVE = "NativeInput";
  static inline const std::string GSKEY_INPUT_XINPUT = "XInput";
  static inline const std::string GSKEY_INPUT_MFI = "AppleMFi";
  // The leading dash is part of each text. Names and texts differ in places: COMM_ARG_ALLOWLANG is
  // "-forcelang" and COMM_ARG_DEBUGKEYS is "-allowdebug".
  static inline const std::string COMM_ARG_RESETALL = "-resetall";
  static inline const std::string COMM_ARG_RESETRES = "-resetres";
  static inline const std::string COMM_ARG_ALLOWLANG = "-forcelang";
  static inline const std::string COMM_ARG_DEBUGKEYS = "-allowdebug";
  static inline const std::string COMM_ARG_NATIVEINPUT = "-nativeinput";

  // The value of the constant named `variableName` (exact text) when its declared type is
  // exactly T. Each constant of that name with another type logs the error "Constants value
  // was of type "<type>", expected type "<T>"."; when none matched, the error "Couldn't find
  // constant with name: <name>" is logged and T's zero value returned. Enum-typed constants
  // cannot be fetched as their numbers.
  template <class T>
  static T GetConstantValue(std::string_view variableName) {
    // The braces zero the value, and that is what the caller gets when FetchConstant copies
    // nothing, so its bool can be dropped. For "MM_VIDEO_RESX", T = int returns 1920; with T =
    // float the int constant does not match, both errors are logged and the result is 0.0f.
    T value{};
    (void)FetchConstant(variableName, engine::ValueTypeOf<T>(), &value);
    return value;
  }

 private:
  // Copies the constant into `out` (a value of `type`); false when nothing matched.
  static bool FetchConstant(std::string_view variableName, const engine::ValueType& type, void* out);
};
