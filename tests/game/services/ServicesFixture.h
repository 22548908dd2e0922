/*
 * Puts the program into a known state before a service test and reads back what the services leave
 * behind. Set-up resets the statics first and then sets the player switches, stage and screen size
 * and empties the vibration and log records, so that a test sees its own effects. The helpers
 * replace the settings file, parse the analytics file as one JSON object per line, and count
 * recent log lines.
 */
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/input/Vibrator.h"
#include "engine/render/Screen.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/core/Statics.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"
#include "platform/headless/TestProcess.h"

/// A fresh process for the service tests: the real engine headless, a temporary data directory
/// (where the service settings and the analytics log go), a fake clock, sound and vibration on.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Statics::ResetAll();
        PlayerSystem::IsAudio = true;
        PlayerSystem::IsVibrate = true;
        PlayerSystem::Stage = 1;
        eng::SilentVibrator::Instance().Clear();
        eng::Screen::SetSize(1080, 1920);
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Statics::ResetAll(); }

    /// Every line of the analytics log, parsed.
    static std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> out;
        // A file that does not exist fails to open and gives an empty list; a line that is not
        // valid JSON makes parse throw.
        std::ifstream in(NubrixAnalyticsManager::FilePath());
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static std::vector<nlohmann::json> LinesOfKind(const std::string& kind) {
        std::vector<nlohmann::json> out;
        // An object without a kind gets a null one from the lookup, which equals no text, so it is
        // left out.
        for (auto& j : AnalyticsLines())
            if (j["kind"] == kind) out.push_back(j);
        return out;
    }
    static void WriteConfig(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the caller goes on.
        std::ofstream(ServiceConfig::FilePath(), std::ios::binary | std::ios::trunc) << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static int LogLinesContaining(const std::string& fragment) {
        int n = 0;
        // Adds one per matching line, however often the fragment occurs in it.
        for (const auto& l : eng::Log::Recent()) n += l.find(fragment) != std::string::npos;
        return n;
    }

    eng::TestProcess proc;
};
