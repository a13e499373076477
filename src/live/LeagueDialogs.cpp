/*
 * Builds and drives the trophy league's windows: the standings dialog, the season-end dialog, the
 * introduction and the tutorial, with the row widget and list code that the first two share. Each
 * RegisterTemplate stores a factory that builds an object tree in code and sets the component's
 * fields while the root is switched off; Awake then connects the buttons it finds set. Showing
 * standings takes fixed steps: the manager builds the sorted table, Generate makes one row per
 * reward row, Fill writes the table over the rows, then SnapTo lays them out and scrolls to the
 * player. Points, tier and payment stay with LeaderboardManager and the saved record; the dialogs
 * only read them or ask the manager to act.
 */
#include "live/LeagueDialogs.h"

#include <algorithm>

#include "app/FirebaseAnalyticsController.h"
#include "app/TrackingUtils.h"
#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/GameConfig.h"
#include "core/GameUtils.h"
#include "core/TypeName.h"
#include "core/UserProfileData.h"
#include "core/Utils.h"
#include "engine/Ease.h"
#include "engine/Layout.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "game/GameAudioController.h"
#include "live/LeaderboardManager.h"
#include "ui/DialogMainMenu.h"
#include "ui/GameUIController.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace Vexlo {
namespace {

// Shown as the player's name and also compared in UpdateRankName, where it decides the row
// object's name.
constexpr const char* kYou = "YOU";
constexpr const char* kEnd = "END";
// A row has to fit the list's inner width: the view is 860 wide and the stack pads 10 on each
// side, which leaves 840 for a row of 820.
constexpr float kRowWidth = 820, kRowHeight = 96;

// ---- template pieces ----

engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& sprite, engine::Color color = {1, 1, 1, 1}) {
  auto* image = engine::CreatePlacedUi(name, parent, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  // Pictures take no pointer input, so an icon or a row background does not swallow a press or a
  // drag meant for what lies behind it.
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const std::string& text = {}) {
  return engine::CreatePlacedText(name, parent, pos, size, fontSize, text);
}

engine::Button* Press(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                      const std::string& sprite, const std::string& caption, engine::Color color) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The caption is inset by 10 on each side, so a 380 x 130 button gets a 360 x 110 label. An
  // empty caption makes no child, which leaves room for a button with its own labels, as the play
  // button has.
  if (!caption.empty()) Label("Text", object->transform(), {0, 0}, {size.x - 20, size.y - 20}, 52, caption);
  return button;
}

// A multi-state widget with one stretched child per id.
UIComponentMultiState* States(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                              std::initializer_list<std::string> ids) {
  engine::GameObject* object = engine::CreatePlacedUi(name, parent, pos, size);
  // The id serves twice: as the object's name, by which State finds the child, and as the state
  // id, by which ShowStateForID picks it. Both have to stay the same string.
  for (const std::string& id : ids) engine::CreateStretchedUi(id, object->transform())->AddComponent<UIComponentState>()->_id = id;
  return object->AddComponent<UIComponentMultiState>();
}

// Callers use the result straight away as a parent, so the id must be one of those given to
// States.
engine::Transform* State(UIComponentMultiState* states, const std::string& id) { return states->transform()->Find(id); }

// A pop-up's root: the shade and a canvas group, switched off while its fields are set.
engine::GameObject* PopUpRoot(const std::string& name, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi(name, parent);
  root->SetActive(false);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
  return root;
}

engine::GameObject* Panel(engine::Transform* root, engine::Vector2 size) {
  engine::GameObject* panel = engine::CreatePlacedUi("_pnlContent", root, {0, 0}, size);
  panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.14f, 0.3f, 1});
  return panel;
}

// The tier looks "0" to "4", each its trophy and its league's name.
UIComponentMultiState* TierLooks(engine::Transform* parent, engine::Vector2 pos) {
  UIComponentMultiState* looks = States("_rankInfoState", parent, pos, {820, 170}, {"0", "1", "2", "3", "4"});
  // The loop looks up a child for each tier below _numTrophy, so the ids written out above must
  // cover them all. They also have to equal the tier number as text, since Fill selects the look
  // with std::to_string(CurrentPlayerRank).
  for (int tier = 0; tier < LeaderboardManager::_numTrophy; ++tier) {
    engine::Transform* look = State(looks, std::to_string(tier));
    Picture("Trophy", look, {-300, 0}, {150, 150}, "Trophy" + std::to_string(tier));
    Label("_txtRankName", look, {80, 0}, {600, 100}, 60, engine::Localization::Get("TXT_LEAGUE_TIER_" + std::to_string(tier)));
  }
  return looks;
}

