#pragma once
// Objects in a hierarchy, holding ordered components; every object has a Transform first.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectMemory.h"
#include "engine/Scene.h"
#include "engine/SmallList.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class LayoutGroup;
class Text;
class Image;
namespace detail {
template <class TTransform>
struct ObjectWithTransform;
}
/// An object's components, its Transform first.
using ComponentList = SmallList<std::shared_ptr<Component>, 4>;

class GameObject : public Object {
 public:
  /// Makes an object under `parent` (nullptr: a root of the scene being built, else of the active scene).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  /// As Create, with a TTransform (a Transform subclass such as RectTransform) as the object's transform.
  template <class TTransform>
  static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
    auto g = MakeObjectShared<detail::ObjectWithTransform<TTransform>>();
    Transform* t = &g->held;
    return CreateWithTransform(name, parent, std::move(g), t, &kTypeKey<TTransform>);
  }
  /// Finds an active root-level or nested object by slash-separated path over every loaded scene.
  static GameObject* Find(const std::string& path);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  /// Layer 0..31; values outside are clamped.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Changes activeSelf; OnEnable/OnDisable run on every component whose effective state changes.
  void SetActive(bool on);
  Transform* transform() const { return transform_; }
  Scene* scene() const;
  /// Full path from the root: "Root/Child/Leaf".
  std::string Path() const;

  /// Adds a component; Awake and OnEnable run at once when the object is active
  /// (or when the template or scene being built completes).
  template <class T>
  T* AddComponent() {
    auto c = MakeObjectShared<T>();
    T* raw = c.get();
    AttachComponent(c, &kTypeKey<T>, PhasesOf<T>(), LayoutKindOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  /// The component as a T, or null; a final T is matched by its exact type, far cheaper than a cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) return c && c->IsExactly<T>() ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
  }
  /// Depth-first, this object first; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const ComponentList& components() const { return components_; }

  // Hierarchy storage (Transform exposes it).
  const ObjectList& children() const { return children_; }
  GameObject* parentObject() const { return parent_; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend void DontDestroyOnLoad(GameObject* object);
  template <class T>
  static constexpr uint8_t PhasesOf() {
    uint8_t p = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) p |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) p |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) p |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), decltype(&Component::OnCollisionStay)>) p |= kHookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Component::OnTriggerStay)>) p |= kHookTriggerStay;
    return p;
  }
  // A T derives from a type only when that type is complete, so the forward declarations serve.
  template <class T>
  static constexpr LayoutKind LayoutKindOf() {
    if constexpr (std::is_base_of_v<LayoutGroup, T>) return LayoutKind::Group;
    else if constexpr (std::is_base_of_v<Text, T>) return LayoutKind::Text;
    else if constexpr (std::is_base_of_v<Image, T>) return LayoutKind::Image;
    else return LayoutKind::None;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  static GameObject* CreateWithTransform(const std::string& name, Transform* parent, std::shared_ptr<GameObject> g,
                                         Transform* t, const void* typeKey);
  void AttachComponent(std::shared_ptr<Component> c, const void* typeKey, uint8_t phases,
                       LayoutKind kind = LayoutKind::None);
  void UpdateActiveInHierarchy(bool parentActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool dontDestroyOnLoad_ = false;
  bool sweepPending_ = false;  // destroyed children await one sweep of children_
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  ComponentList components_;
  ObjectList children_;
};

namespace detail {
// The transform's storage, a base listed before the object so the transform is made first (its
// instance id below its object's, as every component's) and destroyed last.
template <class TTransform>
struct TransformSlot {
  TTransform held;
};
// An object and its transform in one allocation: they are made together and die together.
template <class TTransform>
struct ObjectWithTransform final : TransformSlot<TTransform>, GameObject {};
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

/// Builds an object tree from a registered template; Awake/OnEnable run once the tree is complete.
using TemplateBuilder = std::function<GameObject*(Transform* parent)>;
void RegisterTemplate(const std::string& name, TemplateBuilder builder);
bool HasTemplate(const std::string& name);
/// Every registered template's name (what the front-end's art tables must cover).
std::vector<std::string> TemplateNames();
/// Instantiates a registered template under parent; nullptr (and an error logged) when unknown.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
/// Runs `build` as one construction: objects made inside get Awake/OnEnable when it returns.
void BuildTogether(const std::function<void()>& build);

/// Marks for destruction at the end of the frame; the object keeps working until then.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys at once: OnDisable, OnDestroy, then every Ref reads null.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
/// Keeps a root object (or the root of the given one) alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

/// Every live component of type T in creation order; inactive ones only when includeInactive.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

namespace detail {
/// Every component in creation order (null slots skipped by the caller).
const std::vector<Component*>& AllComponents();
}  // namespace detail

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : detail::AllComponents()) {
    if (c == nullptr || c->IsDestroyed()) continue;
    if (!includeInactive && !c->isActiveAndEnabled()) continue;
    if (auto* t = GameObject::As<T>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
