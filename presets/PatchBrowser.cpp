/*
 * Shows a searchable preset list and loads a preset when its row becomes selected. A selection
 * travels from the list box through Patch_Model to selectedFilesChanged(), which passes the file
 * to loadFromFile(), directly or through Load_Step. Selections that only restore a row run with
 * Reselecting set, so they do not load. Memo_Row counts rows of the unfiltered list, so a search
 * has to be cleared before that row is selected again. init() attaches the children and listeners,
 * and UI_Type and the shifts must be set before the layout methods use them.
 */
#include "presets/PatchBrowser.h"

#include "controls/PictureLoader.h"
#include "controls/PointerSeam.h"
#include "controls/TransparentLabel.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "presets/LoadSave.h"
#include "presets/PresetFile.h"
#include "presets/PresetListing.h"
#include "presets/PresetPanelGeometry.h"

namespace
{
juce::Point<int> sizeOf (const juce::Image& image)
{
    return { image.getWidth(), image.getHeight() };
}

std::unique_ptr<juce::Label> hoverLabel()
{
    auto label = std::make_unique<TransparentLabel>();
    label->setEditable (false, false, false);
    return label;
}

void showPicture (juce::ImageComponent& component, const juce::Image& picture)
{
    // The picture fills the component's bounds whatever its proportions, so the bounds decide the
    // drawn size.
    component.setImage (picture, juce::RectanglePlacement::stretchToFit);
}
} // namespace

PatchBrowser::PatchBrowser (QN_Plugin_Template& p, bool user)
    : processor (p), User_List (user)
{
    Background_Image = std::make_unique<juce::ImageComponent>();
    Patch_Model = std::make_unique<FileListBoxModel>();
    // Only this model gets an Owner: the hidden bank and folder models report their selection
    // changes to nobody.
    Patch_Model->Owner = this;
    Patch_List = std::make_unique<juce::ListBox> ("patches", Patch_Model.get());
    Search_Box = std::make_unique<juce::TextEditor> ("Search");
    Search_Trigger = std::make_unique<juce::TextButton>();
    Action_Bar_Image = std::make_unique<juce::ImageComponent>();
    Tab_Image = std::make_unique<juce::ImageComponent>();
    Lock_Hover_Label = hoverLabel();
    List_Hover_Label = hoverLabel();
    Top_Hover_Label = hoverLabel();

    Bank_Model = std::make_unique<FileListBoxModel>();
    Folder_Model = std::make_unique<FileListBoxModel>();
    Bank_List = std::make_unique<juce::ListBox> ("banks", Bank_Model.get());
    Folder_List = std::make_unique<juce::ListBox> ("folders", Folder_Model.get());
}

PatchBrowser::~PatchBrowser()
{
    // Harmless when init() never ran: removing a listener that was not added does nothing.
    Search_Box->removeListener (this);
    Search_Trigger->removeListener (this);
}

void PatchBrowser::init()
{
    // Added first, so it lies behind the other children. Running init() again adds no second child
    // or listener, since JUCE ignores one that is already there.
    addAndMakeVisible (*Background_Image);
    scanBanks();

    Patch_List->updateContent();
    Patch_List->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);

    Search_Box->addListener (this);
    Search_Box->setPopupMenuEnabled (false);
    Search_Box->setSelectAllWhenFocused (true);
    Search_Box->setTextToShowWhenEmpty ({}, juce::Colour (0xff666666));
    Search_Box->setFont (QN_Font::QN_MonoSpace.get().withPointHeight (12.0f));
    Search_Box->applyFontToAllText (Search_Box->getFont());

    // Fully transparent but still clickable, so the magnifier painted over it acts as its face.
    Search_Trigger->setAlpha (0.0f);
    Search_Trigger->setWantsKeyboardFocus (false);
    Search_Trigger->addListener (this);

    scanPatches();

    // This picture and the tab lie in front of the other children, so clicks have to pass through
    // them.
    Action_Bar_Image->setInterceptsMouseClicks (false, false);
    showPicture (*Action_Bar_Image, Browser_Images[Browser_Pic::Action_Bar_Dimmed]);
    Tab_Image->setInterceptsMouseClicks (false, false);
    showPicture (*Tab_Image, Browser_Images[User_List ? Browser_Pic::Tab_User : Browser_Pic::Tab_Factory]);

    // Later children lie in front: the list and search box cover the hover labels, and the trigger
    // covers the search box.
    for (auto* child : { static_cast<juce::Component*> (List_Hover_Label.get()), static_cast<juce::Component*> (Top_Hover_Label.get()),
                         static_cast<juce::Component*> (Lock_Hover_Label.get()), static_cast<juce::Component*> (Patch_List.get()),
                         static_cast<juce::Component*> (Search_Box.get()), static_cast<juce::Component*> (Search_Trigger.get()),
                         static_cast<juce::Component*> (Action_Bar_Image.get()), static_cast<juce::Component*> (Tab_Image.get()) })
        addAndMakeVisible (child);

    Search_Box->setVisible (true);
    Search_Trigger->setVisible (false);
}

