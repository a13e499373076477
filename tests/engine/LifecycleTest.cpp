// Object lifecycle: hook order, activation through the hierarchy, destruction and weak references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// One log shared by all the recording components below, in the order their hooks ran. Tests clear
// it after their setup so that the expected lists hold just the step under test.
std::vector<std::string> calls;

// Writes "<tagName>.<hook>" for each hook. The tag is read when the hook runs, so a tag set later
// changes the entries from then on, not those already logged.
class Recorder : public Component {
 public:
  std::string tagName = "r";
  void Awake() override { calls.push_back(tagName + ".Awake"); }
  void OnEnable() override { calls.push_back(tagName + ".OnEnable"); }
  void Start() override { calls.push_back(tagName + ".Start"); }
  void FixedUpdate() override { calls.push_back(tagName + ".FixedUpdate"); }
  void Update() override { calls.push_back(tagName + ".Update"); }
  void LateUpdate() override { calls.push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tagName + ".OnDestroy"); }
};

// Quiet logs nothing, so it can fill a scene without touching the expected lists; Sealed gives the
// lookup test a final type with an open base.
class Quiet : public Component {};
class Sealed final : public Quiet {};

// Builds an "Inner" template from its Awake: a construction nested in another's activation.
class Nester : public Component {
 public:
  void Awake() override {
    // Logged before the nested build, so the inner object's entries come after this one.
    calls.push_back("nester.Awake");
    Instantiate("Inner", transform());
  }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  // Outside BuildTogether, Awake and OnEnable run inside AddComponent, before the caller can set a
  // tag, so they are logged as "r.Awake" and "r.OnEnable".
  Recorder* Make(const std::string& name, Transform* parent = nullptr) {
    auto* r = GameObject::Create(name, parent)->AddComponent<Recorder>();
    return r;
  }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  Recorder* r = Make("a");
  r->tagName = "a";  // Awake and OnEnable already ran under the default name
  calls.clear();
  Engine::Frame(1.0f / 60.0f);
  // The second frame shows that Start is not repeated, while the three update hooks are.
  Engine::Frame(1.0f / 60.0f);
  std::vector<std::string> expected = {"a.Start",      "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                       "a.FixedUpdate", "a.Update",      "a.LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, BuildTogetherAwakensAfterSettingsAreApplied) {
  // Activation is held back until the callback returns, so Awake already sees the tag set inside
  // it.
  BuildTogether([&] {
    Recorder* r = Make("a");
    r->tagName = "configured";
  });
  std::vector<std::string> expected = {"configured.Awake", "configured.OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, ParentSwitchOffDisablesTheSubtreeOnce) {
  Recorder* parent = Make("p");
  parent->tagName = "p";
  Recorder* child = Make("c", parent->transform());
  child->tagName = "c";
  Engine::Frame(1.0f / 60.0f);
  calls.clear();

  // The child logs its OnDisable here, so switching the parent off next must not log a second one
  // for it.
  child->gameObject()->SetActive(false);  // child off by itself
  parent->gameObject()->SetActive(false);  // only the parent changes state now
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());

  calls.clear();
  parent->gameObject()->SetActive(true);  // child stays off: its own switch is off
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable"}));
  child->gameObject()->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));

  calls.clear();
  // Both update in this frame. The child is disabled before the next one, which leaves one update
  // for c and two for p.
  Engine::Frame(1.0f / 60.0f);
  // A disabled component gets no Update; an inactive object none either.
  child->SetEnabled(false);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Update"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 2);
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
  GameObject* g = GameObject::Create("off");
  g->SetActive(false);
  // Added to an inactive object, the component gets neither Awake nor OnEnable until the object is
  // switched on, and then both in that order.
  auto* r = g->AddComponent<Recorder>();
  EXPECT_TRUE(calls.empty());
  g->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  (void)r;
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder* r = Make("a");
  Ref<Recorder> ref(r);
  Ref<GameObject> obj(r->gameObject());
  Engine::Frame(1.0f / 60.0f);
  // Start ran in the frame above, which is why the list at the end begins with FixedUpdate.
  calls.clear();
  Destroy(r->gameObject());
  EXPECT_TRUE(ref);  // still usable until the frame ends
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  // It still ran this frame, then was torn down at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, RefReadsNullWhileASharedCopyStillHoldsTheMemory) {
  Recorder* r = Make("a");
  GameObject* g = r->gameObject();
  // This strong pointer keeps the object's memory alive past its destruction, so the references
  // below must read null because the object is marked destroyed, not because its memory is gone.
  std::shared_ptr<Object> keep = g->shared_from_this();
  Ref<GameObject> ref(g);
  Ref<Recorder> comp(r);
  // A child is watched too: destroying g must also clear references to the objects beneath it.
  Ref<Transform> childRef(GameObject::Create("child", g->transform())->transform());
  DestroyImmediate(g);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(comp.Get(), nullptr);
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_TRUE(keep->IsDestroyed());
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  Recorder* r = Make("a");
  GameObject* g = r->gameObject();
  // Destroying a component, unlike destroying its object, leaves the object alive with its other
  // components.
  DestroyImmediate(r);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_FALSE(g->IsDestroyed());
  DestroyImmediate(g->transform());  // refused: a transform goes with its object
  EXPECT_NE(g->transform(), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeKeepsCreationOrder) {
  Make("first");
  GameObject::Create("other")->AddComponent<Quiet>();
  Recorder* second = Make("second");
  // An inactive object is passed over by the default search and found when the argument is true,
  // hence two results and then three.
  Make("third")->gameObject()->SetActive(false);
  auto found = FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), "first");
  EXPECT_EQ(found[1], second);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 3u);
}