// The standings list: a masked view whose content stacks the rows, the promotion line and the end item.
void BuildList(LeagueRows& rows, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* view = engine::CreatePlacedUi("_scrollRect", parent, pos, size);
  view->AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.2f, 1});
  view->AddComponent<engine::RectMask>();
  engine::GameObject* content = engine::CreateUi("_rankItemContain", view->transform());
  engine::RectTransform* rect = engine::RectOf(content);
  // Anchored and pivoted at its top centre, the content hangs from the view's upper edge and grows
  // downwards. A y of 0 shows the first row and a larger y scrolls further down; CentreRow counts
  // on this.
  rect->SetAnchorMin({0.5f, 1});
  rect->SetAnchorMax({0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({size.x, size.y});
  rect->SetAnchoredPosition({0, 0});
  auto* stack = content->AddComponent<engine::VerticalLayoutGroup>();
  stack->spacing = 8;
  stack->padding = {10, 10, 10, 10};
  stack->childAlignment = engine::TextAnchor::UpperCenter;
  // The stack only positions its children; rows, promotion line and end item keep their own
  // heights of 96, 56 and 40.
  stack->childControlWidth = stack->childControlHeight = false;
  stack->childForceExpandWidth = stack->childForceExpandHeight = false;
  // The fitter takes the content's height from the stack. Ten rows, the line and the end item give
  // 960 + 56 + 40, plus 11 gaps of 8 and 20 of padding: 1164, which a view 880 high can scroll by
  // 284.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = rect;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  rows._scrollRect = scroll;
  rows._rankItemContain = content->transform();
  // The line and the end item are siblings of the rows, so Generate can place them by sibling
  // index. They are not in _lsRankItem, so Clear leaves them standing.
  engine::GameObject* line = engine::CreatePlacedUi("_uprankDisplay", content->transform(), {0, 0}, {kRowWidth, 56});
  Picture("BarPromotion", line->transform(), {0, 0}, {kRowWidth, 12}, "BarPromotion", {0.35f, 0.85f, 0.4f, 1});
  Label("_txtPromotion", line->transform(), {0, 0}, {500, 50}, 36, engine::Localization::Get("TXT_LEAGUE_PROMOTION"));
  rows._uprankDisplay = line;
  rows._endItem = engine::CreatePlacedUi("_endItem", content->transform(), {0, 0}, {kRowWidth, 40});
}

// The introduction and the tutorial: the panel fades in while the confirm pops up, held until then.
void FadeInWithConfirm(UIDialogBase& dialog, engine::Button* confirm) {
  dialog.seqShow = engine::Sequence::Create();
  if (dialog.canvasGroup) {
    dialog.canvasGroup->SetAlpha(0.0f);
    // The fade stops at 0.96, not at 1, so the window stays very slightly see-through.
    dialog.seqShow.Append(UiTween::Fade(dialog.canvasGroup.Get(), 0.96f, 0.25f));
  }
  if (confirm != nullptr) {
    confirm->SetInteractable(false);
    confirm->transform()->SetLocalScale(engine::Vector3::zero());
    // Joined to the fade, the scale starts with it and outlasts it: the sequence runs 0.75 s, and
    // the callback appended below unlocks the button only then, at full size.
    dialog.seqShow.Join(engine::Tweens::Scale(confirm->transform(), 1.0f, 0.75f).SetEase(engine::EaseType::OutBack));
    // The callback runs later, when the button may be gone, so it holds a Ref and tests it instead
    // of keeping the bare pointer.
    engine::Ref<engine::Button> held(confirm);
    dialog.seqShow.AppendCallback([held] {
      if (held) held->SetInteractable(true);
    });
  }
  dialog.seqShow.SetTarget(&dialog);
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->FadeGameplayUI(0.0f, 0.25f);
}

void HideBannerArea() {
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
}

// The content moves so that the row stands in the middle of the view, within the scroll range.
void CentreRow(const LeagueRows& rows, const RankDisplayItem& row) {
  if (!rows._scrollRect || !rows._scrollRect->content) return;
  engine::RectTransform* content = rows._scrollRect->content.Get();
  const auto* view = dynamic_cast<const engine::RectTransform*>(rows._scrollRect->transform());
  const auto* rect = dynamic_cast<const engine::RectTransform*>(row.transform());
  if (view == nullptr || rect == nullptr) return;
  // In the content's own space y is 0 at the top and falls downwards, hence the minus sign. The
  // fifth row, with no promotion line above it, has its centre at 10 + 4 x 104 + 48 = 474.
  const float below = -content->InverseTransformPoint(rect->WorldCenter()).y;  // from the content's top
  // Content shorter than the view would give a negative range; std::clamp needs its lower bound
  // not above its upper one, so the range stops at 0.
  const float range = std::max(content->rect().height - view->rect().height, 0.0f);
  // In a view 880 high, a centre at 474 scrolls to 474 - 440 = 34. The first row's centre at 58
  // would give -382 and is held at 0, so the list never leaves a gap at its top.
  content->SetAnchoredPosition({0, std::clamp(below - view->rect().height * 0.5f, 0.0f, range)});
}

}  // namespace

