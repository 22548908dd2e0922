#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/resources/TextAssets.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Locale.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/Random.h"
#include "engine/util/TestTempDir.h"
#include "game/data/Conf.h"
#include "engine/core/Statics.h"

/// A clean "process" per test: fresh statics, a temporary store on disk, a seeded generator,
/// a fake clock at 2024-05-01 12:00:00, English as the device language, and the small tables
/// under tests/game/data/fixtures as the game's assets.
class DataTest : public ::testing::Test {
protected:
    static constexpr eng::DateTime kStart{2024, 5, 1, 12, 0, 0};

    void SetUp() override {
        eng::Statics::ResetAll();
        eng::TextAssets::ClearRegistered();
        eng::Paths::SetAssetDir(FixtureAssetDir());
        eng::Prefs::Open(dir_.File("profile.db"));
        eng::Random::Seed(20240501u);
        eng::Clock::SetFake(kStart);
        eng::Locale::SetOverride("en_US");
        eng::Log::ClearRecent();
    }
    void TearDown() override {
        eng::Statics::ResetAll();
        eng::Prefs::Close();
        eng::TextAssets::ClearRegistered();
        eng::Paths::SetAssetDir("");
        eng::Clock::ClearFake();
        eng::Locale::SetOverride("");
    }

    static std::string FixtureAssetDir() { return std::string(BOWBLADE_ASSET_DIR) + "/../tests/game/data/fixtures"; }

    /// The fixture file of a table, parsed.
    static nlohmann::json FixtureRows(const std::string& table) {
        std::ifstream in(FixtureAssetDir() + "/Json/" + table + ".json");
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str());
    }
    /// Replaces one table's text for this test.
    static void SetTable(const std::string& table, const std::string& text) {
        eng::TextAssets::Register("Json/" + table, text);
    }
    /// Replaces one table by the fixture rows after `change`.
    static void ChangeTable(const std::string& table, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json rows = FixtureRows(table);
        change(rows);
        SetTable(table, rows.dump());
    }

    testutil::TempDir dir_;
};
