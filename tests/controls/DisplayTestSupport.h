#pragma once

// What the display tests share: a processor whose meter sources the tests set
// by hand, the process-wide options put back after each test, painting into
// images and delivering the framework's pending messages.

#include "core/ProcessorRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace juce
{
// The framework's own dispatch step (the bounded dispatch loop is not compiled
// into the test program).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace DisplayTest
{
/** Delivers every message already posted (asynchronous value updates). */
inline void deliverMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** A linear amplitude for a level in dB. */
inline double gain (double decibels)
{
    return std::pow (10.0, decibels / 20.0);
}

/** Puts a meter source's published values as the audio thread would. */
inline void publish (QN_Meter_Manager& source, double left, double right)
{
    source.Out_L = left;
    source.Out_R = right;
}

/** The component and its children painted into a transparent image of its size. */
inline juce::Image paintImage (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

/** The process-wide options the displays read, restored when the test ends. */
class OptionsGuard
{
public:
    OptionsGuard()
        : floor (QN_Plugin_Template::Meter_Scale_Change.load()),
          back (QN_Plugin_Template::Def_Color_Back.load()),
          reduction (QN_Plugin_Template::Def_Color_Gr.load()),
          wave (QN_Plugin_Template::Def_Bri_Wave.load()),
          curve (QN_Plugin_Template::Def_Bri_VuduC.load())
    {
    }

    ~OptionsGuard()
    {
        QN_Plugin_Template::Meter_Scale_Change = floor;
        QN_Plugin_Template::Def_Color_Back = back;
        QN_Plugin_Template::Def_Color_Gr = reduction;
        QN_Plugin_Template::Def_Bri_Wave = wave;
        QN_Plugin_Template::Def_Bri_VuduC = curve;
    }

private:
    float floor;
    double back, reduction, wave, curve;
};

/** A processor prepared at 48 kHz with 512-sample blocks, so that the meter
    sources smooth as they do in use; the tests write the published values. */
struct PreparedProcessor
{
    PreparedProcessor()
    {
        rig.prepare (48000.0, 512);
    }

    QN_Plugin_Template& operator*() { return *rig.proc; }
    QN_Plugin_Template* operator->() { return rig.proc.get(); }

    OptionsGuard options;
    ProcessorRig rig;
};
} // namespace DisplayTest
