#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the editor learns the work area (the usable part) of the monitor that
    shows most of a component, in one replaceable place.

    The framework's own answer dereferences a display that does not exist when
    no display is connected (a host scanning plug-ins on a headless machine, a
    test program); this provider then answers with a common full-HD work area
    instead. Tests install their own monitor with MonitorProvider::Scoped. */
class MonitorProvider
{
public:
    virtual ~MonitorProvider() = default;

    /** The work area of the monitor showing most of the component (the main
        monitor for a component not on the screen). */
    virtual juce::Rectangle<int> workArea (const juce::Component& component) const;

    /** The work areas of all monitors (the fallback alone without a usable
        display), for what must hold before the window knows its monitor. */
    virtual juce::Array<juce::Rectangle<int>> workAreas() const;

    /** The work area of the display that shows most of the screen area (the
        main display when none does), or the fallback without a usable display. */
    static juce::Rectangle<int> workAreaAmong (const juce::Array<juce::Displays::Display>& displays,
                                               juce::Rectangle<int> screenArea);

    /** The answer when there is no display: 1920 x 1050, full HD less a panel. */
    static juce::Rectangle<int> fallbackWorkArea() noexcept { return { 0, 0, 1920, 1050 }; }

    /** The provider in use: the innermost Scoped one, else the framework's. */
    static MonitorProvider& get();

    /** Installs a provider for its lifetime (tests); scopes nest. Message thread only. */
    class Scoped
    {
    public:
        explicit Scoped (MonitorProvider& provider);
        ~Scoped();

    private:
        MonitorProvider* previous;
        JUCE_DECLARE_NON_COPYABLE (Scoped)
    };
};
