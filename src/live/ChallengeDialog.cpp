/*
 * Builds and runs the challenge dialog: two tabs of challenge tiles, their lock panels and a
 * tutorial pointer. Each showing switches the panel off and on, so ChallengePanel::OnEnable gives
 * the tiles of an unlocked tab the numbers of the current page, and each tile derives its state
 * from the challenge record and the level rules. A tap goes by that state to ChallengeController,
 * directly or after a rewarded video, and a saved change comes back through OnSaved to redraw the
 * one tile concerned. The open tab lives in ChallengeController::selectedTab, which the red-dot
 * test also sets. The template must build both tabs before the lock panels, which attach to them.
 */
#include "live/ChallengeDialog.h"

#include <string>

#include "app/AdsManager.h"
#include "app/SceneGameManager.h"
#include "core/EventDispatch.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "game/GameAudioController.h"
#include "live/ChallengeController.h"
#include "live/ChallengeLevels.h"
#include "live/NotifyController.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/MultiImageTargetGraphics.h"
#include "ui/TutorialPointers.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

using CState = Game::Challenge::State;
// The order matters: MakeTile fills the tile's layouts in this order and ShowLayout picks one by
// the numeric value of the state.
constexpr const char* kLayoutNames[] = {"LockedByLevel", "LockedByCoin", "UnlockedNotPlay", "Lose", "Win"};
constexpr ChallengeDifficulty kTabs[] = {ChallengeDifficulty::Normal, ChallengeDifficulty::Hard};

// Strips spaces at the end only, so "Level " becomes "Level"; a text of spaces alone becomes
// empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// This and SetText skip an unset reference, so a tile or panel without some widget still works.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// ---- template pieces ----

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const std::string& text = {}) {
  return engine::CreatePlacedText(name, parent, pos, size, fontSize, text);
}

// The image and the button share one object. A caption is a separate child that the caller adds
// where it wants one.
engine::Button* ButtonOf(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                         const char* sprite) {
  engine::GameObject* g = engine::CreatePlacedUi(name, parent, pos, size);
  auto* image = g->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  auto* b = g->AddComponent<engine::Button>();
  b->targetGraphic = image;
  return b;
}

