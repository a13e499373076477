/*
 * Checks which data folder is chosen, an explicit option first, then XDG_DATA_HOME, then a folder
 * under HOME, using a temporary directory and scoped environment changes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Paths.h"
#include "support/TempDir.h"

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object; a null value clears the
  // variable.
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the environment's own storage may change with the next call.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PathsTest, DataFolderIsTheOptionElseXdgElseHomeAndIsCreated) {
  testsupport::TempDir root;
  std::string xdg = root.File("xdg"), home = root.File("home");
  {
    EnvVar x("XDG_DATA_HOME", xdg.c_str());
    EnvVar h("HOME", home.c_str());
    engine::Paths::SetDataDir({});
    EXPECT_EQ(engine::Paths::DataDir(), xdg + "/vexlo");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/vexlo"));
    engine::Paths::SetDataDir(root.File("option"));
    EXPECT_EQ(engine::Paths::DataDir(), root.File("option"));
  }
  {
    EnvVar x("XDG_DATA_HOME", nullptr);
    EnvVar h("HOME", home.c_str());
    engine::Paths::SetDataDir({});
    EXPECT_EQ(engine::Paths::DataDir(), home + "/.local/share/vexlo");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/vexlo"));
  }
  // Both guards have restored the variables by now.
  engine::Paths::SetDataDir({});
}

}  // namespace
