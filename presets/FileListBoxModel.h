#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class DeleteSection;

/** The rows of a preset list: the files of some folders in natural order,
    drawn as their names. Row r shows Files[r].

    Clicks, double clicks and the Delete key only raise flags here; the main
    content reads and clears them at its next paint. Selection changes go
    straight to Owner. Message thread only. */
class FileListBoxModel : public juce::ListBoxModel
{
public:
    /** The order of the rows: names compared naturally without regard to case,
        so "-Default-" comes first and "Mix 2" before "Mix 10". */
    struct FileSorter
    {
        static int compareElements (const juce::File& a, const juce::File& b);
    };

    /** Told whenever the selected rows of the model's list change. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void selectedFilesChanged (FileListBoxModel* model) = 0;
    };

    FileListBoxModel() = default;
    ~FileListBoxModel() override;

    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;

    /** Lists anew the preset files directly inside the folders whose names
        match the search text (case ignored; "*" and "?" are wildcards, ";" and
        "," separate terms). Folders that do not exist add nothing. */
    void rescanFiles (const juce::Array<juce::File>& folders, const juce::String& searchText);

    /** Files[row], or an empty File for a row outside the list. */
    juce::File fileAt (int row) const;

    bool Double_Clicked = false;
    bool Clicked = false;
    /** Raised by the Delete or Backspace key on a selected row, only while
        Delete_Listener is set (the user lists). */
    bool Delete_Pressed = false;
    juce::Array<juce::File> Files;
    Listener* Owner = nullptr;
    DeleteSection* Delete_Listener = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileListBoxModel)
};
