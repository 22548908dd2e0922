#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class Material;
class Renderer;
class Texture;
}  // namespace eng

namespace content {

/// Keeps a model part in step with the model's body renderer. The game flashes, tints and fades
/// only the body (the renderer it finds by path); our models are puppets of several parts, so each
/// part follows what happens to the body's first material: its colour (as a change from the body's
/// own colour), its alpha, its blend mode and the loss of its main texture.
///
/// Data: {"type": "MaterialLink", "source": "../../aaa1", "color": true, "alpha": true,
///        "blend": true, "texture": true}; `source` is a path from this object.
class MaterialLink : public eng::Component {
public:
    std::string source;
    bool color = true;
    bool alpha = true;
    bool blend = true;
    bool texture = true;

    void Awake() override;
    void LateUpdate() override;

    /// The data file it was read from (for messages), from its load context.
    std::string file;

private:
    eng::Ref<eng::Renderer> body_;
    eng::Color bodyBase_{1, 1, 1, 1};
    bool bodyHadTexture_ = false;
    const eng::Material* lastBody_ = nullptr;
    uint64_t lastVersion_ = 0;
    struct Own {
        eng::Color color;
        std::shared_ptr<eng::Texture> texture;
    };
    std::vector<Own> own_;
    bool ownTaken_ = false;
};

/// Registers the content's component types with the data files.
void RegisterContentTypes();

}  // namespace content
