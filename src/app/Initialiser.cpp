/*
 * Builds the service modules from a JSON settings asset and runs them in two phases on one
 * persistent object: Awake has them create their components, Start then starts them. Two static
 * flags shared by the bootstrap objects make a later one destroy itself, and an engine reset
 * clears both. A factory table maps the type named in each record to the code that makes the
 * module.
 */
#include "app/Initialiser.h"

#include "app/AdsManager.h"
#include "app/FirebaseAnalyticsController.h"
#include "app/FirebaseManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Vexlo {
namespace {

// Exists for the side effect of its initialiser, which registers the reset hook.
const bool kResetHooked = [] {
  engine::Engine::AddHook(engine::Engine::Hook::Reset, [] {
    Initialiser::IsInititalized = false;
    Initialiser::IsStartInitialized = false;
  });
  return true;
}();

constexpr const char* kAlreadyInitialized = "[Initialiser]: Game is already initialized!";

}  // namespace

void FirebaseInitModule::CreateComponent(Initialiser& initialiser) {
  auto* manager = initialiser.gameObject()->AddComponent<FirebaseManager>();
  manager->Init(_remoteConfigData);
  // Has to follow Init: the configuration manager is dereferenced without a check, so it must
  // exist by now.
  manager->GetFirebaseRemoteConfigManager()->IsForceUsingRemoteDefault = _usingRemoteDefault;
}

std::map<std::string, ProjectInitSettings::Factory>& ProjectInitSettings::Factories() {
  // The table is returned by mutable reference, so a type added before Load runs is recognised
  // too. Keys absent from a record take the defaults given here, for example false for
  // _usingRemoteDefault and true for loadAdOnStart.
  static std::map<std::string, Factory> factories = {
      {"FirebaseInitModule", [](const engine::Json& record) {
         auto module = std::make_shared<FirebaseInitModule>();
         module->_remoteConfigData = DataTable::LoadRemoteDefaults();
         module->_usingRemoteDefault = engine::JsonGet<bool>(record, "_usingRemoteDefault", false);
         return module;
       }},
      {"AdsManagerInitModule", [](const engine::Json& record) {
         auto module = std::make_shared<Dravolin::AdsManagerInitModule>();
         module->settings = Dravolin::AdsData::Load();
         module->dummyCanvasTemplate = engine::JsonGet<std::string>(record, "dummyCanvasTemplate", "");
         module->loadAdOnStart = engine::JsonGet<bool>(record, "loadAdOnStart", true);
         return module;
       }}};
  return factories;
}

ProjectInitSettings ProjectInitSettings::Load() {
  ProjectInitSettings settings;
  std::optional<std::string> text = engine::Resources::LoadText("GameAssets/ProjectInitSettings.json");
  engine::JsonResult<engine::Json> doc = text ? engine::ParseJson(*text) : engine::JsonResult<engine::Json>{};
  auto list = doc.value.is_object() ? doc.value.find("initModules") : doc.value.end();
  // The iterator is dereferenced only once the document is known to be an object that has the key.
  // Any other shape returns settings without modules, and Init and StartInit then have nothing to
  // do.
  if (!doc.value.is_object() || list == doc.value.end() || !list->is_array()) {
    engine::Log::Error("[Initialiser]: ProjectInitSettings has no module list");
    return settings;
  }
  for (const engine::Json& record : *list) {
    std::string type = engine::JsonGet<std::string>(record, "type", "");
    auto factory = Factories().find(type);
    if (factory == Factories().end()) {
      engine::Log::Error("[Initialiser]: unknown init module \"" + type + "\"");
      continue;
    }
    // List order is kept and becomes the start order. Three records with an unknown second type
    // give two modules, the first and the third.
    settings.initModules.push_back(factory->second(record));
  }
  return settings;
}

void ProjectInitSettings::Init(Initialiser& initialiser) {
  for (auto& module : initModules) module->CreateComponent(initialiser);
}

void ProjectInitSettings::StartInit(Initialiser& initialiser) {
  for (auto& module : initModules) module->StartInit(initialiser);
}

engine::Routine ProjectInitSettings::InitIE(engine::Ref<Initialiser> initialiser) {
  for (auto& module : initModules) {
    // Resolved again for each module, since the bootstrap may be destroyed during the frame wait;
    // the remaining modules are then left out. The routine also reads initModules through this
    // object, which must outlive it.
    Initialiser* live = initialiser.Get();
    if (live == nullptr) co_return;
    try {
      module->CreateComponent(*live);
      engine::Log::Info("bootloader init module: " + module->moduleName + " Success!");
    } catch (...) {
      engine::Log::Error("bootloader init module: " + module->moduleName + " Error!");
    }
    // Outside the try and catch blocks, so a module that threw also gives up its frame; C++ does
    // not allow co_await inside a handler.
    co_await engine::NextFrame();
  }
}

void Initialiser::Awake() {
  engine::Engine::targetFrameRate = 61;
  engine::Engine::vSyncCount = 0;
  engine::Log::SetEnabled(false);
  if (IsInititalized) {
    engine::Log::Info(kAlreadyInitialized);
    // Tells Start and OnDestroy that this object never took over, so neither acts on the shared
    // state for it.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  IsInititalized = true;
  // The statics are published before the modules run, so that CreateComponent can already use
  // them.
  SystemCanvas = systemCanvas;
  InitialiserSceneObject = gameObject();
  engine::DontDestroyOnLoad(gameObject());
  if (initSettings) initSettings->Init(*this);
}

void Initialiser::Start() {
  // The flag alone is not enough: a duplicate may wake before the first bootstrap has started,
  // while IsStartInitialized is still false.
  if (IsStartInitialized || duplicate_) {
    engine::Log::Info(kAlreadyInitialized);
    engine::Destroy(gameObject());
    return;
  }
  if (initSettings) initSettings->StartInit(*this);
  IsStartInitialized = true;
  FirebaseAnalyticsController::Service(services::AnalyticsService::kAttribution).Initialize();
}

void Initialiser::OnDestroy() {
  // Only the bootstrap that initialised clears the flag: a duplicate going away leaves it set.
  if (!duplicate_) IsInititalized = false;
}

}  // namespace Vexlo
