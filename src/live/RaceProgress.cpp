/*
 * Keeps a row of sliders, one per racer, in step with the saved race record. Build makes and wires
 * the objects; enabling the bars snaps the sliders to the record, and from then on Update eases
 * them one step per frame and refreshes order and medals. Slider i stands for opponent i, and the
 * index just past the opponents is the player, a rule the loops rely on. RaceOpen gates this work,
 * so the bars stop where they are once a race is decided. New ranks come from RacingContainer,
 * which UpdateRacingRank calls before it re-orders the bars.
 */
#include "live/RaceProgress.h"

#include <algorithm>
#include <cmath>

#include "core/Defines.h"
#include "core/UserProfileData.h"
#include "engine/Time.h"
#include "engine/RectTransform.h"
#include "engine/Scheduler.h"
#include "live/RaceDialogManager.h"
#include "live/RacingProgressData.h"

namespace Vexlo {
namespace {

constexpr float kSliderWidth = 150.0f, kSliderHeight = 24.0f, kSliderGap = 170.0f, kMedalSize = 56.0f;

// The math library's smooth-damp step without a speed limit (a critically damped spring).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step went past the target from either side, for example current 3, target 5,
  // output 5.1. The value then lands exactly on the target at rest, so the slider can't swing
  // around it.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// The racer of slider i: opponent i, the player after the opponents.
int32_t ProgressOf(const RacingProgressData& race, size_t i) {
  return i < race.ListRacingData.size() ? race.ListRacingData[i].racingLevel : race.racingLevel;
}

int32_t PlaceOf(const RacingProgressData& race, size_t i) {
  return i < race.ListRacingData.size() ? race.ListRacingData[i].rank : race.rank;
}

engine::Slider* BuildSlider(int index, engine::Transform* parent) {
  const float x = (static_cast<float>(index) - 2.0f) * kSliderGap;
  engine::GameObject* root =
      engine::CreatePlacedUi("Racer" + std::to_string(index), parent, {x, 0}, {kSliderWidth, kSliderHeight});
  root->AddComponent<engine::Image>()->SetSprite("RaceBarBack");
  engine::GameObject* area = engine::CreateStretchedUi("FillArea", root->transform());
  engine::GameObject* fill = engine::CreateStretchedUi("Fill", area->transform());
  fill->AddComponent<engine::Image>()->SetSprite(index == RaceProgress::kRacers - 1 ? "RaceBarPlayer" : "RaceBarFill");
  auto* slider = root->AddComponent<engine::Slider>();
  slider->fillRect = engine::RectOf(fill);
  slider->SetInteractable(false);
  return slider;
}

}  // namespace

int32_t RaceProgress::RacedLevels(int32_t classicLevel, int32_t startLevel) {
  // The start level itself counts as 1: start 12 and classic level 14 give 3. The subtraction runs
  // in 64 bits because two extreme 32-bit values could overflow it before the clamp gets to act.
  const int64_t raced = int64_t{classicLevel} - startLevel + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(raced, -UserProfileData::kMaxLevel, UserProfileData::kMaxLevel));
}

void RaceProgress::UpdateRacingRank() {
  RacingContainer::UpdateRacingRank();
  // RaceOpen is asked after the update, since the update may just have ended the race; the bars
  // then keep their last order.
  if (RaceProgress* bars = Ins(); bars != nullptr && bars->isActiveAndEnabled() && RaceOpen()) bars->SetupUIRacing();
}

bool RaceProgress::RaceOpen() {
  const RacingProgressData* race = RacingProgressData::Ins();
  // The third winner closes the race, as does the player reaching the goal. The null test comes
  // first because the later terms read the record.
  return race != nullptr && !race->ListRacingData.empty() && race->checkNbWinner <= 2 &&
         race->racingLevel < RacingProgressData::GetNumberLevelToWin();
}

const EventListenTable<RaceProgress>& RaceProgress::EventListeners() {
  static const EventListenTable<RaceProgress> table = {
      {Defines::Events::EnableBtnShowLevel, "OnEnableBtnShowLevel", &RaceProgress::OnEnableBtnShowLevel},
      {Defines::Events::DisableBtnShowLevel, "OnDisableBtnShowLevel", &RaceProgress::OnDisableBtnShowLevel}};
  return table;
}

void RaceProgress::Awake() {
  ins_ = this;
  _currentVelocity.assign(_listPlayerProgress.size(), 0.0f);
}

