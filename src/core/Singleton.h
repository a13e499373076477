#pragma once
// The seven singleton bases. A service X derives from the base instantiated for X, so every service
// has its own cached instance. Component caches are engine::Ref: a destroyed instance reads as
// absent and the next access finds or creates one. "Quitting" means only the application quit.
#include <memory>
#include <mutex>
#include <string>

#include "core/TypeName.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Vexlo {

namespace detail {
/// Calls t.Init() when T has one.
template <class T>
void CallInit(T& t) {
  if constexpr (requires { t.Init(); }) t.Init();
}
}  // namespace detail

/// Found in the loaded scenes on first access, else created on "(singleton) <full name>"; kept across scene loads.
template <class T>
class SingletonMono : public engine::Component {
 public:
  /// The live instance. After the application quit has begun it is never created again: a live
  /// instance is still returned (quit hooks may use it), an absent one gives nullptr and a warning.
  static T* Ins() {
    if (T* live = instance_.Get()) return live;
    if (engine::Engine::IsQuitting()) {
      engine::Log::Warn("[Singleton] Instance '" + TypeName<T>::Full() +
                        "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto found = engine::FindObjectsOfType<T>();
    if (found.size() > 1) {
      engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                         "Reopening the scene might fix it.");
      instance_ = found.front();
      return found.front();
    }
    T* t = nullptr;
    if (found.empty()) {
      engine::GameObject* go = engine::GameObject::Create("(singleton) " + TypeName<T>::Full());
      t = go->AddComponent<T>();
    } else {
      t = found.front();
    }
    instance_ = t;
    detail::CallInit(*t);
    engine::DontDestroyOnLoad(t->gameObject());
    return t;
  }
  /// The live cached instance, or nullptr; never finds or creates one (safe while objects are torn down).
  static T* Existing() { return instance_.Get(); }
  /// Destroys the cached component (at the end of the frame) and forgets it.
  static void DestroyInstance() {
    if (T* t = instance_.Get()) engine::Destroy(t);
    instance_.Reset();
  }

 private:
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex lock_;  // Init may reach Ins again
};

/// Owned by its scene: Ins is set when the instance wakes and reads null once it is destroyed, so
/// "the scene is loaded" is Ins() != nullptr. Never creates an instance, never makes one persistent.
/// A subclass that overrides Awake or OnDestroy calls this base's first.
template <class T>
class SingletonScene : public engine::Component {
 public:
  /// The live instance of the loaded scene, or nullptr.
  static T* Ins() { return instance_.Get(); }
  /// Registers this instance; a second live one logs an error and leaves the first registered.
  void Awake() override {
    if (T* live = instance_.Get(); live != nullptr && live != static_cast<T*>(this)) {
      engine::Log::Error("[Singleton] A second " + TypeName<T>::Full() + " in the loaded scenes; the first stays.");
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  /// Forgets this instance (a destroyed one reads null anyway; this also covers an early clear).
  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 private:
  static inline engine::Ref<T> instance_;
};

/// Placed in a scene; the first one created wins and survives scene loads, later copies destroy their object.
template <class T>
class SingletonMonoPersistent : public engine::Component {
 public:
  /// The registered instance, or nullptr.
  static T* Instance() { return instance_.Get(); }
  /// Services that extend it call this first and stop when Instance() is not this.
  void Awake() override {
    if (instance_.Get() != nullptr) {
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
  }

 private:
  static inline engine::Ref<T> instance_;
};

/// The first live T in the scenes, else a new one on an object named after the class.
template <class T>
T* FindOrCreateComponent() {
  T* t = engine::FindObjectOfType<T>();
  if (t == nullptr) t = engine::GameObject::Create(std::string(TypeName<T>::Short()))->AddComponent<T>();
  return t;
}

/// Found on first access, else created on an object named after the class; lost with its scene.
template <class T>
class SingletonMonoAutoCreate : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = instance_.Get()) return live;
    T* t = FindOrCreateComponent<T>();
    instance_ = t;
    return t;
  }
  /// Forgets the cache; the next access finds or creates another. Overrides call this.
  void OnApplicationQuit() override { instance_.Reset(); }

 private:
  static inline engine::Ref<T> instance_;
};

/// Found or created on first access and kept across scene loads; a later copy destroys its object.
template <class T>
class SingletonPersistentAutoCreate : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = instance_.Get()) return live;
    T* t = FindOrCreateComponent<T>();
    instance_ = t;
    engine::DontDestroyOnLoad(t->gameObject());
    return t;
  }
  /// Services that extend it call this first.
  void Awake() override {
    T* live = instance_.Get();
    if (live != nullptr && live != static_cast<T*>(this)) engine::Destroy(gameObject());
  }

 private:
  static inline engine::Ref<T> instance_;
};

/// A settings asset read from "GameAssets/<class name>.json" on first access.
template <class T>
class SingletonScriptObject {
 public:
  /// The asset, or nullptr while it is missing or unusable (the load is tried again on every access).
  static T* Ins() {
    if (!instance_) Load();
    return instance_.get();
  }
  /// Loads the asset again; the cached record is updated in place, or dropped when the load fails.
  static void Reload() { Load(); }

 private:
  static void Load() {
    static const bool hooked = [] {
      engine::Engine::AddHook(engine::Engine::Hook::Reset, [] { instance_.reset(); });
      return true;
    }();
    (void)hooked;
    auto loaded = engine::Resources::Load<T>("GameAssets/" + std::string(TypeName<T>::Short()));
    if (!loaded) {
      instance_.reset();
      return;
    }
    if (instance_) *instance_ = std::move(*loaded);
    else instance_ = std::make_unique<T>(std::move(*loaded));
    detail::CallInit(*instance_);
  }
  static inline std::unique_ptr<T> instance_;
};

/// A plain object constructed on first access.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};

}  // namespace Vexlo
