/*
 * Everything here is a compile-time constant except GetStarUnlockBox, so the values hold no state
 * and need no initialisation order. The texts are plain C strings: == between two of them compares
 * addresses, while the event bus turns each name into a std::string and matches by content. What
 * has to agree between users is therefore a text's value, not its identifier, and a changed value
 * must also be changed wherever the same text is spelled as a literal.
 */
#pragma once
// Named constants shared across the game: levels and shadow distances, the bus's event names,
// language names, and texts used as labels, object names, analytics parameters and ad placements.

namespace Vexlo {

struct Defines {
  // The text includes the folder part before the slash, so it does not equal the bare name
  // CustomLevelScene.
  static constexpr const char* SCENE_GAME_QZ = "CustomLevel/CustomLevelScene";
  /// The remote key and the preference key of the crash-log sampling switch.
  static constexpr const char* IS_EMBRACE_SAMPLE = "IsEmbraceSample";
  // Has the same value as LEVEL_START_SHOW_DAILY_REWARD, but the two are independent: changing one
  // does not move the other.
  static constexpr int LEVEL_START_MANUAL = 5;
  static constexpr float SHADOW_DISTANCE_CITY = 70.0f;
  static constexpr float SHADOW_DISTANCE_GAME = 100.0f;
  // Small but above zero, so a test for exactly 0 does not recognise it. Compare with this
  // constant rather than with the double 0.01, which is not equal to 0.01f.
  static constexpr float SHADOW_DISTANCE_OFF = 0.01f;
  static constexpr int LEVEL_START_SHOW_DAILY_REWARD = 5;
  static constexpr int LEVEL_BACK_TO_TUT_CITY = 15;
  static constexpr int LEVEL_SHOW_HOME_BUTTON = 2;
  // This group is not in level order: 8 is followed by 6, then 0, then 120, so code walking it
  // must not assume rising values.
  static constexpr int LEVEL_SHOW_TOTORIAL_TWO_LANE_ROAD = 8;
  static constexpr int LEVEL_SHOW_TOTORIAL_PEDESTRIAN_ROAD = 6;
  static constexpr int LEVEL_SHOW_TOTORIAL_TRAFFIC_LIGHT_ROAD = 0;
  static constexpr int LEVEL_SHOW_TOTORIAL_BOULDER_ROAD = 120;
  static constexpr int TIME_EACH_CAR_HARD_LEVEL = 10;

  /// Stars needed to open task reward box boxId: box 1 needs 60, box 2 needs 100, any other 30.
  static int GetStarUnlockBox(int boxId);

