/*
 * Assembles the editor window from its panels and drives it from its own repaints: paint runs
 * frameStep, which normally requests the next small repaint, and paintOverChildren ends with
 * pollStep, which applies what the panels flagged and saves the options. Layout has two halves:
 * All_setTransform1 sizes the window from the scale, and resized then runs All_setTransform2 to
 * place the children. Until the one-shot start-up timer has fired, the scale decides the window
 * size; afterwards the window's width decides the scale.
 */
#include "editor/PluginEditor.h"

#include "controls/DisplayLayout.h"
#include "controls/GR_Graph_Master.h"
#include "controls/Meter_Master.h"
#include "controls/PointerSeam.h"
#include "core/PluginProcessor.h"
#include "editor/EditorGeometry.h"
#include "editor/HostKind.h"
#include "editor/LatestVersionCheckerAndUpdater.h"
#include "editor/MonitorProvider.h"
#include "editor/WindowedImageCache.h"

using P = QN_Plugin_Template;

namespace
{
constexpr auto stretched = juce::RectanglePlacement::stretchToFit;

/** The normal layout's backdrop marks the divisions of the meter floor. */
int backdropFor (float floorDb) noexcept
{
    // The comparison is exact, and a floor that no backdrop lists gets Backdrop_60_30.
    for (const auto& b : Artwork::Backdrops)
        for (auto f : b.floorsDb)
            if (floorDb == (float) f)
                return b.embedded;

    return Embedded_Pic::Backdrop_60_30;
}

// In the order back hue, GR hue, wave brightness, VuduC brightness, which the knob array in
// applyColourReset must share. The values equal the defaults in OptionValues.
constexpr double defaultColours[] = { 1.0, 0.88, 1.0, 2.0 };
} // namespace

QN_Plugin_Template_Editor::QN_Plugin_Template_Editor (QN_Plugin_Template& p)
    : juce::AudioProcessorEditor (p),
      processor (p)
{
    setLookAndFeel (&Resize_Look);
    processor.Layout_Refresh = true;
    juce::ImageCache::setCacheTimeout (10000);
    // The processor outlives its editors. A flag left set by an earlier window would keep
    // frameStep from requesting repaints, so both start cleared.
    processor.Selector_Open = false;
    processor.Overlay_Open = false;

    // Has to come before the panels are made: the scale and the meter floor used below come from
    // these settings. Without a usable file the settings in memory stay as they are.
    OptionsFile::read (processor);

    // The flag belongs to the processor, so if an earlier editor has already set it, the saved
    // scale is kept instead of being fitted again.
    if (! processor.Options_Loaded.load())
        Resize_Func_Set_Def_Scale();

    processor.Current_UI_Scale = processor.Saved_UI_Scale.load();
    processor.Host_Kind = HostKind::detect (processor.Host_Kind.load());

    Backdrop_Image = std::make_unique<juce::ImageComponent>();
    Background_Panel = std::make_unique<UI_Panel> (processor);
    Meter_Group = std::make_unique<Meter_Master> (processor);
    Meter_Group->Set_Mater_Scale (P::Meter_Scale_Change.load());
    Graph_Group = std::make_unique<GR_Graph_Master> (processor);
    Main_Content = std::make_unique<BrowserComponent> (processor);
    Main_Content->setAlwaysOnTop (true);

    // The order of adding is the stacking order, back to front: the backdrop lies under the graph
    // and meters, and Main_Content covers them all.
    addAndMakeVisible (*Backdrop_Image);
    addAndMakeVisible (*Graph_Group);
    addAndMakeVisible (*Meter_Group);
    addAndMakeVisible (*Background_Panel);
    addAndMakeVisible (*Main_Content);

    // Needs all the children to exist, because its setBounds leads to resized, which places every
    // one of them.
    All_setTransform1();

    // The monitor's own limits replace these once the window has started up.
    const auto most = EditorGeometry::openingMaximum (MonitorProvider::get().workAreas());
    setResizeLimits (400, 300, most.getWidth(), most.getHeight());
    // Resizing goes through the editor's own corner handle; the host is not offered resizing of
    // its own.
    setResizable (false, true);

    // Fires once the message loop runs again, after the constructor has returned; timerCallback
    // stops it at its first call.
    startTimer (5);
}