// Builds one tile with a layout per state. It shows no number, price or reward until Init fills
// them in.
ChallengeItem* MakeTile(engine::Transform* content, int index) {
  // Three columns, filled row by row around the centre: index 4 is column 1, row 1, so x = -280 +
  // 280 = 0 and y = 300 - 300 = 0; index 8 lands at 280, -300.
  const float x = -280.0f + 280.0f * static_cast<float>(index % 3);
  const float y = 300.0f - 300.0f * static_cast<float>(index / 3);
  engine::GameObject* tile = engine::CreatePlacedUi("Tile" + std::to_string(index), content, {x, y}, {250, 280});
  tile->AddComponent<engine::Image>()->SetSprite("ChallengeTile");
  auto* item = tile->AddComponent<ChallengeItem>();
  item->_txtChallengeLevel = Label("_txtChallengeLevel", tile->transform(), {0, 100}, {220, 60}, 44);
  for (int s = 0; s < 5; ++s) {
    engine::GameObject* layout = engine::CreatePlacedUi(kLayoutNames[s], tile->transform(), {0, -30}, {240, 200});
    item->_layouts[static_cast<size_t>(s)] = layout;
    // All five start hidden; ShowLayout later turns on exactly one.
    layout->SetActive(false);
  }
  engine::Transform* byLevel = item->_layouts[0]->transform();
  item->_txtLevelNeedToUnlock = Label("_txtLevelNeedToUnlock", byLevel, {0, 0}, {230, 120}, 30);
  engine::Transform* byCoin = item->_layouts[1]->transform();
  item->_btnUnlock = ButtonOf("_btnUnlock", byCoin, {0, -50}, {200, 80}, "ButtonGreen");
  // The priced and the free holder lie on the same spot of the button, so Init must show one and
  // hide the other.
  item->_holderPriceUnlockNormally =
      engine::CreatePlacedUi("_holderPriceUnlockNormally", item->_btnUnlock->transform(), {0, 0}, {180, 70});
  item->_txtPriceToUnlock = Label("_txtPriceToUnlock", item->_holderPriceUnlockNormally->transform(), {20, 0}, {130, 60}, 36);
  item->_holderPriceUnlockFree =
      engine::CreatePlacedUi("_holderPriceUnlockFree", item->_btnUnlock->transform(), {0, 0}, {180, 70});
  Label("_txtFree", item->_holderPriceUnlockFree->transform(), {0, 0}, {170, 60}, 36, "Free");
  // Grey is only a look here. The button still takes the tap, so a player short of coins gets the
  // controller's notice.
  item->_greyUnlock = item->_btnUnlock->gameObject()->AddComponent<MultiImageTargetGraphicsGrayscale>();
  item->_txtCoinToWin =
      Label("_txtCoinToWin", engine::CreatePlacedUi("_rewardCoin", byCoin, {0, 40}, {200, 50})->transform(), {0, 0},
            {200, 50}, 32);
  engine::Transform* ready = item->_layouts[2]->transform();
  item->_btnPlay = ButtonOf("_btnPlay", ready, {0, -50}, {200, 80}, "ButtonGreen");
  Label("_txtPlay", item->_btnPlay->transform(), {0, 0}, {190, 70}, 36, "Play");
  // The coin-locked, ready and lost layouts each have their own reward label, and Init writes the
  // same amount into all three. The won layout shows "Completed" instead.
  item->_txtCoinToWin1 =
      Label("_txtCoinToWin1", engine::CreatePlacedUi("_rewardCoin1", ready, {0, 40}, {200, 50})->transform(), {0, 0},
            {200, 50}, 32);
  engine::Transform* lost = item->_layouts[3]->transform();
  item->_btnPlayLoseAgain = ButtonOf("_btnPlayLoseAgain", lost, {0, -50}, {200, 80}, "ButtonVideo");
  item->_txtCoinToWinWhenLose =
      Label("_txtCoinToWinWhenLose", engine::CreatePlacedUi("_rewardCoinLose", lost, {0, 40}, {200, 50})->transform(),
            {0, 0}, {200, 50}, 32);
  engine::Transform* won = item->_layouts[4]->transform();
  item->_btnPlayAgain = ButtonOf("_btnPlayAgain", won, {0, -50}, {200, 80}, "ButtonVideo");
  Label("_txtWon", won, {0, 40}, {200, 50}, 32, "Completed");
#ifdef VEXLO_DEV_TOOLS
  item->_btnCheatWin = ButtonOf("_btnCheatWin", tile->transform(), {100, 120}, {40, 40}, "ButtonCheat");
#endif
  return item;
}

// Fills the panel's fields for one tab; the Hard and Normal fields mirror each other, so a new
// widget needs a field on both sides unless it comes after the early return.
void BuildTab(ChallengePanel& panel, ChallengeDifficulty tab, engine::Transform* root) {
  const bool hard = tab == ChallengeDifficulty::Hard;
  engine::GameObject* content = engine::CreatePlacedUi(hard ? "_tabHard" : "_tabNormal", root, {0, -100}, {900, 1100});
  engine::GameObject* items = engine::CreatePlacedUi(hard ? "_contentItemsHard" : "_contentItemsNormal",
                                                     content->transform(), {0, 0}, {860, 920});
  (hard ? panel._tabHard : panel._tabNormal) = content;
  (hard ? panel._contentItemsHard : panel._contentItemsNormal) = items->transform();
  auto& tiles = hard ? panel.ChallengeItemHardObject : panel.ChallengeItemNormalObject;
  // The position in this list is the offset from the page's first number in ChallengePanel::Init,
  // so the order of creation is the order of the challenges.
  for (int i = 0; i < ChallengeSave::kPageSize; ++i) tiles.emplace_back(MakeTile(items->transform(), i));
  engine::Button* button = ButtonOf(hard ? "_btnHard" : "_btnNormal", root, {hard ? 200.0f : -200.0f, 560}, {360, 100}, "TabButton");
  (hard ? panel._btnHard : panel._btnNormal) = button;
  engine::GameObject* active = engine::CreatePlacedUi(hard ? "_layoutBtnHardActive" : "_layoutBtnNormalActive",
                                                      button->transform(), {0, 0}, {360, 100});
  Label("_txt", active->transform(), {0, 0}, {340, 90}, 44, hard ? "Hard" : "Normal");
  engine::GameObject* inactive = engine::CreatePlacedUi(hard ? "_layoutBtnHardInactive" : "_layoutBtnNormalInactive",
                                                        button->transform(), {0, 0}, {360, 100});
  Label("_txt", inactive->transform(), {0, 0}, {340, 90}, 40, hard ? "Hard" : "Normal");
  (hard ? panel._layoutBtnHardActive : panel._layoutBtnNormalActive) = active;
  (hard ? panel._layoutBtnHardInactive : panel._layoutBtnNormalInactive) = inactive;
  // The scroll area and the page progress exist on the normal tab only. ChallengePanel::Init stops
  // early for the hard tab to match.
  if (hard) return;
  panel._scrollRectNomal = content->AddComponent<engine::ScrollRect>();
  engine::GameObject* bar = engine::CreatePlacedUi("_progressNormal", content->transform(), {0, 500}, {600, 50});
  panel._imgFillProgressNormal = engine::CreatePlacedUi("_imgFillProgressNormal", bar->transform(), {0, 0}, {600, 50})
                                     ->AddComponent<engine::Image>();
  panel._txtProgressNormal = Label("_txtProgressNormal", bar->transform(), {0, 0}, {200, 50}, 32);
  panel._txtNeedToCompleteMoreXLevel = Label("_txtNeedToCompleteMoreXLevel", content->transform(), {0, 440}, {700, 50}, 32);
}