// The localization keys this code asks for; a text added to one of the windows needs its key here
// as well.
std::vector<std::string> LeagueTerms() {
  std::vector<std::string> keys = {"TXT_LEAGUE_TITLE",      "TXT_LEAGUE_UNLOCK",  "TXT_LEAGUE_INTRO",   "TXT_LEAGUE_TUTORIAL",
                                   "TXT_LEAGUE_PROMOTION",  "TXT_LEAGUE_SEASON_END", "TXT_LEAGUE_REWARD", "TXT_LEAGUE_COLLECT",
                                   "TXT_LEAGUE_PLAY",       "TXT_LEAGUE_HARD",    "TXT_OK"};
  // The tier keys follow _numTrophy, so five tiers add TXT_LEAGUE_TIER_0 to TXT_LEAGUE_TIER_4 to
  // the 11 fixed keys, 16 in all.
  for (int tier = 0; tier < LeaderboardManager::_numTrophy; ++tier) keys.push_back("TXT_LEAGUE_TIER_" + std::to_string(tier));
  return keys;
}

// ---- the row ----

void RankDisplayItem::Init(int32_t id, const RankItemData& data) {
  _id = id;
  // Stored before the texts are written, because UpdateRankName builds the object's name from the
  // Rank in this copy.
  _rankItemData = data;
  if (txtRank) txtRank->SetText(std::to_string(data.Rank));
  if (txtRewardAmount) txtRewardAmount->SetText(Utils::FormatNumberDisplay(data.RewardAmount));
  UpdateRankName(data.PlayerName);
  UpdateRankPoint(data.rankPoint);
}

// The stored copy changes even when the row has no label, so the row's data and its text do not
// depend on each other.
void RankDisplayItem::UpdateRankPoint(int32_t points) {
  _rankItemData.rankPoint = points;
  if (txtRankPoint) txtRankPoint->SetText(std::to_string(points));
}

void RankDisplayItem::UpdateRankName(const std::string& name) {
  _rankItemData.PlayerName = name;
  // Set on each refill, so a row the player has left gets its place name back: the row of Rank 4
  // is "YOU" while the player stands there and "Rank4" afterwards.
  gameObject()->SetName(name == kYou ? std::string(kYou) : "Rank" + std::to_string(_rankItemData.Rank));
  if (txtPlayerName) txtPlayerName->SetText(name);
}

void RankDisplayItem::UpdateState(const std::string& state) {
  // The id has to be "Player", "RankUp" or "Normal", the three looks the row template makes.
  if (_bgMultiState) _bgMultiState->ShowStateForID(state);
}

void RankDisplayItem::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, [](engine::Transform* parent) {
    engine::GameObject* root = engine::CreatePlacedUi(kTemplate, parent, {0, 0}, {kRowWidth, kRowHeight});
    root->SetActive(false);
    auto* row = root->AddComponent<RankDisplayItem>();
    // The looks are made before the labels and icons, so the coloured panel lies behind them;
    // later siblings are drawn on top.
    UIComponentMultiState* looks = States("_bgMultiState", root->transform(), {0, 0}, {kRowWidth, kRowHeight},
                                          {"Player", "RankUp", "Normal"});
    const std::pair<const char*, engine::Color> kLooks[] = {{"Player", {0.98f, 0.72f, 0.2f, 1}},
                                                           {"RankUp", {0.3f, 0.66f, 0.38f, 1}},
                                                           {"Normal", {0.22f, 0.25f, 0.45f, 1}}};
    for (const auto& [id, color] : kLooks) Picture("RowPanel", State(looks, id), {0, 0}, {kRowWidth, kRowHeight}, "RowPanel", color);
    row->_bgMultiState = looks;
    row->txtRank = Label("txtRank", root->transform(), {-350, 0}, {100, 80}, 48);
    row->txtPlayerName = Label("txtPlayerName", root->transform(), {-110, 0}, {360, 80}, 40);
    Picture("IconTrophy", root->transform(), {100, 0}, {56, 56}, "TrophyPoint");
    row->txtRankPoint = Label("txtRankPoint", root->transform(), {170, 0}, {110, 80}, 40);
    Picture("IconCoin", root->transform(), {250, 0}, {56, 56}, "IconCoin");
    row->txtRewardAmount = Label("txtRewardAmount", root->transform(), {335, 0}, {130, 80}, 40);
    root->SetActive(true);
    return root;
  });
}

// ---- the rows both dialogs share ----

void LeagueRows::Generate() {
  // Clearing first keeps a second call from doubling the rows. It also means that the early return
  // below leaves an empty list, not the rows of an earlier build.
  Clear();
  const LeaderboardManager* league = LeaderboardManager::Ins();
  // A member count of 0 is what the manager holds before it has taken over a tier's data; there is
  // nothing to lay out then.
  if (league == nullptr || league->NumRankMember() == 0 || !_rankItemContain) return;
  const auto& rewards = league->LeaderboardReward();
  for (size_t i = 0; i < rewards.size(); ++i) {
    engine::GameObject* object = engine::Instantiate(RankDisplayItem::kTemplate, _rankItemContain.Get());
    RankDisplayItem* row = object ? object->GetComponent<RankDisplayItem>() : nullptr;
    // A row that cannot be made ends the build. The rows made so far stay in the list, and Fill
    // copes with a list shorter than the table.
    if (row == nullptr) return;
    row->Init(static_cast<int32_t>(i), rewards[i]);
    // A new row is created behind the promotion line and the end item; moving it to index i pushes
    // those two back, so the rows end up in front in reward order.
    row->transform()->SetSiblingIndex(static_cast<int>(i));
    _lsRankItem.emplace_back(row);
  }
  // The line stands after the promoted rows; the end item closes the list.
  if (_uprankDisplay && league->UpRankTarget() < static_cast<int32_t>(rewards.size()))
    _uprankDisplay->transform()->SetSiblingIndex(league->UpRankTarget());
  // With a target of 3 the line takes index 3, just after rows 0 to 2. With a target not below the
  // number of rows the line is not moved and stays behind all of them, still ahead of the end
  // item.
  if (_endItem) _endItem->transform()->SetAsLastSibling();
}