void PatchBrowser::scanPatches()
{
    // Taken as a file before the rescan, because the same row number may mean another file
    // afterwards.
    const auto selected = getSelectedPatch();
    // The remembered row counts in the whole list: it follows its file to its
    // new row, and is forgotten when the file has gone, so that reselecting
    // it never selects a neighbour in its place.
    const auto remembered = Listed_Whole ? Patch_Model->fileAt (Memo_Row) : juce::File();

    Patch_Model->rescanFiles (PresetListing::foldersFor (List_Kind), Search_Box->getText());
    Patch_List->updateContent();
    // Updated after the scan, so the next scan knows whether Memo_Row can be looked up in the rows
    // it finds. While a search filters the list, Memo_Row keeps its value.
    Listed_Whole = Search_Box->isEmpty();

    // Example: Memo_Row is 2 and a new file sorts ahead of that preset, so it moves to row 3 and
    // Memo_Row becomes 3.
    if (Listed_Whole && remembered != juce::File())
        Memo_Row = PresetListing::rowOf (Patch_Model->Files, remembered);

    if (selected == juce::File())
        return;

    // The selection follows its file to its new row. The file is already
    // loaded: loading it again would throw away the user's edits since.
    const juce::ScopedValueSetter<bool> reselecting (Reselecting, true);
    const auto row = PresetListing::rowOf (Patch_Model->Files, selected);

    if (row >= 0)
        Patch_List->selectRow (row);
    else
        Patch_List->deselectAllRows();
}

void PatchBrowser::scanBanks()
{
    // Called for its side effect of creating the folder; the returned path is not needed.
    LoadSave::getBankDirectory();
}

void PatchBrowser::scanFolders()
{
}

void PatchBrowser::loadFromFile (const juce::File& file, bool fromFile)
{
    // Leaving here on failure keeps the name and folder of the preset loaded before.
    if (! PresetFile::load (file, processor))
        return;

    Patch_Info["patch_name"] = file.getFileNameWithoutExtension();
    Patch_Info["folder_name"] = file.getParentDirectory().getFileName();
    Loaded_From_File = fromFile;
}

juce::File PatchBrowser::getSelectedPatch() const
{
    return Patch_List->getNumSelectedRows() > 0 ? Patch_Model->fileAt (Patch_List->getSelectedRow (0)) : juce::File();
}

void PatchBrowser::jump_Patch (int direction)
{
    const auto selected = Patch_List->getNumSelectedRows() > 0 ? Patch_List->getSelectedRow (0) : -1;
    const auto row = PresetListing::stepRow (selected, direction, Patch_Model->getNumRows());

    // Loading follows from the selection change, through selectedFilesChanged(). The true tells
    // the list not to scroll to the row.
    if (row >= 0)
        Patch_List->selectRow (row, true);
}

void PatchBrowser::SearchBox_PatchMemo()
{
    // A current selection replaces the remembered row; without one, the older memory stands. The
    // list must be unfiltered here, or the row number would be stored against the wrong list.
    const auto last = Patch_List->getLastRowSelected();
    if (Patch_List->getNumSelectedRows() > 0 && last >= 0 && last != Memo_Row && Patch_List->isRowSelected (last))
        Memo_Row = last;

    // The remembered row is the preset already loaded (or none): selecting it
    // again must not load it again over the user's edits.
    const juce::ScopedValueSetter<bool> reselecting (Reselecting, true);
    // A Memo_Row of -1 is outside the list and selects nothing.
    Patch_List->selectRow (Memo_Row, true);
}

void PatchBrowser::Lock_Open (bool open)
{
    // The picture depends on UI_Type as well as on open, so a change of layout needs this call
    // again.
    const auto tall = UI_Type == 1;
    const auto number = open ? (tall ? Embedded_Pic::List_Tall_Lock : Embedded_Pic::List_Short_Lock)
                             : (tall ? Embedded_Pic::List_Tall : Embedded_Pic::List_Short);
    const auto picture = Artwork::loadEmbedded (number);

    showPicture (*Background_Image, picture);
    Background_Image->setBounds (PresetPanelGeometry::listBackground (open, sizeOf (picture)));
    Lock_Hover_Label->setBounds (PresetPanelGeometry::lockHover (open));
}

void PatchBrowser::All_setTransform()
{
    const auto layout = PresetPanelGeometry::list (UI_Type, List_Shift, Image_Shift,
                                                   sizeOf (Browser_Images[Browser_Pic::Action_Bar_Dimmed]),
                                                   sizeOf (Browser_Images[Browser_Pic::Tab_Factory]));

    List_Hover_Label->setBounds (layout.listHover);
    Top_Hover_Label->setBounds (layout.topHover);
    // Lock_Open() sets these bounds too, so whichever of the two ran last decides them.
    Lock_Hover_Label->setBounds (layout.lockHover);
    Patch_List->setRowHeight (layout.rowHeight);
    Search_Box->setBounds (layout.searchBox);
    Patch_List->setBounds (layout.patchList);
    Action_Bar_Image->setBounds (layout.actionBar);
    Tab_Image->setBounds (layout.tab);
    // Shares the search box's rectangle, so a click where the box was lands on the trigger.
    Search_Trigger->setBounds (layout.searchBox);
}

