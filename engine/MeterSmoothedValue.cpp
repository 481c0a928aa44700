/*
 * Moves a float to its target in equal steps, one per getNextValue() call. resetRamp() only leaves
 * a length in an atomic; setTargetValue() and getNextValue() apply it before anything else, and
 * the const getters answer as if that had already happened.
 */
#include "engine/MeterSmoothedValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool nearlyEqual (float a, float b) noexcept
{
    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
        || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace

MeterSmoothedValue::MeterSmoothedValue (float initialValue, int rampSteps) noexcept
    : currentValue (initialValue), target (initialValue), stepsToTarget (rampSteps)
{
}

void MeterSmoothedValue::setTargetValue (float newValue) noexcept
{
    applyPendingRamp();

    // A near repeat of the target leaves a running ramp alone instead of restarting its countdown.
    if (nearlyEqual (newValue, target))
        return;

    if (stepsToTarget <= 0)
    {
        currentValue = target = newValue;
        countdown = 0;
        return;
    }

    target = newValue;
    countdown = stepsToTarget;
    // From 0 to 1 in 4 steps this is 0.25; a change mid-ramp starts from the value reached so far.
    step = (target - currentValue) / static_cast<float> (countdown);
}

float MeterSmoothedValue::getNextValue() noexcept
{
    applyPendingRamp();

    if (countdown <= 0)
        return target;

    --countdown;
    // The last step returns the target itself, so rounding from the additions does not remain.
    currentValue = countdown > 0 ? currentValue + step : target;
    return currentValue;
}

void MeterSmoothedValue::resetRamp (int numSteps) noexcept
{
    pendingRampSteps.store (std::max (0, numSteps), std::memory_order_release);
}

float MeterSmoothedValue::getCurrentValue() const noexcept
{
    return pendingRampSteps.load (std::memory_order_acquire) != noPendingRamp ? target : currentValue;
}

bool MeterSmoothedValue::isSmoothing() const noexcept
{
    return pendingRampSteps.load (std::memory_order_acquire) == noPendingRamp && countdown > 0;
}

int MeterSmoothedValue::getRampSteps() const noexcept
{
    const auto pending = pendingRampSteps.load (std::memory_order_acquire);
    return pending != noPendingRamp ? pending : stepsToTarget;
}

void MeterSmoothedValue::applyPendingRamp() noexcept
{
    if (pendingRampSteps.load (std::memory_order_relaxed) == noPendingRamp)
        return;

    // The exchange reads and clears in one operation, so a length posted since the check above is
    // taken, not lost.
    const auto pending = pendingRampSteps.exchange (noPendingRamp, std::memory_order_acq_rel);

    stepsToTarget = pending;
    currentValue = target;
    countdown = 0;
}
