/*
 * Drives the column of lock toggles in the preset browser and compares it with the processor's
 * Lock_State. A click has to flip one state, swap that button's picture and raise Lock_Changed,
 * while a state written directly reaches the pictures at the next All_setTransform(), which also
 * places the buttons for the current scale. The last test closes a lock and loads a preset to see
 * that the locked parameter stays put. Locks are numbered from 1 in Lock_State but from 0 in
 * Lock_Buttons and LockPictures, hence the k - 1 in the helpers.
 */
#include "PresetPanelTestSupport.h"

#include "../controls/ControlTestSupport.h"

#include "presets/Browser_Lock.h"

namespace
{
struct LockColumn : ::testing::Test
{
    // Member order matters: the folders are set up before the processor and the locks, and are
    // torn down after them.
    ScratchUserFolders folders;
    QN_Plugin_Template processor;
    Browser_Lock locks { processor };

    void TearDown() override { processor.Current_UI_Scale = 1.0f; }

    // Comparing two juce::Image objects asks whether they share the same pixel data, not whether
    // they look alike. A button showing neither of its two pictures fails the expectation here and
    // then counts as dark.
    bool showsLit (int k)
    {
        const auto& pictures = Artwork::LockPictures[(size_t) k - 1];
        const auto& shown = locks.Lock_Buttons[(size_t) k - 1]->Inner_Button->Current_Image;
        EXPECT_TRUE (shown == locks.images[pictures.lit] || shown == locks.images[pictures.dark]) << k;
        return shown == locks.images[pictures.lit];
    }

    // triggerClick() only posts a message, so the click takes effect once the pending messages are
    // delivered.
    void click (int k)
    {
        locks.Lock_Buttons[(size_t) k - 1]->Inner_Button->triggerClick();
        deliverPendingMessages();
    }
};
} // namespace

TEST_F (LockColumn, EachClickFlipsItsLockAndPicture)
{
    locks.All_setTransform();
    locks.All_setTransform(); // listening twice still flips once per click

    for (int k = 1; k <= Browser_Lock::Num_Lock_Buttons; ++k)
    {
        locks.Lock_Changed = false;
        click (k);
        EXPECT_TRUE (processor.Lock_State[(size_t) k]) << k;
        EXPECT_TRUE (showsLit (k));
        EXPECT_TRUE (locks.Lock_Changed);

        // Each pass leaves its lock open again, so at this point k must be the single closed one.
        // The loop runs to Num_Locks, the bound of the states, not of the buttons.
        for (int other = 1; other <= Num_Locks; ++other)
            EXPECT_EQ (processor.Lock_State[(size_t) other].load(), other == k) << k << " " << other;

        locks.Lock_Changed = false;
        click (k);
        EXPECT_FALSE (processor.Lock_State[(size_t) k]);
        EXPECT_FALSE (showsLit (k));
        EXPECT_TRUE (locks.Lock_Changed);
    }
}

TEST_F (LockColumn, StatesSetElsewhereShowOnceLaidOutAgain)
{
    locks.All_setTransform();
    for (int k = 1; k <= Browser_Lock::Num_Lock_Buttons; ++k)
        EXPECT_FALSE (showsLit (k));

    // As after an options-file read in a new editor.
    for (int k = 1; k <= Browser_Lock::Num_Lock_Buttons; ++k)
        processor.Lock_State[(size_t) k] = true;
    locks.All_setTransform();
    for (int k = 1; k <= Browser_Lock::Num_Lock_Buttons; ++k)
        EXPECT_TRUE (showsLit (k)) << k;

    locks.Add_Component();
    EXPECT_EQ (locks.getNumChildComponents(), Browser_Lock::Num_Lock_Buttons);
    EXPECT_TRUE (locks.Lock_Buttons[0]->isVisible());
    locks.Remove_Component();
    EXPECT_EQ (locks.getNumChildComponents(), 0);
}

TEST_F (LockColumn, LocksAtTwoScales)
{
    struct Case
    {
        float scale;
        std::array<juce::Rectangle<int>, 7> bounds;
    };
    // Positions are scaled and truncated: 61 * 1.5 = 91.5 gives 91. Sizes do not follow from the
    // whole numbers of the first row, since 17 * 1.5 = 25.5 would give 25 where 26 is expected.
    const Case cases[] = {
        { 1.0f, { { { 18, 61, 75, 17 }, { 18, 89, 47, 17 }, { 18, 117, 57, 17 }, { 18, 145, 79, 17 },
                    { 18, 173, 95, 17 }, { 18, 201, 106, 17 }, { 18, 229, 99, 17 } } } },
        { 1.5f, { { { 27, 91, 112, 26 }, { 27, 133, 71, 26 }, { 27, 175, 86, 26 }, { 27, 217, 119, 26 },
                    { 27, 259, 142, 26 }, { 27, 301, 159, 26 }, { 27, 343, 149, 26 } } } },
    };

    for (auto& c : cases)
    {
        processor.Current_UI_Scale = c.scale;
        locks.All_setTransform();
        for (size_t i = 0; i < c.bounds.size(); ++i)
            EXPECT_EQ (locks.Lock_Buttons[i]->getBounds(), c.bounds[i]) << c.scale << " lock " << i + 1;
    }

    // A missing picture still gives the lock a small click area.
    EXPECT_EQ (PresetPanelGeometry::lockButton (1.0f, 61, {}), juce::Rectangle<int> (18, 61, 6, 1));
}

TEST_F (LockColumn, ALockedParameterKeepsItsValueWhenAPresetLoads)
{
    // The presets must be on disk before the list below is built, or it would have no row to
    // select.
    FileManager::Factory_Preset_Import();
    locks.All_setTransform();
    click (1);

    auto& thresholdParam = *processor.Param_State.getParameter ("Threshold");
    auto& ratioParam = *processor.Param_State.getParameter ("Ratio");
    // Ratio is the control: it is not locked, so its change proves that the preset really loaded.
    // Both values are read back after setting, so any rounding inside the parameter does not
    // matter.
    thresholdParam.setValueNotifyingHost (0.01f);
    ratioParam.setValueNotifyingHost (0.99f);
    const auto thresholdBefore = thresholdParam.getValue();
    const auto ratioBefore = ratioParam.getValue();

    ListUnderTest list (processor, false);
    list->Patch_List->selectRow (1);
    EXPECT_EQ (thresholdParam.getValue(), thresholdBefore);
    EXPECT_NE (ratioParam.getValue(), ratioBefore);
}
