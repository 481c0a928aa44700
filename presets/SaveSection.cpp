/*
 * Runs the save panel and the export around PresetSave. Opening derives the offered name and puts
 * it into the entry; Return or the action button leads to save, which either shows a reason or
 * closes the panel and then tells the listener. Export is a chain of callbacks: choose a file, ask
 * if the target exists, then exportChosen. The two paths share the processor but not the name
 * entry, which export never reads.
 */
#include "presets/SaveSection.h"

#include "controls/PictureTable.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "presets/LoadSave.h"
#include "presets/PresetSave.h"

namespace
{
const juce::String exportTitle { "Export Preset" };
} // namespace

SaveSection::SaveSection (QN_Plugin_Template& p)
    : PresetDialog (p, { Browser_Pic::Save_Dialog, Browser_Pic::Save_Button, Browser_Pic::Save_Button_Hover, 87 }),
      Save_Button (*Action_Button)
{
    Name_Editor = std::make_unique<juce::TextEditor> ("Patch Name");
}

SaveSection::~SaveSection()
{
    // Detaches the editor from this object and from Editor_Colours before either goes away. Both
    // calls are also fine if firstBuild never ran.
    Name_Editor->removeListener (this);
    Name_Editor->setLookAndFeel (nullptr);
}

void SaveSection::Open (const juce::String& shownName)
{
    // shownName is captured by value, so the callback does not depend on the caller's string.
    // getPatchName must run first because Scan_Visible reads the Save_Name it sets.
    openWith ([this, shownName]
              {
                  getPatchName (shownName);
                  Scan_Visible();
              });
}

void SaveSection::getPatchName (const juce::String& shownName)
{
    Save_Name = PresetSave::offeredName (shownName);
}

void SaveSection::Scan_Visible()
{
    // Passing true lets the editor notify its listeners of the change, which leads to
    // textEditorTextChanged and clears an old message.
    Name_Editor->setText (Save_Name, true);
    // The framework expects a component to be on screen before it takes the keyboard focus.
    if (Name_Editor->isShowing())
        Name_Editor->grabKeyboardFocus();
}

void SaveSection::save()
{
    const auto outcome = PresetSave::save (Name_Editor->getText(), processor);

    if (outcome.kind == PresetSave::Outcome::Kind::failed)
    {
        // Nothing was saved: the panel stays open with the reason, the name
        // stays for correcting, and the browser selects nothing.
        Show_Message (outcome.message);
        return;
    }

    // Set before the next check, so an empty name raises it too, although the panel then stays
    // open and the listener hears nothing.
    Save_Pressed = true;

    if (! outcome.saved())
        return;

    // Closing empties the name entry, but outcome is a local copy, so the file passed to the
    // listener is unaffected.
    Close();

    if (Save_Listener != nullptr)
        Save_Listener->fileSaved (outcome.file);
}

void SaveSection::exportToFile()
{
    // One chooser at a time: a second request is dropped while the first is open.
    if (Export_Dialogs.isChoosing())
        return;

    Export_Dialogs.chooseFile ({ exportTitle, Last_Export_File, "*." + PATCH_EXTENSION, true },
                               [this] (const juce::File& chosen)
                               {
                                   if (chosen == juce::File())
                                       return;

                                   // The file written carries the preset extension, so
                                   // that is the one whose replacement is asked about.
                                   const auto target = PresetSave::exportTarget (chosen);
                                   if (! target.existsAsFile())
                                   {
                                       // Passes chosen, not target, because exportTo derives the
                                       // target again by the same rule. Choosing "Lead.txt"
                                       // therefore checks and writes the same file.
                                       exportChosen (chosen);
                                       return;
                                   }

                                   // The answer arrives after this callback has returned, so
                                   // chosen is captured by value; a reference would dangle.
                                   Export_Dialogs.ask (exportTitle,
                                                       "\"" + target.getFileName() + "\" already exists.\nDo you want to replace it?",
                                                       "Replace",
                                                       [this, chosen] (bool replace)
                                                       {
                                                           if (replace)
                                                               exportChosen (chosen);
                                                       });
                               });
}

void SaveSection::exportChosen (const juce::File& chosen)
{
    const auto outcome = PresetSave::exportTo (chosen, processor);

    // The start location moves only after a successful write, and to the file really written. An
    // outcome with nothing to do stays silent.
    if (outcome.saved())
        Last_Export_File = outcome.file;
    else if (outcome.kind == PresetSave::Outcome::Kind::failed)
        Export_Dialogs.tell (exportTitle, outcome.message);
}

void SaveSection::textEditorTextChanged (juce::TextEditor&)
{
    // The message belongs to the last attempt, so any edit of the name removes it.
    Show_Message ({});
}

void SaveSection::textEditorReturnKeyPressed (juce::TextEditor&)
{
    save();
}

void SaveSection::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (isVisible())
        Close();
}

juce::Component& SaveSection::Name_Component()
{
    return *Name_Editor;
}

void SaveSection::setNameFont (const juce::Font& font)
{
    // setFont covers text entered from now on; the second call restyles what is already there.
    Name_Editor->setFont (font);
    Name_Editor->applyFontToAllText (font);
}

juce::Component& SaveSection::Focus_Component()
{
    return *Name_Editor;
}

void SaveSection::firstBuild()
{
    Name_Editor->addListener (this);
    Name_Editor->setPopupMenuEnabled (false);
    Name_Editor->setLookAndFeel (&Editor_Colours);
    Name_Editor->setJustification (juce::Justification::centredLeft);

    // The preset folders exist once a save panel has been built.
    LoadSave::getFactoryDirectory().createDirectory();
    LoadSave::getUserDirectory().createDirectory();
}

void SaveSection::closed()
{
    // clear() also forgets the entry's undo history.
    Name_Editor->clear();
}

void SaveSection::actionClicked()
{
    // An empty name stops here, so unlike Return, the button does not raise Save_Pressed for it.
    if (! Name_Editor->isEmpty())
        save();
}
