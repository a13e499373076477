// The dialog manager and the dialog life cycle: cached instances, the pop-up queue and its end
// action, the HUD fade's refusal rule, the dimming image and the dump lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/UserProfileData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Transcript.h"
#include "engine/UiDump.h"
#include "support/UiFixture.h"
#include "ui/DialogMainMenu.h"
#include "app/GameScenes.h"
#include "ui/GameUIController.h"
#include "ui/MessageDialog.h"
#include "ui/UIDialogController.h"
#include "ui/UiTweens.h"

namespace {

using Vexlo::UIDialogBase;
using Vexlo::UIDialogController;

// A dialog that fades its group in and out over 0.25 s, as most dialogs of the game do.
class FadeDialog : public UIDialogBase {
 public:
  // The sequence is built before the base call, so it is already in seqShow when the base starts
  // the show. IsShowed() stays true until a hide has ended, so a Show() on a dialog that is up, or
  // still hiding, leaves the running sequence alone.
  void Show() override {
    if (!IsShowed()) seqShow = engine::Sequence::Create().Append(Vexlo::UiTween::Fade(canvasGroup.Get(), 1.0f, 0.25f));
    UIDialogBase::Show();
  }
  void Hide() override {
    if (IsShowed()) seqHide = engine::Sequence::Create().Append(Vexlo::UiTween::Fade(canvasGroup.Get(), 0.0f, 0.25f));
    UIDialogBase::Hide();
  }
};
class DialogA : public FadeDialog {};
class DialogB : public FadeDialog {};
// DialogC builds no sequences, so its Hide() completes within the call. Tests that check state
// straight after Hide() rely on this, while DialogA and DialogB need more than 0.25 s of engine
// time first.
class DialogC : public UIDialogBase {};
// Registered below under a name that differs from its type, to check that a lookup by that name
// gives null rather than a dialog of the wrong type.
class Impostor : public UIDialogBase {};

template <class T>
void RegisterDialog(const std::string& name) {
  // The lambda copies the name because the template is built long after this call has returned.
  // The canvas group is added before the dialog component, since FadeDialog fades through
  // canvasGroup.
  engine::RegisterTemplate(name, [name](engine::Transform* parent) {
    engine::GameObject* g = engine::CreateUi(name, parent);
    g->AddComponent<engine::CanvasGroup>();
    g->AddComponent<T>();
    return g;
  });
}

class DialogTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Later tests also show real dialogs by name (MessageDialog, DialogMainMenu, TutorialDialog),
    // so the game's own templates are registered next to the four test ones.
    Vexlo::RegisterDialogsOfEverySubsystem();
    RegisterDialog<DialogA>("DialogA");
    RegisterDialog<DialogB>("DialogB");
    RegisterDialog<DialogC>("DialogC");
    RegisterDialog<Impostor>("NotImpostor");
    manager = UIDialogController::CreateManagerObject();
  }
  /// A HUD with its canvas group, as the gameplay scene has it.
  engine::CanvasGroup* MakeHud() {
    engine::Canvas* canvas = MakeCanvas("HUD");
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    // FadeGameplayUI reaches the HUD through this gameCanvas field, so the tests that fade it call
    // MakeHud() first and then watch the returned group.
    canvas->gameObject()->AddComponent<Vexlo::GameUIController>()->gameCanvas = group;
    return group;
  }
  std::vector<std::string> DialogLines() {
    std::vector<std::string> out;
    for (auto& k : TranscriptKinds())
      if (k.rfind("dialog ", 0) == 0) out.push_back(k);
    return out;
  }
  UIDialogController* manager = nullptr;
};

TEST_F(DialogTest, QueueShowsLastPushedFirstAndRunsTheEndActionOnce) {
  int ended = 0;
  manager->AddToStack("DialogA");
  manager->AddToStack("DialogB");
  manager->ActionOnEndStackDialog.AddListener([&ended] { ++ended; });
  EXPECT_FALSE(manager->IsShowed("DialogA"));
  manager->ShowDialogsInStack();
  EXPECT_TRUE(manager->IsShowed("DialogB"));
  EXPECT_FALSE(manager->IsShowed("DialogA"));
  EXPECT_TRUE(manager->IsDialogContainInStack("DialogA"));
  // Half a second covers the 0.25 s fade. The next dialog comes up once the hide of the one before
  // it has ended, so shortening the waits below to less than the fade would break the checks after
  // them.
  engine::Driver::Seconds(0.5);
  manager->GetDialog("DialogB")->Hide();
  engine::Driver::Seconds(0.5);
  EXPECT_TRUE(manager->IsShowed("DialogA"));
  EXPECT_EQ(ended, 0);
  manager->GetDialog("DialogA")->Hide();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(manager->ActionOnEndStackDialog.listenerCount(), 0);
  // The end action was dropped when it ran, so starting an empty queue again finds no listener and
  // the count stays at 1.
  manager->ShowDialogsInStack();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(DialogLines(), (std::vector<std::string>{"dialog show DialogB", "dialog hide DialogB", "dialog show DialogA",
                                                     "dialog hide DialogA"}));
}