void LeagueRows::Clear() {
  // Destroyed at once and not at the end of the frame, because Generate goes on to set sibling
  // indexes, and old rows still under the content would shift them.
  for (auto& row : _lsRankItem)
    if (row) engine::DestroyImmediate(row->gameObject());
  _lsRankItem.clear();
  // It refers to one of the rows just destroyed, so it is emptied with them; Fill sets it anew.
  playerItem = nullptr;
}

void LeagueRows::Fill() {
  const LeaderboardManager* league = LeaderboardManager::Ins();
  const LeaderboardProfileData* record = LeaderboardProfileData::Ins();
  if (league == nullptr || record == nullptr) return;
  if (_rankInfoState) _rankInfoState->ShowStateForID(std::to_string(record->CurrentPlayerRank));
  const auto& table = league->LsAllMemberRankData();
  // The rows come from the reward rows and the entries from the member table, so the shorter one
  // sets the limit. With 12 rows and 10 entries the last two rows keep what Init wrote.
  const size_t count = std::min(table.size(), _lsRankItem.size());
  RankDisplayItem* last = nullptr;
  for (size_t i = 0; i < count; ++i) {
    RankDisplayItem* row = _lsRankItem[i].Get();
    if (row == nullptr) continue;
    const LeaderboardMemberData& entry = table[i];
    // The player's entry carries the name id -1, so the sign alone tells it from a simulated
    // member.
    const bool player = entry.nameId < 0;
    row->UpdateRankName(player ? kYou : league->MemberName(entry.nameId));
    row->UpdateRankPoint(entry.rankPoint);
    // The player's look wins over the promotion look, even inside the promoted places. With a
    // target of 3 the other rows at index 0 to 2 show "RankUp" and those from 3 on show "Normal".
    row->UpdateState(player ? "Player" : static_cast<int32_t>(i) < league->UpRankTarget() ? "RankUp" : "Normal");
    last = row;
  }
  const int32_t at = league->GetCurrentPlayerRank();
  // GetCurrentPlayerRank gives -1 when the player is absent. Then, or when the place lies past the
  // filled rows, the last filled row stands in; with no filled row the item is null and the
  // dialogs skip the scrolling.
  playerItem = at >= 0 && static_cast<size_t>(at) < count ? _lsRankItem[static_cast<size_t>(at)].Get() : last;
}

