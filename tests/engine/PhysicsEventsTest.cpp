// Contact and trigger events: sequences over frames, order, exits on disable and destroy, filters.
#include <gtest/gtest.h>

#include "engine/PhysicsTestUtil.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

using namespace engine;
using physicstest::Box;
using physicstest::Kinematic;
using physicstest::Recorder;
using physicstest::Steps;
using Log = std::vector<std::string>;

namespace {

class PhysicsEventsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Recorder::log = &log;
  }
  void TearDown() override {
    Recorder::log = nullptr;
    EngineTest::TearDown();
  }
  static GameObject* Recorded(GameObject* g) {
    g->AddComponent<Recorder>();
    return g;
  }
  Log Take() { return std::exchange(log, {}); }
  Log log;
};

// Keeps the last contact a component heard, to look at its points.
class ContactKeeper : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { last = c; }
  Collision last;
};

TEST_F(PhysicsEventsTest, KinematicBoxThroughTriggerIntoBox) {
  GameObject* mover = Recorded(Box("Mover", {-3, 0, 0}));
  Rigidbody* body = Kinematic(mover);
  auto* keeper = mover->AddComponent<ContactKeeper>();
  GameObject* zone = Recorded(Box("Zone", {0, 0, 0}));
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  Recorded(Box("Wall", {3, 0, 0}));

  // Half a unit per step: overlaps the zone at x = -0.5, 0, 0.5 (frames 5-7), the wall from x = 2.5 (frame 11).
  for (int frame = 1; frame <= 11; ++frame) {
    body->MovePosition({-3.0f + 0.5f * frame, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Take(), (Log{"5 Mover trigger enter Zone", "5 Zone trigger enter Mover",  //
                         "6 Mover trigger stay Zone", "6 Zone trigger stay Mover",    //
                         "7 Mover trigger stay Zone", "7 Zone trigger stay Mover",    //
                         "8 Mover trigger exit Zone", "8 Zone trigger exit Mover",    //
                         "11 Mover collision enter Wall", "11 Wall collision enter Mover"}));

  const Collision& c = keeper->last;
  EXPECT_EQ(c.gameObject()->name(), "Wall");
  EXPECT_EQ(c.rigidbody.Get(), nullptr);
  ASSERT_EQ(c.contactCount(), 4);
  Vector3 mean;
  for (const ContactPoint& p : c.contacts) mean += p.point;
  mean = mean / 4.0f;
  EXPECT_NEAR(mean.x, 2.75f, 1e-5f);  // midway between the mover's face (3.0) and the wall's (2.5)
  EXPECT_NEAR(mean.y, 0.0f, 1e-5f);
  EXPECT_EQ(c.normal, Vector3(-1, 0, 0));  // from the wall toward the mover
  EXPECT_EQ(c.GetContact(0).normal, c.normal);
  EXPECT_NEAR(c.relativeVelocity.x, -30.0f, 1e-3f);  // the mover came at 0.5 units per 1/60 s

  Steps(1);
  body->MovePosition({2.0f, 0, 0});  // back to touching only
  Steps(1);
  EXPECT_EQ(Take(), (Log{"12 Mover collision stay Wall", "12 Wall collision stay Mover",  //
                         "13 Mover collision exit Wall", "13 Wall collision exit Mover"}));
}

TEST_F(PhysicsEventsTest, EventsFollowCreationOrderOfPairs) {
  GameObject* a = Recorded(Box("A", {0, 0, 0}));
  GameObject* b = Recorded(Box("B", {0.5f, 0, 0}));
  Recorded(Box("C", {0.2f, 0, 0.3f}));
  Kinematic(b);
  Kinematic(a);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"1 A collision enter B", "1 B collision enter A", "1 A collision enter C",
                         "1 C collision enter A", "1 B collision enter C", "1 C collision enter B"}));

}