QN_Plugin_Template_Editor::~QN_Plugin_Template_Editor()
{
    // The audio thread stops feeding the meter sources first.
    processor.Editor_Open = 0;
    stopTimer();

    // A change still waiting for a hold or a resize to end, or a write that
    // failed, gets one more try.
    if (Options.hasUnsavedChanges())
    {
        // A failed write has already cleared the pending change, and saveIfChanged does nothing
        // without one, so it is marked again.
        Options.markChanged();
        Options.saveIfChanged (OptionsFile::current (processor));
    }

    // Nothing may still use the look-and-feel when it goes.
    setLookAndFeel (nullptr);
}

//==============================================================================
int QN_Plugin_Template_Editor::panelLayout() const
{
    return processor.Alt_Layout.load() ? 3 : 1;
}

// First half of a layout: sets what depends on the layout kind and gives the window its size.
// setBounds calls resized only when the size really changes, so a caller that needs the children
// placed again at an unchanged size must call All_setTransform2 itself, as visibilityChanged does.
void QN_Plugin_Template_Editor::All_setTransform1()
{
    MeterScaleChange();

    const auto alternative = processor.Alt_Layout.load();
    Base_Height = alternative ? Alt_Height : Normal_Height;

    // The normal layout's backdrop covers the window: drawn opaque, it is
    // copied, not blended, at every repaint (its cache follows at the next).
    if (Backdrop_Image->isOpaque() == alternative)
    {
        Backdrop_Image->setOpaque (! alternative);
        Backdrop_Image->repaint();
    }

    // The graph draws its part of the backdrop itself (and is opaque with it).
    Graph_Group->setBackdrop (Backdrop_Image.get());

    if (alternative)
        Backdrop_Image->setImage (Artwork::loadEmbedded (Embedded_Pic::Alt_Backdrop), stretched);

    // Set before the setBounds below, because All_setTransform2 reads the group's mode when it
    // places the meters.
    const auto mode = alternative ? 3 : 1;
    Meter_Group->Meter_Mode = mode;
    Meter_Group->In_Meter->Meter_Mode = mode;
    Meter_Group->GR_Meter->Meter_Mode = mode;
    Meter_Group->Out_Meter->Meter_Mode = mode;

    if (alternative)
        Main_Content->Set_UI_Type (3, 145);
    else
        Main_Content->Set_UI_Type (1, 0);

    const auto size = EditorGeometry::windowArea (processor.Current_UI_Scale.load(), alternative);
    // Marks the coming resize as the editor's own, so that resized does not restart the wait
    // before saving. The old value returns when the function ends.
    const juce::ScopedValueSetter<bool> own (Sizing_Itself, true);
    setBounds (getX(), getY(), size.getWidth(), size.getHeight());
}

// Second half of a layout: places the children for Current_UI_Scale, which the caller must have
// settled beforehand. It does not change the window's size.
void QN_Plugin_Template_Editor::All_setTransform2()
{
    const auto s = processor.Current_UI_Scale.load();
    const auto alternative = processor.Alt_Layout.load();
    const auto layout = panelLayout();

    // The full-size children cover the window exactly, whatever size the host gave it.
    Backdrop_Image->setBounds (getLocalBounds());
    Background_Panel->setBounds (getLocalBounds());
    Main_Content->setBounds (getLocalBounds());
    Graph_Group->setBounds (DisplayLayout::graphHolder (s));

    Background_Panel->MeterScaleChange (layout);
    Background_Panel->Mono_Stereo_Bounds (layout);
    Meter_Group->setBounds (DisplayLayout::meterGroup (s, alternative));
    processor.Knob_Drag_Factor = alternative ? 1.02f : 1.0f;
    Graph_Group->setVisible (! alternative);

    // The ratio depends on the layout; without setting it again, a corner drag after a layout
    // switch would hold the window to the previous shape.
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (EditorGeometry::aspectRatio (alternative));

    Main_Content->All_setTransform();
    // Remembers the request until the next frameStep, so the displays are hidden for at least that
    // step even if Hide_Displays has been cleared by then.
    Hide_Pending = Hide_Pending || processor.Hide_Displays.load();

    DisplayLayout::apply (*Meter_Group, s, Meter_Group->Meter_Mode != 1);
    DisplayLayout::apply (*Graph_Group, s, P::Meter_Scale_Change.load());
}

