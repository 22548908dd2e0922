#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/ConfigRecords.h"

/// One loaded table: records keyed by ID, remembered in file order.
/// Records live in a deque, so a pointer to one stays valid for as long as the table does.
template <class T>
class ConfigTable {
public:
    using const_iterator = typename std::deque<T>::const_iterator;

    /// The record with this key, or nullptr.
    const T* Get(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    bool ContainsKey(int id) const { return byId_.count(id) != 0; }
    /// Adds a record under its key unless the key is taken; the first one in wins.
    bool Add(T record) {
        const int key = record.GetKey();
        if (byId_.count(key)) return false;
        rows_.push_back(std::move(record));
        byId_.emplace(key, &rows_.back());
        return true;
    }
    size_t Count() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }
    /// The record at this position in file order. Deliberately not operator[]: screens read
    /// tables by ID (Get), and an indexer by position would answer them with the wrong row.
    const T& At(size_t index) const { return rows_.at(index); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    /// Only for a fresh start in tests; the game never empties a table.
    void Clear() {
        byId_.clear();
        rows_.clear();
    }

private:
    std::deque<T> rows_;
    std::unordered_map<int, const T*> byId_;
};

/// A fault found while reading one table file.
struct TableLoadError {
    std::string table;    ///< e.g. "MonsterReference"
    std::string message;  ///< one line naming the table, and the row and member where there is one
};

/// An object member that no field of the record matches. The game ignores it; the check tool reports it.
struct UnknownMember {
    std::string table;
    int row = 0;  ///< 1-based position in the file
    int id = 0;
    std::string member;
};

/// The twenty tables, loaded once per run.
class Conf {
public:
    static ConfigTable<::BuffReference> BuffReference;
    static ConfigTable<::DailyMissionReference> DailyMissionReference;
    static ConfigTable<::DialReference> DialReference;
    static ConfigTable<::GlobalReference> GlobalReference;
    static ConfigTable<::GrillLevelReference> GrillLevelReference;
    static ConfigTable<::GrillStageReference> GrillStageReference;
    static ConfigTable<::ItemReference> ItemReference;
    static ConfigTable<::LanguageReference> LanguageReference;
    static ConfigTable<::LevelReference> LevelReference;
    static ConfigTable<::MonsterReference> MonsterReference;
    static ConfigTable<::NickNameReference> NickNameReference;
    static ConfigTable<::PlayerReference> PlayerReference;
    static ConfigTable<::RewardReference> RewardReference;
    static ConfigTable<::SignReference> SignReference;
    static ConfigTable<::SkillReference> SkillReference;
    static ConfigTable<::SkinPriceReference> SkinPriceReference;
    static ConfigTable<::StageReference> StageReference;
    static ConfigTable<::WeaponGradeReference> WeaponGradeReference;
    static ConfigTable<::WeaponLevelReference> WeaponLevelReference;
    static ConfigTable<::WeaponReference> WeaponReference;

    /// The table names in load order.
    static const std::vector<std::string>& TableNames();

    /// Loads the twenty tables in order and stops at the first one that cannot be read:
    /// the tables before it stay filled, it and the later ones stay empty. False on a stop.
    static bool InitConfSettings();

    /// Reads "Json/<name>" into `table`: carriage returns, tabs and line feeds are removed
    /// from the whole text first, then each object of the array becomes a record (first key wins).
    /// A broken file adds nothing, logs one error and returns false.
    template <class T>
    static bool ReadConfig(const std::string& name, ConfigTable<T>& table);

    /// Reads one table by name (one of TableNames()) into its Conf table.
    static bool ReadConfigByName(const std::string& name);

    /// The fault that stopped the last failed read, if any.
    static const TableLoadError* LastError();
    /// Members of the files read so far that no record field matches.
    static const std::vector<UnknownMember>& UnknownMembers();

    /// Empties every table and forgets errors (tests start each case from nothing).
    static void Reset();
};