void LeagueRows::Layout() {
  if (_rankItemContain)
    if (auto* rect = dynamic_cast<engine::RectTransform*>(_rankItemContain.Get()))
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// ---- the league dialog ----

void LeaderBoardDialog::Awake() {
  UIDialogBase::Awake();
  // The listeners can outlive the dialog, above all the one handed to the manager's list below, so
  // each captures a Ref and tests it before use.
  engine::Ref<LeaderBoardDialog> self(this);
  if (_btnClose) _btnClose->onClick.AddListener([self] {
    if (self) self->OnClickClose();
  });
  if (_btnIntroduce) _btnIntroduce->onClick.AddListener([self] {
    if (self) self->OnClickIntroduce();
  });
  if (_btnGameplay) _btnGameplay->onClick.AddListener([self] {
    if (self) self->OnClickPlay();
  });
  if (_txtTimeLeft) {
    _txtTimeLeft->OnRefreshTime.AddListener([self] {
      if (self) self->ListenTimeLeftEnd();
    });
    // The countdown rests until UpdateLeaderBoardDisplay gives it a season end.
    _txtTimeLeft->PauseTImeLeft();
  }
  if (LeaderboardManager* league = LeaderboardManager::Ins())
    league->ActionUpdateRankPoint.push_back([self] {
      // A hidden dialog ignores the change, since its next Show refills the rows anyway.
      if (self && self->IsShowed()) self->UpdateLeaderBoardDisplay();
    });
}

void LeaderBoardDialog::OnDisable() {
  UIDialogBase::OnDisable();
  // A countdown left running would reach its end behind a closed dialog and force the season-end
  // pop-up; the next Show sets it up again.
  if (_txtTimeLeft) _txtTimeLeft->PauseTImeLeft();
}

void LeaderBoardDialog::Show() {
  UIDialogBase::Show();
  LeaderboardProfileData* record = LeaderboardProfileData::Ins();
  // The record test is part of the flag, because the unlocked branch uses the record without
  // asking again.
  const bool unlocked = LeaderboardManager::CanBeUnlock() && record != nullptr;
  if (_standings) _standings->SetActive(unlocked);
  if (unlocked) {
    // The table first: the rows are made from its reward rows, which a first build of the run sets.
    LeaderboardManager::UpdateLeaderboardInfo();
    // The rows are kept between showings: only an empty list is built, later showings just refill
    // it.
    if (rows._lsRankItem.empty()) GenRankSlotDisplay();
    UpdateLeaderBoardDisplay();
    // The flag is written with the record's next save.
    ShowState(record->IsUnlockLeaderboardDialog ? "Progress" : "Introduce");
    // Set after the line above has read it, so the first unlocked opening introduces the league
    // and the following ones start at the standings.
    record->IsUnlockLeaderboardDialog = true;
  } else {
    std::string text = engine::Localization::Get("TXT_LEAGUE_UNLOCK");
    // The 3 is the length of "{0}". With an unlock level of 12, "Reach level {0}" becomes "Reach
    // level 12"; a text without the placeholder is shown as it is.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(LeaderboardManager::LevelUnlockRank()));
    if (_txtLevelUnlock) _txtLevelUnlock->SetText(text);
    ShowState("Lock");
  }
  SetupPlayButton();
  if (rows.playerItem) SnapTo(*rows.playerItem);
  // OnClickPlay switches the button off, and the same dialog object may be shown again.
  if (_btnGameplay) _btnGameplay->SetInteractable(true);
  // Logged for a locked opening too, as this stands after both branches.
  FirebaseAnalyticsController::LogEvent(TrackingUtils::TrackEvent::LEADERBOARD_OPEN);
}

void LeaderBoardDialog::SetupPlayButton() {
  const UserProfileData* profile = UserProfileData::Ins();
  if (profile == nullptr) return;
  switch (GameConfig::GetNextGameMode()) {
    case EGameMode::Boss:
      // The saved level counts from 0 and the label from 1: a saved 7 reads "LV 8". The classic
      // label below does the same.
      if (_txtLevelBoss) _txtLevelBoss->SetText("LV " + std::to_string(profile->CurrentLevelBoss + 1));
      if (_btnPlayState) _btnPlayState->ShowStateForID("Hard");
      break;
    case EGameMode::Classic:
      if (_txtLevelClassic) _txtLevelClassic->SetText("LV " + std::to_string(profile->CurrentlevelClassic + 1));
      if (_btnPlayState) _btnPlayState->ShowStateForID("Classic");
      break;
    // With a different next mode the button keeps the look and level it had.
    default: break;
  }
  if (_btnGameplay) {
    // A tween still scaling the button would overwrite the reset on the next line, so it is ended
    // first.
    engine::Scheduler::KillByTarget(_btnGameplay->transform());
    _btnGameplay->transform()->SetLocalScale(engine::Vector3::one());
  }
}

void LeaderBoardDialog::UpdateLeaderBoardDisplay() {
  // A refresh can lead back here through the callbacks of the countdown or the manager; the flag
  // makes such an inner call return at once. It is cleared at the single way out below.
  if (IsUpdateLeaderboardDisplay) return;
  IsUpdateLeaderboardDisplay = true;
  const LeaderboardProfileData* record = LeaderboardProfileData::Ins();
  // A missing record or an unreadable end text gives no value, and the dialog then shows the
  // season as ended.
  const auto end = record ? GameUtils::ConvertStringToDateTime(record->TimeEndRank) : std::nullopt;
  if (LeaderboardManager::IsInRankProgress() && end && _txtTimeLeft) {
    _txtTimeLeft->SetupTime(GameUtils::GetSecondDifference(GameUtils::CurrentTime(), *end), TextChangeTimeZell::DaysAndHours);
  } else {
    HandleRankEnd();
  }
  rows.Fill();
  IsUpdateLeaderboardDisplay = false;
}

void LeaderBoardDialog::SnapTo(const RankDisplayItem& row) {
  // CentreRow reads the positions of the row and the content as they stand, so freshly made or
  // refilled rows have to be laid out first.
  rows.Layout();
  CentreRow(rows, row);
}

void LeaderBoardDialog::HandleRankEnd() {
  if (!_txtTimeLeft) return;
  // Paused before the text is set, so that a later tick does not write a time over "END".
  _txtTimeLeft->PauseTImeLeft();
  _txtTimeLeft->SetValue(kEnd);
}

void LeaderBoardDialog::OnClickCloseInfo() { ShowState("Progress"); }

void LeaderBoardDialog::OnClickIntroduce() {
  GameAudioController::PlayButtonAudio();
  ShowState("Introduce");
}

void LeaderBoardDialog::ListenTimeLeftEnd() {
  // The player is watching the countdown reach zero, so the pop-up is forced to show at once and
  // not queued.
  if (LeaderboardManager* league = LeaderboardManager::Ins()) league->CheckRankEnd(true);
  if (_txtTimeLeft) _txtTimeLeft->SetValue(kEnd);
}

void LeaderBoardDialog::OnClickPlay() {
  // Locked while the dialog hides; a second press would add the start action again.
  if (_btnGameplay) _btnGameplay->SetInteractable(false);
  // The game starts from the home screen once this dialog has hidden. The action captures nothing,
  // so it does not depend on the dialog still being there.
  ListActionOnHide_Add([] {
    UIDialogController* dialogs = UIDialogController::Instance();
    DialogMainMenu* home = dialogs ? dialogs->GetDialog<DialogMainMenu>(false) : nullptr;
    if (home == nullptr) return;
    // The tabs are set up before the home screen's own play handler is called, so that play from
    // the league takes the same path as a press there.
    home->SetupTabSystem();
    home->OnClick_BtnGameplay();
  });
  Hide();
}

void LeaderBoardDialog::OnClickClose() {
  GameAudioController::PlayButtonAudio();
  Hide();
}

std::string LeaderBoardDialog::LeaderboardState() const {
  // With no widget, or before a state was shown, the result is an empty string, which is none of
  // the three state ids.
  const UIComponentState* shown = _leaderboardState ? _leaderboardState->CurrentStateShowed() : nullptr;
  return shown ? shown->ID() : std::string{};
}

void LeaderBoardDialog::ShowState(const std::string& id) {
  if (_leaderboardState) _leaderboardState->ShowStateForID(id);
  // The introduction sits under the "Introduce" state, so that state is shown first and the pop-up
  // starts its fade beneath a visible parent.
  if (id == "Introduce" && _infoPopup) _infoPopup->Show();
}

void LeaderBoardDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<LeaderBoardDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = PopUpRoot("LeaderBoardDialog", parent);
    auto& dialog = *root->AddComponent<LeaderBoardDialog>();
    engine::Transform* panel = Panel(root->transform(), {900, 1500})->transform();
    Label("_txtTitle", panel, {0, 670}, {700, 110}, 72, engine::Localization::Get("TXT_LEAGUE_TITLE"));
    dialog._btnClose = Press("_btnClose", panel, {390, 690}, {110, 110}, "ButtonClose", "", {0.9f, 0.3f, 0.3f, 1});
    // The standings, with the state looks over them: the lock notice, the introduction, the info button.
    dialog._standings = engine::CreatePlacedUi("_standings", panel, {0, 60}, {860, 1140});
    UIComponentMultiState* states = States("_leaderboardState", panel, {0, 60}, {860, 1140}, {"Lock", "Introduce", "Progress"});
    dialog._leaderboardState = states;
    engine::Transform* lock = State(states, "Lock");
    Picture("TrophyLock", lock, {0, 220}, {320, 320}, "TrophyLock");
    dialog._txtLevelUnlock = Label("_txtLevelUnlock", lock, {0, -120}, {800, 220}, 56);
    // The factory runs when the dialog is made, so the introduction's template must be registered
    // by then. If it cannot be made, _infoPopup stays empty and ShowState skips it.
    engine::GameObject* info = engine::Instantiate(TrophyLeagueInfoPopup::kTemplate, State(states, "Introduce"));
    if (auto* popup = info ? info->GetComponent<TrophyLeagueInfoPopup>() : nullptr) {
      // The pop-up gets the dialog's own state widget, so that closing it can switch the dialog on
      // to "Progress".
      popup->_stateController = states;
      dialog._infoPopup = popup;
    }
    engine::Transform* standings = dialog._standings->transform();
    dialog.rows._rankInfoState = TierLooks(standings, {-40, 470});
    engine::GameObject* countdown = engine::CreatePlacedUi("_txtTimeLeft", standings, {0, 350}, {600, 64});
    Picture("Clock", countdown->transform(), {-250, 0}, {56, 56}, "Clock");
    auto* timer = countdown->AddComponent<TextChangeTimeZell>();
    timer->_txtTimeRemain = Label("_txtTimeRemain", countdown->transform(), {30, 0}, {480, 64}, 44);
    dialog._txtTimeLeft = timer;
    BuildList(dialog.rows, standings, {0, -130}, {860, 880});
    dialog._btnIntroduce = Press("_btnIntroduce", State(states, "Progress"), {370, 470}, {100, 100}, "ButtonInfo", "?",
                                 {0.36f, 0.6f, 0.95f, 1});
    // Placed on the panel and not under the standings or a state, so the player can still start a
    // game while the league is locked.
    dialog._btnGameplay = Press("_btnGameplay", panel, {0, -620}, {440, 170}, "ButtonPlay", "", {0.98f, 0.66f, 0.16f, 1});
    UIComponentMultiState* play = States("_btnPlayState", dialog._btnGameplay->transform(), {0, 0}, {440, 170}, {"Hard", "Classic"});
    dialog._btnPlayState = play;
    Label("Caption", State(play, "Classic"), {0, 30}, {400, 80}, 64, engine::Localization::Get("TXT_LEAGUE_PLAY"));
    Label("Caption", State(play, "Hard"), {0, 30}, {400, 80}, 64, engine::Localization::Get("TXT_LEAGUE_HARD"));
    // "LV 1" only stands until SetupPlayButton writes the profile's level.
    dialog._txtLevelClassic = Label("_txtLevelClassic", State(play, "Classic"), {0, -40}, {300, 60}, 44, "LV 1");
    dialog._txtLevelBoss = Label("_txtLevelBoss", State(play, "Hard"), {0, -40}, {300, 60}, 44, "LV 1");
    root->SetActive(true);
    return root;
  });
}