void QN_Plugin_Template_Editor::MeterScaleChange()
{
    // The alternative backdrop does not depend on the floor and is loaded by All_setTransform1, so
    // only the normal layout chooses a picture here.
    if (! processor.Alt_Layout.load())
        Backdrop_Image->setImage (Artwork::loadEmbedded (backdropFor (P::Meter_Scale_Change.load())), stretched);

    Backdrop_Image->repaint();
}

EditorGeometry::MonitorFit QN_Plugin_Template_Editor::fitToMonitor() const
{
    const auto area = MonitorProvider::get().workArea (*this);
    return EditorGeometry::fitMonitor (area.getWidth(), area.getHeight(), processor.Alt_Layout.load());
}

// Refreshes the fitted scale and the window limits for the current monitor. The scale in use is
// left alone: Fit_UI_Scale is only what a reset, or an options file without a valid scale, falls
// back to.
void QN_Plugin_Template_Editor::Resize_Func_Set_Limit()
{
    const auto area = MonitorProvider::get().workArea (*this);
    const auto fit = fitToMonitor();

    Monitor_Height = area.getHeight();
    Display_Factor = 1.0f;
    processor.Fit_UI_Scale = fit.scale;
    Min_Width = fit.minWidth;
    Min_Height = fit.minHeight;
    Max_Width = fit.maxWidth;
    Max_Height = fit.maxHeight;
    Top_Margin = fit.topMargin;
    Monitor_Class = fit.monitorClass;

    // Until the start-up timer has run, the opening limits stay in force.
    if (Startup_Done)
        setResizeLimits ((int) Min_Width, (int) Min_Height, (int) Max_Width, (int) Max_Height);
}

void QN_Plugin_Template_Editor::Resize_Func_Set_Def_Scale()
{
    // Changes the saved scale only; callers copy it to Current_UI_Scale before laying out.
    processor.Saved_UI_Scale = fitToMonitor().scale;
}

//==============================================================================
void QN_Plugin_Template_Editor::visibilityChanged()
{
    if (! isVisible())
        return;

    Resize_Func_Set_Limit();

    // Without loaded options the scale is still to be fitted by startupFitAndMonitorCheck, so the
    // width is not consulted yet.
    if (processor.Options_Loaded.load())
    {
        const auto s = EditorGeometry::scaleForWidth (getWidth(), processor.Current_UI_Scale.load());

        // Both halves are called directly, since All_setTransform1 may find the size unchanged and
        // then resized would not run.
        if (s != processor.Saved_UI_Scale.load() || s != processor.Current_UI_Scale.load())
        {
            processor.Saved_UI_Scale = s;
            processor.Current_UI_Scale = s;
            All_setTransform1();
            All_setTransform2();
        }
    }
}

bool QN_Plugin_Template_Editor::isClosingSize() const
{
    // Hosts shrink the window's holder to nothing when they close it (to no
    // size, or to one pixel where the window system allows no less; the editor
    // follows to no size, or to its smallest); no user chose that size.
    const auto tiny = EditorGeometry::scaled (EditorGeometry::Base_Width, 0.1f);
    const auto* holder = getParentComponent();
    return getWidth() < tiny || (holder != nullptr && (holder->getWidth() < tiny || holder->getHeight() < tiny));
}

void QN_Plugin_Template_Editor::resized()
{
    // Returning before anything is stored keeps the shrunken size out of Saved_UI_Scale and so out
    // of the options file.
    if (Startup_Done && isClosingSize())
        return;

    // Recorded at each resize, so startupFitAndMonitorCheck compares against the monitor of the
    // latest resize and does not refit for a monitor already seen here.
    const auto area = MonitorProvider::get().workArea (*this);
    Last_Monitor_Width = (float) area.getWidth();
    Last_Monitor_Height = (float) area.getHeight();

    // Before start-up the scale does not follow the window.
    if (Startup_Done && ! Keep_Scale_Once)
    {
        const auto s = EditorGeometry::scaleForWidth (getWidth(), processor.Current_UI_Scale.load());
        processor.Current_UI_Scale = s;
        processor.Saved_UI_Scale = s;
    }

    All_setTransform2();
    Main_Content->Knob_Panel->KnobWeight_Change();

    // Spent by a single resize; the next one lets the width set the scale again.
    Keep_Scale_Once = false;
    Options.markChanged();

    // Only sizes from outside, such as a corner drag, start the wait in Option_Save. Each step of
    // a drag starts it anew, so the file is written after the drag and not during it.
    if (Startup_Done && ! Sizing_Itself)
        Last_Size_Change_Ms = Now_Ms();
}

