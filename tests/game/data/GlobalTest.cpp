// The scene utilities' draws and material switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Material.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/data/Global.h"
#include "platform/headless/TestProcess.h"

namespace {

// gtest builds a new fixture object for each test, so each one runs with its own TestProcess.
class GlobalTest : public ::testing::Test {
protected:
    eng::TestProcess proc;
};

// Both ends of 1 to 5 can be drawn. The second call must repeat the order as well as the numbers,
// because the vectors are compared element by element.
TEST_F(GlobalTest, NoRepeatDrawsAreDistinctInRangeAndReplayWithTheSeed) {
    eng::Random::Seed(7);
    const std::vector<int> first = Global::GetNoRepeatRandNumber(3, 5);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u);
    for (int n : first) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5);
    }
    eng::Random::Seed(7);
    EXPECT_EQ(Global::GetNoRepeatRandNumber(3, 5), first);
}

// Only five distinct numbers exist, so the draw has to end there instead of searching for a sixth.
// The result is sorted first because the order of the draw is random. A range or a count of 0
// gives an empty list.
TEST_F(GlobalTest, AskedForMoreNumbersThanThereAreItGivesThemAllAndSaysSo) {
    eng::Log::ClearRecent();
    std::vector<int> all = Global::GetNoRepeatRandNumber(7, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    bool told = false;
    for (const auto& line : eng::Log::Recent()) told = told || line.find("7 distinct numbers asked of 1 to 5") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(Global::GetNoRepeatRandNumber(3, 0).empty());
    EXPECT_TRUE(Global::GetNoRepeatRandNumber(0, 4).empty());
}

struct ModeCase {
    Define::RenderingMode mode;
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

// One material goes through the modes in turn, so each mode must also undo the one before: Fade
// has to switch off the _ALPHATEST_ON that Cutout enabled.
TEST_F(GlobalTest, RenderingModesSetBlendDepthKeywordsAndQueue) {
    const ModeCase cases[] = {
        {Define::RenderingMode::Opaque, 1, 0, 1, false, false, false, -1},
        {Define::RenderingMode::Cutout, 1, 0, 1, true, false, false, 2450},
        {Define::RenderingMode::Fade, 5, 10, 0, false, true, false, 3000},
        {Define::RenderingMode::Transparent, 1, 10, 0, false, false, true, 3000},
    };
    eng::Material m;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Global::SetMaterialRenderingMode(&m, c.mode);
        EXPECT_EQ(m.GetInt("_SrcBlend"), c.src);
        EXPECT_EQ(m.GetInt("_DstBlend"), c.dst);
        EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHATEST_ON"), c.alphaTest);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHABLEND_ON"), c.alphaBlend);
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(m.rawRenderQueue(), c.queue);
        // Only source 1 with destination 0 counts as not blending. Transparent also has source 1,
        // but its destination 10 makes it blend.
        EXPECT_EQ(m.blending(), c.src != 1 || c.dst != 0);
    }
}

}  // namespace
