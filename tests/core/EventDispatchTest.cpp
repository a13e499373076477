// The event bus: order, one entry per owner, failure isolation, changes during a dispatch,
// destroyed owners, the transcript; and the records' observer lists.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Defines.h"
#include "core/EventDispatch.h"
#include "core/ObserverProvider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace coretest {

using Vexlo::EventDispatch;
// Shared by the listeners and recorded callbacks in call order; the fixture clears it before each
// test.
std::vector<std::string> heard;

// A plain type that is no engine object: the bus tells such owners apart by address, and the log
// can name them only by type.
struct Owner {
  int id = 0;
};

// A component listening through its class's listener table.
class Listener : public engine::Component {
 public:
  std::string tag = "L";
  static const Vexlo::EventListenTable<Listener>& EventListeners() {
    // Built once, on the first call. Row order matters, because the first "Plain" row is the one
    // subscribed.
    static const Vexlo::EventListenTable<Listener> table = {
        {"Plain", "OnPlain", &Listener::OnPlain},
        {"Payload", "OnPayload", &Listener::OnPayload},
        {"Boom", "Explode", &Listener::Explode},
        {"Plain", "OnPlainAgain", &Listener::OnPlainAgain},  // a second method for one name is not subscribed
        {"Static", "OnStatic", &Listener::OnStatic},
    };
    return table;
  }
  void OnPlain() { heard.push_back(tag + ".plain"); }
  void OnPlainAgain() { heard.push_back(tag + ".again"); }
  // A raise without data passes an empty any, so has_value() must be asked before the cast.
  // any_cast<int> throws if the payload holds another type.
  void OnPayload(const std::any& p) {
    heard.push_back(tag + (p.has_value() ? ".payload " + std::to_string(std::any_cast<int>(p)) : ".payload none"));
  }
  void Explode() { throw std::runtime_error("boom"); }
  static void OnStatic() { heard.push_back("static"); }
};

class EventDispatchTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    heard.clear();
  }
  // Captures the text by value, since the callback outlives the string passed in.
  static Vexlo::EventCallback Record(const std::string& what) {
    return [what](const std::any&) { heard.push_back(what); };
  }
  // The tag also names the GameObject, and that name appears in the bus's error text.
  Listener* MakeListener(const std::string& tag) {
    auto* l = engine::GameObject::Create(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
  }
};

TEST_F(EventDispatchTest, OneEntryPerOwnerAndNamesInTheOrderGiven) {
  Owner a, b;
  EventDispatch::AddEvent(&a, Record("a1"), "X", "Y");
  EventDispatch::AddEvent(&a, Record("a2"), "X");  // the owner's first subscription under X stays
  EventDispatch::AddEvent(&b, Record("b"), "X", "Y");
  // Names are raised in argument order, Y before X, and within a name owners answer in
  // subscription order: a1, b for Y, then a1, b for X. "a2" is absent because a already had an
  // entry under X.
  EventDispatch::RaiseEvent("Y", "X");
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b", "a1", "b"}));

  heard.clear();
  // One call removes the owner from both X and Y, so b alone answers each name.
  EventDispatch::UnRegister(&a);
  EventDispatch::RaiseEvent("X", "Y");
  EXPECT_EQ(heard, (std::vector<std::string>{"b", "b"}));
}

TEST_F(EventDispatchTest, AnEmptyNameListMeansTheEmptyName) {
  Owner a, b;
  EventDispatch::AddEvent(&a, Record("all"));
  EventDispatch::AddEvent(&b, Record("x"), "X");
  EventDispatch::RaiseEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"all"}));
  heard.clear();
  // The empty name is an ordinary name, not a wildcard: the owner subscribed without names does
  // not hear X.
  EventDispatch::RaiseEvent("X");
  EXPECT_EQ(heard, (std::vector<std::string>{"x"}));
}

TEST_F(EventDispatchTest, ListenerTableMethodsWithAndWithoutPayload) {
  Listener* l = MakeListener("L");
  EventDispatch::Register(l);
  EventDispatch::Register(l);  // registered twice: still one entry per name
  EventDispatch::RaiseEvent("Plain", "Payload", "Static");
  EventDispatch::RaiseEventWithData(7, "Payload");
  EXPECT_EQ(heard, (std::vector<std::string>{"L.plain", "L.payload none", "static", "L.payload 7"}));
}

TEST_F(EventDispatchTest, TheConstantWithAnotherValueReachesItsValue) {
  Owner a;
  // Subscribes with the literal text while the raise uses the constant, which fixes the constant's
  // value even though its identifier reads differently.
  EventDispatch::AddEvent(&a, Record("hint"), "EnableHintBuyHouse");
  EventDispatch::RaiseEvent(Vexlo::Defines::Events::ShowAllHintBuyHouse);
  EXPECT_EQ(heard, (std::vector<std::string>{"hint"}));
}