TEST_F(DialogTest, QueuingAShownOrQueuedDialogIsRefusedAndAShownOneIsSkipped) {
  manager->ShowDialog("DialogA");
  UIDialogBase* a = manager->AddToStack("DialogA");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject()->activeSelf());  // still showing, not switched off
  EXPECT_TRUE(manager->IsEmptyStack());
  manager->AddToStack("DialogB");
  manager->AddToStack("DialogB");
  EXPECT_EQ(manager->StackDialog.size(), 1u);

  // A queued dialog that somebody showed directly is skipped when its turn comes.
  manager->AddToStack("DialogC");
  manager->ShowDialog("DialogC");
  int ended = 0;
  manager->ActionOnEndStackDialog.AddListener([&ended] { ++ended; });
  // The queue holds DialogB with DialogC on top. DialogC is already up, so it is passed over and
  // DialogB shows. The end action then runs after DialogB hides although DialogA and DialogC are
  // still on screen: it depends on the queue, not on what is visible.
  manager->ShowDialogsInStack();
  EXPECT_TRUE(manager->IsShowed("DialogB"));
  manager->GetDialog("DialogB")->Hide();
  engine::Driver::Seconds(0.5);
  EXPECT_EQ(ended, 1);
}

TEST_F(DialogTest, ShowOnAShownDialogAndHideDuringTheShow) {
  UIDialogBase* a = manager->ShowDialog("DialogA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->stage(), UIDialogBase::Stage::Showing);
  EXPECT_FALSE(a->canvasGroup->interactable());
  a->Show();
  engine::Driver::Seconds(0.1);
  // Only 0.1 s of the 0.25 s show has run, so this hide interrupts it instead of waiting. The
  // transcript at the end must hold one show and one hide, which proves that both extra Show()
  // calls did nothing.
  a->Hide();  // the hide starts at once
  EXPECT_EQ(a->stage(), UIDialogBase::Stage::Hiding);
  a->Show();  // shown until the hide ends: nothing
  engine::Driver::Seconds(0.5);
  EXPECT_FALSE(a->IsShowed());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(DialogLines(), (std::vector<std::string>{"dialog show DialogA", "dialog hide DialogA"}));
}

// Actions on the list run first, including one added by an action while the list is running, and
// actionOnHideOne runs last. The second show and hide adds nothing to the order, so its size stays
// 3: both the list and the one-shot were emptied by the first hide.
TEST_F(DialogTest, OnHideActionsRunInOrderOnceWithTheOneShotAndParameterCleared) {
  UIDialogBase* c = manager->ShowDialog("DialogC", std::string("p"));
  std::vector<std::string> order;
  int removed = c->ListActionOnHide_Add([&order] { order.push_back("removed"); });
  c->ListActionOnHide_Add([&order, c] {
    order.push_back("first");
    c->ListActionOnHide_Add([&order] { order.push_back("added meanwhile"); });
  });
  c->ListActionOnHide_Remove(removed);
  c->actionOnHideOne = [&order] { order.push_back("one"); };
  EXPECT_EQ(std::any_cast<std::string>(c->Parameter), "p");
  c->Hide();
  EXPECT_FALSE(c->Parameter.has_value());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "added meanwhile", "one"}));
  manager->ShowDialog("DialogC");
  c->Hide();
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(DialogTest, HideDialogForgetsTheInstanceAndMissingTemplatesGiveNothing) {
  UIDialogBase* first = manager->ShowDialog("DialogC");
  // HideDialog returns the instance it hid but drops it from the cache, unlike Hide() on the
  // dialog itself, after which the same object is shown again. The next ShowDialog therefore gives
  // a different pointer.
  EXPECT_EQ(manager->HideDialog("DialogC"), first);
  UIDialogBase* second = manager->ShowDialog("DialogC");
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsShowed());

  EXPECT_EQ(manager->GetDialog("NoSuchDialog"), nullptr);
  EXPECT_EQ(manager->ShowDialog("NoSuchDialog"), nullptr);
  EXPECT_EQ(manager->AddToStack("NoSuchDialog"), nullptr);
  EXPECT_EQ(manager->HideDialog("NoSuchDialog"), nullptr);
  EXPECT_FALSE(manager->IsShowed("NoSuchDialog"));
  EXPECT_EQ(manager->GetDialog("NotImpostor"), nullptr);  // its dialog is of another type
  // With false the lookup does not build a missing dialog. DialogA has a template but no instance
  // in this test, so the result is null.
  EXPECT_EQ(manager->GetDialog("DialogA", false), nullptr);

  // A destroyed instance is dropped and made again.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_FALSE(manager->IsShowed("DialogC"));
  EXPECT_NE(manager->GetDialog("DialogC"), nullptr);
}