// ---- the season-end dialog ----

void LeaderboardCompletedDialog::Awake() {
  UIDialogBase::Awake();
  engine::Ref<LeaderboardCompletedDialog> self(this);
  if (_btnCollect) _btnCollect->onClick.AddListener([self] {
    if (self) self->OnClickCollect();
  });
}

void LeaderboardCompletedDialog::Show() {
  UIDialogBase::Show();
  LeaderboardManager* league = LeaderboardManager::Ins();
  // Shown from a queue before this run built the table: build it, so the standings are there.
  if (league != nullptr && league->LsAllMemberRankData().empty()) LeaderboardManager::UpdateLeaderboardInfo();
  // The order matters: rows are made from the reward rows that the table build above sets, then
  // filled from the table, and only then is there a player row to scroll to.
  GenRankSlotDisplay();
  UpdateLeaderBoardDisplay();
  if (_txtReward) _txtReward->SetText(Utils::FormatNumberDisplay(league ? league->GetCurrentPlayerReward() : 0));
  // OnClickCollect leaves the button off, so each showing switches it on again.
  if (_btnCollect) _btnCollect->SetInteractable(true);
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
  if (rows.playerItem) SnapTo(*rows.playerItem);
}

void LeaderboardCompletedDialog::Hide() {
  HideBannerArea();
  UIDialogBase::Hide();
}