TEST_F(PhysicsEventsTest, EarlierPairGoesFirstWhereverTheSweepMeetsIt) {
  // Pairs (D, G) and (E, F): the sweep along x meets (E, F) first.
  GameObject* d = Recorded(Box("D", {30, 0, 0}));
  GameObject* e = Recorded(Box("E", {20, 0, 0}));
  Recorded(Box("F", {20.5f, 0, 0}));
  Recorded(Box("G", {30.5f, 0, 0}));
  Kinematic(d);
  Kinematic(e);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"1 D collision enter G", "1 G collision enter D", "1 E collision enter F", "1 F collision enter E"}));
}

TEST_F(PhysicsEventsTest, DisabledOrDestroyedColliderGetsItsExitAtOnce) {
  GameObject* mover = Recorded(Box("Mover", {0, 0, 0}));
  Kinematic(mover);
  GameObject* zone = Recorded(Box("Zone", {0.5f, 0, 0}));
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  Steps(1);
  Take();

  mover->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"1 Mover trigger exit Zone", "1 Zone trigger exit Mover"}));
  Steps(2);
  EXPECT_TRUE(Take().empty());
  mover->GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"4 Mover trigger enter Zone", "4 Zone trigger enter Mover"}));

  // A deactivated object no longer hears; the other side does.
  mover->SetActive(false);
  EXPECT_EQ(Take(), (Log{"4 Zone trigger exit Mover"}));
  mover->SetActive(true);
  Steps(1);
  Take();

  // Destroy waits for the end of the frame; the exit comes then.
  Destroy(mover);
  EXPECT_TRUE(Take().empty());
  Steps(1);
  EXPECT_EQ(Take(), (Log{"6 Mover trigger stay Zone", "6 Zone trigger stay Mover",  //
                         "6 Mover trigger exit Zone", "6 Zone trigger exit Mover"}));
  Steps(1);
  EXPECT_TRUE(Take().empty());
}

// Destroys whatever it touches, at once or at the end of the frame.
class Crusher : public Component {
 public:
  bool immediate = false;
  void OnTriggerEnter(Collider& other) override {
    if (immediate) DestroyImmediate(other.gameObject());
    else Destroy(other.gameObject());
  }
};

TEST_F(PhysicsEventsTest, DestroyInsideCallbackMarksAndImmediateIsSkipped) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    GameObject* zone = Box("Zone", {0, 0, 0});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<Crusher>()->immediate = immediate;
    GameObject* car = Recorded(Box("Car", {0.5f, 0, 0}));
    Kinematic(car);
    Ref<GameObject> carRef(car);
    Steps(1);
    if (immediate) {
      // The zone's side ran first and destroyed the car: the car's own enter is skipped.
      EXPECT_FALSE(carRef);
      EXPECT_EQ(Take(), (Log{}));
    } else {
      EXPECT_FALSE(carRef);  // gone at the end of that frame, after hearing its enter and exit
      EXPECT_EQ(Take(), (Log{"1 Car trigger enter Zone", "1 Car trigger exit Zone"}));
    }
    DestroyImmediate(zone);
    Time::frameCount = 0;
  }
}

// Misbehaves in its callbacks: destroys what leaves, removes a listener, or switches a collider back on.
class Hostile : public Component {
 public:
  enum Mode { DestroyLeaver, RemoveListener, Reenable, DestroySelf } mode = DestroyLeaver;
  void OnTriggerEnter(Collider&) override {
    if (mode == RemoveListener) DestroyImmediate(GetComponent<Recorder>());
  }
  void OnTriggerExit(Collider& other) override {
    if (mode == DestroyLeaver) DestroyImmediate(other.gameObject());
    if (mode == Reenable) GetComponent<BoxCollider>()->SetEnabled(true);
    if (mode == DestroySelf) DestroyImmediate(gameObject());
  }
};