// Needs both tabs built: the locked panels become children of _tabNormal and _tabHard, and the
// tile containers are dereferenced without a test.
void BuildLock(ChallengePanel& panel, engine::Transform* root) {
  engine::GameObject* g = engine::CreatePlacedUi("_ChallengePanelLock", root, {0, -100}, {900, 1100});
  auto* lock = g->AddComponent<ChallengePanelLock>();
  lock->_panelNormalLocked =
      engine::CreatePlacedUi("_panelNormalLocked", panel._tabNormal->transform(), {0, 0}, {860, 600});
  // The unlocked side is the tile container itself, so locking a tab hides its tiles and shows the
  // locked panel in their place.
  lock->_panelNormalUnLocked = panel._contentItemsNormal->gameObject();
  engine::Transform* normal = lock->_panelNormalLocked->transform();
  lock->_txtLevelNormalX = Label("_txtLevelNormalX", normal, {0, 100}, {800, 120}, 40);
  lock->_imgFillProgressNormal =
      engine::CreatePlacedUi("_imgFillProgressNormal", normal, {0, -40}, {600, 50})->AddComponent<engine::Image>();
  lock->_txtUnlockNormalProgress = Label("_txtUnlockNormalProgress", normal, {0, -40}, {200, 50}, 32);
  lock->_panelHardLocked = engine::CreatePlacedUi("_panelHardLocked", panel._tabHard->transform(), {0, 0}, {860, 600});
  lock->_panelHardUnLocked = panel._contentItemsHard->gameObject();
  engine::Transform* hard = lock->_panelHardLocked->transform();
  // This fixed text repeats the number of ChallengeController::kNormalWinsForHard, so the two must
  // change together. The normal panel gets its number from SetUI.
  Label("_txtHardLocked", hard, {0, 100}, {800, 120}, 40, "Win 10 normal challenges");
  lock->_imgFillProgressHard =
      engine::CreatePlacedUi("_imgFillProgressHard", hard, {0, -40}, {600, 50})->AddComponent<engine::Image>();
  lock->_txtUnlockHardProgress = Label("_txtUnlockHardProgress", hard, {0, -40}, {200, 50}, 32);
  panel._ChallengePanelLock = lock;
}

}  // namespace

// ---- the tile ----