void LeaderboardCompletedDialog::GenRankSlotDisplay() {
  if (rows._lsRankItem.empty()) rows.Generate();
}

void LeaderboardCompletedDialog::UpdateLeaderBoardDisplay() {
  if (IsUpdateLeaderboardDisplay) return;
  IsUpdateLeaderboardDisplay = true;
  rows.Fill();
  IsUpdateLeaderboardDisplay = false;
}

void LeaderboardCompletedDialog::SnapTo(const RankDisplayItem& row) {
  rows.Layout();
  CentreRow(rows, row);
}

void LeaderboardCompletedDialog::OnClickCollect() {
  // The button's own state is the latch: once a collect has begun, a further call returns here
  // until the dialog is shown again.
  if (!_btnCollect || !_btnCollect->IsInteractable()) return;
  _btnCollect->SetInteractable(false);
  GameAudioController::PlayButtonAudio();
  const UserProfileData* profile = UserProfileData::Ins();
  // Read before the payment, because the coin event carries the old amount: with 500 coins and a
  // reward of 200 the event brings 500 while the profile already holds 700.
  const int32_t before = profile ? profile->Coin : 0;
  // Promoted or not, the reward goes through the season's claim: a second close pays nothing.
  if (LeaderboardManager* league = LeaderboardManager::Ins()) league->CollectRankReward();
  // The credit raised no coin event; the counters count up once the dialog is gone.
  ListActionOnHide_Add([before] { EventDispatch::RaiseEventWithData(before, Defines::Events::CoinChange); });
  Hide();
}

void LeaderboardCompletedDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<LeaderboardCompletedDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = PopUpRoot("LeaderboardCompletedDialog", parent);
    auto* dialog = root->AddComponent<LeaderboardCompletedDialog>();
    engine::Transform* panel = Panel(root->transform(), {900, 1500})->transform();
    Label("_txtTitle", panel, {0, 670}, {760, 110}, 72, engine::Localization::Get("TXT_LEAGUE_SEASON_END"));
    dialog->rows._rankInfoState = TierLooks(panel, {0, 530});
    BuildList(dialog->rows, panel, {0, -40}, {860, 820});
    engine::GameObject* reward = engine::CreatePlacedUi("_reward", panel, {0, -530}, {600, 80});
    Label("_txtRewardCaption", reward->transform(), {-120, 0}, {320, 80}, 44, engine::Localization::Get("TXT_LEAGUE_REWARD"));
    Picture("IconCoin", reward->transform(), {90, 0}, {70, 70}, "IconCoin");
    dialog->_txtReward = Label("_txtReward", reward->transform(), {210, 0}, {180, 80}, 52);
    dialog->_btnCollect = Press("_btnCollect", panel, {0, -660}, {420, 140}, "ButtonGreen",
                                engine::Localization::Get("TXT_LEAGUE_COLLECT"), {0.3f, 0.74f, 0.36f, 1});
    root->SetActive(true);
    return root;
  });
}

// ---- the introduction ----

