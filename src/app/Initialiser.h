#pragma once
// The bootstrap: one component, on an object that survives every scene load, starts the app's
// service modules exactly once per run. Each module creates its components on the bootstrap object
// when the component is created, and starts when it starts. The module list is the settings asset
// ProjectInitSettings (assets/GameAssets/ProjectInitSettings.json), modules named by type in order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataTable.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vexlo {

class Initialiser;

/// One service module of the bootstrap.
class InitModule {
 public:
  virtual ~InitModule() = default;
  /// A display name set by each module.
  std::string moduleName;
  /// Creates the module's components on the bootstrap object.
  virtual void CreateComponent(Initialiser& initialiser) = 0;
  /// Starts the module; nothing unless a module needs it.
  virtual void StartInit(Initialiser& /*initialiser*/) {}
};

/// The remote configuration and analytics services: a FirebaseManager with the defaults table.
class FirebaseInitModule : public InitModule {
 public:
  FirebaseInitModule() { moduleName = "Firebase Manager"; }
  /// The defaults table of the remote configuration.
  DataTable _remoteConfigData;
  /// Every remote read answers from the defaults table.
  bool _usingRemoteDefault = false;
  void CreateComponent(Initialiser& initialiser) override;
};

class ProjectInitSettings {
 public:
  /// Makes a module from its settings record.
  using Factory = std::function<std::shared_ptr<InitModule>(const engine::Json& record)>;

  std::vector<std::shared_ptr<InitModule>> initModules;
  const std::vector<std::shared_ptr<InitModule>>& InitModules() const { return initModules; }

  /// CreateComponent on every module, in order.
  void Init(Initialiser& initialiser);
  /// StartInit on every module, in order.
  void StartInit(Initialiser& initialiser);
  /// As Init, one module per frame; a module that throws is logged by name and the next one goes on.
  engine::Routine InitIE(engine::Ref<Initialiser> initialiser);

  /// The modules the settings asset lists ({"initModules": [{"type": "<module>", ...}]}); unknown
  /// types and unreadable records are logged and skipped.
  static ProjectInitSettings Load();
  /// The module types Load knows, by name.
  static std::map<std::string, Factory>& Factories();
};

class Initialiser : public engine::Component {
 public:
  /// Published as SystemCanvas.
  std::shared_ptr<ProjectInitSettings> initSettings;
  engine::Ref<engine::Canvas> systemCanvas;

  static inline engine::Ref<engine::Canvas> SystemCanvas;
  /// The bootstrap object, for modules that attach components to it.
  static inline engine::Ref<engine::GameObject> InitialiserSceneObject;
  /// The first bootstrap object has created its modules.
  static inline bool IsInititalized = false;
  /// The modules have been started.
  static inline bool IsStartInitialized = false;

  /// Frame rate, engine log off; a second bootstrap destroys itself; else the modules create their components.
  void Awake() override;
  /// The modules start (a second bootstrap destroys itself); then the attribution service's revenue module.
  void Start() override;
  /// IsInititalized is cleared.
  void OnDestroy() override;

 private:
  /// Set when this object is the second bootstrap and is going away.
  bool duplicate_ = false;
};

}  // namespace Vexlo
