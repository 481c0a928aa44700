// The browser state on the parameter-state tree: the mirrors, the preset name
// of the top bar, the undo and redo buttons, and the lists following the tree.
#include "editor/BrowserComponent.h"

#include "controls/PointerSeam.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"

BrowserComponent::Slot BrowserComponent::slot (int index)
{
    if (index == 1)
        return { *FactoryB, *UserB, Factory_or_UserB, Tab_User_B, Edit_B, PatchSelect_Factory_B, PatchSelect_User_B,
                 PatchName_Factory_B, PatchName_User_B };

    return { *FactoryA, *UserA, Factory_or_UserA, Tab_User_A, Edit_A, PatchSelect_Factory_A, PatchSelect_User_A,
             PatchName_Factory_A, PatchName_User_A };
}

void BrowserComponent::selectRowQuietly (PatchBrowser& list, int row)
{
    // A row outside the list deselects every row.
    const juce::ScopedValueSetter<bool> noLoad (list.Load_On_Select, false);
    list.Patch_List->selectRow (row, true);
}

void BrowserComponent::resetEdit (int slotIndex)
{
    auto& edited = slot (slotIndex).edited;
    if (edited)
    {
        edited = false;
        Name_Refresh = true;
    }
}

void BrowserComponent::setEdit (int slotIndex)
{
    auto& edited = slot (slotIndex).edited;
    if (! edited)
    {
        edited = true;
        Name_Refresh = true;
    }
}

//==============================================================================
void BrowserComponent::Valuetree_Init()
{
    Change_AB = State_Tree.getProperty (ID::Undo_Change_AB);
    Factory_or_UserA = State_Tree.getProperty (ID::Undo_Factory_or_UserA);
    Factory_or_UserB = State_Tree.getProperty (ID::Undo_Factory_or_UserB);
    PatchSelect_Factory_A = State_Tree.getProperty (ID::Undo_PatchSelect_Factory_A);
    PatchSelect_User_A = State_Tree.getProperty (ID::Undo_PatchSelect_User_A);
    PatchSelect_Factory_B = State_Tree.getProperty (ID::Undo_PatchSelect_Factory_B);
    PatchSelect_User_B = State_Tree.getProperty (ID::Undo_PatchSelect_User_B);
    PatchName_Factory_A = State_Tree.getProperty (ID::Undo_PatchName_Factory_A).toString();
    PatchName_User_A = State_Tree.getProperty (ID::Undo_PatchName_User_A).toString();
    PatchName_Factory_B = State_Tree.getProperty (ID::Undo_PatchName_Factory_B).toString();
    PatchName_User_B = State_Tree.getProperty (ID::Undo_PatchName_User_B).toString();
    Edit_A = State_Tree.getProperty (ID::Patch_Edit_A);
    Edit_B = State_Tree.getProperty (ID::Patch_Edit_B);

    // The stored rows come back without loading their presets: the restored
    // values are already in the parameters.
    selectRowQuietly (*FactoryA, PatchSelect_Factory_A);
    selectRowQuietly (*UserA, PatchSelect_User_A);
    selectRowQuietly (*FactoryB, PatchSelect_Factory_B);
    selectRowQuietly (*UserB, PatchSelect_User_B);
}

void BrowserComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != State_Tree)
        return;

    const auto value = tree.getProperty (property);

    // Undo and redo restore the values together with the rows, so selecting a
    // row here loads nothing (loading the file again would throw away the
    // edits the step had).
    if (property == ID::Undo_PatchSelect_Factory_A)
        selectRowQuietly (*FactoryA, value);
    else if (property == ID::Undo_PatchSelect_Factory_B)
        selectRowQuietly (*FactoryB, value);
    else if (property == ID::Undo_PatchSelect_User_A)
        selectRowQuietly (*UserA, value);
    else if (property == ID::Undo_PatchSelect_User_B)
        selectRowQuietly (*UserB, value);
    else if (property == ID::Undo_Change_AB)
        Change_AB = value;
    else if (property == ID::Undo_Factory_or_UserA)
        Factory_or_UserA = value;
    else if (property == ID::Undo_Factory_or_UserB)
        Factory_or_UserB = value;
    else if (property == ID::Undo_PatchName_Factory_A)
        PatchName_Factory_A = value.toString();
    else if (property == ID::Undo_PatchName_User_A)
        PatchName_User_A = value.toString();
    else if (property == ID::Undo_PatchName_Factory_B)
        PatchName_Factory_B = value.toString();
    else if (property == ID::Undo_PatchName_User_B)
        PatchName_User_B = value.toString();
    else if (property == ID::Patch_Edit_A)
        Edit_A = value;
    else if (property == ID::Patch_Edit_B)
        Edit_B = value;
}

