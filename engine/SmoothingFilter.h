#pragma once

/** A one-pole stage between the crest-factor analyser and the automatic times.
    With the weights that construction and preparation set (input 1, state 0)
    it passes its input unchanged. */
struct SmoothingFilter
{
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        inputWeight = 1.0;
        stateWeight = 0.0;
    }

    double process (double input) noexcept
    {
        if (firstRun)
        {
            state = input;
            firstRun = false;
        }

        const auto y = state * stateWeight + input * inputWeight;
        state = y;
        return y;
    }

    double inputWeight = 1.0;
    double stateWeight = 0.0;
    double state = 0.0;
    double sampleRate = 0.0;
    bool firstRun = true;
};
