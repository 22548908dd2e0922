/*
 * Defines the plain records that configuration rows are read into, and the field lists that tell
 * the loader which JSON member fills which field. For each member of a row the loader searches
 * RecordInfo<T>::Fields() by name and writes through the pointer to member it finds. A record and
 * its list must therefore change together: a field left out of the list keeps its default, and its
 * member in the file counts as unknown. The C++ type of a field decides what the file may hold,
 * and GetKey supplies the ID under which a ConfigTable stores the record.
 */
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Ref.h"

/// Marker base of every table record.
struct IConfigBase {};

// The twenty table records. Plain data, filled by member name from "Json/<RecordType>";
// a member a file leaves out stays 0 or empty. Records never change after loading.

struct BuffReference : IConfigBase {
    // The one member a row cannot leave out: the loader rejects the whole file if it is missing or
    // not a 32-bit integer. The default 0 is therefore replaced in every loaded record.
    int ID = 0;
    // Text fields take quoted values only; a bare number or null in their place stops the table
    // from loading.
    std::string ChineseName, EnglishName;
    int BuffType = 0;
    int BuffValue = 0;
    std::string BuffIcon;
    int GetKey() const { return ID; }
};

// The numbers here are int, so the file must write 100 and not 100.0, which the loader treats as
// fractional and refuses. Loading checks type and size only, so a negative count would be stored
// as it stands.
struct DailyMissionReference : IConfigBase {
    int ID = 0;
    std::string DescriptionEnglish, DescriptionChinese;
    int DailyMissionType = 0;
    int Count = 0;
    int StageLimit = 0;
    int GoldReward = 0;
    int DiamondReward = 0;
    int GetKey() const { return ID; }
};

struct DialReference : IConfigBase {
    int ID = 0;
    // Stored as a plain number. Loading does not look it up in another table, which is why this
    // table can be read before the weapon tables.
    int WeaponID = 0;
    int GetKey() const { return ID; }
};

struct GlobalReference : IConfigBase {
    int ID = 0;
    // Text even where the content is a number: "5" in quotes loads, a bare 5 fails the table.
    // Names are compared exactly, so a member spelled "Value" would not fill this lower-case
    // field.
    std::string value;
    int GetKey() const { return ID; }
};

struct GrillLevelReference : IConfigBase {
    int ID = 0;
    // Separate from the key: ConfigTable::Get expects ID, so finding a row by Level means walking
    // the table.
    int Level = 0;
    int NeedExp = 0;
    int Exp = 0;
    int Gold = 0;
    int Time = 0;
    int GetKey() const { return ID; }
};

struct GrillStageReference : IConfigBase {
    int ID = 0;
    int Meat = 0;
    int Level = 0;
    // The only double in this record: 1 and 1.5 are both accepted here, while 1.5 for Meat or
    // Level fails the load.
    double GoldMultiplier = 0.0;
    int GetKey() const { return ID; }
};

struct ItemReference : IConfigBase {
    int ID = 0;
    std::string Name;
    int ItemType = 0;
    // A file may leave these texts out, and they stay empty. Writing null is not the same as
    // leaving out: it is a value of the wrong kind and fails the load.
    std::string Model;
    std::string Icon;
    std::string Shadow;
    int ComposeCount = 0;
    int GetKey() const { return ID; }
};

struct LanguageReference : IConfigBase {
    int ID = 0;
    // Raw line breaks and tabs are stripped before parsing, so a text that needs a line break must
    // carry it as the JSON escape \n.
    std::string Chinese, English;
    int GetKey() const { return ID; }
};

struct LevelReference : IConfigBase {
    int ID = 0;
    // Like the other level tables, the row is keyed by ID and not by this number; two rows may
    // share a Level but not an ID, since the second row with a taken ID is dropped.
    int Level = 0;
    int WeaponLevelNeedGold = 0;
    int EnergyNeedGold = 0;
    int Energy = 0;
    int SpeedNeedGold = 0;
    int Speed = 0;
    int OfflineNeedGold = 0;
    int Offline = 0;
    int GetKey() const { return ID; }
};

