#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/util/TypeName.h"

namespace eng {

using Json = nlohmann::ordered_json;

/// How a field type reads from and writes to data files. Specialise for your own types.
template <class T, class = void>
struct JsonConvert;

/// A JSON number as T, refused when it does not fit (a float in an int field, 1e10 in an int, 1e300 in
/// a float): the conversion would be undefined, not merely wrong.
template <class T>
bool ReadNumber(const Json& j, T& out, std::string& err) {
    static_assert(std::is_arithmetic_v<T>);
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    auto outOfRange = [&] {
        err = j.dump() + " is out of range";
        return false;
    };
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(L::max())) return outOfRange();
            out = static_cast<T>(u);
        } else if (j.is_number_integer()) {
            const auto i = j.get<int64_t>();
            if ((L::is_signed && i < static_cast<int64_t>(L::min())) || (!L::is_signed && i < 0) ||
                (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())))
                return outOfRange();
            out = static_cast<T>(i);
        } else {
            const double d = j.get<double>();
            // Whole part only, as a cast would give, but only where the cast is defined.
            if (!(d > static_cast<double>(L::min()) - 1.0 && d < static_cast<double>(L::max()) + 1.0)) return outOfRange();
            out = static_cast<T>(d);
        }
    } else {
        const double d = j.get<double>();
        if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return outOfRange();
        out = static_cast<T>(d);
    }
    return true;
}

template <class T>
struct JsonConvert<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, std::string& err) { return ReadNumber(j, out, err); }
    static Json Write(const T& v) { return v; }
};
template <>
struct JsonConvert<bool> {
    static bool Read(const Json& j, bool& out, std::string& err) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_unsigned()) { out = j.get<uint64_t>() != 0; return true; }
        if (j.is_number_integer()) { out = j.get<int64_t>() != 0; return true; }
        err = "expected true or false";
        return false;
    }
    static Json Write(bool v) { return v; }
};
template <class T>
struct JsonConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, std::string& err) {
        if (!j.is_number_integer()) { err = "expected an integer"; return false; }
        int v = 0;
        if (!ReadNumber(j, v, err)) return false;
        out = static_cast<T>(v);
        return true;
    }
    static Json Write(const T& v) { return static_cast<int>(v); }
};
template <>
struct JsonConvert<std::string> {
    static bool Read(const Json& j, std::string& out, std::string& err) {
        if (!j.is_string()) { err = "expected a text"; return false; }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};
template <int N>
bool ReadFloats(const Json& j, float* out, std::string& err) {
    if (!j.is_array() || j.size() != N) { err = "expected an array of " + std::to_string(N) + " numbers"; return false; }
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) { err = "expected numbers"; return false; }
        if (!ReadNumber(j[static_cast<size_t>(i)], out[i], err)) return false;
    }
    return true;
}
template <>
struct JsonConvert<Vector2> {
    static bool Read(const Json& j, Vector2& o, std::string& e) { return ReadFloats<2>(j, &o.x, e); }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct JsonConvert<Vector3> {
    static bool Read(const Json& j, Vector3& o, std::string& e) { return ReadFloats<3>(j, &o.x, e); }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct JsonConvert<Vector4> {
    static bool Read(const Json& j, Vector4& o, std::string& e) { return ReadFloats<4>(j, &o.x, e); }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
/// Rotations are written as Euler angles in degrees.
template <>
struct JsonConvert<Quaternion> {
    static bool Read(const Json& j, Quaternion& o, std::string& e) {
        Vector3 eu;
        if (!ReadFloats<3>(j, &eu.x, e)) return false;
        o = math::Euler(eu);
        return true;
    }
    static Json Write(const Quaternion& q) { return JsonConvert<Vector3>::Write(math::EulerAngles(q)); }
};
/// Colours as "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct JsonConvert<Color> {
    static bool Read(const Json& j, Color& o, std::string& e) {
        if (j.is_string()) {
            auto c = Color::FromHtml(j.get<std::string>());
            if (!c) { e = "expected a colour \"#rrggbb\""; return false; }
            o = *c;
            return true;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) { e = "expected numbers"; return false; }
                if (!ReadNumber(j[i], v[i], e)) return false;
            }
            o = {v[0], v[1], v[2], v[3]};
            return true;
        }
        e = "expected a colour";
        return false;
    }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <class T>
struct JsonConvert<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, std::string& err) {
        if (!j.is_array()) { err = "expected an array"; return false; }
        out.clear();
        for (const auto& x : j) {
            T v{};
            if (!JsonConvert<T>::Read(x, v, err)) return false;
            out.push_back(std::move(v));
        }
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(JsonConvert<T>::Write(x));
        return a;
    }
};

