// Pointer hit tests through canvases, canvas groups and masks; event delivery; polled input.
#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {
std::vector<std::string> events;

// Records every pointer event it gets, with its object's name.
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { events.push_back("down " + name()); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up " + name()); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click " + name()); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin " + name()); }
  void OnDrag(PointerEventData& d) override { events.push_back("drag " + name() + " " + std::to_string(int(d.position.x))); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end " + name()); }
};

// Hears presses only, so drags go to whatever handles them above it.
class PressProbe : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  void OnPointerDown(PointerEventData&) override { events.push_back("down " + name()); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up " + name()); }
};

class UiHitTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    events.clear();
  }
  static std::string HitName(Vector2 p) {
    GameObject* g = EventSystem::RaycastTop(p);
    return g ? g->name() : "-";
  }
};

TEST_F(UiHitTest, TopmostTargetThroughCanvasesGroupsAndMasks) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  MakeImage("Back", low, {0, 0}, {400, 400});
  MakeImage("LowFront", low, {100, 0}, {200, 200});  // later sibling: on top within its canvas
  MakeImage("Popup", high, {-150, 0}, {100, 100});
  Image* clear = MakeImage("Decor", high, {150, 150}, {50, 50});
  clear->SetRaycastTarget(false);
  RectTransform* panel = MakeRect("Panel", high, {0, -150}, {200, 200});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  MakeImage("InGroup", panel, {0, 0}, {200, 200});
  // A mask 100 wide clipping a child twice its size.
  RectTransform* window = MakeRect("Window", low, {0, 500}, {100, 100});
  window->gameObject()->AddComponent<RectMask>();
  MakeImage("Clipped", window, {0, 0}, {200, 200});

  EXPECT_EQ(HitName({350, 1000}), "Popup");      // the higher canvas wins over both images below
  EXPECT_EQ(HitName({600, 1000}), "LowFront");   // the later sibling wins
  EXPECT_EQ(HitName({420, 1000}), "Back");
  EXPECT_EQ(HitName({650, 1150}), "Back");       // raycast target off: the decor lets the hit through
  EXPECT_EQ(HitName({520, 1520}), "Clipped");
  EXPECT_EQ(HitName({580, 1580}), "-");          // inside the child, outside its mask
  EXPECT_EQ(HitName({0, 0}), "-");

  group->SetInteractable(false);                 // not interactable still takes hits
  EXPECT_EQ(HitName({450, 850}), "InGroup");
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitName({450, 850}), "Back");
  auto* inner = MakeRect("Inner", panel, {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasGroup>();
  inner->SetIgnoreParentGroups(true);           // blocks again below a group that lets hits through
  MakeImage("Blocker", inner, {-50, 0}, {20, 20});
  EXPECT_EQ(HitName({450, 850}), "Blocker");
  // A nested canvas with its own sorting order rises above the higher canvas.
  RectTransform* badge = MakeRect("Badge", low, {-150, 0}, {40, 40});
  badge->gameObject()->AddComponent<Canvas>()->overrideSorting = true;
  badge->gameObject()->AddComponent<Image>();
  EXPECT_EQ(HitName({350, 1000}), "Popup");
  badge->gameObject()->GetComponent<Canvas>()->sortingOrder = 9;
  EXPECT_EQ(HitName({350, 1000}), "Badge");
  badge->gameObject()->SetActive(false);
  high->sortingOrder = -1;                       // now below Low
  EXPECT_EQ(HitName({350, 1000}), "Back");
  high->SetEnabled(false);
  EXPECT_EQ(HitName({350, 1000}), "Back");
  low->renderMode = Canvas::RenderMode::ScreenSpaceCamera;  // overlay canvases sit above camera ones
  high->SetEnabled(true);
  EXPECT_EQ(HitName({350, 1000}), "Popup");
}

TEST_F(UiHitTest, NestedGroupsDecideInteractability) {
  Canvas* c = MakeCanvas("C");
  RectTransform* outer = MakeRect("Outer", c, {0, 0}, {500, 500});
  RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {400, 400});
  int clicks = 0;
  Button* b = MakeButton("B", inner, {0, 0}, {100, 100}, &clicks);
  auto* og = outer->gameObject()->AddComponent<CanvasGroup>();
  auto* ig = inner->gameObject()->AddComponent<CanvasGroup>();
  struct Case {
    bool outerOn, innerOn, innerIgnores, buttonOn, expected;
  } cases[] = {
      {true, true, false, true, true},   {false, true, false, true, false}, {true, false, false, true, false},
      {false, true, true, true, true},   {false, false, true, true, false}, {true, true, false, false, false},
  };
  for (const Case& k : cases) {
    og->SetInteractable(k.outerOn);
    ig->SetInteractable(k.innerOn);
    ig->SetIgnoreParentGroups(k.innerIgnores);
    b->SetInteractable(k.buttonOn);
    EXPECT_EQ(b->IsInteractable(), k.expected) << k.outerOn << k.innerOn << k.innerIgnores << k.buttonOn;
    EXPECT_EQ(b->currentSelectionState() == Selectable::SelectionState::Disabled, !k.expected);
  }
  // A disabled group has no say.
  og->SetInteractable(false);
  ig->SetIgnoreParentGroups(false);
  ig->SetInteractable(true);
  b->SetInteractable(true);
  og->SetEnabled(false);
  EXPECT_TRUE(b->IsInteractable());
}

