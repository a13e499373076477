#pragma once
// The find-car goal bar: a row of colour cards, one per requested colour, each showing a car icon
// and the cars still to find, or a check mark once none are. The cards deal in face down one after
// another, turn face up, and jump and glow when a car of their colour is found.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Layout.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/UiWidgets.h"
#include "levels/SwipeLevel.h"

namespace Vexlo {

class CarColorCounts;

/// The car icon of each colour ("FindCarCardUIAssetRepos").
struct FindCarCardUIAssetRepos {
  struct Icon {
    ECarColor color = ECarColor::UNKNOWN;
    std::string icon;
  };
  std::vector<Icon> CardIcons;
  /// The icon of that colour; "" when none is listed.
  std::string GetIconByCardId(ECarColor cardId) const;
  /// The shipped icons (assets/GameAssets/FindCarCardUIAssetRepos.json); empty when unreadable.
  static const FindCarCardUIAssetRepos& Shipped();
};

struct FindCarCardInfo {
  ECarColor CardId = ECarColor::UNKNOWN;
  int32_t NumberRequest = 0;
  std::string CarIcon;
};

class ItemFindCarCardUI : public engine::Component {
 public:
  static constexpr engine::Vector3 INIT_ROTATE{0, 180, 0};
  static constexpr float ROTATE_DURATION = 0.35f;
  /// Seconds between neighbouring cards dealing in.
  static constexpr float kDealGap = 0.07f;

  engine::Ref<engine::Image> _carIcon, _imgCheck, _imgBgBack, _imgBg;
  engine::Ref<engine::Text> _numberRequest;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Sequence _seqShow, _seqBounce;
  engine::Tween _tweenGlow;
  engine::Vector3 initPos;
  bool _isCardFlipped = false;

  /// The face gets its own material, so one card's glow does not light the others.
  void Awake() override;
  void Init(const FindCarCardInfo& info);
  /// A check mark for 0 or less, else the number.
  void UpdateNumberRequestDisplay(int32_t num);
  /// The deal-in: from startPos to its laid-out place, after order x 0.07 s a half turn face up.
  void InitAnim(float order, engine::Vector3 startPos);
  void Bounce(bool isLastCarInColorSet);
  void BounceOnLast();
  ECarColor CarId() const { return _cardId; }
  engine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }

 private:
  /// A flip step: past a quarter turn the face shows and the card settles back.
  void OnFlipStep(engine::Transform* t);
  engine::Sequence Jump(engine::Transform* t) const;
  ECarColor _cardId = ECarColor::UNKNOWN;
};

class FindCarRequestUi : public engine::Component {
 public:
  /// The card template's registered name.
  static constexpr const char* kCardTemplate = "ItemFindCarCardUI";
  engine::Ref<engine::RectTransform> _cardContain;
  engine::Ref<engine::HorizontalLayoutGroup> _layoutGroup;
  engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;
  std::vector<engine::Ref<ItemFindCarCardUI>> listCardItemtOnDisplay;
  engine::Sequence _seqShow;

  /// Builds the bar: a card per colour in the map's order, laid out for a frame, then dealt.
  engine::Routine IEInit(CarColorCounts listFindCarCardData);
  static FindCarCardInfo ConvertCardDataToFindCarCardInfo(ECarColor cardId, int32_t numberRequest);
  void GenerateCardOnDisplay(const FindCarCardInfo& info);
  void InitAnim();
  /// Plays the deal-in; asked before the bar is dealt, it plays once the bar is.
  void ShowGoalBar();
  void UpdateCardNumberRequestOnDisplay(ECarColor cardId, int32_t num);
  ItemFindCarCardUI* GetGoalCarItem(ECarColor color) const;
  void BounceGoalCarItem(ECarColor color, bool isLastCarInColorSet);
  void Clear();
  void HideGoalCarItem();
  /// The card template (its face takes "_InnerOutlineAlpha" and "_HitEffectBlend").
  static void RegisterTemplate();

 private:
  bool showWhenDealt_ = false;
  bool dealt_ = false;
};

}  // namespace Vexlo