/// Where a component built from a data file came from, handed to its type's OnLinked hooks once the
/// whole tree (for a scene, the whole scene) exists and before any of it wakes.
struct LoadContext {
    std::string file;  ///< the data file, as messages name it
    int line = 0;      ///< the line of the component's entry (0 when unknown)
    /// "file:line", the way every data fault is reported.
    std::string Where() const { return file + ":" + std::to_string(line); }
};

/// One reflected field: reads from and writes to data.
struct FieldInfo {
    std::string name;
    std::function<bool(void* obj, const Json&, std::string& err)> read;
    std::function<Json(const void* obj)> write;
};

/// A component (or transform) type known to data files by name.
struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    bool isTransform = false;
    std::function<std::unique_ptr<Component>()> create;  // components
    std::function<Transform*(GameObject*)> replace;       // transform types
    std::function<void*(Object*)> cast;                   // nullptr when not of this type
    uint8_t hooks = 0;
    std::vector<FieldInfo> fields;
    const TypeInfo* base = nullptr;
    const FieldInfo* FindField(std::string_view n) const;
    /// Called after all fields of one data entry were applied (to rebuild derived state).
    std::function<void(void* obj)> loaded;
    /// Called in order once the whole tree exists (links between nodes, checks that name the file and line).
    std::vector<std::function<void(void* obj, const LoadContext&)>> links;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}
    template <class F, class C>
    TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* o, const Json& j, std::string& err) {
            return JsonConvert<F>::Read(j, static_cast<T*>(o)->*member, err);
        };
        f.write = [member](const void* o) { return JsonConvert<F>::Write(static_cast<const T*>(o)->*member); };
        info_->fields.push_back(std::move(f));
        return *this;
    }
    /// A field read and written through functions (for values behind setters).
    template <class F>
    TypeBuilder& Property(const char* name, std::function<F(const T&)> get, std::function<void(T&, const F&)> set) {
        FieldInfo f;
        f.name = name;
        f.read = [set](void* o, const Json& j, std::string& err) {
            F v{};
            if (!JsonConvert<F>::Read(j, v, err)) return false;
            set(*static_cast<T*>(o), v);
            return true;
        };
        f.write = [get](const void* o) { return JsonConvert<F>::Write(get(*static_cast<const T*>(o))); };
        info_->fields.push_back(std::move(f));
        return *this;
    }
    /// Inherits the fields of an already registered base class; a base not registered yet is an
    /// error in the log (its fields would be missing from data files without a word).
    template <class B>
    TypeBuilder& Base();
    /// The same by the base's registered name.
    TypeBuilder& Base(std::string_view baseName);
    TypeBuilder& OnLoaded(std::function<void(T&)> fn) {
        info_->loaded = [fn](void* o) { fn(*static_cast<T*>(o)); };
        return *this;
    }
    /// Adds a hook that gets the component's load context once the whole tree exists, before anything wakes.
    TypeBuilder& OnLinked(std::function<void(T&, const LoadContext&)> fn) {
        info_->links.push_back([fn](void* o, const LoadContext& ctx) { fn(*static_cast<T*>(o), ctx); });
        return *this;
    }

private:
    TypeInfo* info_;
};

/// Component and transform types by name, for prefab and scene data.
class ComponentRegistry {
public:
    template <class T>
    static TypeBuilder<T> Register(const std::string& name) {
        TypeInfo* info = Add(name, std::type_index(typeid(T)));
        if constexpr (std::is_base_of_v<Transform, T>) {
            info->isTransform = true;
            info->replace = [](GameObject* g) -> Transform* { return g->template ReplaceTransform<T>(); };
        } else {
            static_assert(std::is_base_of_v<Component, T>);
            info->create = [] { return std::unique_ptr<Component>(new T()); };
            info->hooks = HookMaskOf<T>();
        }
        info->cast = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        return TypeBuilder<T>(info);
    }
    static const TypeInfo* Find(std::string_view name);
    /// The most derived registered type of an object.
    static const TypeInfo* FindFor(const Object* obj);
    static const std::vector<std::unique_ptr<TypeInfo>>& All();
    /// Module registration functions run once before the first lookup (engine types are built in).
    static void AddModule(void (*registrar)());

private:
    static TypeInfo* Add(const std::string& name, std::type_index t);
};

namespace detail {
void InheritFields(TypeInfo* info, const TypeInfo* base, std::string_view wanted);
}  // namespace detail

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() takes a base class of the type");
    const TypeInfo* found = nullptr;
    for (const auto& ti : ComponentRegistry::All())
        if (ti->type == std::type_index(typeid(B))) found = ti.get();
    detail::InheritFields(info_, found, SimpleTypeName(typeid(B)));
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Base(std::string_view baseName) {
    detail::InheritFields(info_, ComponentRegistry::Find(baseName), baseName);
    return *this;
}

}  // namespace eng
