/*
 * Keeps the list of enabled lights and the scene-wide ambient and fog settings. Lights enter the
 * list in OnEnable and leave it in OnDisable, and allLights copies out those still active. The
 * first light enabled registers a hook that empties the list and puts the settings back to their
 * defaults. AmbientFor turns the current settings into a colour for one normal.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Vector3 Light::direction() const { return transform()->forward(); }

void Light::allLights(std::vector<Light*>& out) {
    out.clear();
    for (Light* l : Enabled())
        if (l->isActiveAndEnabled()) out.push_back(l);
}

std::vector<Light*> Light::allLights() {
    std::vector<Light*> out;
    allLights(out);
    return out;
}

void Light::OnEnable() {
    // A static initialiser runs once, so later lights do not register the reset again.
    static const bool hooked = [] {
        Statics::AddReset([] {
            Enabled().clear();
            RenderSettings::Reset();
        });
        return true;
    }();
    (void)hooked;
    auto& l = Enabled();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Light::OnDisable() {
    auto& l = Enabled();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// ---------------------------------------------------------------- ambient

AmbientMode RenderSettings::ambientMode = AmbientMode::Flat;
Color RenderSettings::ambientLight{0.21f, 0.23f, 0.26f, 1};
Color RenderSettings::ambientSkyColor{0.21f, 0.23f, 0.26f, 1};
Color RenderSettings::ambientEquatorColor{0.11f, 0.13f, 0.13f, 1};
Color RenderSettings::ambientGroundColor{0.05f, 0.04f, 0.03f, 1};
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;

// Repeats the initial values above, so a changed default must be changed in both places.
void RenderSettings::Reset() {
    ambientMode = AmbientMode::Flat;
    ambientLight = {0.21f, 0.23f, 0.26f, 1};
    ambientSkyColor = {0.21f, 0.23f, 0.26f, 1};
    ambientEquatorColor = {0.11f, 0.13f, 0.13f, 1};
    ambientGroundColor = {0.05f, 0.04f, 0.03f, 1};
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
}

Color RenderSettings::AmbientFor(const Vector3& normal) {
    Color c;
    if (ambientMode == AmbientMode::Trilight || ambientMode == AmbientMode::Skybox) {
        // Unit length keeps y within -1..1, so it serves as the blend weight: with the defaults, y
        // 0.5 gives red 0.16, midway between equator 0.11 and sky 0.21.
        const float y = math::Normalized(normal).y;
        // up blends equator into sky, down blends equator into ground
        c = y >= 0 ? Color::Lerp(ambientEquatorColor, ambientSkyColor, y)
                   : Color::Lerp(ambientEquatorColor, ambientGroundColor, -y);
    } else {
        c = ambientLight;
    }
    // Intensity scales the colour alone; alpha stays 1.
    return {c.r * ambientIntensity, c.g * ambientIntensity, c.b * ambientIntensity, 1};
}

}  // namespace eng
