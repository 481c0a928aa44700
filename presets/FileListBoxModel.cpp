/*
 * Supplies a list box with preset files and turns its events into flags or a call to Owner. The
 * rows come from Files, which rescanFiles() replaces as a whole, so the list box must then be told
 * through updateContent().
 */
#include "presets/FileListBoxModel.h"

#include "core/Constants.h"
#include "presets/PresetListing.h"

int FileListBoxModel::FileSorter::compareElements (const juce::File& a, const juce::File& b)
{
    return PresetFileSorter::compareElements (a, b);
}

FileListBoxModel::~FileListBoxModel() = default;

int FileListBoxModel::getNumRows()
{
    return Files.size();
}

void FileListBoxModel::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    g.fillAll (rowIsSelected ? QN_Color::Browser_Choice : QN_Color::Browser_Line);

    g.setColour (rowIsSelected ? QN_Color::Browser_Text_On : QN_Color::Browser_Text_Off);
    // The text is inset by 5 on each side: in a row 200 wide it spans 5 to 195.
    g.setFont (QN_Font::QN_MonoSpace.get().withPointHeight (12.0f));
    // A margin on both sides, so a shortened name shows its ellipsis whole.
    g.drawText (fileAt (rowNumber).getFileNameWithoutExtension(), 5, 0, width - 10, height,
                juce::Justification::centredLeft, true);

    g.setColour (QN_Color::Browser_PartitionLine);
    g.fillRect (0, height - 1, width, 1);
}

void FileListBoxModel::listBoxItemClicked (int, const juce::MouseEvent&)
{
    Clicked = true;
}

void FileListBoxModel::listBoxItemDoubleClicked (int, const juce::MouseEvent&)
{
    Double_Clicked = true;
}

void FileListBoxModel::selectedRowsChanged (int)
{
    if (Owner != nullptr)
        Owner->selectedFilesChanged (this);
}

void FileListBoxModel::deleteKeyPressed (int)
{
    // Without a listener the key is ignored, so no stale request is left behind.
    if (Delete_Listener != nullptr)
        Delete_Pressed = true;
}

void FileListBoxModel::rescanFiles (const juce::Array<juce::File>& folders, const juce::String& searchText)
{
    Files = PresetListing::scan (folders, searchText);
}

juce::File FileListBoxModel::fileAt (int row) const
{
    // The range check lets callers pass -1 for no row, as PatchBrowser does with Memo_Row.
    return juce::isPositiveAndBelow (row, Files.size()) ? Files.getReference (row) : juce::File();
}