TEST_F(LifecycleTest, FinalAndOpenTypesAreFoundAlike) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Quiet>();
  Sealed* first = g->AddComponent<Sealed>();
  Sealed* second = g->AddComponent<Sealed>();
  EXPECT_EQ(g->GetComponent<Sealed>(), first);
  EXPECT_EQ(g->GetComponents<Sealed>().size(), 2u);
  // One Quiet and two Sealed make three.
  EXPECT_EQ(g->GetComponents<Quiet>().size(), 3u);  // a final type is still found as its base
  EXPECT_EQ(GameObject::Create("plain")->GetComponent<Sealed>(), nullptr);
  DestroyImmediate(first);
  // Once the first is destroyed, the lookup moves on to the next one of the same type.
  EXPECT_EQ(g->GetComponent<Sealed>(), second);
  EXPECT_EQ(FindObjectsOfType<Sealed>(), (std::vector<Sealed*>{second}));
  // The transform is matched by the type it was made with, as every other component.
  GameObject* ui = CreateUi("ui");
  // A UI object's transform is a RectTransform, so both ways of asking give the same pointer; for
  // the plain object g both give null.
  EXPECT_EQ(RectOf(ui), ui->transform());
  EXPECT_EQ(ui->GetComponent<RectTransform>(), ui->transform());
  EXPECT_EQ(RectOf(g), nullptr);
  EXPECT_EQ(g->GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(g->GetComponent<Transform>(), g->transform());
}

TEST_F(LifecycleTest, ABuilderReplacingItsOwnTemplateFinishesOnItsOwnCopy) {
  const std::string label(40, 'x');  // long enough to live on the heap inside the capture
  // The builder overwrites its own registration while it is still running. Instantiate has to run
  // a copy that outlives the replacement, or the captured label would be destroyed before the
  // return reads it.
  RegisterTemplate("Morph", [label](Transform* parent) {
    RegisterTemplate("Morph", [](Transform* p) { return GameObject::Create("second", p); });
    return GameObject::Create(label, parent);  // reads its capture after being replaced
  });
  // The first call finishes the old builder and returns its label; the replacement takes effect
  // from the second call.
  EXPECT_EQ(Instantiate("Morph")->name(), label);
  EXPECT_EQ(Instantiate("Morph")->name(), "second");
}