// Each HideDialog makes the next show build a new instance; the ones it forgot must not pile up.
TEST_F(DialogTest, InstancesForgottenByHideDialogGoOnceHidden) {
  const auto live = [](const std::string& type) {
    int n = 0;
    for (UIDialogBase* d : engine::FindObjectsOfType<UIDialogBase>(true))
      if (d->DialogType() == type) ++n;
    return n;
  };
  // A hide with a fade, an immediate hide, and the city tutorial's bubble dialog.
  for (const char* type : {"DialogA", "DialogC", "TutorialDialog"}) {
    SCOPED_TRACE(type);
    int lateActions = 0;
    for (int round = 0; round < 3; ++round) {
      UIDialogBase* shown = manager->ShowDialog(type);
      ASSERT_NE(shown, nullptr);
      engine::Driver::Seconds(0.5);
      ASSERT_EQ(manager->HideDialog(type), shown);
      // The caller may still use the instance it got back, for this frame's on-hide actions too.
      if (shown->IsShowed()) shown->ListActionOnHide_Add([&lateActions] { ++lateActions; });
      engine::Driver::Seconds(0.5);
      EXPECT_FALSE(manager->IsShowed(type));
    }
    // DialogA and TutorialDialog are still fading when HideDialog returns, so each of the three
    // rounds adds one action and the count is 3. DialogC is already hidden by then, the IsShowed()
    // check skips it, and its count stays 0.
    EXPECT_EQ(lateActions, std::string(type) == "DialogC" ? 0 : 3);
    EXPECT_EQ(live(type), 0);
    EXPECT_TRUE(manager->ShowDialog(type)->IsShowed());
    EXPECT_EQ(live(type), 1);
  }
  // A forgotten instance still waiting in the pop-up queue is kept for its turn.
  engine::Ref<UIDialogBase> queued(manager->AddToStack("DialogB"));
  // This dialog is queued but not showing. The two frames after the call give a delayed
  // destruction time to happen, and the Ref, unlike a raw pointer, can then be tested to see
  // whether the object survived.
  manager->HideDialog("DialogB");
  engine::Driver::Frames(2);
  manager->ShowDialogsInStack();
  ASSERT_TRUE(queued);
  EXPECT_TRUE(queued->IsShowed());
}

// The table separates two refusals. Two counted dialogs block a fade to 1 or 0.5 but not to 0, and
// a notice on top lifts that block. A queued pop-up blocks only the full fade to 1, so 0.5 still
// goes through.
TEST_F(DialogTest, FadeGameplayUIRefusals) {
  engine::CanvasGroup* hud = MakeHud();
  struct Case {
    const char* name;
    std::vector<std::string> shown;
    bool queued;
    float value;
    bool fades;
  };
  const std::vector<Case> cases = {
      {"nothing up, fade in", {}, false, 1.0f, true},
      {"one dialog up, fade in", {"DialogA"}, false, 1.0f, true},
      {"two dialogs up, fade in", {"DialogA", "DialogB"}, false, 1.0f, false},
      {"two dialogs up, partial fade in", {"DialogA", "DialogB"}, false, 0.5f, false},
      {"two dialogs up, fade out", {"DialogA", "DialogB"}, false, 0.0f, true},
      {"two dialogs and a notice up", {"DialogA", "DialogB", "MessageDialog"}, false, 1.0f, true},
      {"the home screen is not counted", {"DialogA", "DialogMainMenu"}, false, 1.0f, true},
      {"pop-up queued, fade in", {}, true, 1.0f, false},
      {"pop-up queued, partial fade in", {}, true, 0.5f, true},
      {"pop-up queued, fade out", {}, true, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& type : c.shown) manager->ShowDialog(type);
    if (c.queued) manager->AddToStack("DialogC");
    hud->SetInteractable(true);
    // No case fades to 0.3, so an alpha still at 0.3 afterwards proves a refusal. Interaction goes
    // off even when the fade is refused, and comes back only after a completed fade to 1.
    hud->SetAlpha(0.3f);
    engine::Tween t = manager->FadeGameplayUI(c.value, 0.25f);
    EXPECT_FALSE(hud->interactable());
    EXPECT_EQ(static_cast<bool>(t), c.fades);
    engine::Driver::Seconds(0.3);
    EXPECT_FLOAT_EQ(hud->alpha(), c.fades ? c.value : 0.3f);
    EXPECT_EQ(hud->interactable(), c.fades && c.value == 1.0f);
    for (auto& type : c.shown) manager->HideDialog(type);
    // The manager and HUD are shared by the cases, so dialogs and queue are emptied and the 0.25 s
    // hides run out before the next row counts what is up.
    manager->StackDialog.clear();
    engine::Driver::Seconds(0.3);
  }
}

