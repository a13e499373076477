// Test entry point: every test binary runs with the console log silenced.
#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEnabled(false);
  return RUN_ALL_TESTS();
}