void ChallengeItem::Init(ChallengeDifficulty difficulty, int32_t level) {
  // True on the first Init and whenever the tile takes another number; the lookup and its error
  // log then run once, not at every showing.
  const bool moved = !playable_.has_value() || difficulty != Difficulty || level != Level;
  Difficulty = difficulty;
  Level = level;
  if (moved) {
    // Looked up once per number the tile shows: each showing re-initialises the same numbers.
    playable_ = ChallengeLevel(difficulty, level) != nullptr;
    if (!*playable_)
      engine::Log::Error(std::string("[Challenge] no level for ") + ChallengeSave::DifficultyName(difficulty) + " " +
                         std::to_string(level) + "; its tile stays locked");
  }
  const int32_t cost = ChallengeController::GetUnlockCost(difficulty, level);
  // A cost of 0, as for normal challenge 0, shows "Free" and leaves the price text untouched.
  SetActive(_holderPriceUnlockFree, cost <= 0);
  SetActive(_holderPriceUnlockNormally, cost > 0);
  if (cost > 0) SetText(_txtPriceToUnlock, Utils::FormatNumberDisplay(cost));
  const std::string reward = Utils::FormatNumberDisplay(ChallengeController::GetReward(difficulty, level));
  for (const auto* label : {&_txtCoinToWin, &_txtCoinToWin1, &_txtCoinToWinWhenLose}) SetText(*label, reward);
  UpdateState();
  engine::Ref<ChallengeItem> self(this);
  // The four buttons share one handler, which decides by State; only one layout is visible at a
  // time. Old listeners go first because Init runs again at each showing, and a second listener
  // would make one tap act twice.
  for (const auto* button : {&_btnUnlock, &_btnPlay, &_btnPlayAgain, &_btnPlayLoseAgain}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAllListeners();
    (*button)->onClick.AddListener([self] {
      if (self) self->OnClick_ChallengeItem();
    });
  }
#ifdef VEXLO_DEV_TOOLS
  if (_btnCheatWin) _btnCheatWin->onClick.RemoveAllListeners();
#endif
}

// Works out what the tile shows without saving anything. It runs from Init and again through
// OnSaved after a saved change.
void ChallengeItem::UpdateState() {
  const ChallengeSave* save = ChallengeSave::Ins();
  // Without a record or an entry the level rule alone decides.
  const ChallengeSaveData* entry = save ? save->GetChallengeSaveData(Difficulty, Level) : nullptr;
  // A number without a level stays locked, whatever its entry says, so a tap plays nothing.
  const bool playable = playable_.value_or(true);
  // An entry past LockedByLevel is taken as it is. A missing entry, or one still LockedByLevel, is
  // tested against the level rule, so a challenge just reached shows its price even before its
  // entry has been moved on.
  CState shown = CState::LockedByLevel;
  if (playable && entry != nullptr && entry->state != CState::LockedByLevel) shown = entry->state;
  else if (playable && ChallengeController::CheckConditionToUnlockByLevel(Difficulty, Level)) shown = CState::LockedByCoin;
  // Must come before RefreshGrey, which reads the State set here.
  ShowLayout(shown);
  // Numbers count from 0 but players see them from 1: challenge 0 reads "1".
  SetText(_txtChallengeLevel, std::to_string(Level + 1));
  RefreshGrey();
}

void ChallengeItem::ShowLayout(CState state) {
  for (auto& layout : _layouts) SetActive(layout, false);
  SetActive(_layouts[static_cast<size_t>(state)], true);
  if (state == CState::LockedByLevel) {
    const int32_t required = ChallengeController::GetLevelRequiredToUnlock(Difficulty, Level);
    const bool hard = Difficulty == ChallengeDifficulty::Hard;
    // "TXT_LEVEL" carries the HUD's trailing space; the tile puts its own.
    const std::string what = Trimmed(engine::Localization::Get(hard ? "TXT_NORMAL_CHALLENGE" : "TXT_LEVEL"));
    // The hard requirement is a normal challenge number counted from 0, so 4 is shown as 5. The
    // normal requirement is a classic level and is shown unchanged.
    SetText(_txtLevelNeedToUnlock, "Complete " + what + " " + std::to_string(hard ? required + 1 : required));
  }
  State = state;
}

void ChallengeItem::RefreshGrey() {
  const UserProfileData* profile = UserProfileData::Ins();
  const int32_t cost = ChallengeController::GetUnlockCost(Difficulty, Level);
  // Grey needs a coin-locked tile with a real price above the player's coins: at a price of 100,
  // 99 coins give grey and 100 do not. Free tiles, and tiles without a profile, stay coloured.
  grey_ = State == CState::LockedByCoin && profile != nullptr && cost > 0 && profile->Coin < cost;
  if (_greyUnlock) _greyUnlock->Grayscale(grey_);
}

