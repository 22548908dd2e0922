#pragma once
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

/// What a screen is shown with (UIManager::ShowPanel<T>(args...)); each screen documents what it
/// expects and reads it by position as the type it asks for:
///
///   void OnShow(const PanelArgs& args) override {
///       bool isWin = args.Get<bool>(0);
///       eng::Transform* wheel = args.Get<eng::Transform*>(1);   // a RectTransform* reads as its base
///       std::string title = args.Get<std::string>(2, "Reward");  // a "literal" reads as text
///   }
///
/// A scene object is kept as a reference, so one destroyed before the screen reads it reads as
/// none. A missing argument, or one of another kind, gives the fallback and is logged once per
/// screen and position.
class PanelArgs {
public:
    PanelArgs() = default;
    /// The arguments of `screen` (for the log), as the caller gave them.
    template <class... A>
    static PanelArgs Of(std::string screen, A&&... args) {
        PanelArgs p;
        p.screen_ = std::move(screen);
        (p.values_.push_back(Keep(std::forward<A>(args))), ...);
        return p;
    }

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    /// The argument as kept: scene objects as eng::Ref<eng::Object>, texts as std::string.
    const std::any& operator[](size_t index) const { return values_[index]; }
    const std::any& at(size_t index) const { return values_.at(index); }

    template <class T>
    T Get(size_t index, T fallback = T{}) const {
        if (index >= values_.size()) {
            Report(index, typeid(T), nullptr);
            return fallback;
        }
        const std::any& v = values_[index];
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
            if (const auto* ref = std::any_cast<eng::Ref<eng::Object>>(&v)) {
                if (!ref->Id()) return nullptr;  // passed as none
                if (eng::Object* o = ref->get()) {
                    if (T t = dynamic_cast<T>(o)) return t;
                } else {
                    return nullptr;  // destroyed since: none, and no complaint
                }
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (const auto* s = std::any_cast<std::string>(&v)) return *s;
        } else {
            if (const T* t = std::any_cast<T>(&v)) return *t;
        }
        Report(index, typeid(T), &v.type());
        return fallback;
    }

private:
    template <class A>
    static std::any Keep(A&& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            return eng::Ref<eng::Object>();
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<D>>>) {
            return eng::Ref<eng::Object>(const_cast<eng::Object*>(static_cast<const eng::Object*>(a)));
        } else if constexpr (std::is_convertible_v<D, std::string_view> && !std::is_same_v<D, std::string>) {
            return std::string(std::string_view(a));
        } else {
            return std::any(std::forward<A>(a));
        }
    }
    void Report(size_t index, const std::type_info& wanted, const std::type_info* got) const;

    std::string screen_;
    std::vector<std::any> values_;
};