TEST_F(EventDispatchTest, AFailingListenerIsLoggedAndTheDispatchGoesOn) {
  testsupport::LogCapture log(engine::LogLevel::Error);
  Owner first, third, failingCallback;
  Listener* l = MakeListener("Bomb");
  EventDispatch::AddEvent(&first, Record("first"), "Boom");
  EventDispatch::Register(l);
  // The raise carries no payload, so this cast throws. It gives a second kind of failure, from a
  // lambda with a plain owner.
  EventDispatch::AddEvent(&failingCallback, [](const std::any& p) { (void)std::any_cast<int>(p); }, "Boom");
  EventDispatch::AddEvent(&third, Record("third"), "Boom", "After");
  EventDispatch::RaiseEvent("Boom", "After");
  // "third" is heard twice, once for Boom and once for After: neither failure ends the current
  // name or the names after it.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
  ASSERT_EQ(log.lines().size(), 2u);
  // A component is named by its object, its type and the method name from the listener table. The
  // plain owner below has only its type, and its lambda is shown as callback().
  EXPECT_EQ(log.lines()[0].second,
            "Method invocation on object 'Bomb (coretest.Listener)' @ 'Explode()' failed. Please make sure nothing is "
            "null, specially Payload.");
  EXPECT_EQ(log.lines()[1].second,
            "Method invocation on object 'coretest.Owner' @ 'callback()' failed. Please make sure nothing is null, "
            "specially Payload.");
}

TEST_F(EventDispatchTest, ChangesDuringADispatchApplyToTheNextRaise) {
  Owner a, b, c;
  // Runs first and changes the list being dispatched. Removing b takes effect at once, so b is not
  // heard even in this raise, while the added c waits for the next one.
  EventDispatch::AddEvent(&a, [&](const std::any&) {
    heard.push_back("a");
    EventDispatch::UnRegister(&b);
    EventDispatch::AddEvent(&c, Record("c"), "X");
  }, "X");
  EventDispatch::AddEvent(&b, Record("b"), "X");
  EventDispatch::RaiseEvent("X");
  EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
  heard.clear();
  EventDispatch::RaiseEvent("X");
  // The second raise adds c again, but one entry per owner keeps it to a single call.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventDispatchTest, ADestroyedOwnerIsNeverCalled) {
  Listener* doomed = MakeListener("Doomed");
  Listener* killer = MakeListener("Killer");
  engine::GameObject* objectOwner = engine::GameObject::Create("ObjectOwner");
  // Plain may be raised just once in this test, because a second raise would use the doomed
  // pointer after its object is destroyed.
  EventDispatch::AddEvent(killer, [doomed](const std::any&) { engine::DestroyImmediate(doomed->gameObject()); }, "Plain");
  EventDispatch::Register(doomed);
  EventDispatch::AddEvent(objectOwner, Record("object"), "Plain");
  EventDispatch::RaiseEvent("Plain");  // the killer runs first: the doomed listener must be skipped
  EXPECT_EQ(heard, (std::vector<std::string>{"object"}));
  // Three owners subscribed to Plain; the destroyed one no longer counts, leaving the killer and
  // the object owner.
  EXPECT_EQ(EventDispatch::Ins()->ListenerCount("Plain"), 2u);
  engine::DestroyImmediate(objectOwner);
  // The count drops without another raise, so a dead owner does not linger in it until the next
  // dispatch.
  EXPECT_EQ(EventDispatch::Ins()->ListenerCount("Plain"), 1u);
}

TEST_F(EventDispatchTest, EveryRaiseIsInTheTranscriptButThePointerTicks) {
  EventDispatch::RaiseEvent(Vexlo::Defines::Events::CoinChange, Vexlo::Defines::Events::SwitchScene);
  EventDispatch::RaiseEvent(Vexlo::Defines::Events::CoinMultiChange);
  auto lines = TranscriptKinds();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event CoinChange"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event SwitchScene"), 1);
  // CoinMultiChange was raised above like the others, yet leaves no transcript line.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "event CoinMultiChange"), 0);
}

TEST_F(EventDispatchTest, TheBusIsAPersistentSingleton) {
  EventDispatch* bus = EventDispatch::Ins();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->gameObject()->name(), "(singleton) Vexlo.EventDispatch");
  EXPECT_EQ(bus->gameObject()->scene(), engine::SceneManager::PersistentScene());
}

// ---- observer lists of the saved records

struct Watcher : Vexlo::IObserver {
  Watcher(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string name;
  // Not owned. Watchers share one log so that the order between them can be checked.
  std::vector<std::string>* log;
  // Brackets keep an empty scope visible: {"", "UpdateSound"} is written as "all:[][UpdateSound]".
  void OnNotify(Vexlo::IObservable*, const std::vector<std::string>& scopes) override {
    std::string s = name + ":";
    for (auto& x : scopes) s += "[" + x + "]";
    log->push_back(s);
  }
};

TEST(ObserverProviderTest, TheEmptyScopeHearsEverythingOnce) {
  std::vector<std::string> log;
  Watcher sound("sound", &log), all("all", &log);
  Vexlo::ObserverProvider provider;
  provider.Subcribe(&sound, {"UpdateSound"});
  // A repeated subscription adds nothing: the notification below reaches sound once.
  provider.Subcribe(&sound, {"UpdateSound"});
  provider.Subcribe(&all, {});
  provider.Notify(nullptr, {"UpdateSound"});
  EXPECT_EQ(log, (std::vector<std::string>{"sound:[UpdateSound]", "all:[UpdateSound]"}));
  log.clear();
  // Now the empty scope is named first, so its subscriber goes before sound. Each is still called
  // once and receives the full scope list, not just the scope it matched.
  provider.Notify(nullptr, {"", "UpdateSound"});
  EXPECT_EQ(log, (std::vector<std::string>{"all:[][UpdateSound]", "sound:[][UpdateSound]"}));
  log.clear();
  provider.Unsubcribe(&sound);
  provider.Notify(nullptr, {"UpdateSound"});
  EXPECT_EQ(log, (std::vector<std::string>{"all:[UpdateSound]"}));
}

}  // namespace coretest
