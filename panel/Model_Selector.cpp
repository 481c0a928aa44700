/*
 * Drives one model pop-up from a table row: builds its pictures and hit areas, places them,
 * animates opening and closing, and turns pointer events into a model choice. resized lays
 * everything out through Set_Anime_OnOff, which also stores the open targets and the collapsed
 * point that triggerAnimation flies between. Is_Open has to be set before triggerAnimation, which
 * reads it as the wanted direction. Nothing waits for an animation to end; paint calls
 * Finish_Animations, which restores pictures and hides the component. A pick travels from
 * buttonClicked through the hidden combo box to the parameter and back to the badge.
 */
#include "panel/Model_Selector.h"

#include "controls/PointerSeam.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"

#include <cmath>
#include <limits>

namespace
{
juce::Label* transparentArea (juce::Colour colour)
{
    // The caller owns the label; the constructor hands it straight to a unique_ptr.
    auto* label = new juce::Label();
    label->setColour (juce::Label::backgroundColourId, colour);
    return label;
}
} // namespace

Model_Selector::Model_Selector (QN_Plugin_Template& processor, const SelectorLayout::Selector& table)
    : Table (table),
      Processor (processor)
{
    for (auto* area : { &Close_Top, &Close_Left, &Close_Right, &Inner_Area })
    {
        area->reset (transparentArea (juce::Colours::transparentWhite));
        (*area)->addMouseListener (this, true);
    }

    Back_Screen.reset (transparentArea (QN_Color::ComboBox_Back_Screen));

    Glow_Image = std::make_unique<juce::ImageComponent>();
    Glow_Image->setImage (Browser_Images[Table.art.glowRing], juce::RectanglePlacement::stretchToFit);
    // The ring is added above the tiles, so it must let clicks through or it would block the tiles
    // it covers.
    Glow_Image->setInterceptsMouseClicks (false, false);

    Current_Button = std::make_unique<On_Off_Push_Image_Button> (2);
    for (int k = 1; k <= Count(); ++k)
        Model_Buttons.push_back (std::make_unique<On_Off_Push_Image_Button> (2));

    const auto listenTo = [this] (On_Off_Push_Image_Button& b)
    {
        // The true asks for events of nested children too, because the pointer lands on
        // Inner_Button rather than on its wrapper.
        b.addMouseListener (this, true);
        b.Inner_Button->addListener (this);
    };
    listenTo (*Current_Button);
    for (int k = 1; k <= Count(); ++k)
    {
        listenTo (Tile (k));
        show (Tile (k), tilePicture (k));
    }

    // Items get ids from 1, so choice index 0 is id 1. They must be in the box before the
    // attachment is made, since the attachment selects the current value's item at once.
    Model_Box = std::make_unique<juce::ComboBox>();
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (Processor.Param_State.getParameter (Table.art.parameterID)))
        Model_Box->addItemList (choice->choices, 1);

    Model_Attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        Processor.Param_State, Table.art.parameterID, *Model_Box);

    // Listening starts after the attachment's first synchronisation, so that one does not reach
    // comboBoxChanged; the two lines below set the first badge instead.
    Model_Box->addListener (this);
    Selected_Id = Model_Box->getSelectedId();
    Image_Change1();

    // Bottom to top.
    for (auto* c : { Back_Screen.get(), Close_Top.get(), Close_Left.get(), Close_Right.get(), Inner_Area.get() })
        addAndMakeVisible (c);
    // The stacking entries are 1-based tile numbers; a later one is drawn over an earlier one
    // where they overlap.
    for (int i = 0; i < Count(); ++i)
        addAndMakeVisible (Tile (Table.stacking[(size_t) i]));
    addAndMakeVisible (*Glow_Image);
    addAndMakeVisible (*Current_Button);
}

Model_Selector::~Model_Selector()
{
    Model_Box->removeListener (this);
}

