#pragma once
// EasingCoroutine<T>: a tween that carries a value from `from` to `to` over `duration` seconds and
// hands every step's value to its callback. Made by EasingManager::DoFloat and by the shortcuts
// of easing_extensions.h; the four concrete kinds follow.
//
// Steps: the first (inside the creating call) only sets the elapsed time to 0. Each later step
// first runs a positive delay down by the step's delta (the tween holds while it is above 0),
// else adds the whole delta to the elapsed time and delivers Lerp(from, to, eased progress), the
// progress time / duration not clamped. Once the elapsed time reaches the duration the tween
// delivers exactly `to`, runs its finish action and ends: the last step thus delivers twice, the
// value for progress >= 1 and then `to`. A duration of 0 or less delivers `to` within the
// creating call, before any finish action can be chained on.
//
// A tween bound to an object (BindTo) ends without its finish action, with a warning, at the
// first step after that object is gone, rather than writing to it.

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/empty_coroutine.h"

namespace Halcyon::Easing {

template <class T>
class EasingCoroutine : public EmptyCoroutine {
public:
    using Callback = std::function<void(T)>;

    EasingCoroutine(T from, T to, float duration, float delay, Callback callback);

    // The object the callback writes to.
    void BindTo(engine::Object& target);
    // Shares what the callback writes to (a material, a property block) while the tween lives.
    void Hold(std::shared_ptr<const void> shared) { held_ = std::move(shared); }

protected:
    // The unclamped blend a + (b - a)·t, per component.
    virtual T Lerp(T a, T b, float t) const = 0;

private:
    bool Begin() override;
    bool Resume() override;
    // The end test: false once the tween is over (or stopped).
    bool Continue();
    // False when the value could not be delivered or its delivery stopped the tween.
    bool Deliver(const T& value);
    float Ease(float progress) const;

    T from_;
    T to_;
    float duration_;
    Callback callback_;
    float time_ = 0;  // elapsed seconds
    engine::Ref<engine::Object> target_;
    bool bound_ = false;
    std::shared_ptr<const void> held_;
};

extern template class EasingCoroutine<float>;
extern template class EasingCoroutine<engine::Vector2>;
extern template class EasingCoroutine<engine::Vector3>;
extern template class EasingCoroutine<engine::Color>;

class FloatEasingCoroutine final : public EasingCoroutine<float> {
public:
    using EasingCoroutine::EasingCoroutine;

protected:
    float Lerp(float a, float b, float t) const override { return engine::Mathf::LerpUnclamped(a, b, t); }
};

class VectorEasingCoroutine2 final : public EasingCoroutine<engine::Vector2> {
public:
    using EasingCoroutine::EasingCoroutine;

protected:
    engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) const override {
        return engine::Vector2::LerpUnclamped(a, b, t);
    }
};

class VectorEasingCoroutine3 final : public EasingCoroutine<engine::Vector3> {
public:
    using EasingCoroutine::EasingCoroutine;

protected:
    engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) const override {
        return engine::Vector3::LerpUnclamped(a, b, t);
    }
};

// All four channels, alpha included.
class ColorEasingCoroutine final : public EasingCoroutine<engine::Color> {
public:
    using EasingCoroutine::EasingCoroutine;

protected:
    engine::Color Lerp(engine::Color a, engine::Color b, float t) const override {
        return engine::Color::LerpUnclamped(a, b, t);
    }
};

}  // namespace Halcyon::Easing