// Rows link to others by number only. The load does not follow those links or unpack the Skills
// text, so a malformed entry there does not show up as a load fault.
struct MonsterReference : IConfigBase {
    int ID = 0;
    std::string ChineseName, EnglishName;
    int Stage = 0;
    int Level = 0;
    // Whole hit points, at most 2147483647; a larger number in the file is refused, not cut down.
    int Hp = 0;
    int Attack = 0;
    int Speed = 0;
    int MonsterType = 0;
    int Wave = 0;
    /// Parent link: the ID of the monster row this one splits from.
    int MonsterID = 0;
    std::string Model;
    // Doubles, so -2.5 and 3 both load; a missing coordinate is 0.
    double X = 0.0, Z = 0.0;
    /// "UseMin,UseMax,SkillID" entries joined by "/".
    std::string Skills;
    int GetKey() const { return ID; }
};

/// One parsed entry of a monster's Skills text; not a table.
struct MonsterSkillReference {
    // In file order: the entry "10,30,5" stands for UseMin 10, UseMax 30 and SkillID 5.
    int UseMin = 0;
    int UseMax = 0;
    // Corresponds to SkillReference::SkillID, not to that table's key, so Conf::SkillReference.Get
    // is the wrong lookup for it.
    int SkillID = 0;
    // Compares the three numbers member by member, and in C++20 it supplies != as well.
    bool operator==(const MonsterSkillReference&) const = default;
};

struct NickNameReference : IConfigBase {
    int ID = 0;
    // Both names sit in one row, so a single ID serves either language.
    std::string ChineseNickName, EnglishNickName;
    int GetKey() const { return ID; }
};

struct PlayerReference : IConfigBase {
    int ID = 0;
    std::string ChineseName, EnglishName;
    int Power = 0;
    // The two reply speeds are doubles and may be fractions such as 0.5; Power and MoveSpeed are
    // int and may not.
    double HpReplySpeed = 0.0;
    double PowerReplySpeed = 0.0;
    int MoveSpeed = 0;
    int PlayerType = 0;
    // Stays 0 when the file has no such member, so 0 cannot be told apart from a 0 written in the
    // file.
    int DefaultWeaponID = 0;
    double X = 0.0, Z = 0.0;
    /// "#RRGGBB"
    std::string Color;
    int GetKey() const { return ID; }
};

struct RewardReference : IConfigBase {
    int ID = 0;
    int Stage = 0;
    // Six entries laid out flat, because the loader fills single named fields and not arrays.
    // Entry i is spread over three lines: index 2 means Item3, Item3Rate and Item3Count.
    int Item1 = 0, Item2 = 0, Item3 = 0, Item4 = 0, Item5 = 0, Item6 = 0;
    int Item1Rate = 0, Item2Rate = 0, Item3Rate = 0, Item4Rate = 0, Item5Rate = 0, Item6Rate = 0;
    int Item1Count = 0, Item2Count = 0, Item3Count = 0, Item4Count = 0, Item5Count = 0, Item6Count = 0;
    int GetKey() const { return ID; }

    // Bound for loops over the accessors below. Changing it alone is not enough: the fields, the
    // three accessors, Pick and the field list all spell out six entries.
    static constexpr int EntryCount = 6;
    /// Entry i (0 to 5) of the six: item id, rate and count.
    int ItemAt(int i) const { return Pick(i, Item1, Item2, Item3, Item4, Item5, Item6); }
    // Must list the fields in the same order as ItemAt, or a rate would be paired with another
    // entry's item.
    int RateAt(int i) const { return Pick(i, Item1Rate, Item2Rate, Item3Rate, Item4Rate, Item5Rate, Item6Rate); }
    int CountAt(int i) const {
        return Pick(i, Item1Count, Item2Count, Item3Count, Item4Count, Item5Count, Item6Count);
    }

private:
    // Turns an index into one of six values passed by copy. An index outside 0 to 5, such as 6 or
    // -1, gives 0 instead of reading past the fields.
    static int Pick(int i, int a, int b, int c, int d, int e, int f) {
        switch (i) {
            case 0: return a;
            case 1: return b;
            case 2: return c;
            case 3: return d;
            case 4: return e;
            case 5: return f;
            default: return 0;
        }
    }
};