// Start-up work that runs once, when the window has been built. From here on the width drives the
// scale and the monitor's own limits are in force.
void QN_Plugin_Template_Editor::timerCallback()
{
    if (Backdrop_Image->getCachedComponentImage() == nullptr)
        Backdrop_Image->setCachedComponentImage (new WindowedImageCache (*Backdrop_Image));

    if (! Background_Panel->Images_Cached)
        Background_Panel->cachePictures();

    // Once per control panel: its knobs, glows and top-bar pictures.
    Main_Content->Knob_Panel->Cache_Images();

    // Must be set before Resize_Func_Set_Limit, which otherwise computes the limits without
    // applying them. Limits_Fitted then opens the monitor check in startupFitAndMonitorCheck.
    Startup_Done = true;
    Resize_Func_Set_Limit();
    Limits_Fitted = true;

    // Gives the monitor check its starting values, so its first run does not mistake the present
    // monitor for a new one.
    const auto area = MonitorProvider::get().workArea (*this);
    Last_Monitor_Width = (float) area.getWidth();
    Last_Monitor_Height = (float) area.getHeight();

    stopTimer();
}

//==============================================================================
void QN_Plugin_Template_Editor::paint (juce::Graphics&)
{
    // Nothing is drawn here. The framework calls paint before the children are painted, so
    // visibility and placement are brought up to date first.
    frameStep();
    Frame_Step_Done = true;
}

void QN_Plugin_Template_Editor::paintOverChildren (juce::Graphics& g)
{
    ++Repaint_Count;

    // Opaque children over the whole dirty area make the framework skip paint.
    if (! Frame_Step_Done)
        frameStep();

    Frame_Step_Done = false;

    if (processor.Debug_View.load())
        For_Debug_Temp (g);

    // Comes after the children are painted, so what it changes shows from the next repaint on.
    pollStep();
}

void QN_Plugin_Template_Editor::showDisplays (bool show)
{
    Backdrop_Image->setVisible (show);
    // In the alternative layout the graph stays hidden even when the displays are shown.
    Graph_Group->setVisible (show && ! processor.Alt_Layout.load());
    Meter_Group->setVisible (show);
    Background_Panel->setVisible (show);
    Main_Content->Knob_Panel->setVisible (show);
}

void QN_Plugin_Template_Editor::frameStep()
{
    // Set at every repaint and not in the constructor, so a window that is never painted does not
    // announce itself. The destructor sets it back to 0.
    processor.Editor_Open = 1;

    if (Hide_Pending || processor.Hide_Displays.load())
    {
        showDisplays (false);
        // Hiding the displays lets the next resetOptions fit the window again; until then that
        // part is skipped.
        Scale_Reset_Done = false;
        Hide_Pending = false;
    }
    else if (! Backdrop_Image->isVisible() || ! Background_Panel->isVisible())
    {
        showDisplays (true);
    }

    if (processor.Layout_Refresh.load())
    {
        Background_Panel->Mono_Stereo_Bounds (panelLayout());
        Main_Content->Knob_Panel->Mono_Stereo_Bounds();
    }

    // This request keeps the repaint loop going, and with it pollStep. While the selector or an
    // overlay is open the loop rests, and something else has to repaint the window before it
    // resumes.
    if (! processor.Selector_Open.load() && ! processor.Overlay_Open.load())
        repaint (EditorGeometry::repaintSquare (processor.Current_UI_Scale.load()));
}

// Applies what the panels and the processor have flagged since the last repaint. Saving comes
// last, so changes applied in one pass go into the same write.
void QN_Plugin_Template_Editor::pollStep()
{
    LatestVersionCheckerAndUpdater::autoCheckStep (juce::Desktop::getInstance().getNumComponents());

    startupFitAndMonitorCheck();

    if (processor.Alt_Layout_Changed.load())
    {
        All_setTransform1();
        Options.markChanged();
        processor.Alt_Layout_Changed = false;
    }

    applyGraphColours();
    applyColourReset();
    applyMenuChanges();
    applyLockChanges();
    Option_Save();
}

