/*
 * Holds event names as compile-time text, with no state and no sending code of its own. A caller
 * picks a constant from the nested struct and hands its text on, so the text and not the
 * constant's name is what reaches the receiver. Two spellings live side by side, words run
 * together with capitals and lower case with underscores, so a name can't be worked out by rule.
 * Changing a text makes it a different event for whatever matches on it.
 */
#pragma once
// The analytics event names of the feature events; the features decide when they are sent.
#include "core/Singleton.h"

namespace Vexlo {

class TrackingUtils : public SingletonPersistentAutoCreate<TrackingUtils> {
 public:
  // Only static constants, so the names are read through the type, without creating the component.
  // They are plain C strings: == between two of them compares addresses, so matching by content
  // needs strcmp or a string type.
  struct TrackEvent {
    static constexpr const char* HARD_LEVEL_SHOW = "HardLevelShow";
    static constexpr const char* HARD_LEVEL_PLAY = "HardLevelPlay";
    static constexpr const char* HARD_LEVEL_COMPLETE = "HardLevelComplete";
    static constexpr const char* TIME_UP = "TimeUp";
    static constexpr const char* OUT_OF_MOVE = "OutOfMove";
    static constexpr const char* CONTINUE = "Continue";
    static constexpr const char* CHALLENGE_PLAY = "ChallengePlay";
    static constexpr const char* CHALLENGE_COMPLETE = "ChallengeComplete";
    static constexpr const char* CHALLENGE_SHOW = "ChallengeShow";
    static constexpr const char* UNLOCK_CAR = "UnlockCar";
    static constexpr const char* UNLOCK_TRAIL = "UnlockTrail";
    // The text says Show where the constant says NOW; search for ShopShow when following this
    // event.
    static constexpr const char* SHOP_NOW = "ShopShow";
    static constexpr const char* REACH_TRAIL = "ReachTrail";
    static constexpr const char* UNLOCK_ENVIRONMENT = "unlock_environment";
    static constexpr const char* UNLOCK_GRANNY = "unlock_granny";
    static constexpr const char* REACH_ENVIRONMENT = "reach_environment";
    static constexpr const char* REACH_GRANNY = "reach_granny";
    static constexpr const char* COLLECT_INCOME = "collect_income";
    static constexpr const char* CITY_SHOW = "city_show";
    static constexpr const char* BUILD = "build";
    static constexpr const char* TICKET_USE = "ticket_use";
    static constexpr const char* TASK_SHOW = "TaskShow";
    static constexpr const char* TASK_REWARD = "TaskReward";
    static constexpr const char* TASK_COMPLETE = "TaskComplete";
    // Unlike the three task events above, the text carries no Task prefix: it is just Renew.
    static constexpr const char* TASK_RENEW = "Renew";
    static constexpr const char* COIN_SINKS = "coin_sinks";
    static constexpr const char* COIN_SOURCES = "coin_sources";
    static constexpr const char* TOURNAMENT_SHOW = "tournament_show";
    static constexpr const char* TOURNAMENT_JOIN = "tournament_join";
    static constexpr const char* TOURNAMENT_COMPLETE = "tournament_complete";
    // The texts of these three leave out the word Car: FindShow, FindPlay and FindComplete.
    static constexpr const char* FIND_CAR_SHOW = "FindShow";
    static constexpr const char* FIND_CAR_PLAY = "FindPlay";
    static constexpr const char* FIND_CAR_COMPLETE = "FindComplete";
    static constexpr const char* LEVEL_UP = "level_up";
    /// A prefix: the level number follows.
    static constexpr const char* LEVEL_X_COMPLETED = "LevelComplete_";
    static constexpr const char* CLASSIC_CHALLENGE_COMPLETE = "ClassicChallengeComplete";
    static constexpr const char* ADVANCED_CHALLENGE_COMPLETE = "AdvancedChallengeComplete";
    static constexpr const char* ENTER_CITY = "EnterCity";
    static constexpr const char* USING_HINT = "UsingHint";
    static constexpr const char* USING_SKIP = "UsingSkip";
    static constexpr const char* USING_BLACK_HOLE = "use_booster_blackhole";
    static constexpr const char* USING_SPEED_BOOST = "use_speed_boost";
    static constexpr const char* BUY_BOOSTER_BLACK_HOLE = "buy_booster_blackhole";
    static constexpr const char* LEADERBOARD_OPEN = "leaderboard_open";
    static constexpr const char* UNLOCK_PARKING_SLOT = "unlock_slot_bus";
  };
};

}  // namespace Vexlo