//==============================================================================
void Model_Selector::show (On_Off_Push_Image_Button& button, const juce::Image& picture)
{
    button.Inner_Button->setImage (picture, 1, false, true);
}

void Model_Selector::Image_Change1()
{
    // Badge pictures are indexed from 0, so id 3 shows badges[2]. An id out of range, such as 0
    // when the box has no selection, keeps the old badge, yet the steps below still run.
    if (Selected_Id >= 1 && Selected_Id <= Count())
        show (*Current_Button, Browser_Images[Table.art.badges[(size_t) Selected_Id - 1]]);

    // The flavour comes from the parameter itself, not from the badge's id,
    // which follows an outside change only at the panel's next paint.
    if (Table.writesFlavour)
        if (auto* flavour = Processor.Param_State.getRawParameterValue (Table.art.parameterID))
            Processor.parameterChanged (Table.art.parameterID, flavour->load());

    Current_Button->repaint();
    Model_Changed = true;
}

void Model_Selector::comboBoxChanged (juce::ComboBox*)
{
    // The badge follows Selected_Id, not the box. After a tile click buttonClicked has already set
    // it, because the box notifies asynchronously.
    Image_Change1();
}

//==============================================================================
void Model_Selector::resized()
{
    const auto p = SelectorLayout::compute (Table, Processor.Current_UI_Scale.load(), Layout_Shift, getWidth());

    Close_Top->setBounds (p.closeTop);
    Close_Left->setBounds (p.closeLeft);
    Close_Right->setBounds (p.closeRight);
    Inner_Area->setBounds (p.inner);
    Back_Screen->setBounds (p.band);
    Glow_Image->setBounds (p.glow);
    Current_Button->setBounds (p.badge);

    // The animator would go on moving the tiles to places of the old size, and
    // the resting layout parks them: an open selector would vanish at its next
    // paint while the editor still waited for it. So a selector on screen ends
    // its animations here and stays open at its new places, or, when it was
    // closing, finishes closing now.
    const auto open = isVisible() && Is_Open;
    const auto closing = isVisible() && ! Is_Open;
    Animator.cancelAllAnimations (false);

    // Must precede showOpenNow, which reads the Open_Targets computed here for the new size.
    Set_Anime_OnOff();

    if (open)
        showOpenNow();
    else if (closing)
        setVisible (false);
}

void Model_Selector::showOpenNow()
{
    // With animations off the resting layout already is the open one.
    if (QN_Plugin_Template::Def_Anime_Off.load())
        return;

    for (int k = 1; k <= Count(); ++k)
    {
        // An opening cut short leaves the small pictures on; clearing the pending mark also lets
        // mouseEnter light the tiles again.
        show (Tile (k), tilePicture (k));
        Restore_Pending[(size_t) k - 1] = false;
    }
    showEverythingAt (Open_Targets);
}

void Model_Selector::showEverythingAt (const std::array<juce::Rectangle<int>, 9>& tilePlaces)
{
    for (auto* c : { (juce::Component*) Glow_Image.get(), (juce::Component*) Back_Screen.get() })
    {
        c->setAlpha (1.0f);
        c->setVisible (true);
    }

    for (int k = 1; k <= Count(); ++k)
    {
        Tile (k).setAlpha (1.0f);
        Tile (k).setVisible (true);
        Tile (k).setBounds (tilePlaces[(size_t) k - 1]);
    }
}

void Model_Selector::Set_Anime_OnOff()
{
    const auto p = SelectorLayout::compute (Table, Processor.Current_UI_Scale.load(), Layout_Shift, getWidth());
    Collapsed_Point = p.collapsedPoint;
    Laid_Out_Anime_Off = QN_Plugin_Template::Def_Anime_Off.load();

    if (Laid_Out_Anime_Off)
    {
        showEverythingAt (p.rest);
        return;
    }

    Glow_Image->setAlpha (0.0f);
    Back_Screen->setAlpha (0.0f);
    for (int k = 1; k <= Count(); ++k)
    {
        const auto side = p.tileSides[(size_t) k - 1];
        Tile (k).setAlpha (0.0f);
        // Parked tiles have their own side length, whereas a closing shrinks them to
        // Collapsed_Side.
        Tile (k).setBounds (Collapsed_Point.x, Collapsed_Point.y, side, side);
        Open_Targets[(size_t) k - 1] = p.targets[(size_t) k - 1];
    }
}

