/*
 * Creates one object in a test process and reads its name.
 */
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "platform/headless/TestProcess.h"
TEST(CoreSmoke, CreatesObject) {
  eng::TestProcess p;
  auto* g = eng::GameObject::Create("A");
  EXPECT_EQ(g->name(), "A");
}