struct SignReference : IConfigBase {
    int ID = 0;
    // Day labels are texts, so they give no order; rows are walked in file order.
    std::string DayChinese, DayEnglish;
    int ItemType = 0;
    int Reward = 0;
    std::string Icon;
    int GetKey() const { return ID; }
};

struct SkillReference : IConfigBase {
    int ID = 0;
    std::string Name;
    /// The number weapons and monster Skills texts use; queries look skills up by it, not by ID.
    int SkillID = 0;
    // Rows are told apart by ID alone, so several rows may carry the same SkillID, for instance
    // with different levels.
    int SkillLevel = 0;
    int SkillType = 0;
    int AttackPercent = 0;
    // From here to Range the values are doubles; the percentages around them are int, so 12.5 is
    // valid for Radius but not for AttackPercent.
    double Radius = 0.0;
    double IntervalTime = 0.0;
    double SustainTime = 0.0;
    double SkillTimeCycle = 0.0;
    double Range = 0.0;
    int SpeedPercent = 0;
    // A flag kept as int, like IsKnockDown: the file must write a number such as 0 or 1, because a
    // JSON true is not an integer and fails the load.
    int IsFollow = 0;
    std::string Effect;
    int Count = 0;
    int IsKnockDown = 0;
    int GetKey() const { return ID; }
};

struct SkinPriceReference : IConfigBase {
    int ID = 0;
    // A whole number; the record carries no unit for it, and the loader converts nothing.
    int UnlockTime = 0;
    int Price = 0;
    int GetKey() const { return ID; }
};

struct StageReference : IConfigBase {
    int ID = 0;
    std::string ChineseName, EnglishName;
    int Theme = 0;
    // A number of its own beside the key, so Get must be given ID even when the two happen to
    // match.
    int Stage = 0;
    /// The battle scene's name, "1" to "5".
    std::string Scene;
    std::string Icon;
    int GetKey() const { return ID; }
};

struct WeaponGradeReference : IConfigBase {
    int ID = 0;
    std::string Name;
    int WeaponID = 0;
    // The row's key is ID; a search for one WeaponID and Grade has to compare both fields over the
    // rows.
    int Grade = 0;
    std::string Model;
    int Attack = 0;
    int CritRate = 0;
    // Range, AddPower and Special accept fractions, whereas AttackInterval and BulletSpeed must be
    // whole numbers.
    double Range = 0.0;
    int AttackInterval = 0;
    int BulletSpeed = 0;
    double AddPower = 0.0;
    double Special = 0.0;
    int SkillID = 0;
    // Two item and count pairs. Unlike RewardReference there is no access by index, so callers
    // name the fields.
    int Item1 = 0, Item1Count = 0, Item2 = 0, Item2Count = 0;
    int GetKey() const { return ID; }
};

struct WeaponLevelReference : IConfigBase {
    int ID = 0;
    std::string Name;
    int WeaponID = 0;
    int Level = 0;
    int Attack = 0;
    int CritRate = 0;
    // Same layout as in WeaponGradeReference, but a separate type with its own field list, so a
    // change to one does not reach the other.
    int Item1 = 0, Item1Count = 0, Item2 = 0, Item2Count = 0;
    int GetKey() const { return ID; }
};

struct WeaponReference : IConfigBase {
    int ID = 0;
    std::string ChineseName, EnglishName;
    int WeaponType = 0;
    std::string Icon;
    // A separate number from ID; loading stores it without checking that such an item exists.
    int ItemID = 0;
    int GetKey() const { return ID; }
};

