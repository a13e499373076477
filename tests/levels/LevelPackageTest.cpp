// The downloaded level package from a loopback server: the sample package replaces the main
// road-grid set; every bad package, transfer or address leaves the built-in set with the reason
// logged; the cache serves a version without a download; duplicates and superseded requests; the
// 5 s retry throttle on the manual wall clock; a failing download routine reaches its failure
// callback; a package set loads its listed packages by plain name only.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AssetBundleManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/WallClock.h"
#include "levels/LevelCheck.h"
#include "app/LevelClassicSystem.h"
#include "levels/LevelPackage.h"
#include "app/QZLevelBundleManager.h"
#include "services/AssetPackages.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/RemoteValues.h"

namespace {

using namespace Vexlo;
using engine::Json;
using engine::LogLevel;

std::string Sample() {
  std::ifstream in(std::string(VEXLO_ASSET_ROOT) + "/../tests/levels/packages/levels-v1.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A one-asset package with a matching hash.
std::string Package(const Json& asset, int version = 1, const std::string& name = "levels") {
  return Json{{"format", 1}, {"version", version}, {"sha256", services::AssetPackages::Sha256Hex(engine::DumpJson(asset))},
              {name, asset}}
      .dump();
}

class LevelPackageTest : public testsupport::EngineTest {
 protected:
  testsupport::LoopbackServer server;
  testsupport::LogCapture log{LogLevel::Info};

  void SetUp() override {
    EngineTest::SetUp();
    builtInFirst = Json(*Sources()->GetLevelEscape(Tutorials()));
    sampleLevels = Json::parse(Sample())["levels"];
  }
  void TearDown() override {
    if (HasFailure())
      for (auto& [level, line] : log.lines()) std::cerr << "log: " << line << "\n";
    EngineTest::TearDown();
  }
  static LevelClassicSystem* Sources() { return LevelClassicSystem::Ins(); }
  static int32_t Tutorials() {
    std::string error;
    return Quazzle::LoadLevelEscapeDatabase(engine::Resources::FullPath("Levels/RoadGrid/tutorial.json"), error)
        ->GetLength();
  }
  static QZLevelBundleManager* Manager() { return QZLevelBundleManager::Instance(); }
  /// The first level of the main set, as JSON.
  Json MainFirst() { return Json(*Sources()->GetLevelEscape(Tutorials())); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Frame(1.0f / 60.0f);
    return done();
  }
  bool Logged(const std::string& text) {
    for (auto& [level, line] : log.lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  void EnableRule(const std::string& url, int version) {
    testsupport::StartRemoteConfig(
        {{"LevelCollection", {{"AndroidData", url}, {"AndroidVersion", version}, {"IsUsingRemoteAndroid", true}}}},
        DataDir());
  }
  Json builtInFirst, sampleLevels;
};

TEST_F(LevelPackageTest, TheSamplePackageReplacesTheMainSetAndIsCachedByVersion) {
  std::string error;
  auto parsed = ParseLevelPackage(Sample(), error);
  ASSERT_TRUE(parsed) << error;  // the sample's hash was made by another JSON writer
  ASSERT_NE(Json(*parsed->GetLevel(0)), builtInFirst);

  server.Serve("/packs/levels.json", Sample());
  const std::string url = server.Url("/packs/levels.json");
  Manager()->CheckDownloadBundle(url, 1);
  ASSERT_TRUE(RunUntil([] { return Manager()->DownloadCompleted(); }));
  EXPECT_EQ(MainFirst(), Json(*parsed->GetLevel(0)));
  EXPECT_EQ(Json(*Sources()->GetLevelEscape(Tutorials() + 3)), Json(*parsed->GetLevel(0)));  // the new set wraps
  EXPECT_EQ(engine::PlayerPrefs::GetString("level_bundle_url"), url);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level_bundle_version"), 1);
  ASSERT_NE(Manager()->GetLevelManual(), nullptr);

  Manager()->CheckDownloadBundle(url, 1);  // already in use
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(server.Hits("/packs/levels.json"), 1);

  // A later run asks for the same version: the cache answers without a request.
  bool got = false;
  ASSERT_TRUE(AssetBundleManager::DownloadBundle(url, 1, [&](BundlePtr b) { got = b->Contains("levels"); }, {}));
  ASSERT_TRUE(RunUntil([&] { return got; }));
  EXPECT_EQ(server.Hits("/packs/levels.json"), 1);
}

TEST_F(LevelPackageTest, EveryBadPackageLeavesTheBuiltInSet) {
  Json outside = sampleLevels;
  outside["levelData"][0]["_listCars"][0]["GridPos"] = {{"x", 99}, {"y", 0}};
  Json wrongHash = Json::parse(Package(sampleLevels));
  wrongHash["sha256"] = std::string(64, 'a');
  Json format2 = Json::parse(Package(sampleLevels));
  format2["format"] = 2;
  const std::string sample = Sample();
  struct Case {
    const char* name;
    std::string body;  // "" with hang: the server answers nothing
    bool hang;
    const char* reason;
  };
  const Case cases[] = {
      {"timeout", "", true, "timed out"},
      {"hash", wrongHash.dump(), false, "sha256 does not match"},
      {"truncated", sample.substr(0, sample.size() / 2), false, "malformed JSON"},
      {"malformed", "{\"format\": 1, levels", false, "malformed JSON"},
      {"outside", Package(outside), false, "outside the grid"},
      {"empty", Package(Json{{"levelData", Json::array()}}), false, "the level set is empty"},
      {"noset", Package(Json::array()), false, "levels: expected an object"},
      {"format", format2.dump(), false, "format is not 1"},
      {"oversize", std::string(AssetBundle::kMaxBytes + 1, ' '), false, "body larger than"},
  };
  int version = 1;
  for (const Case& c : cases) {
    const std::string path = std::string("/") + c.name + "/levels.json";
    // Only the hanging server needs a short timeout; a loaded machine may take longer to answer.
    AssetBundleManager::SetDownloadTimeoutForTests(c.hang ? 0.3 : 30.0);
    if (c.hang) server.Hang(path);
    else server.Serve(path, c.body);
    Manager()->CheckDownloadBundle(server.Url(path), ++version);
    EXPECT_TRUE(RunUntil([&] { return Logged(c.reason); })) << c.name;
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(server.Hits(path), 1) << c.name;
    EXPECT_FALSE(Manager()->DownloadCompleted()) << c.name;
    EXPECT_EQ(MainFirst(), builtInFirst) << c.name;
    EXPECT_TRUE(services::AssetPackages("packages").CachedVersions("levels.json").empty()) << c.name;  // asked anew next time
  }
  Manager()->CheckDownloadBundle("http://levels.example.com/levels.json", 20);
  EXPECT_TRUE(RunUntil([&] { return Logged("address refused"); }));
  EXPECT_EQ(MainFirst(), builtInFirst);
}

TEST_F(LevelPackageTest, OneRequestPerPackageAndTheLatestWins) {
  Json other = sampleLevels;
  other["levelData"].erase(0);
  server.Serve("/a/levels.json", Sample());
  server.Serve("/b/levels.json", Package(other, 4));
  Manager()->CheckDownloadBundle(server.Url("/a/levels.json"), 1);
  Manager()->CheckDownloadBundle(server.Url("/a/levels.json"), 1);  // in flight: ignored
  Manager()->CheckDownloadBundle(server.Url("/b/levels.json"), 4);  // supersedes the first
  RunUntil([&] { return Logged("superseded") && Manager()->DownloadCompleted(); });
  EXPECT_EQ(server.Hits("/a/levels.json"), 1);
  EXPECT_EQ(MainFirst(), other["levelData"][0]);
  EXPECT_EQ(engine::PlayerPrefs::GetString("level_bundle_url"), server.Url("/b/levels.json"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level_bundle_version"), 4);

  Manager()->CheckDownloadBundle("", 0);  // no location: the backup set is dropped, the loaded set stays
  EXPECT_EQ(Json(*Manager()->GetLevelManual()->GetLevel(0)), other["levelData"][0]);
}

TEST_F(LevelPackageTest, RetriesAtMostEveryFiveSecondsWhileNoneIsLoaded) {
  server.Serve("/levels.json", "", 404);
  EnableRule(server.Url("/levels.json"), 2);
  auto retry = [&] {
    Manager()->CheckRetryDownloadingBundle();
    RunUntil([] { return false; }, 3);
    return server.Hits("/levels.json");
  };
  EXPECT_EQ(retry(), 1);  // the first retry is always due
  EXPECT_EQ(retry(), 1);
  engine::WallClock::Advance(4.5);
  EXPECT_EQ(retry(), 1);
  engine::WallClock::Advance(0.5);
  EXPECT_EQ(retry(), 2);
  EXPECT_EQ(MainFirst(), builtInFirst);

  server.Serve("/levels.json", Sample());
  engine::WallClock::Advance(5.0);
  Manager()->CheckRetryDownloadingBundle();
  ASSERT_TRUE(RunUntil([] { return Manager()->DownloadCompleted(); }));
  engine::WallClock::Advance(60.0);
  EXPECT_EQ(retry(), 3);  // loaded: no more retries
  EXPECT_EQ(MainFirst(), sampleLevels["levelData"][0]);
}

// A package that failed its checks would fail them again: scene changes do not fetch it anew,
// but a new version or address is asked for.
TEST_F(LevelPackageTest, ARefusedPackageIsNotFetchedAgainUntilTheRuleNamesAnother) {
  Json outside = sampleLevels;
  outside["levelData"][0]["_listCars"][0]["GridPos"] = {{"x", 99}, {"y", 0}};
  server.Serve("/levels.json", Package(outside, 2));
  EnableRule(server.Url("/levels.json"), 2);
  for (int retry = 0; retry < 3; ++retry) {
    engine::WallClock::Advance(10.0);
    Manager()->CheckRetryDownloadingBundle();
    RunUntil([&] { return Logged("refused"); });
    RunUntil([] { return false; }, 3);
  }
  EXPECT_EQ(server.Hits("/levels.json"), 1);
  server.Serve("/levels.json", Sample());
  Manager()->CheckDownloadBundle(server.Url("/levels.json"), 1);
  ASSERT_TRUE(RunUntil([] { return Manager()->DownloadCompleted(); }));
  EXPECT_EQ(server.Hits("/levels.json"), 2);
}

// On a first launch the level sources start on the defaults, before the remote values enable the
// package: their arrival sends the request, once.
TEST_F(LevelPackageTest, RemoteValuesArrivingLateSendThePackageRequest) {
  server.Serve("/levels.json", Sample());
  Manager();
  EnableRule(server.Url("/levels.json"), 1);
  ASSERT_TRUE(RunUntil([] { return Manager()->DownloadCompleted(); }));
  EXPECT_EQ(MainFirst(), sampleLevels["levelData"][0]);
  Manager()->RequestNamedPackage();
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(server.Hits("/levels.json"), 1);
}

TEST_F(LevelPackageTest, RetriesNothingWhileTheRuleIsOff) {
  server.Serve("/levels.json", Sample());
  Manager()->CheckRetryDownloadingBundle();
  RunUntil([] { return false; }, 5);
  EXPECT_EQ(server.Hits("/levels.json"), 0);
}

TEST_F(LevelPackageTest, AFailingDownloadRoutineReachesItsFailureCallback) {
  server.Serve("/levels.json", Sample());
  bool failed = false;
  AssetBundleManager::DownloadBundle(server.Url("/levels.json"), 1, [](BundlePtr) { throw std::runtime_error("boom"); },
                                     [&] { failed = true; });
  EXPECT_TRUE(RunUntil([&] { return failed; }));
  EXPECT_TRUE(Logged("boom"));
}

TEST_F(LevelPackageTest, ABackupComesFromTheStoredPackageAndIsNotHandedOver) {
  server.Serve("/levels.json", Sample());
  engine::PlayerPrefs::SetString("level_bundle_url", server.Url("/levels.json"));
  engine::PlayerPrefs::SetInt("level_bundle_version", 1);
  bool done = false;
  Manager()->CheckDataBackup([&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  ASSERT_NE(Manager()->GetLevelManual(), nullptr);
  EXPECT_EQ(Json(*Manager()->GetLevelManual()->GetLevel(0)), sampleLevels["levelData"][0]);
  EXPECT_EQ(MainFirst(), builtInFirst);
}

TEST_F(LevelPackageTest, APackageSetLoadsItsPackagesByPlainNameOnly) {
  const Json listed = {{"AssetBundles", {"a.json", "../b.json", "sub/c.json"}}};
  server.Serve("/set/AssetBundles", Package(listed, 1, "AssetBundleManifest"));
  server.Serve("/set/a.json", Sample());
  AssetBundleManager::DownloadAllWithManifest(server.Url("/set/AssetBundles"));
  ASSERT_TRUE(RunUntil([] { return AssetBundleManager::IsDone(); }));
  EXPECT_FLOAT_EQ(AssetBundleManager::Progress(), 1.0f);
  ASSERT_NE(AssetBundleManager::GetBundle("a.json"), nullptr);
  EXPECT_EQ(AssetBundleManager::GetAsset<Quazzle::LevelEscapeDatabase>("a.json", "levels")->GetLength(), 3);
  EXPECT_EQ(server.Hits("/set/a.json"), 1);
  EXPECT_EQ(server.Hits("/b.json") + server.Hits("/set/sub/c.json"), 0);
  EXPECT_TRUE(Logged("Bundle name refused"));
  EXPECT_EQ(AssetBundleManager::GetBundleActivity(), (std::unordered_map<std::string, bool>{{"AssetBundles", true}, {"a.json", true}}));
  AssetBundleManager::UnloadAssetBundle("a.json", true);
  EXPECT_EQ(AssetBundleManager::GetBundle("a.json"), nullptr);
  EXPECT_TRUE(Logged("Bundle a.json has been unloaded"));
}

}  // namespace