void ChallengeItem::Start() {
  engine::Ref<ChallengeItem> self(this);
  // A purchase on one tile can put the others out of reach, so each tile checks its price again
  // whenever the coins change. The listener is filed under the tile's game object, which is how
  // OnDestroy finds it.
  EventDispatch::AddEvent(gameObject(), [self](const std::any&) {
    if (self) self->RefreshGrey();
  }, "CoinChange");
}

void ChallengeItem::OnDestroy() { EventDispatch::RemoveEvent(gameObject()); }

void ChallengeItem::OnClick_ChallengeItem() {
  // Taps during a scene change are dropped before the sound, so a second tap cannot start another
  // challenge while the first one loads.
  if (SceneGameManager::IsInSceneTransition) return;
  GameAudioController::PlayButtonAudio();
  switch (State) {
    case CState::LockedByLevel: return;
    // The tile is not redrawn here; a saved purchase reaches it through OnSaved and UpdateState.
    case CState::LockedByCoin: ChallengeController::UnlockChallengeByCoin(Difficulty, Level); return;
    case CState::UnlockedNotPlay:
      // Takes the pointer away and gives the tabs their touch back before the challenge starts.
      if (UIDialogController* dialogs = UIDialogController::Instance())
        if (auto* dialog = dialogs->GetDialog<ChallengeDialog>(false)) dialog->TutorialUnlockVisibility(false);
      ChallengeController::PlayChallenge(Level, Difficulty);
      return;
    case CState::Lose:
    case CState::Win: {
      GameUIController* hud = GameUIController::Ins();
      // The HUD takes no input while the video is up. The callback must turn it back on whether or
      // not the video was watched, or the HUD would stay dead.
      if (hud) hud->SetInteractGameCanvas(false);
      const PlaySession& session = GameController::Session();
      // Copied so that the callback does not depend on the tile, which may show another number or
      // be gone when the video ends.
      const int32_t level = Level;
      const ChallengeDifficulty difficulty = Difficulty;
      Dravolin::AdsManager::ShowRewardBasedVideo(
          [level, difficulty](bool watched) {
            // An unwatched video starts nothing; the tile keeps its state.
            if (watched) ChallengeController::PlayChallenge(level, difficulty);
            if (GameUIController* h = GameUIController::Ins()) h->SetInteractGameCanvas(true);
          },
          difficulty == ChallengeDifficulty::Hard ? "rv_playagain_hardchallenge" : "rv_playagain_normalchallenge", true,
          Utils::ToStringCustom(session.GameMode, session.GameType));
      return;
    }
  }
}

// ---- the lock panels ----

bool ChallengePanelLock::CheckLockPanel(ChallengeDifficulty difficulty) {
  // Filled in by IsPanelLocked: the 10 wins for hard, or the classic level for normal.
  int32_t target = 0;
  const bool locked = ChallengeController::IsPanelLocked(difficulty, target);
  if (difficulty == ChallengeDifficulty::Normal) {
    SetActive(_panelNormalLocked, locked);
    SetActive(_panelNormalUnLocked, !locked);
  } else {
    SetActive(_panelHardLocked, locked);
    SetActive(_panelHardUnLocked, !locked);
  }
  if (locked) SetUI(difficulty, target);
  // The panel uses this result to leave the tiles of a locked tab alone.
  return locked;
}

void ChallengePanelLock::SetUI(ChallengeDifficulty difficulty, int32_t levelNeedToUnlock) {
  const ChallengeSave* save = ChallengeSave::Ins();
  const UserProfileData* profile = UserProfileData::Ins();
  // Hard counts won normal challenges, normal uses the classic level counter. With 7 normal wins
  // of 10 the hard panel reads "7/10" and its bar is filled to 0.7.
  const int32_t done = difficulty == ChallengeDifficulty::Hard
                           ? (save ? save->NumOfGames(ChallengeDifficulty::Normal, CState::Win) : 0)
                           : (profile ? profile->CurrentlevelClassic : 0);
  // A target of 0 gives an empty bar instead of a division by zero.
  const float fill = levelNeedToUnlock > 0 ? static_cast<float>(done) / static_cast<float>(levelNeedToUnlock) : 0.0f;
  const std::string progress = std::to_string(done) + "/" + std::to_string(levelNeedToUnlock);
  if (difficulty == ChallengeDifficulty::Hard) {
    SetText(_txtUnlockHardProgress, progress);
    if (_imgFillProgressHard) _imgFillProgressHard->SetFillAmount(fill);
    // The hard panel's sentence is fixed in the template, so only the normal one goes on to fill
    // in its text.
    return;
  }
  SetText(_txtUnlockNormalProgress, progress);
  std::string desc = engine::Localization::Get("TXT_CHALLENGE_DESC_LOCKED");
  // Only the first "{0}" is replaced; a translation without one is shown as it is.
  if (size_t at = desc.find("{0}"); at != std::string::npos) desc.replace(at, 3, std::to_string(levelNeedToUnlock));
  SetText(_txtLevelNormalX, desc);
  if (_imgFillProgressNormal) _imgFillProgressNormal->SetFillAmount(fill);
}