// A declaration is enough here, since the tile is held only through eng::Ref; it spares this
// header the tile's own.
class Item;  // the settlement's reward tile

/// One reward entry of the settlement; not a table.
struct Reward {
    // Points at a record owned elsewhere. One taken from Conf::ItemReference stays valid until
    // that table is cleared, as later additions do not move the records. The :: is needed because
    // the member bears the type's name.
    const ::ItemReference* ItemReference = nullptr;
    int Count = 0;
    /// The tile showing it, for doubling; none once the tile is gone.
    eng::Ref<::Item> Item;
};

// ---- field lists: how the loader, the check and the query tool see a record ----

template <class T>
struct FieldDef {
    // Compared with the JSON member name exactly, including upper and lower case. It comes from a
    // string literal, so it needs no owner.
    const char* name;
    // The alternatives are the field types the loader can fill. Its Fill function handles int and
    // double explicitly and treats whatever remains as text, so a fourth type here needs a branch
    // there.
    std::variant<int T::*, double T::*, std::string T::*> member;
};

/// RecordInfo<T>::Name is the table's name, RecordInfo<T>::Fields() its fields in declaration order.
template <class T>
struct RecordInfo;

// One name gives both the text and the pointer, so they cannot drift apart:
// BB_FIELD(BuffReference, ID) becomes FieldDef<BuffReference>{"ID", &BuffReference::ID}.
#define BB_FIELD(T, f) FieldDef<T>{#f, &T::f}
// Specialises RecordInfo for one record. The array is a function-local static, built on the first
// call and kept until the program ends, so the returned span stays valid after Fields returns.
#define BB_RECORD_INFO(T, ...)                                          \
    template <>                                                         \
    struct RecordInfo<T> {                                              \
        static constexpr const char* Name = #T;                         \
        static std::span<const FieldDef<T>> Fields() {                  \
            static const FieldDef<T> fields[] = {__VA_ARGS__};          \
            return fields;                                              \
        }                                                               \
    };

// One list per record. A misspelt field does not compile, but a forgotten one does: the loader
// would then report its member as unknown and leave the field at its default. Both macros are
// undefined after the last list, so new records belong above that point.
BB_RECORD_INFO(BuffReference, BB_FIELD(BuffReference, ID), BB_FIELD(BuffReference, ChineseName),
               BB_FIELD(BuffReference, EnglishName), BB_FIELD(BuffReference, BuffType),
               BB_FIELD(BuffReference, BuffValue), BB_FIELD(BuffReference, BuffIcon))
BB_RECORD_INFO(DailyMissionReference, BB_FIELD(DailyMissionReference, ID),
               BB_FIELD(DailyMissionReference, DescriptionEnglish), BB_FIELD(DailyMissionReference, DescriptionChinese),
               BB_FIELD(DailyMissionReference, DailyMissionType), BB_FIELD(DailyMissionReference, Count),
               BB_FIELD(DailyMissionReference, StageLimit), BB_FIELD(DailyMissionReference, GoldReward),
               BB_FIELD(DailyMissionReference, DiamondReward))
BB_RECORD_INFO(DialReference, BB_FIELD(DialReference, ID), BB_FIELD(DialReference, WeaponID))
BB_RECORD_INFO(GlobalReference, BB_FIELD(GlobalReference, ID), BB_FIELD(GlobalReference, value))
BB_RECORD_INFO(GrillLevelReference, BB_FIELD(GrillLevelReference, ID), BB_FIELD(GrillLevelReference, Level),
               BB_FIELD(GrillLevelReference, NeedExp), BB_FIELD(GrillLevelReference, Exp),
               BB_FIELD(GrillLevelReference, Gold), BB_FIELD(GrillLevelReference, Time))
BB_RECORD_INFO(GrillStageReference, BB_FIELD(GrillStageReference, ID), BB_FIELD(GrillStageReference, Meat),
               BB_FIELD(GrillStageReference, Level), BB_FIELD(GrillStageReference, GoldMultiplier))