TEST_F(LifecycleTest, BuildsNestedInAwakeAwakenEveryTime) {
  RegisterTemplate("Inner", [](Transform* parent) {
    GameObject* g = GameObject::Create("Inner", parent);
    g->AddComponent<Recorder>()->tagName = "inner";
    return g;
  });
  RegisterTemplate("Outer", [](Transform* parent) {
    GameObject* g = GameObject::Create("Outer", parent);
    g->AddComponent<Nester>();
    g->AddComponent<Recorder>()->tagName = "outer";
    return g;
  });
  // Nester was added first, so it awakens first. Its nested build runs Inner's hooks to the end
  // before Instantiate returns, and the outer Recorder follows.
  const std::vector<std::string> once{"nester.Awake", "inner.Awake", "inner.OnEnable", "outer.Awake", "outer.OnEnable"};
  // Built twice, because state left over from the nested build would show up in the second round.
  for (int i = 0; i < 2; ++i) {
    calls.clear();
    ASSERT_NE(Instantiate("Outer"), nullptr);
    EXPECT_EQ(calls, once) << "build " << i;
  }
}

TEST_F(LifecycleTest, TemplatesBuildUnderTheirParent) {
  RegisterTemplate("Crate", [](Transform* parent) {
    GameObject* g = GameObject::Create("Crate", parent);
    g->AddComponent<Recorder>()->tagName = "crate";
    return g;
  });
  GameObject* root = GameObject::Create("root");
  GameObject* made = Instantiate("Crate", root->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Path(), "root/Crate");
  EXPECT_EQ(calls, (std::vector<std::string>{"crate.Awake", "crate.OnEnable"}));
  // An unregistered name gives null, so callers have to check the result.
  EXPECT_EQ(Instantiate("Missing"), nullptr);
}

TEST_F(LifecycleTest, SingleLoadKeepsOnlyPersistentObjects) {
  SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("inA"); });
  SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("inB"); });
  SceneManager::LoadSceneAsync("A", false);
  Engine::Frame(1.0f / 60.0f);
  Engine::Frame(1.0f / 60.0f);
  // Loading is not immediate: A stays loaded here, and the objects made next still belong to the
  // time before the switch.
  auto op = SceneManager::LoadSceneAsync("B", false);
  ASSERT_NE(SceneManager::GetSceneByName("A"), nullptr);
  Ref<GameObject> keeper(GameObject::Create("keeper"));
  // Takes the keeper out of the fate of the active scene; inA gets no such call and must go when B
  // replaces A.
  DontDestroyOnLoad(keeper.Get());
  Ref<GameObject> loser(GameObject::Find("inA"));
  ASSERT_TRUE(loser);

  // The load spans two frames: after the first it shows progress without being done, after the
  // second it is done and the scenes are exchanged.
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(loser);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadAndUnload) {
  SceneManager::RegisterScene("Main", [](Scene&) { GameObject::Create("main"); });
  SceneManager::RegisterScene("Extra", [](Scene&) { GameObject::Create("extra"); });
  SceneManager::LoadSceneAsync("Main", false);
  SceneManager::LoadSceneAsync("Extra", true);
  // Enough frames for both queued loads to finish, one after the other.
  for (int i = 0; i < 6; ++i) Engine::Frame(1.0f / 60.0f);
  ASSERT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
  // An additive load leaves the active scene as it was, which is also why the transcript has no
  // "scene switch Extra".
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
  EXPECT_NE(SceneManager::GetSceneByName("Extra")->FindRoot("extra"), nullptr);
  SceneManager::UnloadSceneAsync("Extra");
  for (int i = 0; i < 2; ++i) Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
  EXPECT_NE(GameObject::Find("main"), nullptr);
  auto kinds = TranscriptKinds();
  EXPECT_EQ(kinds, (std::vector<std::string>{"scene load Main", "scene switch Main", "scene load Extra",
                                             "scene unload Extra"}));
}

