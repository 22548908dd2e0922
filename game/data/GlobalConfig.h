#pragma once
#include <string>
#include <vector>

#include "engine/util/Locale.h"
#include "game/data/Conf.h"

/// Stateless queries over the tables. Every scan follows file order; "first" and "last" are the
/// first and last match of that scan. A finder with no match returns nullptr, a list an empty list.
/// Lists are new and owned by the caller; the records in them are the shared table records.
class GlobalConfig {
public:
    /// Orders parsed skill entries by SkillID; a missing entry sorts before any present one.
    struct MonsterSkillComparer {
        bool operator()(const MonsterSkillReference* a, const MonsterSkillReference* b) const {
            if (!a || !b) return !a && b;
            return a->SkillID < b->SkillID;
        }
        bool operator()(const MonsterSkillReference& a, const MonsterSkillReference& b) const {
            return a.SkillID < b.SkillID;
        }
    };

    static const PlayerReference* GetPlayerReference();
    static std::vector<const PlayerReference*> GetRobotList();

    static const WeaponReference* GetWeaponReference(int id);
    static const WeaponReference* GetWeaponReferenceByItemID(int itemID);
    static std::vector<const WeaponReference*> GetWeaponList();
    static std::vector<const WeaponLevelReference*> GetWeaponLevelList(int weaponID);
    static const WeaponLevelReference* GetWeaponLevelReference(int weaponID, int level);
    static int GetWeaponLevelAttack();
    static std::vector<const WeaponGradeReference*> GetWeaponGradeList(int weaponID);
    static const WeaponGradeReference* GetWeaponGradeReference(int weaponID, int grade);
    static int GetWeaponGradeAttack();

    /// Matches SkillID, not ID.
    static const SkillReference* GetSkillReference(int id);

    static const MonsterReference* GetMonsterReference(int id);
    /// The last row in file order whose MonsterID is `id`: the child of a splitting monster.
    static const MonsterReference* GetMonsterReferenceByMonsterID(int id);
    /// Rows of this wave of the profile's current Stage.
    static std::vector<const MonsterReference*> GetMonsterListByWave(int wave);
    /// The highest Wave of the profile's current Stage; 0 when it has none.
    static int GetMonstersMaxWave();
    /// The distinct models of a stage's monsters, in order of first appearance.
    static std::vector<std::string> GetModels(int stage);
    /// The skills a monster may use at `percent` of its hit points: entries with UseMin < percent <= UseMax,
    /// sorted by SkillID when the text held several entries.
    static std::vector<MonsterSkillReference> GetMonsterSkillListByID(int monsterID, float percent);
    /// The same list written into `out` (emptied first); a monster asks at every skill pick and keeps
    /// one list, so a warm pick allocates nothing.
    static void GetMonsterSkillListByID(int monsterID, float percent, std::vector<MonsterSkillReference>& out);

    static std::vector<const StageReference*> GetStateList();
    static const StageReference* GetStageReference(int stage);
    static std::vector<const StageReference*> GetStageListFromTheme(int theme);

    static const LevelReference* GetLevelReference(int level);
    /// Its length is the top level of each of the three lobby tracks.
    static std::vector<const LevelReference*> GetLevelList();

    static const RewardReference* GetRewardReference(int stage);
    static const ItemReference* GetItemReference(int id);
    static const ItemReference* GetDefaultSkinReference();
    static std::vector<const ItemReference*> GetSkinList();

    static int GetGrillMaxLevel();
    static std::vector<const GrillLevelReference*> GetGrillLevelList();
    static const GrillLevelReference* GetGrillLevelReference(int grillLevel);
    static std::vector<const GrillStageReference*> GetGrillStageList();
    static const GrillStageReference* GetGrillStageReferenceByGrillLevel(int grillLevel);
    static const GrillStageReference* GetGrillStageReference(int grillID);

    static const DailyMissionReference* GetDailyMissionReference(int id);
    static std::vector<const DailyMissionReference*> GetDailyMissionList();
    static std::vector<const SignReference*> GetSignList();
    static std::vector<const BuffReference*> GetBuffList();
    static const BuffReference* GetBuffReference(int id);
    static std::vector<const DialReference*> GetDialList();
    static const SkinPriceReference* GetSkinPriceReference(int time);
    static std::vector<const SkinPriceReference*> GetSkinPriceList();
    static std::vector<const NickNameReference*> GetNickNameList();
    static const NickNameReference* GetNickNameReference(int id);

    // ---- the language rule ----

    /// The one language rule every screen goes through: Chinese text for simplified and traditional
    /// Chinese (the languages 40 and 41), English for every other language.
    static bool IsChinese(eng::SystemLanguage language);
    /// The rule applied to the profile's Language.
    static bool IsChinese();
    /// One of a Chinese/English pair of a record, by the profile's Language.
    static const std::string& Text(const std::string& chinese, const std::string& english);
    /// The user-interface text with this LanguageReference id; empty (and logged once) for an id the table lacks.
    static const std::string& GetLanguageText(int id);

    /// Parses one Skills text into its entries in text order. A malformed entry is left out;
    /// `error` (when given) says what was wrong with the first one.
    static std::vector<MonsterSkillReference> ParseSkills(const std::string& skills, std::string* error = nullptr);

    /// Forgets which data faults were already logged (a fresh start in tests).
    static void ResetWarnings();
};