//==============================================================================
void BrowserComponent::Refresh_Name()
{
    const auto active = Change_AB == 1 ? 1 : 0;
    const auto x = slot (active);
    const auto user = x.userChoice;
    auto& list = x.listOfKind (user);
    auto& name = x.nameOf (user);

    // The name follows the row the list shows selected. Without one it stays
    // as it was: an imported file belongs to no row but keeps its name, a
    // stored row beyond the list keeps the stored name, and undo and redo
    // bring back the name of their step. The name belongs to the undo step,
    // so a name made up here (while the list is searched, say) would be
    // recorded after an undo as a new step and throw the redo history away.
    const auto selected = list.getSelectedPatch();
    if (selected != juce::File())
        name = selected.getFileNameWithoutExtension();

    // A restored user preset keeps its stored name, even when its file has gone.
    if (user)
    {
        const auto restored = active == 0 ? Processor.Restored_User_A.load() || Processor.Restored_User_B.load()
                                          : Processor.Restored_User_B.load();
        if (restored)
            name = State_Tree.getProperty (active == 0 ? ID::Undo_PatchName_User_A : ID::Undo_PatchName_User_B).toString();
    }

    Name_Label->setText (x.edited ? "*" + name : name, juce::dontSendNotification);
    Name_Refresh = false;
}

void BrowserComponent::writeProperties()
{
    const std::pair<const juce::Identifier&, juce::var> values[] = {
        { ID::Undo_Change_AB, Change_AB },
        { ID::Undo_Factory_or_UserA, Factory_or_UserA },
        { ID::Undo_Factory_or_UserB, Factory_or_UserB },
        { ID::Undo_PatchSelect_Factory_A, PatchSelect_Factory_A },
        { ID::Undo_PatchSelect_User_A, PatchSelect_User_A },
        { ID::Undo_PatchSelect_Factory_B, PatchSelect_Factory_B },
        { ID::Undo_PatchSelect_User_B, PatchSelect_User_B },
        { ID::Undo_PatchName_Factory_A, PatchName_Factory_A },
        { ID::Undo_PatchName_User_A, PatchName_User_A },
        { ID::Undo_PatchName_Factory_B, PatchName_Factory_B },
        { ID::Undo_PatchName_User_B, PatchName_User_B },
        { ID::Patch_Edit_A, Edit_A },
        { ID::Patch_Edit_B, Edit_B },
    };

    // An equal value (an int 0 equals a bool false) records nothing.
    for (const auto& [id, value] : values)
        State_Tree.setProperty (id, value, Undo_Manager_Ptr);
}