void RaceProgress::OnEnable() {
  if (RaceOpen()) {
    SetupProgressRacing();
    SetupUIRacing();
  }
  EventDispatch::Register(this);
}

void RaceProgress::OnDisable() { EventDispatch::UnRegister(this); }

void RaceProgress::OnDestroy() {
  // A newer instance may have taken over ins_; destroying the older one must not clear it.
  if (ins_.Get() == this) ins_ = nullptr;
}

void RaceProgress::Update() {
  if (RaceOpen()) UpdateProgressRacing(engine::Time::deltaTime);
}

void RaceProgress::SetupUIRacing() {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr) return;
  const RaceSO& so = RaceSO::Shipped();
  const size_t opponents = race->ListRacingData.size();
  for (size_t i = 0; i < _listPlayerProgress.size() && i <= opponents; ++i) {
    const int32_t place = PlaceOf(*race, i);
    if (engine::Slider* slider = _listPlayerProgress[i].Get()) {
      const int child = i < opponents ? place : static_cast<int>(opponents) + 1;
      if (slider->transform()->GetSiblingIndex() != child) slider->transform()->SetSiblingIndex(child);
    }
    if (i < _listPlayerMedal.size())
      if (engine::Image* medal = _listPlayerMedal[i].Get()) {
        const std::string sprite = RaceSO::ForPlace(so.listMedal, place);
        if (medal->sprite() != sprite) medal->SetSprite(sprite);
      }
  }
}

void RaceProgress::SetupProgressRacing() {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr) return;
  const float goal = static_cast<float>(RacingProgressData::GetNumberLevelToWin());
  for (size_t i = 0; i < _listPlayerProgress.size() && i <= race->ListRacingData.size(); ++i)
    if (engine::Slider* slider = _listPlayerProgress[i].Get()) {
      slider->SetRange(0.0f, goal);
      slider->SetValueWithoutNotify(static_cast<float>(ProgressOf(*race, i)));
    }
  // The values have just jumped, so speed left from earlier easing would push the sliders off
  // them.
  _currentVelocity.assign(_listPlayerProgress.size(), 0.0f);
}

void RaceProgress::UpdateProgressRacing(float dt) {
  const RacingProgressData* race = RacingProgressData::Ins();
  if (race == nullptr || dt <= 0.0f) return;
  const float goal = static_cast<float>(RacingProgressData::GetNumberLevelToWin());
  const size_t opponents = race->ListRacingData.size();
  _currentVelocity.resize(_listPlayerProgress.size(), 0.0f);
  for (size_t i = 0; i < _listPlayerProgress.size() && i <= opponents; ++i) {
    engine::Slider* slider = _listPlayerProgress[i].Get();
    if (slider == nullptr) continue;
    if (slider->maxValue() != goal) slider->SetRange(0.0f, goal);
    const float target = static_cast<float>(ProgressOf(*race, i));
    // With a smoothing time of 5 x dt, x in SmoothDamp is 0.4 at ordinary frame times and decay is
    // 0.670, so the ease is counted in frames, not seconds. From rest at 0 toward 10, the first
    // step gives 10 - 14 x 0.670, about 0.62.
    const float next = SmoothDamp(slider->value(), target, _currentVelocity[i], 5.0f * dt, dt);
    // An opponent's slider above its target stays put instead of sliding back: at rest at 6 with a
    // target of 4, next is about 5.9 and is dropped. The player's slider may go down.
    if (i < opponents && next > target) continue;
    if (next != slider->value()) slider->SetValueWithoutNotify(next);
  }
  SetupUIRacing();
}

void RaceProgress::SetupProgressBarHasHint(bool hasHint) {
  const size_t mark = hasHint ? 0 : 1;
  if (!_racingContainer || !_racingContainer->_btnShowAllProgress || mark >= _listMark.size() || !_listMark[mark]) return;
  // Just the button changes parent; its container stays where Build put it. Zeroing the local
  // position then puts the button on the mark.
  engine::Transform* button = _racingContainer->_btnShowAllProgress->transform();
  button->SetParent(_listMark[mark]->transform(), false);
  button->SetLocalPosition(engine::Vector3::zero());
}