// ---- the panel ----

ChallengeItem* ChallengePanel::GetChallengeItem(ChallengeDifficulty difficulty, int32_t level) {
  // No panel alive, or a number outside the page shown, gives null, and OnSaved then has nothing
  // to redraw.
  if (Ins == nullptr) return nullptr;
  const auto& tiles = difficulty == ChallengeDifficulty::Hard ? Ins->ChallengeItemHardObject : Ins->ChallengeItemNormalObject;
  for (const auto& tile : tiles)
    if (tile && tile->Level == level && tile->Difficulty == difficulty) return tile.Get();
  return nullptr;
}

void ChallengePanel::Awake() {
  Ins = this;
  // Captures no panel: it finds the tile through Ins at each call, so it follows whichever panel
  // is current.
  ChallengeController::OnSaved = [](ChallengeDifficulty difficulty, int32_t level) {
    if (ChallengeItem* tile = GetChallengeItem(difficulty, level)) tile->UpdateState();
  };
  engine::Ref<ChallengePanel> self(this);
  // Wired once in Awake, unlike the tile buttons. Passing false makes a press on the open tab play
  // its sound and do nothing else.
  for (ChallengeDifficulty tab : kTabs) {
    const auto& button = tab == ChallengeDifficulty::Hard ? _btnHard : _btnNormal;
    if (button)
      button->onClick.AddListener([self, tab] {
        GameAudioController::PlayButtonAudio();
        if (self) self->ShowTab(tab, false);
      });
  }
}

void ChallengePanel::OnDestroy() {
  // If another panel has already taken over Ins, its pointer and its OnSaved listener must stay.
  if (Ins != this) return;
  Ins = nullptr;
  ChallengeController::OnSaved = nullptr;
}

void ChallengePanel::OnEnable() {
  // Comes before the tiles are set up, so they read the entries as this call leaves them.
  if (ChallengeSave* save = ChallengeSave::Ins()) save->RecoverClaims();
  Init(ChallengeDifficulty::Normal);
  Init(ChallengeDifficulty::Hard);
  // Runs after both Inits because it reads the tiles' State. It is forced because the tab asked
  // for is already the selected one and would otherwise be skipped.
  ShowTab(ChallengeController::selectedTab, true);
}

// Sets up one tab: the lock test, then the tiles if it is open, then the page progress for the
// normal tab.
void ChallengePanel::Init(ChallengeDifficulty tab) {
  const bool locked = _ChallengePanelLock && _ChallengePanelLock->CheckLockPanel(tab);
  auto& tiles = tab == ChallengeDifficulty::Hard ? ChallengeItemHardObject : ChallengeItemNormalObject;
  if (!locked) {
    ChallengeSave* save = ChallengeSave::Ins();
    const int32_t start = save ? save->GetStartLevelToShowNineItems(tab) : 0;
    // The page's numbers follow on from its start: with start 18, the tile at index 0 shows
    // challenge 18 and the one at index 4 shows 22.
    for (size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]) tiles[i]->Init(tab, start + static_cast<int32_t>(i));
  }
  if (tab == ChallengeDifficulty::Hard) return;
  int32_t won = 0;
  // The tiles of a locked tab were not set up this time, so their State is not counted and the
  // progress reads 0.
  if (!locked)
    for (const auto& tile : tiles) won += tile && tile->State == CState::Win ? 1 : 0;
  // For a page of nine with 4 won, the label reads "4/9", the bar is filled to about 0.44 and 5
  // are left.
  const int32_t left = ChallengeSave::kPageSize - won;
  SetText(_txtProgressNormal, std::to_string(won) + "/" + std::to_string(ChallengeSave::kPageSize));
  if (_imgFillProgressNormal) _imgFillProgressNormal->SetFillAmount(static_cast<float>(won) / ChallengeSave::kPageSize);
  const UserProfileData* profile = UserProfileData::Ins();
  // In Japanese the number stands between two translated parts, so it cannot simply follow a fixed
  // first word.
  SetText(_txtNeedToCompleteMoreXLevel,
          profile && profile->Language == "Japanese"
              ? engine::Localization::Get("TXT_MORE") + std::to_string(left) + engine::Localization::Get("TXT_COMPLETE")
              : "Complete " + std::to_string(left) + " more");
}

