#pragma once

#include "presets/FileDialogs.h"
#include "presets/PresetDialog.h"
#include "presets/QN_Browser_LookAndFeel.h"

/** The pop-up that stores the current parameter values as a user preset: a
    dialog titled SAVE PATCH NAME with a name entry, Cancel and Save.

    Saving writes the preset into the user folder (replacing a preset of the
    same name), closes the panel and tells Save_Listener. A save that fails
    keeps the panel open with a short message and tells nobody. The same
    object exports the current values to a file the user chooses; the
    chooser and the question before replacing a file run asynchronously
    through Export_Dialogs. Message thread only. */
class SaveSection : public PresetDialog,
                    public juce::TextEditor::Listener
{
public:
    /** Told after each successful save, with the file written. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void fileSaved (juce::File file) = 0;
    };

    explicit SaveSection (QN_Plugin_Template& processor);
    ~SaveSection() override;

    /** Opens the panel offering the name for the preset name shown: sets
        Overlay_Open, Image_Load, the timer, visible, getPatchName,
        Scan_Visible, then the fade-in. */
    void Open (const juce::String& shownName);

    /** Derives Save_Name from the preset name shown: empty for "Default" and
        "*Default", a name marked as edited without its stars, else as shown. */
    void getPatchName (const juce::String& shownName);

    /** Puts Save_Name into the name entry and gives it the keyboard focus. */
    void Scan_Visible();

    /** Writes the user preset named in Name_Editor (see the class comment).
        Raises Save_Pressed when it saved or when the name is empty. */
    void save();

    /** Asks for a file and exports the current values to it, with the preset
        extension in place of any other. Before replacing an existing file it
        asks, naming the file that will really be written. A failed write is
        reported in a message; a cancelled dialog changes nothing. */
    void exportToFile();

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    /** Where the export dialog starts: the file last exported. */
    juce::File Last_Export_File;
    QN_Browser_Editor_Color Editor_Colours;
    std::unique_ptr<juce::TextEditor> Name_Editor;
    /** Raised by every save request that saved or had no name; the main
        content reacts at its next paint and clears it. */
    bool Save_Pressed = false;
    /** The name offered when the panel opens. */
    juce::String Save_Name;
    Listener* Save_Listener = nullptr;
    juce::ImageButton& Save_Button;
    /** The export's file chooser and questions (tests replace them). */
    FileDialogs Export_Dialogs { *this };

private:
    juce::Component& Name_Component() override;
    void setNameFont (const juce::Font&) override;
    juce::Component& Focus_Component() override;
    void firstBuild() override;
    void closed() override;
    void actionClicked() override;

    void exportChosen (const juce::File& chosen);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveSection)
};
