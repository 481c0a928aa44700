/*
 * Runs a column of lock buttons as a view of the processor's lock states. The buttons are created
 * with the panel, but they show a state, have a size and react to clicks only after
 * All_setTransform has run. A click travels from the inner button to buttonClicked, which changes
 * the processor's entry first and then redraws from that entry, so picture and state agree. Button
 * k - 1 in the array belongs to state entry k throughout.
 */
#include "presets/Browser_Lock.h"

#include "core/PluginProcessor.h"
#include "presets/PresetPanelGeometry.h"

Browser_Lock::Browser_Lock (QN_Plugin_Template& p)
    : processor (p)
{
    // Filled once here and never reset, so the other methods can use each button without a null
    // test.
    for (auto& button : Lock_Buttons)
        button = std::make_unique<On_Off_Push_Image_Button> (1);
}

Browser_Lock::~Browser_Lock()
{
    // This body runs before the members are destroyed, so the inner buttons still exist and drop
    // their pointer to the panel while it is valid.
    for (auto& button : Lock_Buttons)
        button->Inner_Button->removeListener (this);
}

void Browser_Lock::All_setTransform()
{
    const auto scale = processor.Current_UI_Scale.load();

    for (int i = 0; i < Num_Lock_Buttons; ++i)
    {
        // The state's picture is set before the size is read below, so the bounds are computed
        // after the picture has been chosen.
        showState (i);
        // Calling this again on each change of scale is harmless, because a JUCE listener list
        // ignores a listener it already holds; one click still gives one callback.
        Lock_Buttons[(size_t) i]->Inner_Button->addListener (this);

        const auto& picture = Lock_Buttons[(size_t) i]->Inner_Button->Current_Image;
        // An invalid picture passes a size of 0 by 0 to the geometry function instead of stale
        // dimensions.
        const juce::Point<int> size = picture.isValid() ? juce::Point<int> (picture.getWidth(), picture.getHeight())
                                                        : juce::Point<int>();
        Lock_Buttons[(size_t) i]->setBounds (PresetPanelGeometry::lockButton (scale, Lock_Base_Y[(size_t) i], size));
    }
}

void Browser_Lock::Add_Component()
{
    for (auto& button : Lock_Buttons)
        addAndMakeVisible (button.get());
}

void Browser_Lock::Remove_Component()
{
    // Detaching a child does not delete it, and its listener and bounds stay as they are, so
    // Add_Component can bring the locks back as they were.
    for (auto& button : Lock_Buttons)
        removeChildComponent (button.get());
}

void Browser_Lock::paint (juce::Graphics&)
{
}

// Empty because the locks are placed by All_setTransform from the UI scale; resizing the panel
// alone does not move them.
void Browser_Lock::resized()
{
}

// The sender is matched by address against the inner buttons. A button that is not among them
// changes no state and leaves Lock_Changed as it was.
void Browser_Lock::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < Num_Lock_Buttons; ++i)
    {
        if (button != Lock_Buttons[(size_t) i]->Inner_Button.get())
            continue;

        // State entries count from 1: the first button, i = 0, flips entry 1 and the seventh flips
        // entry 7. Entry 0 is not used by this panel.
        auto& state = processor.Lock_State[(size_t) i + 1];
        // The flip is a load followed by a store, not one atomic step, so it relies on no other
        // thread writing the entry in between.
        state = ! state.load();
        showState (i);
        Lock_Changed = true;
        return;
    }
}

void Browser_Lock::showState (int index)
{
    // The picture table counts from 0 while the state array counts from 1, hence the two different
    // subscripts for the same lock.
    const auto& pictures = Artwork::LockPictures[(size_t) index];
    const auto on = processor.Lock_State[(size_t) index + 1].load();
    Lock_Buttons[(size_t) index]->Inner_Button->setImage (images[on ? pictures.lit : pictures.dark], 1, false, true);
    Lock_Buttons[(size_t) index]->Inner_Button->repaint();
}