BB_RECORD_INFO(ItemReference, BB_FIELD(ItemReference, ID), BB_FIELD(ItemReference, Name),
               BB_FIELD(ItemReference, ItemType), BB_FIELD(ItemReference, Model), BB_FIELD(ItemReference, Icon),
               BB_FIELD(ItemReference, Shadow), BB_FIELD(ItemReference, ComposeCount))
BB_RECORD_INFO(LanguageReference, BB_FIELD(LanguageReference, ID), BB_FIELD(LanguageReference, Chinese),
               BB_FIELD(LanguageReference, English))
BB_RECORD_INFO(LevelReference, BB_FIELD(LevelReference, ID), BB_FIELD(LevelReference, Level),
               BB_FIELD(LevelReference, WeaponLevelNeedGold), BB_FIELD(LevelReference, EnergyNeedGold),
               BB_FIELD(LevelReference, Energy), BB_FIELD(LevelReference, SpeedNeedGold),
               BB_FIELD(LevelReference, Speed), BB_FIELD(LevelReference, OfflineNeedGold),
               BB_FIELD(LevelReference, Offline))
BB_RECORD_INFO(MonsterReference, BB_FIELD(MonsterReference, ID), BB_FIELD(MonsterReference, ChineseName),
               BB_FIELD(MonsterReference, EnglishName), BB_FIELD(MonsterReference, Stage),
               BB_FIELD(MonsterReference, Level), BB_FIELD(MonsterReference, Hp), BB_FIELD(MonsterReference, Attack),
               BB_FIELD(MonsterReference, Speed), BB_FIELD(MonsterReference, MonsterType),
               BB_FIELD(MonsterReference, Wave), BB_FIELD(MonsterReference, MonsterID),
               BB_FIELD(MonsterReference, Model), BB_FIELD(MonsterReference, X), BB_FIELD(MonsterReference, Z),
               BB_FIELD(MonsterReference, Skills))
BB_RECORD_INFO(NickNameReference, BB_FIELD(NickNameReference, ID), BB_FIELD(NickNameReference, ChineseNickName),
               BB_FIELD(NickNameReference, EnglishNickName))
BB_RECORD_INFO(PlayerReference, BB_FIELD(PlayerReference, ID), BB_FIELD(PlayerReference, ChineseName),
               BB_FIELD(PlayerReference, EnglishName), BB_FIELD(PlayerReference, Power),
               BB_FIELD(PlayerReference, HpReplySpeed), BB_FIELD(PlayerReference, PowerReplySpeed),
               BB_FIELD(PlayerReference, MoveSpeed), BB_FIELD(PlayerReference, PlayerType),
               BB_FIELD(PlayerReference, DefaultWeaponID), BB_FIELD(PlayerReference, X),
               BB_FIELD(PlayerReference, Z), BB_FIELD(PlayerReference, Color))
BB_RECORD_INFO(RewardReference, BB_FIELD(RewardReference, ID), BB_FIELD(RewardReference, Stage),
               BB_FIELD(RewardReference, Item1), BB_FIELD(RewardReference, Item2), BB_FIELD(RewardReference, Item3),
               BB_FIELD(RewardReference, Item4), BB_FIELD(RewardReference, Item5), BB_FIELD(RewardReference, Item6),
               BB_FIELD(RewardReference, Item1Rate), BB_FIELD(RewardReference, Item2Rate),
               BB_FIELD(RewardReference, Item3Rate), BB_FIELD(RewardReference, Item4Rate),
               BB_FIELD(RewardReference, Item5Rate), BB_FIELD(RewardReference, Item6Rate),
               BB_FIELD(RewardReference, Item1Count), BB_FIELD(RewardReference, Item2Count),
               BB_FIELD(RewardReference, Item3Count), BB_FIELD(RewardReference, Item4Count),
               BB_FIELD(RewardReference, Item5Count), BB_FIELD(RewardReference, Item6Count))