//==============================================================================
void Model_Selector::fadeIn (juce::Component& c, int ms)
{
    // A component already fully shown is left alone, so opening again does not make it flash from
    // transparent.
    if (c.isVisible() && std::abs (c.getAlpha() - 1.0f) <= std::numeric_limits<float>::epsilon())
        return;

    c.setAlpha (0.0f);
    c.setVisible (true);
    Animator.animateComponent (&c, c.getBounds(), 1.0f, ms, false, 1.0, 1.0);
}

void Model_Selector::triggerAnimation()
{
    const bool animate = ! QN_Plugin_Template::Def_Anime_Off.load();

    if (Is_Open)
    {
        // Another instance's options menu may have switched the animations
        // since the tiles were laid out: tiles parked for a flight would stay
        // invisible, and tiles at rest would fly to places never computed.
        if (Laid_Out_Anime_Off != ! animate)
        {
            Animator.cancelAllAnimations (false);
            Set_Anime_OnOff();
        }

        Processor.Selector_Open = true;
        for (auto& tile : Model_Buttons)
            tile->setInterceptsMouseClicks (true, true);

        if (! animate)
            return;

        // Pictures are swapped before the flights start, because the animator takes its snapshot
        // of a tile when animateComponent is called.
        for (int k = 1; k <= Count(); ++k)
        {
            show (Tile (k), smallPicture (k));
            Restore_Pending[(size_t) k - 1] = true;
        }

        fadeIn (*Back_Screen, SelectorLayout::Band_Fade_In_Ms);
        fadeIn (*Glow_Image, SelectorLayout::Glow_Fade_In_Ms);

        for (int k = 1; k <= Count(); ++k)
            Animator.animateComponent (&Tile (k), Open_Targets[(size_t) k - 1], 1.0f,
                                       Table.models[(size_t) k - 1].openMs, true, 1.0, 1.0);
        return;
    }

    // Clicks on the tiles are refused from here on, so a tile on its way out cannot pick a model.
    Processor.Selector_Open = false;
    Processor.Overlay_Open = false;
    for (auto& tile : Model_Buttons)
        tile->setInterceptsMouseClicks (false, false);

    if (! animate)
    {
        if (isVisible())
            setVisible (false);
        return;
    }

    for (int k = 1; k <= Count(); ++k)
    {
        show (Tile (k), smallPicture (k));
        // Cancels a restore still due from an opening that this closing interrupts.
        Restore_Pending[(size_t) k - 1] = false;
    }

    Animator.fadeOut (Back_Screen.get(), SelectorLayout::Fade_Out_Ms);
    Animator.fadeOut (Glow_Image.get(), SelectorLayout::Fade_Out_Ms);

    // The scaled side is truncated to whole pixels. Collapsed_Point comes from the last layout, so
    // the tiles return to where they were parked.
    const auto side = (int) (SelectorLayout::Collapsed_Side * Processor.Current_UI_Scale.load());
    Collapsed_Rect = { Collapsed_Point.x, Collapsed_Point.y, side, side };

    for (int k = 1; k <= Count(); ++k)
        Animator.animateComponent (&Tile (k), Collapsed_Rect, 0.0f, Table.models[(size_t) k - 1].closeMs, true, 1.0, 1.0);
}