TEST_F(PhysicsEventsTest, HostileCallbacksLeaveTheWorldSound) {
  GameObject* zone = Box("Zone", {0, 0, 0});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* hostile = zone->AddComponent<Hostile>();
  GameObject* car = Recorded(Box("Car", {0.5f, 0, 0}));
  Kinematic(car);
  Steps(1);
  car->GetComponent<BoxCollider>()->SetEnabled(false);  // the zone hears first and destroys the car
  EXPECT_EQ(Take(), (Log{"1 Car trigger enter Zone"}));

  hostile->mode = Hostile::RemoveListener;
  Recorded(zone);
  GameObject* other = Recorded(Box("Other", {0.5f, 0, 0}));
  Kinematic(other);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"2 Other trigger enter Zone"}));  // the zone's recorder went before its turn

  DestroyImmediate(hostile);
  auto* back = other->AddComponent<Hostile>();
  back->mode = Hostile::Reenable;
  other->GetComponent<BoxCollider>()->SetEnabled(false);  // switched on again inside its own exit
  EXPECT_TRUE(other->GetComponent<BoxCollider>()->enabled());
  Steps(1);
  EXPECT_EQ(Take(), (Log{"2 Other trigger exit Zone", "3 Other trigger enter Zone"}));  // a new pair after its exit
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}).size(), 2u);

  // A leaver without a body destroys its own object in its exit; its later listeners are skipped.
  GameObject* body = Recorded(Box("Body", {5, 0, 0}));
  Kinematic(body);
  GameObject* leaver = Box("Leaver", {5.5f, 0, 0});
  leaver->GetComponent<BoxCollider>()->isTrigger = true;
  leaver->AddComponent<Hostile>()->mode = Hostile::DestroySelf;
  Recorded(leaver);
  Steps(1);
  Take();
  leaver->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"4 Body trigger exit Leaver"}));
}

TEST_F(PhysicsEventsTest, PairsNeedABodyAndTheLayerMatrix) {
  struct Case {
    const char* what;
    bool body;
    int ignoreA, ignoreB;  // a layer pair to switch off, or -1
    bool events;
  };
  const Case cases[] = {
      {"static boxes never meet", false, -1, -1, false},
      {"a body meets a static box", true, -1, -1, true},
      {"their layers switched off", true, 8, 9, false},
      {"other layers switched off", true, 8, 10, true},
  };
  for (const Case& c : cases) {
    Physics::IgnoreLayerCollision(8, 9, false);
    Physics::IgnoreLayerCollision(8, 10, false);
    if (c.ignoreA >= 0) Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
    GameObject* a = Recorded(Box("A", {0, 0, 0}));
    a->SetLayer(8);
    if (c.body) Kinematic(a);
    GameObject* b = Recorded(Box("B", {0.5f, 0, 0}));
    b->SetLayer(9);
    Steps(1);
    EXPECT_EQ(!Take().empty(), c.events) << c.what;
    DestroyImmediate(a);
    DestroyImmediate(b);
    Take();
  }
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));  // symmetric
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 8));
}

TEST_F(PhysicsEventsTest, SwitchingOffMidContactEndsIt) {
  GameObject* a = Recorded(Box("A", {0, 0, 0}));
  Rigidbody* body = Kinematic(a);
  Recorded(Box("B", {0.5f, 0, 0}));
  Steps(1);
  Take();
  body->detectCollisions = false;
  Steps(2);
  EXPECT_EQ(Take(), (Log{"2 A collision exit B", "2 B collision exit A"}));
  body->detectCollisions = true;
  Physics::IgnoreLayerCollision(0, 0);
  Steps(1);
  EXPECT_TRUE(Take().empty());
  Physics::IgnoreLayerCollision(0, 0, false);
  a->GetComponent<BoxCollider>()->isTrigger = true;
  Steps(1);
  EXPECT_EQ(Take(), (Log{"5 A trigger enter B", "5 B trigger enter A"}));
  a->GetComponent<BoxCollider>()->isTrigger = false;
  Steps(1);
  EXPECT_EQ(Take(), (Log{"6 A trigger exit B", "6 B trigger exit A", "6 A collision enter B", "6 B collision enter A"}));
}