// Moves another object under a new parent from its OnDestroy.
class Mover : public Recorder {
 public:
  // Both pointers must be set before the object is destroyed, as the hook uses them unchecked.
  Transform* moved = nullptr;
  Transform* to = nullptr;
  void OnDestroy() override {
    // Logs first, so the entry for this object precedes whatever the move sets off.
    Recorder::OnDestroy();
    moved->SetParent(to);
  }
};

TEST_F(LifecycleTest, AnUnloadDestroysItsRootsInOrderThoughAHookMovesOneAway) {
  // Static, so that the captureless scene builders and the test body can share it.
  static Transform* keeper = nullptr;
  SceneManager::RegisterScene("Main", [](Scene&) { keeper = GameObject::Create("keeper")->transform(); });
  SceneManager::RegisterScene("Extra", [](Scene&) {
    auto* mover = GameObject::Create("a")->AddComponent<Mover>();
    mover->tagName = "a";
    for (const char* n : {"b", "c", "d"}) GameObject::Create(n)->AddComponent<Recorder>()->tagName = n;
    // Looked up after the loop has created it; c is a later root than a, so it is still waiting
    // its turn when a's hook moves it.
    mover->moved = GameObject::Find("c")->transform();
    mover->to = keeper;
  });
  SceneManager::LoadSceneAsync("Main", false);
  SceneManager::LoadSceneAsync("Extra", true);
  for (int i = 0; i < 6; ++i) Engine::Frame(1.0f / 60.0f);
  calls.clear();
  SceneManager::UnloadSceneAsync("Extra");
  for (int i = 0; i < 2; ++i) Engine::Frame(1.0f / 60.0f);
  std::vector<std::string> destroyed;
  for (const std::string& c : calls)
    if (c.ends_with(".OnDestroy")) destroyed.push_back(c);
  // c is still destroyed third although it hangs under the keeper by then: the unload goes by the
  // roots it had at the start, not by the list as the hooks change it.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy", "c.OnDestroy", "d.OnDestroy"}));
  // The moved object must not survive under its new parent, and the keeper is the one root left.
  EXPECT_EQ(keeper->childCount(), 0);
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1);
}

}  // namespace

namespace {
// Destroys its object's parent at once from its own OnDestroy (once: the parent's teardown calls it again).
class ParentKiller : public Component {
 public:
  bool fired = false;
  void OnDestroy() override {
    if (fired) return;
    // Set before the parent is destroyed, since that teardown re-enters this hook and would
    // otherwise recurse.
    fired = true;
    calls.push_back(name() + ".OnDestroy");
    if (GameObject* p = gameObject()->parentObject()) DestroyImmediate(p);
  }
};
}  // namespace

TEST_F(LifecycleTest, QueuedChildrenLeaveTheirParentInOrderAtTheFlush) {
  Transform* box = GameObject::Create("box")->transform();
  std::vector<Recorder*> kids;
  for (int i = 0; i < 5; ++i) {
    kids.push_back(Make("k" + std::to_string(i), box));
    kids.back()->tagName = "k" + std::to_string(i);
  }
  Ref<GameObject> gone(kids[3]->gameObject());
  calls.clear();
  // Queued in reverse of the child order, to show that teardown follows the order of the Destroy
  // calls: k3 before k1.
  Destroy(kids[3]->gameObject());
  Destroy(kids[1]->gameObject());
  Engine::Frame(1.0f / 60.0f);
  std::vector<std::string> hooks;
  // Keeps the OnDisable and OnDestroy entries and drops the frame's Start and update hooks, whose
  // names lack ".On".
  for (const std::string& c : calls)
    if (c.find(".On") != std::string::npos) hooks.push_back(c);
  EXPECT_EQ(hooks, (std::vector<std::string>{"k3.OnDisable", "k3.OnDestroy", "k1.OnDisable", "k1.OnDestroy"}));
  ASSERT_EQ(box->childCount(), 3);
  // With k1 and k3 gone, k0, k2 and k4 close up without changing order, so place i holds number i
  // * 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box->GetChild(i)->name(), "k" + std::to_string(i * 2));
  EXPECT_FALSE(gone);
  EXPECT_EQ(box->gameObject()->children().size(), 3u);
}

