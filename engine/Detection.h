#pragma once

/** A strategy that shapes the smoothed gain reduction of the "Modern" model
    after its attack and release stage. Reductions are in dB (positive). */
class Detection
{
public:
    virtual ~Detection() = default;

    /** Starts from a given reduction. */
    virtual void reset (double value) = 0;

    /** Returns the reduction to apply, given the smoothed reduction `target` and
        the static reduction of the same sample. */
    virtual double processGainReduction (const double& target, const double& staticReduction) = 0;
};

/** Passes the smoothed reduction through unchanged. */
class No_Opto_Detection final : public Detection
{
public:
    void reset (double value) override { lastValue = value; }

    double processGainReduction (const double& target, const double&) override
    {
        lastValue = target;
        return target;
    }

    double lastValue = 0.0;
};

/** Lets the smoothed reduction trail the static one by at most lagBound dB:
    small lags pass almost unchanged, large ones are bent towards the bound, so a
    sudden loud onset is never let through by more than lagBound. */
class Opto_Detection final : public Detection
{
public:
    void reset (double value) override { current = value; }

    double processGainReduction (const double& target, const double& staticReduction) override
    {
        current = target;
        return bounded (target, staticReduction);
    }

    /** What processGainReduction returns, without keeping the target: for a
        stretch whose reductions are worked out together. */
    double bounded (double target, double staticReduction) const noexcept
    {
        if (target >= staticReduction)
            return target;

        const auto lag = staticReduction - target;
        return lagBound / (lag * 0.01666667 + 1.0) + (staticReduction - lagBound);
    }

    double lagBound = 60.0;
    double current = 0.0;
    int tableScale = 2;
    int tableSize = 0;     // no rise and fall tables: the lag bound alone shapes the reduction
};