void QN_Plugin_Template_Editor::startupFitAndMonitorCheck()
{
    if (Startup_Done && ! processor.Options_Loaded.load())
    {
        // Without an options file the first fit was for the main monitor; now
        // the window knows the monitor it is on.
        Resize_Func_Set_Def_Scale();
        // Copied before All_setTransform1, which sizes the window from the current scale and not
        // from the saved one.
        processor.Current_UI_Scale = processor.Saved_UI_Scale.load();
        All_setTransform1();
        processor.Options_Loaded = true;
    }

    if (! Limits_Fitted)
        return;

    Display_Factor = 1.0f;
    const auto area = MonitorProvider::get().workArea (*this);

    // Only the size of the work area is compared: moving between two monitors of 1920 x 1050 each
    // keeps the user's scale.
    if ((float) area.getWidth() != Last_Monitor_Width || (float) area.getHeight() != Last_Monitor_Height)
    {
        // Moved to another monitor: refit the scale and the limits, and keep
        // that scale through the resize that follows.
        Last_Monitor_Width = (float) area.getWidth();
        Last_Monitor_Height = (float) area.getHeight();
        Keep_Scale_Once = true;
        Resize_Func_Set_Def_Scale();
        processor.Current_UI_Scale = processor.Saved_UI_Scale.load();
        Resize_Func_Set_Limit();
        All_setTransform1();
        Recheck_Transform = true;
    }

    // Stays armed after a move until the window is seen drawn at another size than its own. An
    // editor 1000 wide that covers 1250 in its top-level window gives 1 / 1.25 = 0.8, so the
    // limits are fitted once more; at exactly 1 the test repeats at the next repaint.
    if (Recheck_Transform)
    {
        const auto* top = getTopLevelComponent();
        const auto onTop = top != nullptr && top != this ? top->getLocalArea (this, getLocalBounds()) : getLocalBounds();

        // The width tests come first and keep the divisions from meeting a zero.
        if (getWidth() > 0 && onTop.getWidth() > 0 && 1.0f / ((float) onTop.getWidth() / (float) getWidth()) != 1.0f)
        {
            Resize_Func_Set_Limit();
            Recheck_Transform = false;
        }
    }
}

void QN_Plugin_Template_Editor::applyGraphColours()
{
    auto& panel = *Main_Content->Knob_Panel;
    // The position in this array is the index into Graph_Colour_Changed and the case number below,
    // so the three must keep one order.
    Knob_QN_Simple_Single* knobs[] = { panel.Colour_Back_Knob.get(), panel.Colour_GR_Knob.get(),
                                       panel.Bri_Wave_Knob.get(), panel.Bri_VuduC_Knob.get() };

    for (size_t k = 0; k < panel.Graph_Colour_Changed.size(); ++k)
    {
        if (! panel.Graph_Colour_Changed[k])
            continue;

        const auto value = knobs[k]->Inner_Slider->getValue();

        switch (k)
        {
            case 0:
                P::Def_Color_Back = value;
                Graph_Group->Curve_View->BackColorHue (value);
                break;
            case 1:
                P::Def_Color_Gr = value;
                Graph_Group->Curve_View->GRColorHue (value);
                break;
            // Only stored, while the VuduC brightness below also asks for the curve to be redrawn.
            case 2: P::Def_Bri_Wave = value; break;
            default:
                P::Def_Bri_VuduC = value;
                processor.Curve_Redraw = true;
                break;
        }

        panel.Graph_Colour_Changed[k] = false;
        Options.markChanged();
    }
}

