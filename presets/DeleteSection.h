#pragma once

#include "presets/PresetDialog.h"

/** The pop-up that confirms deleting one user preset: a dialog titled DELETE
    PATCH? naming the preset, with Cancel and Delete.

    It only ever offers the file it was opened for, which must be the list's
    current selection and exist (Open_For, Set_Delete_File); closing forgets
    it, so a later opening cannot offer an earlier file. Delete removes the
    file from disk (not to the trash) and tells Delete_Listeners in order; a
    file that cannot be removed keeps the panel open with a short message.
    Message thread only. */
class DeleteSection : public PresetDialog
{
public:
    /** Told after a deletion, with the file deleted. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void fileDeleted (juce::File file) = 0;
    };

    explicit DeleteSection (QN_Plugin_Template& processor);
    ~DeleteSection() override;

    /** Offers selection for deletion when it leads to a regular file (links
        followed), as every row of the lists does; else offers nothing. True
        when a file is offered. */
    bool Set_Delete_File (const juce::File& selection);

    /** Opens the panel for the selected file, the way the main content opens
        it (Overlay_Open, Image_Load, the timer, visible, the fade-in); does
        nothing and returns false when the selection is empty or gone. */
    bool Open_For (const juce::File& selection);

    /** Shows the offered preset's name (refreshed at every paint, since the
        main content may set Delete_File directly). */
    void paint (juce::Graphics&) override;

    /** The preset file offered for deletion; empty while none is. */
    juce::File Delete_File;
    juce::ImageButton& Delete_Button;
    juce::Array<Listener*> Delete_Listeners;
    std::unique_ptr<juce::Label> File_Label;

private:
    juce::Component& Name_Component() override;
    void setNameFont (const juce::Font&) override;
    juce::Component& Focus_Component() override;
    void firstBuild() override;
    void closed() override;
    void actionClicked() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeleteSection)
};
