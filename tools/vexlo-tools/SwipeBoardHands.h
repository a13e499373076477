#pragma once
// What the swipe-board tools share: the reads of the live board (`swipe build`, `swipe play`) — when
// the camera frames the board, the script word of a board direction, the hint search's steps over
// the cars as they rest now — and the player of a swipe board and of a challenge from its tile, which
// `swipe play` and `live play` both play through their own hands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/HintSearch.h"
#include "core/GameMode.h"

namespace engine {
class Button;
}  // namespace engine

namespace tools {

/// The gameplay camera has ended its move to the board: until then the cars are off screen.
bool SwipeBoardFramed();
/// up, down, left or right: a swipe line's word for the board direction.
const char* SwipeDirName(Vexlo::EMoveDirection direction);
/// The hint search over the current level's walls and the resting cars (a challenge drives no
/// puzzle model of its own): its steps in order, each naming a live car by CarIdForHint.
std::vector<Vexlo::PHintInfo> RestingBoardHint();

/// How a scripted player acts, each action through the driver and into its script: taps a button by
/// its path, runs frames, swipes a car by its path, notes a script comment.
struct SwipeHands {
  std::function<void(const std::string&)> tapPath;
  std::function<void(int)> frames;
  std::function<void(const std::string& path, const std::string& direction)> swipe;
  std::function<void(const std::string&)> note;
};

/// A scripted player of swipe boards: it swipes the step tutorial's car, or else the first step of
/// the hint search over the resting cars, and gives a level up after 5 minutes of game time.
class SwipeBoardPlayer {
 public:
  enum class Outcome { Won, Lost, TimedOut, Stuck };
  /// A lost challenge is replayed from the fail dialog up to this many tries in all.
  static constexpr int kTries = 3;

  explicit SwipeBoardPlayer(SwipeHands hands) : hands_(std::move(hands)) {}

  /// A transcript line: "board built" tells that the board is up.
  void See(const std::string& line);
  /// The board has been built since the last Forget.
  bool Built() const { return built_; }
  /// The next board is still to be built (an entry, a replay, a continue).
  void Forget() { built_ = false; }
  /// The level's game time runs from now; Stop ends it.
  void StartClock();
  void StopClock() { levelStart_ = -1; }
  bool OverTime() const;
  /// Frames until done holds; false after the runner's bound or once the level's time is up.
  bool WaitUntil(const std::function<bool()>& done) const;
  /// Taps the button once a player could press it; the reason when it never could.
  std::string TapButton(engine::Button* button, const std::string& what) const;

  /// The board is in play and takes a swipe: touch on, no blocker, the camera on the board, no
  /// car popping in and no challenge tutorial overlay holding the swipes.
  static bool TakesSwipes();
  /// The challenge camera has ended its move; in the variants the camera stands still with every
  /// car where a press reaches it.
  static bool InView();
  /// The win or the fail dialog is up.
  static bool Decided();
  /// Swipes until the level is decided, each step once every car rests.
  Outcome PlayBoard();
  /// The fail dialog's replay: the level builds again here.
  std::string Replay();

  /// From the home screen, its pop-ups taken: the Challenge tab, until the challenge dialog shows.
  std::string OpenChallengeTab() const;
  /// From the challenge dialog: the difficulty's tab (the dialog's tutorial keeps it on the normal
  /// one), then the challenge's tile, once to buy it and once to play it (or to replay it after a
  /// video), printing 'play enter Escapse <difficulty> <k>'.
  std::string EnterChallenge(Vexlo::ChallengeDifficulty difficulty, int32_t k);
  /// From the tile's play to the end of its win (the challenge dialog back at home), replays
  /// included; won and retries count up. `atBoard`, when given, runs once the board first takes
  /// swipes and ends the challenge there with its reason when it returns one.
  std::string PlayChallenge(Vexlo::ChallengeDifficulty difficulty, int32_t k, int32_t& won, int32_t& retries,
                            const std::function<std::optional<std::string>()>& atBoard = {});
  /// Claims a first win (a repeated one closes by itself) and waits for the way home.
  bool FinishChallengeWin() const;

 private:
  SwipeHands hands_;
  bool built_ = false;
  int64_t levelStart_ = -1;
};

/// The home screen's tab of that name (DialogMainMenu::TAB_*), or null.
engine::Button* HomeTabButton(const std::string& name);
/// The home screen, its show ended (what it opens on its way in has opened), and no scene change.
bool HomeSettled();
/// normal or hard, as the tools print a challenge's difficulty.
const char* ChallengeDifficultyWord(Vexlo::ChallengeDifficulty difficulty);

}  // namespace tools