TEST_F(UiHitTest, TapClicksOnlyInteractableButtonsButDeliversThePress) {
  Canvas* c = MakeCanvas("C");
  int clicks = 0;
  Button* b = MakeButton("B", c, {0, 0}, {100, 100}, &clicks);
  b->gameObject()->AddComponent<Probe>();
  auto* group = c->gameObject()->AddComponent<CanvasGroup>();

  Driver::TapAt({500, 1000});
  Driver::Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"down B"}));  // press in the first frame
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
  Driver::Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"down B", "up B", "click B"}));
  EXPECT_EQ(clicks, 1);

  group->SetInteractable(false);
  Tap({500, 1000});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.size(), 6u);  // the probe beside the button still hears everything

  group->SetInteractable(true);
  Tap({700, 1000});  // beside the button
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, ReleaseElsewhereOrADragTakenByAScrollViewCancelsTheClick) {
  Canvas* c = MakeCanvas("C");
  RectTransform* view = MakeRect("View", c, {0, 0}, {600, 600});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", view, {0, 0}, {1200, 600});
  scroll->content = content;
  scroll->vertical = false;
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  int clicks = 0;
  Button* b = MakeButton("Item", content, {0, 0}, {100, 100}, &clicks);
  b->gameObject()->AddComponent<PressProbe>();

  // A move of 5 px stays under the drag threshold: the tap still clicks.
  Input::QueueFrame({{PointerEvent::Kind::Press, 0, {500, 1000}}});
  Input::QueueFrame({{PointerEvent::Kind::Move, 0, {505, 1000}}});
  Input::QueueFrame({{PointerEvent::Kind::Release, 0, {505, 1000}}});
  Driver::Frames(3);
  EXPECT_EQ(clicks, 1);

  // A press on the button and a release off it: up, no click.
  events.clear();
  Input::QueueFrame({{PointerEvent::Kind::Press, 0, {500, 1000}}});
  Input::QueueFrame({{PointerEvent::Kind::Release, 0, {900, 1000}}});
  Driver::Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"down Item", "up Item"}));

  // A drag past the threshold goes to the scroll view and cancels the button's press.
  events.clear();
  Driver::Drag({500, 1000}, {400, 1000});
  Driver::Frames(12);
  EXPECT_EQ(events, (std::vector<std::string>{"down Item", "up Item"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -90.0f);  // from where the drag began, one 10 px move in
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(UiHitTest, DragEventsBeginPastTheThresholdAndEndAtRelease) {
  Canvas* c = MakeCanvas("C");
  MakeImage("Pad", c, {0, 0}, {1000, 2000})->gameObject()->AddComponent<Probe>();
  Driver::Drag({100, 1000}, {200, 1000});
  Driver::Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"down Pad"}));
  Driver::Frames(11);
  // Moves of 10 px: the first reaches the threshold, so every move drags; a release on the
  // object that took the drag still clicks.
  std::vector<std::string> expected{"down Pad", "begin Pad"};
  for (int x = 110; x <= 200; x += 10) expected.push_back("drag Pad " + std::to_string(x));
  expected.insert(expected.end(), {"up Pad", "click Pad", "end Pad"});
  EXPECT_EQ(events, expected);
}

TEST_F(UiHitTest, PolledInputFollowsThePrimaryTouch) {
  Canvas* c = MakeCanvas("C");
  MakeImage("Pad", c, {0, 500}, {200, 200});
  Input::QueueFrame({{PointerEvent::Kind::Press, 0, {500, 1500}}});
  Input::QueueFrame({{PointerEvent::Kind::Press, 1, {10, 10}}, {PointerEvent::Kind::Move, 0, {520, 1500}}});
  Input::QueueFrame({{PointerEvent::Kind::Release, 0, {520, 1500}}});
  Input::QueueFrame({});

  Driver::Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  Driver::Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::mousePosition(), Vector2(520, 1500));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
  EXPECT_FALSE(EventSystem::IsPointerOverUi(1));
  Driver::Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 2);  // an ended touch still counts in its last frame
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
  Driver::Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(EventSystem::IsPointerOverUi(0));

  // With multi-touch off, a second finger is ignored.
  Input::multiTouchEnabled = false;
  Input::QueueFrame({{PointerEvent::Kind::Press, 2, {30, 30}}});
  Driver::Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(UiHitTest, ButtonColourStatesFadeOnUnscaledTime) {
  Canvas* c = MakeCanvas("C");
  int clicks = 0;
  Button* b = MakeButton("B", c, {0, 0}, {100, 100}, &clicks);
  b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  auto* image = b->targetGraphic.Get();
  Time::timeScale = 0.0f;
  Input::QueueFrame({{PointerEvent::Kind::Press, 0, {500, 1000}}});
  Driver::Frames(1);  // the fade starts in this frame's input phase and advances 1/60 s
  EXPECT_GT(image->tint().r, 0.5f);
  EXPECT_LT(image->tint().r, 1.0f);
  Driver::Frames(6);  // 0.1 s in total
  EXPECT_FLOAT_EQ(image->tint().r, 0.5f);
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);  // the graphic's own colour is untouched
  b->SetInteractable(false);
  Driver::Frames(6);
  EXPECT_EQ(image->tint(), b->colors.disabledColor);
}

TEST_F(UiHitTest, ARotatedAndScaledRectIsHitWhereItIsSeen) {
  Canvas* c = MakeCanvas("C");
  Image* bar = MakeImage("Bar", c, {0, 0}, {400, 20});
  bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now 20 wide, 400 high
  bar->transform()->SetLocalScale({0.5f, 1, 1});      // local x halves before the turn: 200 high
  EXPECT_EQ(HitName({500, 1090}), "Bar");
  EXPECT_EQ(HitName({500, 1110}), "-");
  EXPECT_EQ(HitName({515, 1000}), "-");
  EXPECT_TRUE(RectOf(bar->gameObject())->ContainsScreenPoint({505, 910}));
}

}  // namespace
