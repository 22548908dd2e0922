/*
 * Sets up and tears down the global state around one simulated run, then drives frames by hand.
 * The constructor shuts down whatever an earlier run left before it installs its own directory,
 * store, seed, clock and locale. These are globals, so two instances must not overlap.
 */
#include "platform/headless/TestProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Locale.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/Random.h"

namespace eng {

TestProcess::TestProcess() : TestProcess(Options{}) {}

TestProcess::TestProcess(const Options& options) : opt_(options), platform_(options.frameTime) {
    Runtime::Shutdown();  // and every static reset
    Resources::Clear();
    TextAssets::ClearRegistered();
    if (!opt_.dataDir.empty()) {
        dataDir_ = opt_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
    } else {
        char tmpl[] = "/tmp/bowblade-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        dataDir_ = d ? d : "/tmp";
    }
    Paths::SetDataDir(dataDir_);
    Prefs::Open(dataDir_ + "/profile.db");
    Random::Seed(opt_.seed);
    Clock::SetFake(opt_.now);
    Locale::SetOverride(opt_.language);
    Log::ClearRecent();
    // The runtime is first asked for after the settings above are in place.
    Runtime::Get();
    Time::SetTimeScale(1.0f);
}

TestProcess::~TestProcess() {
    Runtime::Shutdown();
    Prefs::Close();
    Clock::ClearFake();
    Locale::SetOverride("");
    Paths::SetDataDir("");
    // Removes only a folder made here. If mkdtemp failed, the directory is plain "/tmp", which
    // lacks the prefix and is left alone.
    if (!opt_.keepDataDir && opt_.dataDir.empty() && dataDir_.rfind("/tmp/bowblade-test-", 0) == 0) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestProcess::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        float dt = 0;
        platform_.BeginFrame(dt);
        Runtime::Get().Frame(dt);
        platform_.EndFrame();
    }
}

void TestProcess::StepSeconds(float seconds) {
    // The small cut absorbs float error: 0.5 s at 1/60 s could divide to 30.000002, which ceil
    // alone would turn into 31 frames.
    int frames = static_cast<int>(std::ceil(seconds / platform_.FrameTime() - 1e-4));
    StepFrames(std::max(frames, 0));
}

}  // namespace eng