bool PatchBrowser::Show_Search_Trigger()
{
    if (Patch_List->getNumSelectedRows() == 0 || ! Search_Box->isEmpty())
        return false;

    // Runs during painting, but repeated paints settle, since setting an unchanged visibility does
    // nothing. This method does not bring the box back: buttonClicked() and init() do.
    Search_Box->setVisible (false);
    Search_Trigger->setVisible (true);
    return true;
}

void PatchBrowser::mouseEnter (const juce::MouseEvent&)
{
    // The panel itself comes under the pointer only where none of its pictures
    // and hover areas are: the pointer has left the browser.
    auto& pointer = PointerSeam::get();
    if (pointer.isOver (*List_Hover_Label) || pointer.isOver (*Top_Hover_Label) || pointer.isOver (*Lock_Hover_Label))
        return;

    // The search goes first, so that the whole list is back before SearchBox_PatchMemo() uses a
    // row number. Hiding then runs visibilityChanged(), which raises Panel_Closed.
    clearSearch();
    setVisible (false);

    if (! Keep_Memo_Once)
    {
        // Stays off afterwards: nothing in this class turns it on again, so rows load only once
        // outside code has set it.
        Load_On_Select = false;
        SearchBox_PatchMemo();
    }

    // Cleared on every close made here, so the exception covers a single one.
    Keep_Memo_Once = false;
}

void PatchBrowser::visibilityChanged()
{
    // Runs on showing and on hiding, so the panel opens with the whole list. When mouseEnter() has
    // already cleared the text, this returns at once.
    clearSearch();

    if (isVisible())
    {
        // The box may be hidden behind the magnifier or the panel may not be on screen, and JUCE
        // expects a component to be showing before it takes the focus.
        if (Search_Box->isShowing())
            Search_Box->grabKeyboardFocus();
        Patch_List->updateContent();
    }
    else
    {
        Panel_Closed = true;
    }
}

void PatchBrowser::paint (juce::Graphics&)
{
}

void PatchBrowser::paintOverChildren (juce::Graphics& g)
{
    // Drawn after the children, so the magnifier is not covered by them.
    if (! Show_Search_Trigger())
        return;

    const auto& picture = Browser_Images[Browser_Pic::Magnifier];
    g.drawImage (picture, PresetPanelGeometry::magnifier (Search_Box->getBounds(), sizeOf (picture)).toFloat());
}

void PatchBrowser::resized()
{
}

void PatchBrowser::selectedFilesChanged (FileListBoxModel* model)
{
    // Deselecting also arrives here and must not load anything.
    if (model != Patch_Model.get() || Patch_List->getNumSelectedRows() == 0)
        return;

    // Comes before the loading test, so the action bar lights up even when a row is merely
    // reselected.
    if (User_List)
    {
        showPicture (*Action_Bar_Image, Browser_Images[Browser_Pic::Action_Bar]);
        User_Patch_Selected = true;
    }

    if (! Load_On_Select || Reselecting)
        return;

    // The file is fixed now and captured by value, so whatever Load_Step does before calling load
    // cannot change which preset is loaded.
    const auto file = getSelectedPatch();
    const auto load = [this, file] { loadFromFile (file, false); };

    if (Load_Step)
        Load_Step (load);
    else
        load();
}

void PatchBrowser::textEditorTextChanged (juce::TextEditor&)
{
    scanPatches();
}

void PatchBrowser::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (isVisible())
        setVisible (false);
}

void PatchBrowser::buttonClicked (juce::Button* button)
{
    if (button != Search_Trigger.get())
        return;

    Search_Box->setVisible (true);
    Search_Trigger->setVisible (false);
    if (Search_Box->isShowing())
        Search_Box->grabKeyboardFocus();

    // Stored before the deselection below loses it. The trigger appears only while the search text
    // is empty, so this row counts in the whole list.
    Memo_Row = Patch_List->getNumSelectedRows() > 0 ? Patch_List->getSelectedRow (0) : -1;
    // With a row still selected and no text typed, the next paint would hide the search box again.
    Patch_List->deselectAllRows();
}

void PatchBrowser::clearSearch()
{
    // Rescanned here rather than through the editor's asynchronous change
    // message, so the rows are those of the whole list before anything that
    // follows picks a row.
    if (Search_Box->isEmpty())
        return;

    // The false suppresses the change message, so textEditorTextChanged() does not run and the
    // rescan has to be made here.
    Search_Box->setText ({}, false);
    scanPatches();
}