TEST_F(DialogTest, FadeGameplayUIKillsTheRunningFadeById) {
  engine::CanvasGroup* hud = MakeHud();
  manager->FadeGameplayUI(0.0f, 1.0f);
  engine::Driver::Seconds(0.5);
  manager->FadeGameplayUI(1.0f, 0.25f);
  // The first fade has 0.5 s left at this point. If it were not killed there would be two tweens
  // under the id, and it would still be pulling alpha towards 0 when the check 0.3 s later expects
  // 1.
  EXPECT_EQ(engine::Scheduler::FindById("1227").size(), 1u);
  engine::Driver::Seconds(0.3);
  EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
  EXPECT_TRUE(hud->interactable());
}

TEST_F(DialogTest, DimmingImageTimings) {
  engine::Image* fade = manager->_imgFadeBG.Get();
  ASSERT_NE(fade, nullptr);
  EXPECT_FALSE(fade->gameObject()->activeSelf());
  manager->SetVisibilityFadeBG(true, true);
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(fade->color().a, 0.0f);
  engine::Driver::Seconds(0.1);
  manager->SetVisibilityFadeBG(true, true);  // already requested: nothing restarts
  // 0.1 + 0.12 gives 0.22 s since the first request, enough to reach the full 0.92. Had the second
  // request restarted the fade, it would have had just 0.12 s to run.
  engine::Driver::Seconds(0.12);
  EXPECT_FLOAT_EQ(fade->color().a, 0.92f);

  manager->SetVisibilityFadeBG(false, true);
  EXPECT_FLOAT_EQ(fade->color().a, 0.92f);
  // Hiding is slower than showing: the image is still active and partly visible after 0.45 s, and
  // switched off by 0.52 s.
  engine::Driver::Seconds(0.45);
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_GT(fade->color().a, 0.0f);
  engine::Driver::Seconds(0.07);
  EXPECT_FALSE(fade->gameObject()->activeSelf());

  manager->SetVisibilityFadeBG(true, false);
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_TRUE(manager->IsFadeBGShow());
}

TEST_F(DialogTest, CoinCounterCountsUpFromThePayload) {
  Vexlo::UserProfileData::Ins()->Coin = 250;
  UIDialogBase* c = manager->ShowDialog("DialogC");
  engine::GameObject* label = engine::CreateUi("Coins", c->transform());
  c->coinAmountTxt = label->AddComponent<engine::Text>();
  // An empty payload writes the profile's 250 at once. With a payload of 100 the label restarts at
  // 100 and climbs to 250, so the payload is the starting value, not the amount gained: at most
  // 110 after one frame, in between after about 0.25 s, and 250 by the end.
  c->CoinChange(std::any{});
  EXPECT_EQ(c->coinAmountTxt->text(), "250");
  Vexlo::EventDispatch::RaiseEventWithData(int32_t{100}, "CoinChange");
  engine::Driver::Frames(1);
  EXPECT_LE(std::stoi(c->coinAmountTxt->text()), 110);
  engine::Driver::Seconds(0.25);
  int mid = std::stoi(c->coinAmountTxt->text());
  EXPECT_GT(mid, 100);
  EXPECT_LT(mid, 250);
  engine::Driver::Seconds(0.3);
  EXPECT_EQ(c->coinAmountTxt->text(), "250");
}

TEST_F(DialogTest, DumpLinesGiveStageAndQueuePosition) {
  manager->ShowDialog("DialogA");
  manager->AddToStack("DialogB");
  manager->AddToStack("DialogC");
  std::vector<std::string> lines = engine::UiDump::Lines();
  // The lambda captures lines by reference, so it sees the fresh dump assigned further down. Queue
  // positions count from the next to show: DialogC was pushed last and is 1, DialogB is 2, and a
  // dialog outside the queue prints a dash.
  auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("dialog DialogA stage=showing queued=-"));
  EXPECT_TRUE(has("dialog DialogB stage=hidden queued=2"));
  EXPECT_TRUE(has("dialog DialogC stage=hidden queued=1"));
  engine::Driver::Seconds(0.3);
  lines = engine::UiDump::Lines();
  EXPECT_TRUE(has("dialog DialogA stage=shown queued=-"));
}

}  // namespace
