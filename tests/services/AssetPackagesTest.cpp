// Asset packages: names, addresses, the content hash, the size limit, the cache by version and
// what a damaged cache does.
#include <gtest/gtest.h>

#include <fstream>

#include "services/AssetPackages.h"
#include "services/ServicesTest.h"
#include "support/LoopbackServer.h"

using namespace services;

namespace {

// Downloads packages from a loopback server into a versioned cache and checks what is accepted,
// kept and served again. Get wraps the asynchronous Download and runs frames until the answer
// arrives, so the tests read as plain calls. The package name comes from the address and also
// names the cache folder, which is why the name rules are tested on their own first. The server's
// hit counts tell a cached answer from a new request.
class AssetPackagesTest : public servicestest::ServicesTest {
 protected:
  testsupport::LoopbackServer server;
  // Packages may be at most 1024 bytes here, so the 1025-byte file below is over the limit by a
  // single byte.
  AssetPackages packages{"packages", 1024};

  // Waits for one download and returns its result. With an empty expected hash the content is not
  // compared with one. If no answer comes, the check fails and a default result is returned.
  PackageResult Get(const std::string& url, int32_t version, std::string expected = {}, double timeout = 1.0) {
    std::optional<PackageResult> got;
    packages.Download(url, version, timeout, [&](const PackageResult& r) { got = r; }, std::move(expected));
    EXPECT_FALSE(got) << "answered inside Download";
    EXPECT_TRUE(RunUntil([&] { return got.has_value(); }, 5));
    return got.value_or(PackageResult{});
  }
};

TEST(AssetPackageNameTest, PlainNamesOnly) {
  for (const char* ok : {"levels", "levels_main-2.json", "a.b"}) EXPECT_TRUE(AssetPackages::IsValidName(ok)) << ok;
  // The rejected names cover path separators of both kinds, dots that climb or hide,
  // percent-encoded dots, spaces and a trailing line feed.
  for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a..b", "%2e%2e", "a b", "levels\n"})
    EXPECT_FALSE(AssetPackages::IsValidName(bad)) << bad;
  EXPECT_FALSE(AssetPackages::IsValidName(std::string(129, 'a')));

  // The name is the last path segment without the query; an address that ends in a slash has none.
  EXPECT_EQ(AssetPackages::NameFromAddress("https://cdn.example/packs/levels.json?sig=1"), "levels.json");
  EXPECT_EQ(AssetPackages::NameFromAddress("https://cdn.example/"), "");
  EXPECT_EQ(AssetPackages::JoinAddress("https://cdn.example/packs/", "levels"), "https://cdn.example/packs/levels");
  EXPECT_EQ(AssetPackages::JoinAddress("https://cdn.example/packs", "../secret"), std::nullopt);
  EXPECT_EQ(AssetPackages::JoinAddress("https://cdn.example/packs", "a/b"), std::nullopt);

  // Well-known SHA-256 digests, which pin both the algorithm and the lowercase hex form that
  // callers pass as the expected hash.
  EXPECT_EQ(AssetPackages::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(AssetPackages::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(AssetPackagesTest, DownloadsOnceThenServesTheCachedVersion) {
  server.Serve("/packs/levels.json", "{\"v\":1}");
  PackageResult first = Get(server.Url("/packs/levels.json"), 3, AssetPackages::Sha256Hex("{\"v\":1}"));
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_FALSE(first.fromCache);
  EXPECT_EQ(first.name, "levels.json");
  EXPECT_EQ(first.bytes, "{\"v\":1}");
  EXPECT_EQ(packages.CachedVersions("levels.json"), (std::vector<int32_t>{3}));
  EXPECT_EQ(packages.Load("levels.json", 3), "{\"v\":1}");

  // The same version is answered from the cache, so the server's count stays at 1.
  PackageResult again = Get(server.Url("/packs/levels.json"), 3);
  EXPECT_TRUE(again.ok);
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(server.Hits("/packs/levels.json"), 1);

  // The address stays the same and only the version number rises; that alone makes the client ask
  // the server again.
  server.Serve("/packs/levels.json", "{\"v\":2}");
  PackageResult newer = Get(server.Url("/packs/levels.json"), 4);
  EXPECT_TRUE(newer.ok);
  EXPECT_EQ(packages.CachedVersions("levels.json"), (std::vector<int32_t>{4}));  // the old version is gone
  EXPECT_FALSE(packages.IsCached("levels.json", 3));
}

TEST_F(AssetPackagesTest, BadDownloadsLeaveNothingInTheCache) {
  server.Serve("/big.json", std::string(1025, 'x'));
  server.Serve("/ok.json", "payload");
  server.Serve("/gone.json", "", 404);
  server.Hang("/slow.json");
  struct Case {
    std::string url;
    std::string expected;
    double timeout;
    // Whether the server should see a request at all. Addresses that are refused beforehand must
    // leave its count unchanged.
    bool requested;
  };
  const Case cases[] = {
      {server.Url("/big.json"), "", 1.0, true},
      {server.Url("/ok.json"), AssetPackages::Sha256Hex("other"), 1.0, true},
      {server.Url("/gone.json"), "", 1.0, true},
      {server.Url("/slow.json"), "", 0.3, true},
      {"http://example.invalid/ok.json", "", 1.0, false},  // plain http off loopback
      {server.Url("/"), "", 1.0, false},                  // no package name
  };
  for (const Case& c : cases) {
    std::string name = AssetPackages::NameFromAddress(c.url);
    // The count is taken before and after because "ok.json" occurs in two rows, and only the
    // loopback one may reach the server.
    int hits = server.Hits("/" + name);
    PackageResult r = Get(c.url, 1, c.expected, c.timeout);
    EXPECT_FALSE(r.ok) << c.url;
    EXPECT_FALSE(r.error.empty()) << c.url;
    EXPECT_EQ(r.bytes, "") << c.url;
    EXPECT_EQ(server.Hits("/" + name) - hits, c.requested ? 1 : 0) << c.url;
    // The row without a package name has no cache entry to look up.
    if (!name.empty()) {
      EXPECT_TRUE(packages.CachedVersions(name).empty()) << c.url;
    }
  }
}

TEST_F(AssetPackagesTest, ADamagedCacheIsNotLoadedAndIsDownloadedAgain) {
  server.Serve("/levels.json", "good");
  ASSERT_TRUE(Get(server.Url("/levels.json"), 1).ok);
  // "evil" is as long as "good", so a check of the file size alone would not notice the change.
  std::ofstream(packages.Folder() + "/levels.json/1.pkg", std::ios::trunc) << "evil";
  EXPECT_EQ(packages.Load("levels.json", 1), std::nullopt);
  PackageResult r = Get(server.Url("/levels.json"), 1);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.fromCache);
  EXPECT_EQ(packages.Load("levels.json", 1), "good");
  EXPECT_TRUE(packages.Remove("levels.json", 1));
  // The second removal finds nothing and says so by returning false.
  EXPECT_FALSE(packages.Remove("levels.json", 1));
  // Load applies the name rules too, so a name with ".." cannot lead out of the cache folder.
  EXPECT_EQ(packages.Load("../levels.json", 1), std::nullopt);
}

}  // namespace
