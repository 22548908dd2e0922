/*
 * Checks how the data and asset folders are chosen and how folders are created on disk. Both the
 * overrides in Paths and the environment variables are shared by the whole process, so the fixture
 * clears the overrides around each test, and scoped guards set one combination of variables at a
 * time. A guard's scope ends before the next value is tried, which keeps the cases apart.
 */
#include "engine/util/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/util/TestTempDir.h"

using eng::Paths;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // No value means the variable is unset, while an empty string sets it to nothing; the tests
    // need both.
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before setenv runs, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    // Held as a bare pointer, so the name must outlive the guard; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty string takes an override away instead of naming a folder.
        Paths::SetDataDir("");
        Paths::SetAssetDir("");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(PathsTest, DataDirFollowsOverrideThenXdgThenHome) {
    EnvGuard home("HOME", "/home/hunter");
    {
        EnvGuard xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Paths::DataDir(), "/xdg/data/bowblade");
        Paths::SetDataDir("/tmp/custom");
        EXPECT_EQ(Paths::DataDir(), "/tmp/custom");
        Paths::SetDataDir("");
        EXPECT_EQ(Paths::DataDir(), "/xdg/data/bowblade");
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(Paths::DataDir(), "/home/hunter/.local/share/bowblade");
    }
    {
        // Set but empty counts as unset, so HOME decides.
        EnvGuard xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Paths::DataDir(), "/home/hunter/.local/share/bowblade");
    }
    {
        // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
        EnvGuard xdg("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(Paths::DataDir(), "/home/hunter/.local/share/bowblade");
    }
}

TEST_F(PathsTest, DataDirWithoutHomeAsksThePasswordDatabase) {
    EnvGuard home("HOME", std::nullopt);
    EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
    const std::string dir = Paths::DataDir();
    // The folder depends on the account running the test, so only its ending is checked.
    EXPECT_FALSE(dir.empty());
    EXPECT_TRUE(dir.ends_with("bowblade") || dir.ends_with("bowblade-data")) << dir;
}

TEST_F(PathsTest, AssetDirFollowsOverrideThenEnvThenBuild) {
    {
        EnvGuard env("BOWBLADE_ASSETS", std::nullopt);
        EXPECT_EQ(Paths::AssetDir(), BOWBLADE_ASSET_DIR);
    }
    EnvGuard env("BOWBLADE_ASSETS", "/opt/assets");
    EXPECT_EQ(Paths::AssetDir(), "/opt/assets");
    // The variable is still set here, which shows that the override wins over it.
    Paths::SetAssetDir("/elsewhere");
    EXPECT_EQ(Paths::AssetDir(), "/elsewhere");
}

TEST_F(PathsTest, EnsureDirCreatesParentsAndRefusesFiles) {
    testutil::TempDir tmp;
    const std::string deep = tmp.File("a/b/c");
    EXPECT_TRUE(Paths::EnsureDir(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(Paths::EnsureDir(deep));  // already there

    testutil::WriteFile(tmp.File("file"), "x");
    // A plain file, a path below a file and an empty path all answer false instead of throwing.
    EXPECT_FALSE(Paths::EnsureDir(tmp.File("file")));
    EXPECT_FALSE(Paths::EnsureDir(tmp.File("file/below")));
    EXPECT_FALSE(Paths::EnsureDir(""));
}

}  // namespace