void QN_Plugin_Template_Editor::applyColourReset()
{
    auto& panel = *Main_Content->Knob_Panel;

    // Looks at the button itself and not at a flag, so the reset repeats at every repaint while it
    // is held and writes the same values again. Option_Save waits for the release.
    if (! PointerSeam::get().isButtonDown (*panel.Colour_Reset_Button->Inner_Button))
        return;

    P::Def_Color_Back = defaultColours[0];
    P::Def_Color_Gr = defaultColours[1];
    Graph_Group->Curve_View->BackColorHue (defaultColours[0]);
    Graph_Group->Curve_View->GRColorHue (defaultColours[1]);
    P::Def_Bri_Wave = defaultColours[2];
    P::Def_Bri_VuduC = defaultColours[3];

    Knob_QN_Simple_Single* knobs[] = { panel.Colour_Back_Knob.get(), panel.Colour_GR_Knob.get(),
                                       panel.Bri_Wave_Knob.get(), panel.Bri_VuduC_Knob.get() };

    for (size_t k = 0; k < std::size (knobs); ++k)
    {
        // The settings are already stored above; this brings the knobs into line, and their
        // listeners hear of it later, outside this paint.
        knobs[k]->Inner_Slider->setValue (defaultColours[k], juce::sendNotificationAsync);
        knobs[k]->repaint();
    }

    processor.Curve_Redraw = true;
    Options.markChanged();
}

void QN_Plugin_Template_Editor::applyMenuChanges()
{
    auto& menu = *Main_Content->Menu_Panel;
    auto& panel = *Main_Content->Knob_Panel;

    // Tests and clears a flag in one step and marks the options as changed, so each request is
    // handled once and saved.
    const auto take = [this] (bool& flag)
    {
        if (! flag)
            return false;

        flag = false;
        Options.markChanged();
        return true;
    };

    if (take (menu.Weight_Changed))
        panel.KnobWeight_Change();

    // Meters, graph, backdrop and panel all follow the same floor, so they are switched together.
    if (take (menu.Meter_Scale_Changed))
    {
        Meter_Group->Set_Mater_Scale (P::Meter_Scale_Change.load());
        Graph_Group->Set_Mater_Scale (P::Meter_Scale_Change.load());
        MeterScaleChange();
        Background_Panel->MeterScaleChange (panelLayout());
    }

    // The click mode and the update-check switch are read where they are used.
    take (menu.Click_Mode_Changed);
    take (menu.Update_Check_Changed);

    if (take (menu.Anime_Changed))
        Main_Content->Set_Anime_OnOff();

    if (take (menu.Range_Changed))
    {
        panel.Update_Change_Range (P::Change_Range.load());
        panel.All_setResize();
    }

    // Taken last, so a reset overrides other menu changes picked up in the same pass.
    if (take (menu.Reset_Requested))
        resetOptions();
}

// Puts the window scale, display range, knob weight and meter floor back to their starting values.
// The graph colours and the locks are not touched here.
void QN_Plugin_Template_Editor::resetOptions()
{
    auto& menu = *Main_Content->Menu_Panel;
    auto& panel = *Main_Content->Knob_Panel;

    // A second reset before the next re-layout changes the options, not the window.
    if (! Scale_Reset_Done)
    {
        // Brings Fit_UI_Scale up to date for the monitor the window is on now, before the two
        // lines below take it over.
        Resize_Func_Set_Limit();
        processor.Saved_UI_Scale = processor.Fit_UI_Scale.load();
        processor.Current_UI_Scale = processor.Fit_UI_Scale.load();
    }

    panel.Update_Change_Range (1);
    panel.All_setResize();

    P::Knob_Weight = 1.0;
    menu.Weight_Knob->Inner_Slider->setValue (1.0, juce::sendNotificationAsync);
    panel.KnobWeight_Change();

    Meter_Group->Set_Mater_Scale (-30.0);
    menu.Meter_Scale_Knob->Inner_Slider->setValue (-30.0, juce::sendNotificationAsync);
    // Has to be stored before MeterScaleChange, which reads it to choose the backdrop.
    P::Meter_Scale_Change = -30.0f;
    Graph_Group->Set_Mater_Scale (-30.0);
    MeterScaleChange();
    Background_Panel->MeterScaleChange (panelLayout());

    if (! Scale_Reset_Done)
        All_setTransform1();

    Main_Content->Set_Anime_OnOff();
    Options.markChanged();
    // Set only at the end, because the test above still needs the old value. frameStep clears it
    // when it hides the displays.
    Scale_Reset_Done = true;
}

void QN_Plugin_Template_Editor::applyLockChanges()
{
    // Only saving is left to do: OptionsFile::current reads the lock states from the processor at
    // the time of writing.
    for (auto* flag : { &Main_Content->Lock_Clicked, &Main_Content->Lock_Panel->Lock_Changed })
    {
        if (*flag)
        {
            *flag = false;
            Options.markChanged();
        }
    }
}