TEST_F(PhysicsEventsTest, ChildColliderReachesItsBodysObject) {
  GameObject* car = Recorded(GameObject::Create("Car"));
  Kinematic(car);
  GameObject* shell = Recorded(Box("Shell", {0, 0, 0}));
  shell->transform()->SetParent(car->transform());
  EXPECT_EQ(shell->GetComponent<BoxCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
  Recorded(Box("Post", {0.5f, 0, 0}));
  Steps(1);
  EXPECT_EQ(Take(), (Log{"1 Shell collision enter Post", "1 Car collision enter Post", "1 Post collision enter Shell"}));
}

TEST_F(PhysicsEventsTest, AColliderHearsThroughTheNearestBodyInTheWorld) {
  GameObject* car = Recorded(GameObject::Create("Car"));
  Kinematic(car);
  GameObject* trailer = Recorded(GameObject::Create("Trailer"));
  trailer->transform()->SetParent(car->transform());
  Rigidbody* hitch = Kinematic(trailer);
  hitch->SetEnabled(false);  // out of the world: the car's body is the nearest one
  GameObject* shell = Recorded(Box("Shell", {0, 0, 0}));
  shell->transform()->SetParent(trailer->transform());
  Recorded(Box("Post", {0.5f, 0, 0}));
  Steps(1);
  EXPECT_EQ(Take(), (Log{"1 Shell collision enter Post", "1 Car collision enter Post", "1 Post collision enter Shell"}));
  hitch->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"2 Shell collision stay Post", "2 Trailer collision stay Post", "2 Post collision stay Shell"}));
  EXPECT_EQ(shell->GetComponent<BoxCollider>()->attachedRigidbody(), hitch);
  // The hitch leaves again among more bodies coming and going than the world lists one by one.
  for (int i = 0; i < 70; ++i) Kinematic(GameObject::Create("Far " + std::to_string(i)))->SetEnabled(i % 2 == 0);
  hitch->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Take(), (Log{"3 Shell collision stay Post", "3 Car collision stay Post", "3 Post collision stay Shell"}));
}

}  // namespace

namespace {
// Writes every callback with the whole contact: points, normal and separations, bit for bit.
class ContactLog : public Component {
 public:
  static inline Log* out = nullptr;
  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerStay(Collider& o) override {
    if (out) out->push_back(name() + " trigger stay " + o.name());
  }

 private:
  void Add(const std::string& what, const Collision& c) {
    if (out == nullptr) return;  // the scene's teardown
    std::string line = std::to_string(Time::frameCount) + " " + name() + " " + what + " " + c.gameObject()->name();
    char buf[64];
    auto put = [&](Vector3 v) {
      std::snprintf(buf, sizeof buf, " %a %a %a", v.x, v.y, v.z);
      line += buf;
    };
    put(c.normal);
    put(c.relativeVelocity);
    for (const auto& p : c.contacts) {
      put(p.point);
      std::snprintf(buf, sizeof buf, " %a", p.separation);
      line += buf;
    }
    out->push_back(line);
  }
};

// Cars standing side by side, one driving past them, one resized and one turned into a trigger
// while they stand: the events with their contacts, step by step.
Log RestingScene() {
  Log events;
  ContactLog::out = &events;
  std::vector<GameObject*> row;
  for (int i = 0; i < 4; ++i) {
    GameObject* car = Box("car" + std::to_string(i), {i * 0.99f, 0, 0}, {1, 1, 2}, i == 2 ? 10.0f : 0.0f);
    Kinematic(car);
    car->AddComponent<ContactLog>();
    row.push_back(car);
  }
  GameObject* driver = Box("driver", {-2, 0, 1.2f});
  Kinematic(driver);
  driver->AddComponent<ContactLog>();
  for (int step = 0; step < 40; ++step) {
    driver->transform()->SetPosition({-2 + step * 0.15f, 0, 1.2f});
    if (step == 10) row[3]->GetComponent<BoxCollider>()->SetSize({1.2f, 1, 2});
    if (step == 20) row[1]->GetComponent<BoxCollider>()->isTrigger = true;
    if (step == 30) row[1]->GetComponent<BoxCollider>()->isTrigger = false;
    Steps(1);
  }
  ContactLog::out = nullptr;
  return events;
}
}  // namespace

TEST_F(PhysicsEventsTest, RestingContactsKeptGiveTheEventsOfContactsFoundAgain) {
  Log kept = RestingScene();
  Engine::Reset();
  PhysicsWorld::keepRestingContacts = false;
  Log found = RestingScene();
  PhysicsWorld::keepRestingContacts = true;
  ASSERT_GT(kept.size(), 100u);
  EXPECT_EQ(kept, found);
}
