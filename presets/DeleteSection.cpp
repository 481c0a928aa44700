#include "presets/DeleteSection.h"

#include "controls/PictureTable.h"
#include "core/Constants.h"
#include "core/GuardedFiles.h"

DeleteSection::DeleteSection (QN_Plugin_Template& p)
    : PresetDialog (p, { Browser_Pic::Delete_Dialog, Browser_Pic::Delete_Button, Browser_Pic::Delete_Button_Hover, 86 }),
      Delete_Button (*Action_Button)
{
    File_Label = std::make_unique<juce::Label> ("Patch Name");
    // While open the panel holds the keyboard focus, so the list's cursor
    // keys cannot move the selection away from the file it offers.
    setWantsKeyboardFocus (true);
}

DeleteSection::~DeleteSection() = default;

bool DeleteSection::Set_Delete_File (const juce::File& selection)
{
    // The lists' own rule: only a name that leads to a regular file is offered.
    Delete_File = GuardedFiles::isRegularFile (selection) ? selection : juce::File();
    repaint();
    return Delete_File != juce::File();
}

bool DeleteSection::Open_For (const juce::File& selection)
{
    if (! Set_Delete_File (selection))
        return false;

    openWith ({});
    return true;
}

void DeleteSection::paint (juce::Graphics&)
{
    File_Label->setText (Delete_File.getFileNameWithoutExtension(), juce::dontSendNotification);
}

juce::Component& DeleteSection::Name_Component()
{
    return *File_Label;
}

void DeleteSection::setNameFont (const juce::Font& font)
{
    File_Label->setFont (font);
}

juce::Component& DeleteSection::Focus_Component()
{
    return *this;
}

void DeleteSection::firstBuild()
{
    File_Label->setColour (juce::Label::textColourId, QN_Color::Browser_Text_On);
    File_Label->setJustificationType (juce::Justification::centred);
}

void DeleteSection::closed()
{
    Delete_File = juce::File();
}

void DeleteSection::actionClicked()
{
    const auto file = Delete_File;

    if (file == juce::File())
    {
        Close();
        return;
    }

    // A file that has gone meanwhile is left alone; the listeners still hear
    // of it, so the lists drop its row.
    if (file.existsAsFile() && ! file.deleteFile())
    {
        Show_Message ("Could not delete " + file.getFileName());
        return;
    }

    for (auto* listener : juce::Array<Listener*> (Delete_Listeners))
        listener->fileDeleted (file);

    Close();
}