TEST_F(LifecycleTest, AQueuedChildMayDestroyItsParentFromItsHook) {
  GameObject* box = GameObject::Create("box");
  Ref<GameObject> boxRef(box);
  GameObject* b = GameObject::Create("b", box->transform());
  GameObject* a = GameObject::Create("a", box->transform());
  a->AddComponent<ParentKiller>();
  calls.clear();
  Destroy(b);  // already torn down and waiting in box's list when a's hook destroys box
  Destroy(a);
  Engine::Frame(1.0f / 60.0f);
  // b has no components and logs nothing; a's hook is entered again through box's teardown, but is
  // logged once.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDestroy"}));
  EXPECT_FALSE(boxRef);
  for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) EXPECT_NE(root->name(), "box");
}

namespace {
// Adds a component of its own from its Start.
class StartSpawner : public Recorder {
 public:
  void Start() override {
    Recorder::Start();
    // The tag is set after Awake and OnEnable have run, so of this component's early hooks Start
    // is the first logged as "late".
    GameObject::Create("late")->AddComponent<Recorder>()->tagName = "late";
  }
};

// Picks the Start entries out of the log, in order, so the frame's other hooks do not matter to
// the test.
std::vector<std::string> Starts() {
  std::vector<std::string> starts;
  for (const std::string& c : calls)
    if (c.ends_with(".Start")) starts.push_back(c);
  return starts;
}
}  // namespace

TEST_F(LifecycleTest, ComponentsSwitchedOffBeforeStartWaitInTheirTurn) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c");
  auto* s = GameObject::Create("s")->AddComponent<StartSpawner>();
  a->tagName = "a";
  b->tagName = "b";
  c->tagName = "c";
  s->tagName = "s";
  // The two ways of holding back a Start: b's whole object is inactive, while c's object is active
  // and just the component is disabled.
  b->gameObject()->SetActive(false);
  c->SetEnabled(false);
  calls.clear();
  for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60.0f);
  // The one added by a Start starts as well; the switched-off ones wait, however many frames pass.
  EXPECT_EQ(Starts(), (std::vector<std::string>{"a.Start", "s.Start", "late.Start"}));
  calls.clear();
  // Switched back on in the reverse order, yet b is expected to start first, as it was created
  // before c.
  c->SetEnabled(true);
  b->gameObject()->SetActive(true);
  Engine::Frame(1.0f / 60.0f);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"b.Start", "c.Start"}));
}

namespace {
// Switches another object on from its Start.
class Waker : public Recorder {
 public:
  // Must be set before the first frame in which this component can start.
  GameObject* wakes = nullptr;
  void Start() override {
    Recorder::Start();
    wakes->SetActive(true);
  }
};
}  // namespace

TEST_F(LifecycleTest, AComponentWokenByAStartKeepsItsFirstPlace) {
  auto* w = GameObject::Create("w")->AddComponent<Waker>();
  Recorder* a = Make("a");
  Recorder* z = Make("z");
  w->tagName = "w";
  a->tagName = "a";
  z->tagName = "z";
  // w wakes a from inside the round of starts, so a joins while that round is already under way.
  w->wakes = a->gameObject();
  // All three are switched off before any frame has run, so they have had their Awake but not
  // their Start.
  for (Component* c : std::initializer_list<Component*>{w, a, z}) c->gameObject()->SetActive(false);
  Engine::Frame(0.0f);  // no fixed step: one round of starts a frame
  calls.clear();
  // z, switched on before w, still starts after w and a: the order is the one they first joined in.
  z->gameObject()->SetActive(true);
  w->gameObject()->SetActive(true);
  // In one round w starts and switches a on; a's place lies between w and z, so it starts in the
  // same round and ahead of z.
  Engine::Frame(0.0f);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"w.Start", "a.Start", "z.Start"}));
}
