#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ParameterSpecs.h"

/** The 32 automatable parameters in host order, each with its range and value texts. */
juce::AudioProcessorValueTreeState::ParameterLayout getParameterLayout();
