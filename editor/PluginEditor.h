#pragma once

#include "editor/BrowserComponent.h"
#include "editor/DeveloperOverlay.h"
#include "editor/EditorGeometry.h"
#include "editor/OptionsFile.h"
#include "controls/PictureLoader.h"
#include "editor/UI_Panel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class QN_Plugin_Template;
class Meter_Master;
class GR_Graph_Master;

/** The editor's own look-and-feel: the corner resizer works but draws nothing. */
class ResizeLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawCornerResizer (juce::Graphics&, int, int, bool, bool) override {}
};

/** The plug-in window.

    One scalable window with a fixed aspect ratio: every child is placed from
    base rectangles (UI scale 1.0) times the processor's Current_UI_Scale. The
    window reads the options file when it opens, fits its default scale and its
    resize limits to the monitor that shows it, and follows its width with the
    scale once it has started up. Children, back to front: the backdrop
    picture, the graph group, the meter group, the background panel and the
    main content.

    There is no timer after start-up: every repaint marks a small square dirty
    again, so the window repaints continuously while no pop-up is open, and
    each repaint runs the polling step, which applies what the panels flagged
    and writes the options file when something changed (not while a button is
    held in the window or while its size keeps changing). */
class QN_Plugin_Template_Editor : public juce::AudioProcessorEditor,
                                  public juce::Timer
{
public:
    explicit QN_Plugin_Template_Editor (QN_Plugin_Template& processor);
    ~QN_Plugin_Template_Editor() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** Applies the layout kind and sets the window's size from the scale. */
    void All_setTransform1();

    /** Lays out every child for the scale and sets the aspect ratio. */
    void All_setTransform2();

    /** Chooses the backdrop for the meter floor. */
    void MeterScaleChange();

    /** Fits the scale and the resize limits to the monitor; applies the limits once started up. */
    void Resize_Func_Set_Limit();

    /** Puts the monitor-fitted scale into Saved_UI_Scale. */
    void Resize_Func_Set_Def_Scale();

    /** Writes the options file when something changed and nothing is being held or resized. */
    void Option_Save();

    /** The developer overlay's information block (and the paint rate it shows). */
    void For_Debug_Temp (juce::Graphics&);

    /** The step each repaint runs before the children are drawn: marks the editor
        open, hides or shows the displays around a re-layout, applies a bus-layout
        change and keeps the repaint cycle going. Runs once per repaint, from
        paint or, when the framework skips paint under opaque children, from
        paintOverChildren. */
    void frameStep();

    /** The step each repaint runs after the children are drawn: the update
        check, the start-up fit and monitor check, the layout switch, the options
        the panels changed, and the options file. */
    void pollStep();

    /** True while a mouse button is held anywhere in the window (a knob or the
        corner resizer dragged, a button held); option writes wait for its end. */
    bool holdInProgress() const;

    /** True while the host has shrunk the window's holder to nothing, as hosts
        do when they close it: such a size is not taken as a new scale. */
    bool isClosingSize() const;

    /** Repaints so far (one per paintOverChildren). */
    int getRepaintCount() const noexcept { return Repaint_Count; }

    /** The millisecond counter of the paint rate and of the settling of size
        changes; tests replace it. */
    std::function<double()> Now_Ms { [] { return juce::Time::getMillisecondCounterHiRes(); } };

    /** A size change is written to the options file once the size has stood still this long. */
    static constexpr double Options_Settle_Ms = 250.0;

    QN_Plugin_Template& processor;
    /** Every picture the editor decodes stays decoded while it is open. */
    Artwork::KeepDecoded Pictures_Kept;
    ResizeLookAndFeel Resize_Look;
    std::unique_ptr<BrowserComponent> Main_Content;
    /** What the options file keeps has changed (the Options_Dirty flag). */
    OptionsFile Options;
    bool Scale_Reset_Done = false;
    juce::String Monitor_Class { "None" };
    int Monitor_Height = 100;
    int Top_Margin = 140;
    float Display_Factor = 1.0f;
    bool Startup_Done = false;
    bool Limits_Fitted = false;
    float Last_Monitor_Width = 0.0f, Last_Monitor_Height = 0.0f;
    bool Keep_Scale_Once = false;
    bool Recheck_Transform = false;
    DeveloperOverlay::PaintRate Paint_Rate { Now_Ms() };
    float Base_Width = 870.0f;
    float Base_Height = 590.0f;
    float Normal_Height = 590.0f, Alt_Height = 445.0f;
    float Width_To_Scale = 1.0f / 870.0f;
    float Min_Width = 400.0f, Min_Height = 300.0f, Max_Width = 3000.0f, Max_Height = 2000.0f;
    std::unique_ptr<juce::ImageComponent> Backdrop_Image;
    std::unique_ptr<UI_Panel> Background_Panel;
    std::unique_ptr<Meter_Master> Meter_Group;
    std::unique_ptr<GR_Graph_Master> Graph_Group;

private:
    /** The layout argument of the background panel: 1 normal, 3 alternative. */
    int panelLayout() const;

    /** Whether the editor's backdrop and panels are shown or hidden around a re-layout. */
    void showDisplays (bool show);

    /** The class, fitted scale and limits of the monitor showing the window, for its layout. */
    EditorGeometry::MonitorFit fitToMonitor() const;

    void startupFitAndMonitorCheck();
    void applyGraphColours();
    void applyColourReset();
    void applyMenuChanges();
    void resetOptions();
    void applyLockChanges();

    DeveloperOverlay::EditorFacts editorFacts (juce::Graphics&) const;

    bool Frame_Step_Done = false;
    /** A re-layout asked to hide the displays; kept here because the main
        content may take the request back before a frame step that runs after
        the children have painted sees it. */
    bool Hide_Pending = false;
    /** The window is setting its own size (layout, fit); only other size changes need to settle. */
    bool Sizing_Itself = false;
    int Repaint_Count = 0;
    double Last_Size_Change_Ms = -1.0e12;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QN_Plugin_Template_Editor)
};
