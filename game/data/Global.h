#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"

namespace eng {
class Image;
class Material;
class SpriteAtlas;
class SpriteRenderer;
}  // namespace eng

/// Scene utilities shared across the game: the sprite atlases loaded at start-up and the sprite and
/// material operations on them, the won battle's reward scatter, and two random draws. Every draw
/// comes from the game's one seeded generator, so a seed replays a battle.
class Global {
public:
    /// Atlases by name, filled once per run at start-up.
    static inline std::map<std::string, std::shared_ptr<eng::SpriteAtlas>> spriteAtlases;

    /// Loads the ten atlases the screens use ("Main", "Skill", "Item", "Scene", "Weapon",
    /// "Barbecue", "Forge", "Buff", "Skin", "Settlement"); the profile's first start-up of a run calls it.
    static void InitSpritePacker();
    /// Loads "SpriteAtlases/<atlas>" and keeps it under `atlas` (logged when there is none).
    static void AddSpritePacker(const std::string& atlas);

    /// Shows sprite `name` of the kept atlas `atlas` on `image`, at the sprite's own size when
    /// `nativeSize`. A missing atlas or sprite is logged and leaves the image as it was.
    static void SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, bool nativeSize);
    /// The same, sized to the sprite's own size times `size`.
    static void SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, float size);
    /// The same with the atlas itself.
    static void SetSprite(eng::Image* image, const eng::SpriteAtlas* spriteAtlas, const std::string& name,
                          bool nativeSize);
    /// A world-space sprite's picture.
    static void SetSprite(eng::SpriteRenderer* spriteRenderer, const std::string& atlas, const std::string& name);

    /// Switches a material between the opaque, cut-out, fade and transparent blend set-ups.
    static void SetMaterialRenderingMode(eng::Material* material, Define::RenderingMode renderingMode);

    /// The gold and diamond scatter of a won battle, thrown up at `position` and flying into the
    /// collector at the hero.
    static void PlayRewardsEffect(const eng::Vector3& position);

    /// Draws `count` mission ids for the day from the missions' ids in table order. Position 0,
    /// the first mission of the table, is never drawn; each drawn id leaves the candidates.
    /// With too few missions the draw stops early (and says so in the log) instead of failing.
    static std::vector<int> RandomMums(const std::vector<const DailyMissionReference*>& dailyMissions, int count);

    /// `len` distinct numbers from 1 to `allLen`, in draw order. Asked for more than there are, it
    /// gives all of them (and says so in the log) instead of drawing for ever.
    static std::vector<int> GetNoRepeatRandNumber(int len, int allLen);

    /// Back to no atlases (registered with eng::Statics).
    static void Reset();
};
