/*
 * Checks the static events of EventManager through listeners that append text to a shared log, so
 * one comparison shows which handlers ran, how often and in what order. The events are global
 * state, so the fixture resets them before and after each test. Plain tests cover order,
 * duplicates, removal and changes made while an event is being raised. A parameterized suite fires
 * the raising functions that take no argument and checks that each reaches its own event, and the
 * last test covers the Subscriptions holder, which removes its handlers in bulk or on destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"

namespace {

using Calls = std::vector<std::string>;

// A subscriber that writes "<name>.<method>" into a shared call log.
struct Listener {
  std::string name;
  // Not owned. Listeners share one log, so their calls are recorded in the order they really
  // happened.
  Calls* calls;

  void A() { calls->push_back(name + ".A"); }
  void B() { calls->push_back(name + ".B"); }
  void Score(int score) { calls->push_back(name + ".Score" + std::to_string(score)); }

  // Builds a new action on each call. Unsubscribing with it still works because actions match by
  // object and method, so tests need not keep the one they subscribed.
  EventManager::BuyAction HandlerA() { return EventManager::BuyAction::Bind<&Listener::A>(this); }
  EventManager::BuyAction HandlerB() { return EventManager::BuyAction::Bind<&Listener::B>(this); }
};

// Unsubscribes itself and a victim from Buy while being called.
struct Leaver {
  Listener* victim;
  Calls* calls;

  void Leave() {
    calls->push_back("leaver");
    EventManager::Buy.Unsubscribe(Handler());
    EventManager::Buy.Unsubscribe(victim->HandlerA());
  }
  EventManager::BuyAction Handler() { return EventManager::BuyAction::Bind<&Leaver::Leave>(this); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::Reset(); }
  // Drops the handlers bound to a and b before those members are destroyed with the fixture.
  void TearDown() override { EventManager::Reset(); }

  // Declared before the listeners that point at it, so it is destroyed after them.
  Calls calls;
  Listener a{"a", &calls};
  Listener b{"b", &calls};
};

TEST_F(EventManagerTest, RaiseCallsEachHandlerOnceInSubscriptionOrder) {
  EventManager::Buy.Subscribe(a.HandlerA());
  EventManager::Buy.Subscribe(b.HandlerA());
  EventManager::Buy.Subscribe(a.HandlerB());
  EventManager::Purchase();
  EXPECT_EQ(calls, (Calls{"a.A", "b.A", "a.B"}));
}

TEST_F(EventManagerTest, SamePairSubscribedTwiceIsCalledTwiceAndTheLatestIsRemoved) {
  EventManager::Buy.Subscribe(a.HandlerA());
  EventManager::Buy.Subscribe(b.HandlerA());
  EventManager::Buy.Subscribe(a.HandlerA());
  // Counts the entries equal to the given handler: two of the three, since b's entry does not
  // match.
  EXPECT_EQ(EventManager::Buy.Count(a.HandlerA()), 2u);

  EventManager::Buy.Unsubscribe(a.HandlerA());
  EventManager::Purchase();
  // Removing the first occurrence would have called b before a.
  EXPECT_EQ(calls, (Calls{"a.A", "b.A"}));
}

TEST_F(EventManagerTest, UnsubscribeMatchesOnlyTheSameObjectAndMethod) {
  EventManager::Buy.Subscribe(a.HandlerA());
  EventManager::Buy.Unsubscribe(a.HandlerB());  // same object, other method
  EventManager::Buy.Unsubscribe(b.HandlerA());  // same method, other object
  EventManager::Equip.Unsubscribe(a.HandlerA());
  EventManager::Purchase();
  EXPECT_EQ(calls, (Calls{"a.A"}));

  EventManager::Buy.Unsubscribe(a.HandlerA());
  EventManager::Buy.Unsubscribe(a.HandlerA());  // no longer there: nothing happens
  EventManager::Purchase();
  EXPECT_EQ(calls, (Calls{"a.A"}));
}

TEST_F(EventManagerTest, UnsubscribingDuringARaiseTakesEffectFromTheNextRaise) {
  Leaver leaver{&b, &calls};
  EventManager::Buy.Subscribe(leaver.Handler());
  EventManager::Buy.Subscribe(a.HandlerA());
  EventManager::Buy.Subscribe(b.HandlerA());

  EventManager::Purchase();
  // A raise runs over the handlers present when it began, so b is still called although the leaver
  // has already removed it. The second raise shows both removals.
  EXPECT_EQ(calls, (Calls{"leaver", "a.A", "b.A"}));

  calls.clear();
  EventManager::Purchase();
  EXPECT_EQ(calls, (Calls{"a.A"}));
}

TEST_F(EventManagerTest, AHandlerAddedDuringARaiseWaitsForTheNextRaise) {
  struct Adder {
    Listener* late;
    void Add() { EventManager::Buy.Subscribe(late->HandlerA()); }
  } adder{&b};
  EventManager::Buy.Subscribe(EventManager::BuyAction::Bind<&Adder::Add>(&adder));

  EventManager::Purchase();
  EXPECT_TRUE(calls.empty());
  EventManager::Purchase();
  // This second raise also runs Add again, but the extra b handler has to wait for a third raise,
  // so b.A appears once and not twice.
  EXPECT_EQ(calls, (Calls{"b.A"}));
}

TEST_F(EventManagerTest, EnemyStartDeliversTheScoreToEveryHandler) {
  EventManager::SpawnEnemy.Subscribe(EventManager::SpawnEnemyAction::Bind<&Listener::Score>(&a));
  EventManager::SpawnEnemy.Subscribe(EventManager::SpawnEnemyAction::Bind<&Listener::Score>(&b));
  EventManager::EnemyStart(120);
  EXPECT_EQ(calls, (Calls{"a.Score120", "b.Score120"}));
}

// Pairs an event with the function expected to raise it. The name serves both as a marker in the
// log and as the test's name suffix, so it must be unique and use characters GoogleTest accepts
// there.
struct Route {
  const char* name;
  EventManager::Event<>* event;
  void (*raise)();
};

// Every raising operation, so each route test can fire all of them at once.
const Route kRoutes[] = {
    {"Buy", &EventManager::Buy, &EventManager::Purchase},
    {"Equip", &EventManager::Equip, &EventManager::EquipTank},
    {"GameOver", &EventManager::GameOver, &EventManager::FailedGame},
    {"KillEnemy", &EventManager::KillEnemy, &EventManager::DeathEnemy},
    {"LevelComplete", &EventManager::LevelComplete, &EventManager::YourWin},
    {"OutAmmunation", &EventManager::OutAmmunation, &EventManager::OutAmm},
    {"MusicSetting", &EventManager::MusicSetting, &EventManager::MusicEditSetting},
    {"SoundSetting", &EventManager::SoundSetting, &EventManager::SoundEditSetting},
    {"AimSetting", &EventManager::AimSetting, &EventManager::AimEditSetting},
    {"ControllSetting", &EventManager::ControllSetting, &EventManager::ControllEditSetting},
};

class RouteTest : public EventManagerTest, public ::testing::WithParamInterface<Route> {};

TEST_P(RouteTest, EachRaisingOperationReachesOnlyItsOwnEvent) {
  GetParam().event->Subscribe(a.HandlerA());
  // No route should raise SpawnEnemy; if one did, a b.Score entry would break the comparison.
  EventManager::SpawnEnemy.Subscribe(EventManager::SpawnEnemyAction::Bind<&Listener::Score>(&b));
  for (const Route& route : kRoutes) {
    // Logged before the raise, so a handler call appears right after the route that caused it.
    calls.push_back(route.name);
    route.raise();
  }
  Calls expected;
  // For the Equip parameter this builds Buy, Equip, a.A, GameOver and so on: all the markers, with
  // one call after the matching route.
  for (const Route& route : kRoutes) {
    expected.push_back(route.name);
    if (route.event == GetParam().event) expected.push_back("a.A");
  }
  EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Events, RouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EventManagerTest, SubscriptionsDropEverythingTheyAddedOnUnsubscribeAllAndWhenDestroyed) {
  EventManager::Subscriptions held;
  held.Subscribe(EventManager::Buy, a.HandlerA());
  held.Subscribe(EventManager::SpawnEnemy,
                 EventManager::SpawnEnemyAction::Bind<&Listener::Score>(&a));
  EventManager::Buy.Subscribe(b.HandlerA());  // someone else's stays
  // Has to clear both handlers although their events take different arguments; a surviving one
  // would log a.A or a.Score5 below.
  held.UnsubscribeAll();
  EventManager::Purchase();
  EventManager::EnemyStart(5);
  EXPECT_EQ(calls, (Calls{"b.A"}));

  {
    // Lives only in this block, so the count falling from 1 to 0 is the work of its destructor.
    EventManager::Subscriptions scoped;
    scoped.Subscribe(EventManager::Equip, a.HandlerB());
    EXPECT_EQ(EventManager::Equip.Count(), 1u);
  }
  EXPECT_EQ(EventManager::Equip.Count(), 0u);
}

}  // namespace