  /// The 37 event names of the bus; each value is its own name except ShowAllHintBuyHouse.
  struct Events {
    // AddEvent and RaiseEvent look a name up by its content. A misspelled literal causes no error;
    // it just reaches a list without listeners, which is why both sides should use these
    // constants.
    static constexpr const char* UpdateSound = "UpdateSound";
    static constexpr const char* CoinChange = "CoinChange";
    static constexpr const char* TrailChange = "TrailChange";
    static constexpr const char* EnvironmentChange = "EnvironmentChange";
    static constexpr const char* GrannyChange = "GrannyChange";
    static constexpr const char* CheckNoti = "CheckNoti";
    // Also spelled as a literal in kUntracedEvents, as are CoinToCollect and HideDialogFully.
    // Changing one of these values only here would let its continuous raises into the transcript.
    static constexpr const char* CoinMultiChange = "CoinMultiChange";
    static constexpr const char* CollectCoin = "CollectCoin";
    static constexpr const char* CoinToCollect = "CoinToCollect";
    // Users have to meet on the value: the literal "ShowAllHintBuyHouse" would address a different
    // list.
    static constexpr const char* ShowAllHintBuyHouse = "EnableHintBuyHouse";
    static constexpr const char* ShowDecorAnim = "ShowDecorAnim";
    static constexpr const char* ShowHouseAnim = "ShowHouseAnim";
    static constexpr const char* ShowBtnBuild = "ShowBtnBuild";
    // Disabling and enabling are two separate names, and the bus keeps no last state: a listener
    // that subscribes after a raise is not told of it.
    static constexpr const char* DisableBtn = "DisableBtn";
    static constexpr const char* EnableBtn = "EnableBtn";
    static constexpr const char* SwitchScene = "SwitchScene";
    static constexpr const char* Move = "Move";
    static constexpr const char* HideDialogFully = "HideDialogFully";
    static constexpr const char* CanSpinAgain = "CanSpinAgain";
    static constexpr const char* DisableAllShopTab = "DisableAllShopTab";
    static constexpr const char* EnableAllShopTab = "EnableAllShopTab";
    static constexpr const char* RWRefreshAllDecors = "RWRefreshAllDecors";
    static constexpr const char* UpdateComplimentTaskProgress = "UpdateComplimentTaskProgress";
    // A callback receives the payload but not the event's name, so one callback subscribed to
    // several of these race events cannot tell which was raised unless the payload says so.
    static constexpr const char* ShowRace = "ShowRace";
    static constexpr const char* ShowDialogRaceProgressAfterJoinRace = "ShowDialogRaceProgressAfterJoinRace";
    static constexpr const char* HideRace = "HideRace";
    static constexpr const char* UpdateRace = "UpdateRace";
    static constexpr const char* AddListRace = "AddListRace";
    static constexpr const char* AddTimeEnd = "AddTimeEnd";
    static constexpr const char* EnableBtnShowLevel = "EnableBtnShowLevel";
    static constexpr const char* DisableBtnShowLevel = "DisableBtnShowLevel";
    static constexpr const char* UpdateBoosterState = "UpdateBoosterState";
    static constexpr const char* ReleaseCarInDETC = "ReleaseCarInDETC";
    static constexpr const char* ReleaseMainCarDETC = "ReleaseMainCarDETC";
    static constexpr const char* ConpleteGenerateCar = "ConpleteGenerateCar";
    static constexpr const char* SetCityAccessible = "SetCityAccessible";
    static constexpr const char* HideAdsBannerArea = "HideAdsBannerArea";
  };
};

/// Language names as the localisation table and the profile use them.
struct LanguageDefines {
  // Full names rather than codes, so a code such as "en" has to be mapped before it is compared
  // with these.
  static constexpr const char* LANG_EN = "English";
  static constexpr const char* LANG_JP = "Japanese";
};

/// Texts used as labels, object names, analytics parameter names and ad placement names.
struct TextDefines {
  static constexpr const char* ENDED = "Ended";
  static constexpr const char* CITY_NOT_UNLOCK_ALL = "Build City";
  static constexpr const char* CITY_UNLOCK_ALL = "Collect";
  static constexpr const char* CAR = "Car";
  static constexpr const char* MAIN_CAR_FTEC = "Car2x5_main";
  // Appending a number needs a std::string first, since adding an int to a const char* moves the
  // pointer. With 3 the result is "Obstacle_3", which an equality test against this text alone
  // misses.
  static constexpr const char* OBSTACLE_NAME = "Obstacle_";
  static constexpr const char* TAG_TRAIL = "TrailPosition";
  static constexpr const char* GACHA_MESSAGE_SPIN_NO_TICKET = "Get more tickets from Daily Reward and Missions";
  static constexpr const char* CITY_MESSAGE_FULLY_UPGRADED = "This area has been fully upgraded";
  // The modes are texts, not enum values, so a switch cannot select on them and a comparison must
  // be by content, upper and lower case included.
  static constexpr const char* GAMEMODE_NORMAL = "Normal";
  static constexpr const char* GAMEMODE_FTEC = "FTEC";
  static constexpr const char* GAMEMODE_MSL = "MSL";
  static constexpr const char* GAMEMODE_ESCAPSE = "Escapse";
  static constexpr const char* GAMEMODE_BOSS = "Boss";
  static constexpr const char* GAMEMODE_FINDCAR = "FindCar";
  static constexpr const char* GAMEMODE_CUSTOM = "Custom";
  static constexpr const char* TRACKING_PARAM_PLACEMENT = "param_placement";
  static constexpr const char* TRACKING_PARAM_MODE = "level_mode";
  static constexpr const char* RV_CHALLENGE_NORMAL_PLAY_AGAIN = "rv_playagain_normalchallenge";
  static constexpr const char* RV_CHALLENGE_HARD_PLAY_AGAIN = "rv_playagain_hardchallenge";
  static constexpr const char* RV_SKIP = "rv_skip";
  static constexpr const char* RV_HINT = "rv_hint";
  static constexpr const char* IV_EXIT_NORMAL = "iv_exit_normal";
  static constexpr const char* IV_EXIT_FTEC = "iv_exit_ftec";
  static constexpr const char* IV_EXIT_MSL = "iv_exit_msl";
  static constexpr const char* IV_EXIT_BUSOUT = "iv_exit_busout";
  static constexpr const char* IV_EXIT_BOSS = "iv_exit_boss";
  static constexpr const char* IV_EXIT_FIND = "iv_exit_find";
  // The value departs from the iv_exit_ pattern of its neighbours, so a filter on that prefix
  // misses it.
  static constexpr const char* IV_EXIT_CHALLENGE = "iv_backfromchallenge";
  static constexpr const char* COIN_SOURCE_BUILDING_CLAIM = "building_claim";
  // Begins with the whole of COIN_SOURCE_BUILDING_CLAIM, so a prefix search for that text matches
  // this one too; an equality test tells them apart.
  static constexpr const char* COIN_SOURCE_BUILDING_CLAIM_X2 = "building_claim_x2";
};

}  // namespace Vexlo