bool QN_Plugin_Template_Editor::holdInProgress() const
{
    return PointerSeam::get().isButtonDownWithin (*this);
}

void QN_Plugin_Template_Editor::Option_Save()
{
    // Returning early leaves the change pending, so a later repaint tries again. A held button or
    // a recent outside resize postpones the write, which spares the file the values in between.
    if (! Options.isChangePending() || holdInProgress() || Now_Ms() - Last_Size_Change_Ms < Options_Settle_Ms)
        return;

    // A failed attempt also clears the pending change; it is tried again with the next change or
    // when the editor closes.
    Options.saveIfChanged (OptionsFile::current (processor));
}

//==============================================================================
DeveloperOverlay::EditorFacts QN_Plugin_Template_Editor::editorFacts (juce::Graphics& g) const
{
    DeveloperOverlay::EditorFacts f;
    // Fixed when this source file is compiled, so a build that did not recompile it shows the
    // earlier date and time.
    f.buildDate = __DATE__;
    f.buildTime = __TIME__;

    const auto& displays = juce::Desktop::getInstance().getDisplays();
    for (const auto& d : displays.displays)
        f.displays.push_back ({ d.isMain, d.totalArea, d.userArea, d.dpi, d.scale });

    // Null when no display is connected; the three values then keep the defaults of EditorFacts.
    if (const auto* main = displays.getPrimaryDisplay())
    {
        f.mainUserAreaHeight = main->userArea.getHeight();
        f.mainScale = main->scale;
        f.mainDpi = main->dpi;
    }

    f.bufferCheck = processor.Buffer_Check.load();
    f.paintRate = Paint_Rate.Paint_Rate;
    f.averagePaintRate = Paint_Rate.Average_Paint_Rate;
    f.cpuKind = processor.Cpu_Kind.load();
    f.hostKind = processor.Host_Kind.load();
    f.pluginType = processor.Plugin_Type.load();
    f.savedScale = processor.Saved_UI_Scale.load();
    f.currentScale = processor.Current_UI_Scale.load();
    f.monitorArea = MonitorProvider::get().workArea (*this);
    f.monitorClass = Monitor_Class;
    f.monitorHeight = Monitor_Height;
    // Asked of the context being painted, which is why this method needs the Graphics object.
    f.physicalPixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    f.displayFactor = Display_Factor;
    f.screenSize = localAreaToGlobal (getLocalBounds());
    f.parentReportedSize = { getParentWidth(), getParentHeight() };
    f.editorSize = getLocalBounds();
    if (const auto* parent = getParentComponent())
        f.parentSize = parent->getLocalBounds();
    f.minWidth = Min_Width;
    f.minHeight = Min_Height;
    f.maxWidth = Max_Width;
    f.maxHeight = Max_Height;
    f.latency = processor.Latency_Total.load();

    // Bus 0 is the main one and input bus 1 the side chain; a bus that does not exist gives an
    // empty layout and 0 channels.
    const auto bus = [this] (bool input, int index, juce::String& layout, int& channels)
    {
        layout = processor.getChannelLayoutOfBus (input, index).getDescription();
        channels = processor.getChannelCountOfBus (input, index);
    };
    bus (true, 0, f.mainInLayout, f.mainInChannels);
    bus (true, 1, f.sideChainLayout, f.sideChainChannels);
    bus (false, 0, f.mainOutLayout, f.mainOutChannels);

    // The overlay's array sets the count, so the processor's Debug_Values must hold at least as
    // many.
    for (size_t k = 0; k < f.debugValues.size(); ++k)
        f.debugValues[k] = processor.Debug_Values[k].load();

    f.curveRedraw = processor.Curve_Redraw.load();
    f.curveParamChanged = processor.Curve_Param_Changed.load();
    return f;
}

void QN_Plugin_Template_Editor::For_Debug_Temp (juce::Graphics& g)
{
    const auto t1 = Now_Ms();
    Paint_Rate.update (t1, Now_Ms());

    const auto s = processor.Current_UI_Scale.load();
    DeveloperOverlay::drawEditorPart (g, editorFacts (g), s);
    // Requests its own area again, so repaints continue while the overlay is on, even when
    // frameStep has stopped asking for them.
    repaint (DeveloperOverlay::editorRepaintArea (s));
}