void Model_Selector::Finish_Animations()
{
    for (int k = 1; k <= Count(); ++k)
    {
        // Tiles have different durations, so each is restored on its own instead of waiting for
        // the slowest.
        if (Restore_Pending[(size_t) k - 1] && ! Animator.isAnimating (&Tile (k)))
        {
            show (Tile (k), tilePicture (k));
            Restore_Pending[(size_t) k - 1] = false;
        }
    }

    // This return also protects an opening: its band starts at alpha 0, which the test below would
    // take for a finished closing.
    if (Animator.isAnimating())
        return;

    // The reference tile's left edge tells open from collapsed. Were referenceX 100 at scale 1.1,
    // the threshold would be 110: a tile at 60 hides the selector, one at 150 keeps it. A fully
    // faded band hides it too.
    const auto& reference = Tile (Table.referenceTile);
    const auto threshold = Table.referenceX * Processor.Current_UI_Scale.load();
    if ((threshold > (float) reference.getX() || Back_Screen->getAlpha() == 0.0f) && isVisible())
        setVisible (false);
}

void Model_Selector::paint (juce::Graphics&)
{
    Finish_Animations();
}

void Model_Selector::visibilityChanged()
{
    if (! isVisible())
        Processor.Overlay_Open = false;

    // Runs on showing and on hiding, so a parameter change made from outside is picked up whenever
    // the pop-up appears or goes.
    Selected_Id = Model_Box->getSelectedId();
}

//==============================================================================
void Model_Selector::close()
{
    Is_Open = false;
    triggerAnimation();
}

void Model_Selector::mouseEnter (const juce::MouseEvent&)
{
    // The event does not say which area matters here, as one listener serves them all; the pointer
    // position is asked for instead.
    auto& pointer = PointerSeam::get();

    if (pointer.isOver (*Close_Top) || pointer.isOver (*Close_Left) || pointer.isOver (*Close_Right))
        close();

    for (int k = 1; k <= Count(); ++k)
    {
        // A tile still due its full picture keeps the small one until Finish_Animations has
        // swapped it.
        if (Restore_Pending[(size_t) k - 1])
            continue;

        if (pointer.isOver (*Tile (k).Inner_Button))
        {
            show (Tile (k), litPicture (k));
            Repaint_Buttons = true;
        }
        else
        {
            // There is no mouseExit: a tile goes dark when the pointer enters the next listened
            // component.
            show (Tile (k), tilePicture (k));
        }
    }

    // A tile the pointer has left is drawn unlit again.
    if (pointer.isOver (*Inner_Area) || pointer.isOver (*Current_Button->Inner_Button) || Repaint_Buttons)
    {
        for (auto& tile : Model_Buttons)
            tile->repaint();
        Repaint_Buttons = false;
    }
}

void Model_Selector::mouseDown (const juce::MouseEvent&)
{
    if (PointerSeam::get().isButtonDown (*Inner_Area))
        close();
}

void Model_Selector::mouseUp (const juce::MouseEvent&)
{
    // With this flag set, one release closes the pop-up, including the release that ends a click
    // on a tile.
    if (QN_Plugin_Template::Diruvedo_VuvoraZozar.load())
        close();
}

void Model_Selector::mouseDoubleClick (const juce::MouseEvent&)
{
    close();
}

void Model_Selector::buttonClicked (juce::Button* b)
{
    if (b == Current_Button->Inner_Button.get())
    {
        // Closes without a change: the preset is not edited by it.
        Selected_Id = Model_Box->getSelectedId();
        close();
        return;
    }

    for (int k = 1; k <= Count(); ++k)
    {
        if (b != Tile (k).Inner_Button.get())
            continue;

        // The click reaches the listeners before the mouse-up and double-click
        // that may close the pop-up, so the model is chosen first.
        const auto previous = Model_Box->getSelectedId();
        // The box holds the new id at once but tells its listeners later, so Selected_Id is
        // already k when the badge is redrawn.
        Model_Box->setSelectedId (k, juce::sendNotificationAsync);
        Selected_Id = k;
        // Picking model 3 while 1 is set raises the flag; picking 3 again does not. The or keeps
        // an earlier pick that the panel has not yet cleared.
        Model_Picked = Model_Picked || k != previous;
        return;
    }
}