void BrowserComponent::Patch_Paint()
{
    // 1. Names of files loaded through the import dialog.
    for (int i = 0; i < 2; ++i)
    {
        const auto s = slot (i);
        for (auto user : { false, true })
        {
            auto& loaded = s.listOfKind (user);
            if (! loaded.Loaded_From_File)
                continue;

            s.listOfKind (! user).Loaded_From_File = false;
            s.nameOf (user) = loaded.Patch_Info["patch_name"];
            s.factory.Memo_Row = -1;
            s.user.Memo_Row = -1;
        }
    }

    // 2. Clicks into the lists.
    for (auto [list, slotIndex] : { std::pair { FactoryA.get(), 0 }, std::pair { UserA.get(), 0 },
                                    std::pair { FactoryB.get(), 1 }, std::pair { UserB.get(), 1 } })
    {
        if (! list->Patch_Model->Clicked)
            continue;

        list->Patch_Model->Clicked = false;
        if (list == UserA.get())
            Processor.Restored_User_A = false;
        if (list == UserA.get() || list == UserB.get())
            Processor.Restored_User_B = false;
        resetEdit (slotIndex);
    }

    // 3. The row mirrors follow the selections.
    for (auto [list, row] : { std::pair { FactoryA.get(), &PatchSelect_Factory_A }, std::pair { UserA.get(), &PatchSelect_User_A },
                              std::pair { FactoryB.get(), &PatchSelect_Factory_B }, std::pair { UserB.get(), &PatchSelect_User_B } })
    {
        const auto selected = list->Patch_List->getNumSelectedRows() > 0 ? list->Patch_List->getSelectedRow (0) : -1;
        if (selected != *row)
        {
            *row = selected;
            Name_Refresh = true;
        }
    }

    // 4. Each slot's choice comes from the tab chosen last, once it has a row.
    for (int i = 0; i < 2; ++i)
    {
        const auto s = slot (i);
        if (! s.tabUser && s.factoryRow != -1)
        {
            s.userChoice = false;
            s.user.Loaded_From_File = false;
        }
        else if (s.tabUser && s.userRow != -1)
        {
            s.userChoice = true;
            s.factory.Loaded_From_File = false;
        }
    }

    // 5. A file loaded through the import dialog belongs to no row.
    for (int i = 0; i < 2; ++i)
    {
        const auto s = slot (i);
        for (auto user : { false, true })
        {
            auto& list = s.listOfKind (user);
            if (! list.Loaded_From_File)
                continue;

            selectRowQuietly (list, -1);
            s.rowOf (user) = -1;
            list.Loaded_From_File = false;
            Name_Refresh = true;
        }
    }

    // 6. While the browser is open.
    const auto active = activeSlot();
    if (anyListVisible())
    {
        if (Save_Panel->Save_Pressed)
        {
            Processor.Restored_User_A = false;
            Processor.Restored_User_B = false;
            active.factory.setVisible (false);
            showListNow (active.user);
            active.user.scanBanks();
            active.user.scanFolders();
            active.user.scanPatches();
        }

        attachBrowserChildren();
    }

    // 7. One choice per slot.
    for (int i = 0; i < 2; ++i)
    {
        const auto s = slot (i);
        for (auto user : { false, true })
        {
            auto& list = s.listOfKind (user);
            if (! list.isVisible())
                continue;

            if (s.rowOf (user) == -1)
            {
                list.Search_Box->setVisible (true);
                list.Search_Trigger->setVisible (false);
            }

            if (list.Patch_List->getNumSelectedRows() > 0)
            {
                auto& other = s.listOfKind (! user);
                selectRowQuietly (other, -1);
                s.nameOf (! user).clear();
                other.Memo_Row = -1;
            }

            // Only the current selection of the user list, and only while its file exists.
            if (user && list.Patch_Model->Delete_Pressed)
            {
                if (! Delete_Panel->isVisible())
                    Delete_Panel->Open_For (list.getSelectedPatch());
                list.Patch_Model->Delete_Pressed = false;
            }
        }
    }

    // 8. An edit by the user marks the active slot, in the step the edit made.
    if (Processor.Patch_Edited.load())
    {
        setEdit (Change_AB == 1 ? 1 : 0);
        if (Name_Label->getText() != Last_Name_Text)
        {
            Last_Name_Text = Name_Label->getText();
            Name_Label->repaint();
        }
        Knob_Panel->Undo_Redo_Image->repaint();
        Processor.Patch_Edited = false;
    }

    // 9. The mirrors into the tree, joining the undo step under way.
    writeProperties();

    // 10. After a save.
    if (Save_Panel->Save_Pressed)
    {
        Processor.Restored_User_A = false;
        Processor.Restored_User_B = false;
        active.userChoice = true;
        active.factoryRow = -1;
        resetEdit (Change_AB == 1 ? 1 : 0);

        if (active.userRow == -1)
        {
            active.user.Search_Box->setVisible (true);
            active.user.Search_Trigger->setVisible (false);
            if (active.user.Search_Box->isShowing())
                active.user.Search_Box->grabKeyboardFocus();
        }

        if (active.user.Patch_List->getNumSelectedRows() > 0)
        {
            selectRowQuietly (active.factory, -1);
            active.factoryName.clear();
            active.factory.Memo_Row = -1;
        }

        Save_Panel->Save_Pressed = false;
    }

    // 11. A double click in a list closes the browser.
    const auto all = lists();
    if (std::any_of (all.begin(), all.end(), [] (auto* l) { return l->Patch_Model->Double_Clicked; }))
    {
        for (auto* list : all)
        {
            list->Patch_Model->Double_Clicked = false;
            list->setVisible (false);
        }
    }
}

void BrowserComponent::setUndoRedoButtons()
{
    auto& panel = *Knob_Panel;
    const auto canUndo = Undo_Manager_Ptr->canUndo();
    const auto canRedo = Undo_Manager_Ptr->canRedo();

    if (panel.Undo_Button->isEnabled() != canUndo)
        panel.Undo_Button->setEnabled (canUndo);
    if (panel.Redo_Button->isEnabled() != canRedo)
        panel.Redo_Button->setEnabled (canRedo);

    // While a button is held its pressed picture stays.
    auto& pointer = PointerSeam::get();
    if (pointer.isButtonDown (*panel.Undo_Button) || pointer.isButtonDown (*panel.Redo_Button))
        return;

    const auto member = canUndo ? (canRedo ? Knob_Pic::Undo_Redo_Both : Knob_Pic::Undo_Redo_Undo)
                                : (canRedo ? Knob_Pic::Undo_Redo_Redo : Knob_Pic::Undo_Redo_Greyed);
    if (panel.Undo_Redo_Image->getImage() != Knob_Images[member])
        panel.Undo_Redo_Image->setImage (Knob_Images[member], juce::RectanglePlacement::stretchToFit);
}
