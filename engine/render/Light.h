#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A light: directional lights shine along the object's +Z; point lights fall off to `range`.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    /// The world direction light travels in (directional and spot lights).
    Vector3 direction() const;
    /// Enabled lights on active objects, in creation order.
    static std::vector<Light*> allLights();
    /// The same into `out`, reusing its storage.
    static void allLights(std::vector<Light*>& out);

    void OnEnable() override;
    void OnDisable() override;
};

/// Skybox: taken from the sky, which for us is the sky/equator/ground gradient as in Trilight.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

/// Scene-wide lighting: the ambient term (flat, or sky/equator/ground by the normal's height) and fog.
class RenderSettings {
public:
    static AmbientMode ambientMode;
    static Color ambientLight;         // flat ambient (also the sky colour in Trilight mode)
    static Color ambientSkyColor;
    static Color ambientEquatorColor;
    static Color ambientGroundColor;
    static float ambientIntensity;
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;
    static float fogEndDistance;

    /// The ambient colour for a world normal: flat, or blended sky (up), equator (side), ground (down).
    static Color AmbientFor(const Vector3& normal);
    /// Back to the defaults (a scene load or test start).
    static void Reset();
};

}  // namespace eng
