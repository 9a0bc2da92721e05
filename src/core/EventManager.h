#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The game's event bus: eleven static events, each raised synchronously by one static
// operation. Behaviours subscribe when enabled and unsubscribe the same handler when disabled.
class EventManager {
 public:
  // A handler is bound to an object and one of its methods; that pair is its identity, so a
  // handler built again from the same pair unsubscribes the one subscribed earlier.
  template <typename... Args>
  struct Handler {
    const void* object = nullptr;
    const void* method = nullptr;
    std::function<void(Args...)> call;

    // EventManager::BuyAction::Bind<&PanelMoney::UpdateText>(this)
    template <auto Method, typename T>
    static Handler Bind(T* target) {
      return Handler{target, &methodTag<Method>,
                     [target](Args... args) { std::invoke(Method, target, args...); }};
    }

    bool operator==(const Handler& other) const {
      return object == other.object && method == other.method;
    }

   private:
    // One address per distinct member function, the same in every translation unit. Not
    // const, so no linker folds two of them into one.
    template <auto Method>
    static inline char methodTag = 0;
  };

  // One event's handler list. A raise walks the list as it was when the raise began: the
  // list is shared with running raises and copied only when changed under one.
  template <typename... Args>
  class Event {
   public:
    using Action = Handler<Args...>;

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Subscribe(Action handler) { Writable().push_back(std::move(handler)); }

    // Removes the most recently subscribed equal pair; nothing when there is none.
    void Unsubscribe(const Action& handler) {
      if (!list) return;
      for (std::size_t k = list->size(); k-- > 0;) {
        if ((*list)[k] == handler) {
          auto& handlers = Writable();
          handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(k));
          return;
        }
      }
    }

    std::size_t Count() const { return list ? list->size() : 0; }
    // How many times this (object, method) pair is subscribed.
    std::size_t Count(const Action& handler) const {
      std::size_t n = 0;
      if (list) {
        for (const Action& h : *list) n += h == handler ? 1 : 0;
      }
      return n;
    }

    void Clear() { list.reset(); }

   private:
    friend class EventManager;

    void Raise(Args... args) {
      std::shared_ptr<const std::vector<Action>> snapshot = list;
      if (!snapshot) return;
      for (const Action& h : *snapshot) {
        if (h.call) h.call(args...);
      }
    }

    std::vector<Action>& Writable() {
      if (!list) {
        list = std::make_shared<std::vector<Action>>();
      } else if (list.use_count() > 1) {
        list = std::make_shared<std::vector<Action>>(*list);
      }
      return *list;
    }

    std::shared_ptr<std::vector<Action>> list;
  };

  // Raises a notification that lives in its own class rather than on the bus (the respawn
  // request of the player's hit points), with the same snapshot rule.
  template <typename... Args>
  static void Raise(Event<Args...>& event, Args... args) {
    event.Raise(args...);
  }

  // Keeps the handlers a behaviour subscribed so its disable hook can drop them in one call.
  class Subscriptions {
   public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { UnsubscribeAll(); }

    template <typename... Args>
    void Subscribe(Event<Args...>& event, Handler<Args...> handler) {
      event.Subscribe(handler);
      undo.push_back([&event, handler] { event.Unsubscribe(handler); });
    }
    // Latest first, so a pair subscribed twice leaves in the reverse order it came.
    void UnsubscribeAll() {
      while (!undo.empty()) {
        auto last = std::move(undo.back());
        undo.pop_back();
        last();
      }
    }
    bool Empty() const { return undo.empty(); }

   private:
    std::vector<std::function<void()>> undo;
  };

  using BuyAction = Handler<>;
  using EquipAction = Handler<>;
  using GameOverAction = Handler<>;
  using KillEnemyAction = Handler<>;
  using LevelCompleteAction = Handler<>;
  using OutAmmunationAction = Handler<>;
  // Takes the Score of the enemy that announces itself.
  using SpawnEnemyAction = Handler<int>;
  using MusicSettingAction = Handler<>;
  using SoundSettingAction = Handler<>;
  using AimSettingAction = Handler<>;
  using ControllSettingAction = Handler<>;

  static inline Event<> Buy;
  static inline Event<> Equip;
  static inline Event<> GameOver;
  static inline Event<> KillEnemy;
  static inline Event<> LevelComplete;
  static inline Event<> OutAmmunation;
  static inline Event<int> SpawnEnemy;
  static inline Event<> MusicSetting;
  static inline Event<> SoundSetting;
  static inline Event<> AimSetting;
  static inline Event<> ControllSetting;

  EventManager() = delete;

  static void Purchase();
  static void EquipTank();
  static void FailedGame();
  static void DeathEnemy();
  static void YourWin();
  static void OutAmm();
  static void EnemyStart(int score);
  static void MusicEditSetting();
  static void SoundEditSetting();
  static void AimEditSetting();
  static void ControllEditSetting();

  // Test-only: drops every handler of every event.
  static void Reset();
};