BB_RECORD_INFO(SignReference, BB_FIELD(SignReference, ID), BB_FIELD(SignReference, DayChinese),
               BB_FIELD(SignReference, DayEnglish), BB_FIELD(SignReference, ItemType),
               BB_FIELD(SignReference, Reward), BB_FIELD(SignReference, Icon))
BB_RECORD_INFO(SkillReference, BB_FIELD(SkillReference, ID), BB_FIELD(SkillReference, Name),
               BB_FIELD(SkillReference, SkillID), BB_FIELD(SkillReference, SkillLevel),
               BB_FIELD(SkillReference, SkillType), BB_FIELD(SkillReference, AttackPercent),
               BB_FIELD(SkillReference, Radius), BB_FIELD(SkillReference, IntervalTime),
               BB_FIELD(SkillReference, SustainTime), BB_FIELD(SkillReference, SkillTimeCycle),
               BB_FIELD(SkillReference, Range), BB_FIELD(SkillReference, SpeedPercent),
               BB_FIELD(SkillReference, IsFollow), BB_FIELD(SkillReference, Effect), BB_FIELD(SkillReference, Count),
               BB_FIELD(SkillReference, IsKnockDown))
BB_RECORD_INFO(SkinPriceReference, BB_FIELD(SkinPriceReference, ID), BB_FIELD(SkinPriceReference, UnlockTime),
               BB_FIELD(SkinPriceReference, Price))
BB_RECORD_INFO(StageReference, BB_FIELD(StageReference, ID), BB_FIELD(StageReference, ChineseName),
               BB_FIELD(StageReference, EnglishName), BB_FIELD(StageReference, Theme),
               BB_FIELD(StageReference, Stage), BB_FIELD(StageReference, Scene), BB_FIELD(StageReference, Icon))
BB_RECORD_INFO(WeaponGradeReference, BB_FIELD(WeaponGradeReference, ID), BB_FIELD(WeaponGradeReference, Name),
               BB_FIELD(WeaponGradeReference, WeaponID), BB_FIELD(WeaponGradeReference, Grade),
               BB_FIELD(WeaponGradeReference, Model), BB_FIELD(WeaponGradeReference, Attack),
               BB_FIELD(WeaponGradeReference, CritRate), BB_FIELD(WeaponGradeReference, Range),
               BB_FIELD(WeaponGradeReference, AttackInterval), BB_FIELD(WeaponGradeReference, BulletSpeed),
               BB_FIELD(WeaponGradeReference, AddPower), BB_FIELD(WeaponGradeReference, Special),
               BB_FIELD(WeaponGradeReference, SkillID), BB_FIELD(WeaponGradeReference, Item1),
               BB_FIELD(WeaponGradeReference, Item1Count), BB_FIELD(WeaponGradeReference, Item2),
               BB_FIELD(WeaponGradeReference, Item2Count))
BB_RECORD_INFO(WeaponLevelReference, BB_FIELD(WeaponLevelReference, ID), BB_FIELD(WeaponLevelReference, Name),
               BB_FIELD(WeaponLevelReference, WeaponID), BB_FIELD(WeaponLevelReference, Level),
               BB_FIELD(WeaponLevelReference, Attack), BB_FIELD(WeaponLevelReference, CritRate),
               BB_FIELD(WeaponLevelReference, Item1), BB_FIELD(WeaponLevelReference, Item1Count),
               BB_FIELD(WeaponLevelReference, Item2), BB_FIELD(WeaponLevelReference, Item2Count))
BB_RECORD_INFO(WeaponReference, BB_FIELD(WeaponReference, ID), BB_FIELD(WeaponReference, ChineseName),
               BB_FIELD(WeaponReference, EnglishName), BB_FIELD(WeaponReference, WeaponType),
               BB_FIELD(WeaponReference, Icon), BB_FIELD(WeaponReference, ItemID))

#undef BB_RECORD_INFO
#undef BB_FIELD