void RaceProgress::EnableBtnShowLevelRace(bool show) {
  if (!_canvas) return;
  // The presence of the Canvas component is itself the on/off state, so a repeated show adds no
  // second one.
  engine::Canvas* own = _canvas->GetComponent<engine::Canvas>();
  if (show && own == nullptr) {
    own = _canvas->AddComponent<engine::Canvas>();
    own->sortingOrder = kShowLevelSortingOrder;
  } else if (!show && own != nullptr) {
    engine::Destroy(own);
  }
}

void RaceProgress::OnEnableBtnShowLevel(const std::any&) {
  // In state Start the player has yet to join, so the event is ignored; the disabling handler has
  // the same condition.
  if (const RacingProgressData* race = RacingProgressData::Ins(); race != nullptr && race->CheckRacingType != RacingType::Start)
    EnableBtnShowLevelRace(true);
}

void RaceProgress::OnDisableBtnShowLevel(const std::any&) {
  if (const RacingProgressData* race = RacingProgressData::Ins(); race != nullptr && race->CheckRacingType != RacingType::Start)
    EnableBtnShowLevelRace(false);
}

RaceProgress* RaceProgress::Build(engine::Transform* parent) {
  engine::GameObject* root = engine::CreateStretchedUi("RaceProgress", parent);
  engine::GameObject* bars = engine::CreatePlacedUi("Bars", root->transform(), {0, -20}, {5 * kSliderGap, 60});
  engine::GameObject* marks = engine::CreatePlacedUi("Marks", root->transform(), {0, 0}, {900, 140});
  // Off until everything is wired: Awake sizes the speeds from the slider list and OnEnable fills
  // those sliders, and both would find an empty list if they ran at AddComponent.
  root->SetActive(false);
  auto* progress = root->AddComponent<RaceProgress>();
  for (int i = 0; i < kRacers; ++i) {
    engine::Slider* slider = BuildSlider(i, bars->transform());
    progress->_listPlayerProgress.emplace_back(slider);
    engine::GameObject* medal =
        engine::CreatePlacedUi("Medal", slider->transform(), {-kSliderWidth / 2 - 10, 30}, {kMedalSize, kMedalSize});
    auto* image = medal->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    progress->_listPlayerMedal.emplace_back(image);
  }
  engine::Transform* player = progress->_listPlayerProgress.back()->transform();
  engine::GameObject* marker = engine::CreatePlacedUi("Marker", player, {0, DisplayPlayerRaceProgress::kTop}, {48, 48});
  marker->AddComponent<engine::Image>()->SetSprite("RaceArrow");
  marker->AddComponent<DisplayPlayerRaceProgress>();
  // The order is the index used by SetupProgressBarHasHint: Mark0 with a hint, Mark1 without. The
  // button starts out at Mark1.
  progress->_listMark.emplace_back(engine::CreatePlacedUi("Mark0", marks->transform(), {380, 60}, {10, 10}));
  progress->_listMark.emplace_back(engine::CreatePlacedUi("Mark1", marks->transform(), {380, -60}, {10, 10}));
  engine::GameObject* container =
      engine::CreatePlacedUi("RacingContainer", progress->_listMark[1]->transform(), {0, 0}, {0, 0});
  progress->_racingContainer = container->AddComponent<RacingContainer>();
  engine::GameObject* showAll =
      engine::CreatePlacedUi("_btnShowAllProgress", container->transform(), {0, 0}, {110, 110});
  auto* showImage = showAll->AddComponent<engine::Image>();
  showImage->SetSprite("RaceShowAllButton");
  auto* showButton = showAll->AddComponent<engine::Button>();
  showButton->targetGraphic = showImage;
  // Set before the root is activated, because the container wires this button in its Awake.
  progress->_racingContainer->_btnShowAllProgress = showButton;
  progress->_canvas = root;
  root->SetActive(true);
  return progress;
}

void DisplayPlayerRaceProgress::OnEnable() {
  // A tween left on this transform would fight the new one over the height, so it is removed
  // before the marker is put back at the top.
  engine::Scheduler::KillByTarget(transform());
  transform()->SetLocalPosition({0.0f, kTop, 0.0f});
  bob_ = engine::Tweens::LocalMoveY(transform(), kBottom, kSeconds).SetEase(engine::EaseType::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

// The bob loops without an end of its own, so it has to be stopped here.
void DisplayPlayerRaceProgress::OnDisable() { engine::Scheduler::KillByTarget(transform()); }

}  // namespace Vexlo
