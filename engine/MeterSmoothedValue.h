#pragma once

#include <atomic>

/** A linearly smoothed float that a display advances once per poll.

    Behaves as the framework's linear smoothed value, except that a new target
    nearly equal to the current one (within float epsilon of the larger
    magnitude, or within the smallest normal float) changes nothing.

    The running state belongs to the thread that polls (the message thread).
    Preparation, which may run on another thread, only posts a new ramp length
    through resetRamp(); the polling thread applies it, snapping the value to
    its target, before its next operation. No field is ever written by two
    threads. */
class MeterSmoothedValue
{
public:
    explicit MeterSmoothedValue (float initialValue = 0.0f, int rampSteps = 0) noexcept;

    /** Polling thread: starts a ramp of the current ramp length towards newValue
        (or jumps there when the length is 0 or less). */
    void setTargetValue (float newValue) noexcept;

    /** Polling thread: advances one step and returns the value. */
    float getNextValue() noexcept;

    /** Any thread: the ramp length becomes numSteps (negative counts as 0) and
        the value snaps to its target, as seen by the next operation. */
    void resetRamp (int numSteps) noexcept;

    /** Polling thread: the state as the next operation would see it. */
    float getCurrentValue() const noexcept;
    float getTargetValue() const noexcept  { return target; }
    bool isSmoothing() const noexcept;
    int getRampSteps() const noexcept;

private:
    void applyPendingRamp() noexcept;

    static constexpr int noPendingRamp = -1;

    float currentValue;
    float target;
    int countdown = 0;
    float step = 0.0f;
    int stepsToTarget;

    std::atomic<int> pendingRampSteps { noPendingRamp };
};
