#pragma once
// EasingFunctions: the 31 easing curves, from progress p to eased progress, in single precision.
// Each maps 0 to 0 and 1 to 1 (up to the rounding of its sine or power term) and is defined, not
// clamped, beyond 0..1: tweens call them with p > 1 on their last step, where Back and Elastic
// overshoot (and CircIn, a square root of 1 - p², is NaN; the tween delivers its end value right
// after). Where a curve has two halves, p < 0.5 takes the first and p >= 0.5 the second.
// QuadOutIn is an in-out curve, slow at both ends, despite its name.

#include "game/foundation/easing/easing_type.h"

namespace Halcyon::Easing::EasingFunctions {

// The named function of that kind; a value outside 0..30 counts as Linear.
float ApplyEasing(float t, EasingType easingType);

float Linear(float t);
float QuadIn(float t);
float QuadOut(float t);
float QuadOutIn(float t);
float CubicIn(float t);
float CubicOut(float t);
float CubicInOut(float t);
float QuartIn(float t);
float QuartOut(float t);
float QuartInOut(float t);
float QuintIn(float t);
float QuintOut(float t);
float QuintInOut(float t);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float CircIn(float t);
float CircOut(float t);
float CircInOut(float t);
float ExpoIn(float t);
float ExpoOut(float t);
float ExpoInOut(float t);
float ElasticIn(float t);
float ElasticOut(float t);
float ElasticInOut(float t);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);

}  // namespace Halcyon::Easing::EasingFunctions