void TrophyLeagueInfoPopup::Awake() {
  UIDialogBase::Awake();
  engine::Ref<TrophyLeagueInfoPopup> self(this);
  if (_btnConfirm) _btnConfirm->onClick.AddListener([self] {
    if (self) self->Hide();
  });
}

void TrophyLeagueInfoPopup::Show() {
  // Without this test a repeated call would start the fade again and lock a confirm button that is
  // already usable.
  if (IsShowed()) return;
  // Transparency and button scale are set to their start values before the base class shows the
  // pop-up, so it does not flash up at full size first.
  FadeInWithConfirm(*this, _btnConfirm.Get());
  UIDialogBase::Show();
}

void TrophyLeagueInfoPopup::Hide() {
  // A call on a hidden pop-up plays no sound and leaves the dialog's state alone.
  if (!IsShowed()) return;
  GameAudioController::PlayButtonAudio();
  if (_stateController) _stateController->ShowStateForID("Progress");
  UIDialogBase::Hide();
}

void TrophyLeagueInfoPopup::RegisterTemplate() {
  engine::RegisterTemplate(kTemplate, [](engine::Transform* parent) {
    // Built without PopUpRoot's dark shade, since it opens inside the league dialog, which already
    // has one.
    engine::GameObject* root = engine::CreateStretchedUi(kTemplate, parent);
    root->SetActive(false);
    root->AddComponent<engine::CanvasGroup>();
    auto* popup = root->AddComponent<TrophyLeagueInfoPopup>();
    engine::Transform* panel = engine::CreatePlacedUi("Panel", root->transform(), {0, 0}, {820, 900})->transform();
    panel->gameObject()->AddComponent<engine::Image>()->SetColor({0.16f, 0.19f, 0.4f, 1});
    Picture("Trophy", panel, {0, 240}, {300, 300}, "Trophy0");
    Label("_txtIntro", panel, {0, -60}, {760, 300}, 44, engine::Localization::Get("TXT_LEAGUE_INTRO"));
    popup->_btnConfirm = Press("_btnConfirm", panel, {0, -340}, {380, 130}, "ButtonGreen", engine::Localization::Get("TXT_OK"),
                               {0.3f, 0.74f, 0.36f, 1});
    root->SetActive(true);
    return root;
  });
}

// ---- the tutorial ----

void TrophyLeagueTutorialDialog::Awake() {
  UIDialogBase::Awake();
  ListActionOnHide_Add(HideBannerArea);
  engine::Ref<TrophyLeagueTutorialDialog> self(this);
  if (_btnConfirm) _btnConfirm->onClick.AddListener([self] {
    if (self) self->OnClickConfirm();
  });
}

void TrophyLeagueTutorialDialog::Start() {
  if (GameUIController* hud = GameUIController::Ins()) hud->CheckShowBannerArea(true);
}

void TrophyLeagueTutorialDialog::Show() {
  if (IsShowed()) return;
  if (LeaderboardProfileData* record = LeaderboardProfileData::Ins()) {
    // Saved as the tutorial opens and not on confirm, so leaving the game halfway still counts it
    // as shown.
    record->IsShowTutorial = true;
    record->Save();
  }
  FadeInWithConfirm(*this, _btnConfirm.Get());
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
  // Opens the latch of OnClickConfirm again for this showing.
  _onClickConfirm = false;
  UIDialogBase::Show();
}

void TrophyLeagueTutorialDialog::OnClickConfirm() {
  // Only the first press of a showing counts, even while the dialog is still hiding.
  if (_onClickConfirm) return;
  _onClickConfirm = true;
  // Set on the home screen's class before Hide is called, so the flag is in place when the hide
  // actions run.
  DialogMainMenu::IsForceShowLEaderboard = true;
  GameAudioController::PlayButtonAudio();
  if (UIDialogController* dialogs = UIDialogController::Instance()) dialogs->SetVisibilityFadeBG(false, true);
  Hide();
}

void TrophyLeagueTutorialDialog::RegisterTemplate() {
  engine::RegisterTemplate(std::string(TypeName<TrophyLeagueTutorialDialog>::Short()), [](engine::Transform* parent) {
    engine::GameObject* root = PopUpRoot("TrophyLeagueTutorialDialog", parent);
    auto* dialog = root->AddComponent<TrophyLeagueTutorialDialog>();
    engine::Transform* panel = Panel(root->transform(), {860, 1000})->transform();
    Label("_txtTitle", panel, {0, 410}, {760, 110}, 72, engine::Localization::Get("TXT_LEAGUE_TITLE"));
    Picture("Trophy", panel, {0, 160}, {320, 320}, "Trophy0");
    Label("_txtTutorial", panel, {0, -150}, {760, 240}, 46, engine::Localization::Get("TXT_LEAGUE_TUTORIAL"));
    dialog->_btnConfirm = Press("_btnConfirm", panel, {0, -390}, {400, 140}, "ButtonGreen", engine::Localization::Get("TXT_OK"),
                                {0.3f, 0.74f, 0.36f, 1});
    root->SetActive(true);
    return root;
  });
}

}  // namespace Vexlo