void ChallengePanel::ShowTab(ChallengeDifficulty tab, bool forceShow) {
  if (tab == ChallengeController::selectedTab && !forceShow) return;
  const bool hard = tab == ChallengeDifficulty::Hard;
  SetActive(_layoutBtnNormalActive, !hard);
  SetActive(_layoutBtnNormalInactive, hard);
  SetActive(_layoutBtnHardActive, hard);
  SetActive(_layoutBtnHardInactive, !hard);
  // Opening a tab marks its coin-locked challenges as seen; the red dot counts only unseen ones.
  // Tiles in other states are not marked.
  if (ChallengeSave* save = ChallengeSave::Ins())
    for (const auto& tile : hard ? ChallengeItemHardObject : ChallengeItemNormalObject)
      if (tile && tile->State == CState::LockedByCoin) save->Seen(tab, tile->Level);
  SetActive(_tabNormal, !hard);
  SetActive(_tabHard, hard);
  // Kept in the controller rather than the panel, so the next showing opens on this tab unless the
  // red-dot test picks another.
  ChallengeController::selectedTab = tab;
}

// Covers the tab buttons and the scrolling only. The tiles' own buttons stay live, so the one
// under the tutorial pointer can still be tapped.
void ChallengePanel::SetTouchEnable(bool isEnable) {
  if (_btnNormal) _btnNormal->SetInteractable(isEnable);
  if (_btnHard) _btnHard->SetInteractable(isEnable);
  if (_scrollRectNomal) _scrollRectNomal->SetEnabled(isEnable);
}

// ---- the dialog ----

void ChallengeDialog::Show() {
  if (_challengePanel) {
    engine::GameObject* panel = _challengePanel->gameObject();
    // Each showing sets the tiles up again.
    if (panel->activeSelf()) panel->SetActive(false);
    // Turning the panel on runs ChallengePanel::OnEnable, so the tiles are ready before the base
    // shows the dialog. A panel that was already on would not run it, hence the switch off first.
    panel->SetActive(true);
  }
  TitledDialog::Show();
}

void ChallengeDialog::ShowWithFade() {
  // A second call while shown must not set the opacity back to 0 and start another fade.
  if (IsShowed()) return;
  if (canvasGroup) {
    // Starts from transparent so that no fully opaque frame appears first. Without a canvas group
    // the dialog is shown with no fade from here.
    canvasGroup->SetAlpha(0.0f);
    seqShow = engine::Sequence::Create();
    seqShow.Append(UiTween::Fade(canvasGroup.Get(), 1.0f, 0.35f).SetEase(engine::EaseType::OutSine));
  }
  Show();
}

void ChallengeDialog::HideWithFade(float duration) {
  if (!IsShowed()) return;
  if (canvasGroup) {
    seqHide = engine::Sequence::Create();
    seqHide.Append(UiTween::Fade(canvasGroup.Get(), 0.0f, duration).SetEase(engine::EaseType::InSine));
  }
  // The virtual Hide still runs, so a faded exit also ends the tutorial and checks the red dot.
  Hide();
}

void ChallengeDialog::Awake() {
  TitledDialog::Awake();
  engine::Ref<ChallengeDialog> self(this);
  // Both listener lists are static and can outlive this dialog, so each listener tests its
  // reference before using it.
  ChallengeController::ActionPlayChallengeLevel.push_back([self](int32_t, ChallengeDifficulty) {
    if (self) self->HideTutorialUnlockChallenge();
  });
  ChallengeController::ActionUnlockChallengeSucces.push_back([self](int32_t, ChallengeDifficulty) {
    // After the purchase the pointer stays where it is and only its text changes: the Play button
    // takes the same place on the tile as the Unlock button did.
    if (self && self->IsInTutorialUnlock()) self->UpdateTutorialBundle("Play challenge", 0.5f);
  });
}

// Pointer and touch go opposite ways: true shows the pointer and blocks the tabs and scrolling.
// False gives the touch back even if no pointer was showing.
void ChallengeDialog::TutorialUnlockVisibility(bool status) {
  if (status) ShowTutorialUnlockChallenge();
  else if (IsInTutorialUnlock()) HideTutorialUnlockChallenge();
  if (_challengePanel) _challengePanel->SetTouchEnable(!status);
}

void ChallengeDialog::ShowTutorialUnlockChallenge() {
  // Ends an earlier reveal first, so that two sequences never drive the same marker.
  _seqTutorial.Kill();
  _seqTutorial = TutorialPointer::Reveal(_markerTouchChallenge.Get(), 10.0f, "Unlock challenge level");
  _seqTutorial.SetTarget(this);
}

void ChallengeDialog::HideTutorialUnlockChallenge() {
  // The home screen must hear that the tutorial is over, or it would stay locked.
  if (UIDialogController* dialogs = UIDialogController::Instance())
    if (auto* home = dialogs->GetDialog<DialogMainMenu>(false)) home->ListenChallengeTutorialCompleted();
  // Stopped before the marker is hidden, so that a reveal still running no longer acts on it.
  _seqTutorial.Kill();
  SetActive(_markerTouchChallenge, false);
}

void ChallengeDialog::UpdateTutorialBundle(const std::string& content, float durationAnimText) {
  TutorialPointer::Retype(_markerTouchChallenge.Get(), content, durationAnimText);
}

void ChallengeDialog::OnClickClose() {
  TitledDialog::OnClickClose();
  UIDialogController* dialogs = UIDialogController::Instance();
  DialogMainMenu* home = dialogs != nullptr ? dialogs->GetDialog<DialogMainMenu>(false) : nullptr;
  // Goes back to the home tab only if the challenge tab is still selected; a tab chosen in the
  // meantime is kept.
  if (home != nullptr && home->_tabSystem && home->_tabSystem->CurTabSelected == DialogMainMenu::TAB_CHALLENGE)
    home->_tabSystem->SetTab(DialogMainMenu::TAB_HOME);
}

// The marker's active state is the only record of the tutorial, so hiding the marker by other
// means also ends it for this test.
bool ChallengeDialog::IsInTutorialUnlock() const { return _markerTouchChallenge && _markerTouchChallenge->activeSelf(); }

void ChallengeDialog::Hide() {
  // Leaving under the pointer must not keep the home screen locked.
  if (IsInTutorialUnlock()) TutorialUnlockVisibility(false);
  // Opening a tab or spending coins may have changed what the red dot depends on, so it is tested
  // again on leaving.
  NotifyController::CheckNoti(NotifyController::Subject::Challenge);
  TitledDialog::Hide();
}

void ChallengeDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<ChallengeDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = TitledDialog::BuildTemplate<ChallengeDialog>("ChallengeDialog", parent, "Challenges");
    auto& dialog = *root->GetComponent<ChallengeDialog>();
    engine::GameObject* panelObject =
        engine::CreatePlacedUi("_challengePanel", dialog._pnlContent->transform(), {0, 0}, {900, 1300});
    // Stays off until Show turns it on; by then the tabs, buttons and lock that the panel's Awake
    // and OnEnable use are in place.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<ChallengePanel>();
    for (ChallengeDifficulty tab : kTabs) BuildTab(*panel, tab, panelObject->transform());
    BuildLock(*panel, panelObject->transform());
    dialog._challengePanel = panel;
    // Over the first tile of the normal tab; it takes no touch, the panel's switch holds the rest.
    dialog._markerTouchChallenge = TutorialPointer::Build("_markerTouchChallenge", panelObject->transform(), {-280, 200}, {0, -420});
#ifdef VEXLO_DEV_TOOLS
    dialog._btnCheatCoin = ButtonOf("_btnCheatCoin", dialog._pnlContent->transform(), {400, 620}, {60, 60}, "ButtonCheat");
#endif
    return root;
  });
}

}  // namespace Vexlo
