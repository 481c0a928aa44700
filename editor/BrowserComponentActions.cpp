// The main content's actions: the top bar and the preset browser's buttons,
// the pointer and key handling, the one-shot re-layout notice, and the
// reactions to a saved or deleted preset.
#include "editor/BrowserComponent.h"

#include "controls/PointerSeam.h"
#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "presets/FileManager.h"
#include "presets/LoadSave.h"
#include "presets/PresetListing.h"

namespace
{
/** A change of the stored snapshot of the inactive A/B slot. The snapshot is
    not a parameter, so the undo manager only restores it through this. */
class SnapshotChange : public juce::UndoableAction
{
public:
    // The action takes both snapshots over as its own deep copies, while the processor is held by
    // reference and must outlive the undo history that holds this action.
    SnapshotChange (QN_Plugin_Template& p, juce::XmlElement beforeValues, juce::XmlElement afterValues)
        : processor (p), before (std::move (beforeValues)), after (std::move (afterValues))
    {
    }

    // JUCE's undo manager calls this at once when the action is handed to it, and again for each
    // redo. The stored copy is const and is copied out, so it stays intact for later rounds.
    bool perform() override
    {
        processor.AB_Slot = after;
        return true;
    }

    bool undo() override
    {
        processor.AB_Slot = before;
        return true;
    }

    // A rough size that JUCE uses to decide when to drop old transactions: two floats for each
    // attribute of the snapshot, one before and one after, plus a fixed 64. With 100 attributes
    // this gives 2 * 4 * 100 + 64 = 864.
    int getSizeInUnits() override { return 2 * (int) sizeof (float) * before.getNumAttributes() + 64; }

private:
    QN_Plugin_Template& processor;
    const juce::XmlElement before, after;
};

bool isOver (const juce::Component& c)
{
    return PointerSeam::get().isOver (c);
}

bool isHeldOn (const juce::Component& c)
{
    return PointerSeam::get().isButtonDown (c);
}
} // namespace

//==============================================================================
// Undo steps.

void BrowserComponent::runAsStep (const std::function<void()>& action, bool selectionMade)
{
    // A step started inside another step joins it: no new transaction begins, so one undo takes
    // back the outer action together with the inner one.
    if (Step_Depth > 0)
    {
        action();
        return;
    }

    // Whatever the last action left pending belongs to its step, not to this one.
    settleStep (selectionMade);
    // Everything performed from here until the next transaction begins is undone as one unit.
    // Settling has to come before this line, or leftovers of the previous action would be undone
    // with the new one.
    Undo_Manager_Ptr->beginNewTransaction ("AAA");

    {
        // The depth goes back to its old value when this block ends, even if the action throws.
        // Otherwise later calls would all be taken for nested ones and open no step of their own.
        const juce::ScopedValueSetter<int> inStep (Step_Depth, Step_Depth + 1);
        action();
    }

    // Whatever the action left pending, such as parameter values and the derived name, is written
    // now, while its own transaction is still the current one.
    settleStep();
}

// With valuesOnly set, only parameter values are flushed. runAsStep() asks for this when the
// caller has already made a selection: the name that follows from it is then left to the closing
// settle, inside the new transaction.
void BrowserComponent::settleStep (bool valuesOnly)
{
    // The parameter tree copies parameter values into itself (and so into the
    // undo manager) on its own timer; this copies them now.
    Processor.Param_State.copyState();

    if (valuesOnly || Processor.Selector_Open.load())
        return;

    // A row change asks for the name to be derived again, which the next pass writes.
    for (int pass = 0; pass < 2; ++pass)
    {
        // Same order as in paint(): the name first, then Patch_Paint(). If Patch_Paint() raises
        // Name_Refresh in the first pass, the second pass handles it here instead of leaving it to
        // a later paint, outside the step.
        if (Name_Refresh)
            Refresh_Name();
        Patch_Paint();
    }
}

void BrowserComponent::storeSnapshot (juce::XmlElement values)
{
    juce::XmlElement before (Processor.AB_Slot);
    // The undo manager takes ownership of the new action and performs it immediately, so this line
    // is also what writes the new values into the slot.
    Undo_Manager_Ptr->perform (new SnapshotChange (Processor, std::move (before), std::move (values)));
}

void BrowserComponent::switchSlots()
{
    // The old snapshot must be copied before toggleAB() replaces it. The toggle has already put
    // the new one in place, so performing the action below just writes the same values again; its
    // purpose is to record both sides for undo and redo.
    juce::XmlElement before (Processor.AB_Slot);
    Processor.toggleAB();
    juce::XmlElement after (Processor.AB_Slot);
    Undo_Manager_Ptr->perform (new SnapshotChange (Processor, std::move (before), std::move (after)));
}

//==============================================================================
// Buttons.

void BrowserComponent::buttonClicked (juce::Button* button)
{
    // The sender is found by comparing pointers, and no branch returns early, so afterButton()
    // runs after every click, including one that matches no branch.
    auto& panel = *Knob_Panel;

    if (button == Save_Area.get())
        openSavePanel();
    else if (button == Delete_Area.get())
        openDeletePanel();
    else if (button == panel.Save_Button.get())
    {
        // This button toggles the save panel, while Save_Area above only opens it.
        if (! Save_Panel->isVisible())
            openSavePanel();
        else
            Save_Panel->Close();
    }
    else if (button == panel.Menu_Button.get() || button == panel.Menu_Title_Button.get()
             || button == panel.Update_Button.get())
        toggleMenu();
    else if (button == Lock_Tab->Inner_Button.get())
    {
        // Not while it is still fading in.
        if (Lock_Tab->getAlpha() == 1.0f)
        {
            // The flag is flipped first because both Set_Lock_Image() and attachBrowserChildren()
            // read it. With no list open only the flag and the picture change; the lock panel is
            // attached when the browser next opens.
            Processor.Lock_Check = ! Processor.Lock_Check.load();
            Set_Lock_Image();
            if (anyListVisible())
                attachBrowserChildren();
        }
        Lock_Clicked = true;
    }
    else if (button == Restore_Area.get())
    {
        FileManager::Factory_Preset_Import();
        for (auto* list : lists())
        {
            // The import can change what is on disk, so every list is read again, those of the
            // inactive slot included.
            list->scanBanks();
            list->scanFolders();
            list->scanPatches();
        }
    }
    else if (button == panel.A_Button.get())
        switchTo (0);
    else if (button == panel.B_Button.get())
        switchTo (1);
    else if (button == panel.Copy_Button.get())
        copySlot();
    else if (button == Factory_Tab_Area.get())
        switchTab (false);
    else if (button == User_Tab_Area.get())
        switchTab (true);
    else if (button == Name_Area.get())
    {
        for (auto* list : lists())
            list->init();

        // Starts at 1, so entry 0 has no say. A single lock set among the others is enough to open
        // the lock panel with the browser. This has to happen before openOrCloseLists(), which
        // reads Lock_Check.
        for (size_t k = 1; k < Processor.Lock_State.size(); ++k)
            if (Processor.Lock_State[k].load())
                Processor.Lock_Check = true;

        openOrCloseLists();
    }
    else if (button == Export_Area.get())
        Save_Panel->exportToFile();
    else if (button == Import_Area.get())
        importPreset();
    else if (button == panel.Prev_Button.get())
        stepPreset (-1);
    else if (button == panel.Next_Button.get())
        stepPreset (1);
    else if (button == panel.Undo_Button.get())
        undo();
    else if (button == panel.Redo_Button.get())
        redo();

    afterButton();
}

void BrowserComponent::afterButton()
{
    // With an empty undo history the flag is left as it was; it is not cleared here. mouseUp()
    // clears it for the stepping, A/B and undo/redo buttons.
    if (Undo_Manager_Ptr->canUndo())
        Processor.Programmatic_Change = true;
}

void BrowserComponent::openSavePanel()
{
    Save_Panel->Open (Name_Label->getText());
}

void BrowserComponent::openDeletePanel()
{
    // Only the current selection of the open user list, and only while its file exists.
    if (! UserA->User_Patch_Selected && ! UserB->User_Patch_Selected)
        return;

    // The visibility test on the panel is repeated for each list, so a panel that is already up is
    // not given another file.
    for (auto* user : { UserA.get(), UserB.get() })
        if (user->isVisible() && ! Delete_Panel->isVisible())
            Delete_Panel->Open_For (user->getSelectedPatch());
}

void BrowserComponent::toggleMenu()
{
    auto& menu = *Menu_Panel;

    if (! menu.isVisible())
    {
        menu.All_setTransform();
        menu.startTimer (100);
        Processor.Overlay_Open = true;
        menu.setVisible (true);
        // JUCE expects a component to be on screen before it takes the keyboard focus, and making
        // it visible is not enough when a parent is hidden.
        if (menu.isShowing())
            menu.grabKeyboardFocus();
        menu.Is_Open = true;
    }
    else
    {
        menu.stopTimer();
        // Closing does not hide the panel here. Is_Open is set in both branches before the shared
        // triggerAnimation() call below, and keyPressed() follows the same order.
        menu.Is_Open = false;
    }

    menu.triggerAnimation();
}

void BrowserComponent::switchTo (int target)
{
    Processor.Programmatic_Change = true;
    // The lists are hidden before the step starts, so none of them is on screen while the slots
    // change places.
    hideAllLists();

    runAsStep ([this, target]
               {
                   Knob_Panel->Set_Listen();
                   // Pressing the slot that is already active must not toggle. From A (0),
                   // pressing B (1) swaps and sets Change_AB to 1; pressing B again finds 1 == 1
                   // and leaves the snapshot alone, where another toggle would bring A back under
                   // a lit B.
                   if (target != Change_AB)
                   {
                       switchSlots();
                       Change_AB = target;
                   }
                   // Raised inside the step, so the closing settleStep() derives the name within
                   // the same transaction as the switch, unless the selector is open.
                   Name_Refresh = true;
               });

    // The picture is chosen from Change_AB, so it can only be set once the step has updated it.
    showABPicture();
    Name_Label->repaint();
    Knob_Panel->Undo_Redo_Image->repaint();
}

void BrowserComponent::copySlot()
{
    runAsStep ([this]
               {
                   // Any value other than 1 counts as slot 0, so 1 - sourceIndex is a valid index
                   // too. With Change_AB at 1 the source is 1 and the target 0.
                   const auto sourceIndex = Change_AB == 1 ? 1 : 0;
                   // The slot objects are const, yet writing through them changes the component's
                   // own fields: they are views, not copies. The user flag below is read into a
                   // local first, so later writes cannot alter which kind is being copied.
                   const auto source = slot (sourceIndex);
                   const auto target = slot (1 - sourceIndex);
                   const auto user = source.userChoice;
                   auto& sourceList = source.listOfKind (user);
                   auto& targetList = target.listOfKind (user);

                   // The target takes the source's name; neither slot keeps a name of the other kind.
                   target.nameOf (user) = source.nameOf (user);
                   source.nameOf (! user).clear();
                   target.nameOf (! user).clear();

                   // Both of the target's lists lose their row before one is chosen again, so a
                   // row from its earlier choice cannot survive in the list of the other kind.
                   selectRowQuietly (target.factory, -1);
                   selectRowQuietly (target.user, -1);

                   // The target list is among those reset here, which is why it takes over the
                   // source's Memo_Row only after this loop.
                   for (auto* list : lists())
                       if (list != &sourceList)
                           list->Memo_Row = -1;

                   // The target list may have been read before a save or a delete
                   // in the source list: read again, it selects the source's file,
                   // whatever row that file had there.
                   targetList.scanPatches();
                   const auto chosen = sourceList.getSelectedPatch();
                   // The row is looked up by file, not carried over as a number: if a newly saved
                   // preset sorts ahead of it, the source's row 5 may be row 6 here. An empty File
                   // means nothing is selected and gives -1 without a lookup.
                   const auto row = chosen != juce::File() ? PresetListing::rowOf (targetList.Patch_Model->Files, chosen) : -1;
                   target.rowOf (user) = row;
                   // Must be off before the row is selected. A selection that loads its file would
                   // replace the current values, and the edits being copied would be lost.
                   targetList.Load_On_Select = false;
                   selectRowQuietly (targetList, row);
                   targetList.Memo_Row = sourceList.Memo_Row;

                   // Without a selected row the list offers its search box in place of the search
                   // trigger, as fileDeleted() does after a deletion.
                   if (row == -1)
                   {
                       targetList.Search_Box->setVisible (true);
                       targetList.Search_Trigger->setVisible (false);
                   }

                   target.userChoice = source.userChoice;
                   // The target now holds the source's values, edits included.
                   target.edited = source.edited;

                   // The processor's current state, which is what the active slot holds, becomes
                   // the snapshot of the inactive one. It goes through storeSnapshot() so that the
                   // previous snapshot comes back when the copy is undone.
                   juce::XmlElement values ("AB");
                   QN_Plugin_Template::saveStateToXml (Processor, values);
                   storeSnapshot (std::move (values));
               });
}

void BrowserComponent::stepPreset (int direction)
{
    Processor.Programmatic_Change = true;

    // A missing "-Default-" preset is taken as the sign that the factory presets are not in place.
    // They are imported and the factory list is read before the step begins, so there are rows to
    // move through.
    if (! LoadSave::getFactoryDirectory().getChildFile ("-Default-." + PATCH_EXTENSION).exists())
    {
        FileManager::For_1_5_Factory_Preset_Import();
        auto& factory = activeSlot().factory;
        factory.scanBanks();
        factory.scanFolders();
        factory.scanPatches();
    }

    runAsStep ([this, direction]
               {
                   Knob_Panel->Set_Listen();
                   Processor.Restored_User_A = false;
                   Processor.Restored_User_B = false;

                   // The jump below is a row selection, and it loads a preset only while this flag
                   // is up. It is raised before the jumps and lowered again after them.
                   for (auto* list : lists())
                       list->Load_On_Select = true;

                   resetEdit (Change_AB);

                   const auto x = activeSlot();
                   auto& list = x.choiceList();
                   // Taken by reference: the "Default" test reads the name as it was before the
                   // jump, and the later assignment writes straight into the slot's own field.
                   auto& name = x.nameOf (x.userChoice);

                   // The folder may have changed since the list was read (another
                   // instance, a file manager): a step never lands on a preset
                   // that has gone. The selection follows its file.
                   list.scanPatches();

                   // From no choice ("Default") the first step lands on the
                   // "-Default-" row itself, so it steps once more.
                   const auto steps = ! x.userChoice && name == "Default" ? 2 : 1;
                   // From "Default" on the factory side this jumps twice in either direction; from
                   // any other name, or from a user preset, once.
                   for (int i = 0; i < steps; ++i)
                       list.jump_Patch (direction);

                   // An empty folder has nothing to step to.
                   if (list.getSelectedPatch() != juce::File())
                       name = list.Patch_Info["patch_name"];

                   // Lowered again so that later selections made by code do not load files.
                   // Opening the browser raises it through attachBrowserChildren().
                   for (auto* l : lists())
                       l->Load_On_Select = false;

                   Name_Refresh = true;
               });

    Name_Label->repaint();
    Knob_Panel->Undo_Redo_Image->repaint();
}

void BrowserComponent::undo()
{
    // The step under way is complete before it is undone.
    settleStep();

    const auto lists4 = lists();
    // One marked list is enough to clear the mark on all of them. This is done before the undo, so
    // the mark is already down when the restored state arrives.
    if (std::any_of (lists4.begin(), lists4.end(), [] (auto* l) { return l->Loaded_From_File; }))
        for (auto* list : lists4)
            list->Loaded_From_File = false;

    Undo_Manager_Ptr->undo();
    showUndoneOrRedone();
}

void BrowserComponent::redo()
{
    Processor.Programmatic_Change = true;
    // Pending values are recorded before the redo. If one of them really changed, it counts as a
    // new action, JUCE drops the redo history, and the redo() below then has nothing to do.
    settleStep();

    Undo_Manager_Ptr->redo();
    showUndoneOrRedone();
}

void BrowserComponent::showUndoneOrRedone()
{
    showABPicture();
    Knob_Panel->Set_Listen();
    // This runs after settleStep(), so the request is not handled at once but waits for the next
    // paint().
    Name_Refresh = true;
    Name_Label->repaint();
    Knob_Panel->Undo_Redo_Image->repaint();
}

void BrowserComponent::openOrCloseLists()
{
    FileManager::For_1_5_Factory_Preset_Import();
    Lock_Panel->All_setTransform();
    Set_Lock_Image();

    // Both dialogs are put away whether the browser is about to open or to close. The image
    // buffering is switched on once per dialog, and mouseEnter() may already have done it for the
    // save panel.
    for (PresetDialog* dialog : { static_cast<PresetDialog*> (Save_Panel.get()), static_cast<PresetDialog*> (Delete_Panel.get()) })
    {
        dialog->setVisible (false);
        if (! dialog->Background_Cached)
        {
            dialog->Back_Image->setBufferedToImage (true);
            dialog->Background_Cached = true;
        }
    }

    const auto x = activeSlot();
    auto& choice = x.choiceList();

    // The active slot's two lists decide the direction: if neither is visible the browser opens,
    // otherwise both are hidden.
    if (! x.factory.isVisible() && ! x.user.isVisible())
    {
        showListNow (choice);
        showListNow (*Lock_Tab);
        attachBrowserChildren();

        // With no preset selected the keyboard goes to the search box so that typing searches;
        // with one selected it goes to the list.
        if (x.rowOf (x.userChoice) == -1 && choice.Search_Box->isShowing())
            choice.Search_Box->grabKeyboardFocus();
        else if (choice.isShowing())
            choice.grabKeyboardFocus();
    }
    else
    {
        // Only the lists are hidden here. The tabs, file buttons and lock panel are detached by
        // paint() once it finds that a list has closed and none is visible.
        x.factory.setVisible (false);
        x.user.setVisible (false);
    }

    // The scan comes before the scroll, because the row number has to refer to the contents just
    // read.
    choice.scanBanks();
    choice.scanFolders();
    choice.scanPatches();
    choice.Patch_List->scrollToEnsureRowIsOnscreen (x.rowOf (x.userChoice));
}

void BrowserComponent::switchTab (bool user)
{
    const auto x = activeSlot();
    auto& shown = x.listOfKind (user);
    auto& hidden = x.listOfKind (! user);

    // The tab on display is kept in tabUser, whereas stepPreset() and copySlot() go by userChoice.
    x.tabUser = user;
    hidden.setVisible (false);
    shown.setAlpha (1.0f);
    shown.setVisible (true);
    shown.scanBanks();
    shown.scanFolders();
    shown.scanPatches();
    hidden.SearchBox_PatchMemo();

    if (x.rowOf (user) == -1 && shown.Search_Box->isShowing())
        shown.Search_Box->grabKeyboardFocus();
}

void BrowserComponent::importPreset()
{
    // One file dialog at a time: a second click while one is open does nothing.
    if (Import_Dialogs.isChoosing())
        return;

    // The target list is fixed when the dialog opens, not when a file is chosen, so a slot switch
    // in between does not redirect the import. The callback holds plain pointers, so the list and
    // this component must still exist when it runs.
    auto* list = &activeSlot().choiceList();

    Import_Dialogs.chooseFile ({ Import_Title, {}, "*." + PATCH_EXTENSION, false },
                               [this, list] (const juce::File& chosen)
                               {
                                   // A cancelled dialog delivers an empty File.
                                   if (chosen == juce::File())
                                       return;

                                   // Run as one step, so a single undo takes back the whole
                                   // import.
                                   runAsStep ([list, chosen] { list->loadFromFile (chosen, true); });
                               });
}

//==============================================================================
void BrowserComponent::Set_Lock_Image()
{
    // Read once, so the tab picture and all the lists are set from the same value even if the
    // atomic flag changes meanwhile.
    const auto open = Processor.Lock_Check.load();
    Lock_Tab->Inner_Button->setImage (Browser_Images[open ? Browser_Pic::Lock_Tab_Open : Browser_Pic::Lock_Tab_Closed], 1, false, true);
    Lock_Tab->Inner_Button->repaint();

    for (auto* list : lists())
        list->Lock_Open (open);
}

void BrowserComponent::showABPicture()
{
    Knob_Panel->AB_Image->setImage (Knob_Images[Change_AB == 1 ? Knob_Pic::AB_B_Lit : Knob_Pic::AB_A_Lit],
                                    juce::RectanglePlacement::stretchToFit);
}

void BrowserComponent::showListNow (juce::Component& c)
{
    // The fade is too short to see (a few milliseconds): the component shows at once.
    c.setAlpha (1.0f);
    c.setVisible (true);
}

bool BrowserComponent::anyListVisible() const
{
    const auto all = lists();
    return std::any_of (all.begin(), all.end(), [] (auto* l) { return l->isVisible(); });
}

void BrowserComponent::hideAllLists()
{
    for (auto* list : lists())
        if (list->isVisible())
            list->setVisible (false);
}

void BrowserComponent::attachBrowserChildren()
{
    // While the browser is open, a row the user picks loads its preset.
    Processor.Programmatic_Change = true;
    for (auto* list : lists())
        list->Load_On_Select = true;

    for (juce::Component* c : { (juce::Component*) Factory_Tab_Area.get(), (juce::Component*) User_Tab_Area.get(),
                                (juce::Component*) Save_Area.get(), (juce::Component*) Delete_Area.get(),
                                (juce::Component*) Import_Area.get(), (juce::Component*) Export_Area.get(),
                                (juce::Component*) Lock_Tab.get() })
        if (c->getParentComponent() != this || ! c->isVisible())
            addAndMakeVisible (c);

    if (Processor.Lock_Check.load())
    {
        // Adding and showing are separate because the panel can already be a child yet hidden;
        // setVisible() below covers that case.
        if (Lock_Panel->getParentComponent() != this)
            addAndMakeVisible (*Lock_Panel);
        Lock_Panel->setVisible (true);
        Lock_Panel->Add_Component();
        if (Restore_Area->getParentComponent() != this)
            addAndMakeVisible (*Restore_Area);
        Restore_Area->setVisible (true);
    }
    else if (Lock_Panel->getParentComponent() == this)
    {
        // The panel's own parts are taken down before it is detached. Removing a child does not
        // delete it: the owning pointers keep both components for the next opening.
        Lock_Panel->Remove_Component();
        removeChildComponent (Lock_Panel.get());
        removeChildComponent (Restore_Area.get());
    }
}

void BrowserComponent::detachBrowserChildren()
{
    for (juce::Component* c : { (juce::Component*) Factory_Tab_Area.get(), (juce::Component*) User_Tab_Area.get(),
                                (juce::Component*) Save_Area.get(), (juce::Component*) Delete_Area.get(),
                                (juce::Component*) Import_Area.get(), (juce::Component*) Export_Area.get(),
                                (juce::Component*) Lock_Tab.get() })
        removeChildComponent (c);

    // No parent check is needed here, since JUCE ignores a request to remove a component that is
    // not a child.
    Lock_Panel->Remove_Component();
    removeChildComponent (Lock_Panel.get());
    removeChildComponent (Restore_Area.get());
}

//==============================================================================
// Pointer and keys.

void BrowserComponent::mouseEnter (const juce::MouseEvent&)
{
    // The event itself is not used. Each test asks where the pointer is now, so one handler can
    // serve all the buttons and prepare panels before they are clicked.
    auto& panel = *Knob_Panel;

    if (isOver (*panel.Save_Button) && ! Save_Panel->Background_Cached)
    {
        Save_Panel->Back_Image->setBufferedToImage (true);
        Save_Panel->Background_Cached = true;
    }

    if (isOver (*Name_Area))
    {
        for (auto* list : lists())
        {
            if (! list->Background_Cached)
            {
                list->Background_Image->setBufferedToImage (true);
                list->Background_Cached = true;
            }
        }
    }

    if (isOver (*panel.Menu_Button) || isOver (*panel.Menu_Title_Button) || isOver (*panel.Update_Button))
    {
        // The transform is set on every entry, the image buffering only on the first.
        Menu_Panel->All_setTransform();
        if (! Menu_Panel->Images_Cached)
        {
            Menu_Panel->Back_Image->setBufferedToImage (true);
            Menu_Panel->Images_Cached = true;
        }
    }

    if (isOver (*panel.Save_Button) || isOver (*Save_Area))
        Save_Panel->Image_Load();
    if (isOver (*Delete_Area))
        Delete_Panel->Image_Load();

    // The lists close before a slot switch.
    if (isOver (*panel.A_Button) || isOver (*panel.B_Button))
        hideAllLists();
}

void BrowserComponent::mouseExit (const juce::MouseEvent&)
{
    auto& panel = *Knob_Panel;
    const auto& undoRedo = panel.Undo_Redo_Image->getImage();
    const auto shows = [this, &undoRedo] (std::initializer_list<int> members)
    {
        // JUCE images compare equal when they share the same pixel data, so this asks which
        // picture is on display without comparing pixels.
        for (auto m : members)
            if (undoRedo == Knob_Images[m])
                return true;
        return false;
    };

    // The next paint puts the state picture back.
    if (! isOver (*panel.Undo_Button) && shows ({ Knob_Pic::Undo_Pressed, Knob_Pic::Undo_Pressed_Redo }))
        panel.Undo_Redo_Image->repaint();
    if (! isOver (*panel.Redo_Button) && shows ({ Knob_Pic::Redo_Pressed, Knob_Pic::Redo_Pressed_Undo }))
        panel.Undo_Redo_Image->repaint();

    const auto& ab = panel.AB_Image->getImage();
    const auto aPressed = ab == Knob_Images[Knob_Pic::AB_A_Pressed] || ab == Knob_Images[Knob_Pic::AB_A_Pressed_B_Lit];
    const auto bPressed = ab == Knob_Images[Knob_Pic::AB_B_Pressed] || ab == Knob_Images[Knob_Pic::AB_B_Pressed_A_Lit];
    // Leaving a pressed button puts the plain A or B picture back. Each button has two pressed
    // pictures, depending on which slot is lit, so both are tested above.
    if ((! isOver (*panel.A_Button) && aPressed) || (! isOver (*panel.B_Button) && bPressed))
        showABPicture();
}

void BrowserComponent::mouseDown (const juce::MouseEvent&)
{
    auto& panel = *Knob_Panel;
    const auto show = [&panel, this] (juce::ImageComponent& image, int member)
    { image.setImage (Knob_Images[member], juce::RectanglePlacement::stretchToFit); };

    // The picture shows the press and the lit slot together: with B active (Change_AB is 1),
    // holding A gives AB_A_Pressed_B_Lit, and holding B gives AB_B_Pressed.
    if (isHeldOn (*panel.A_Button))
        show (*panel.AB_Image, Change_AB == 1 ? Knob_Pic::AB_A_Pressed_B_Lit : Knob_Pic::AB_A_Pressed);
    if (isHeldOn (*panel.B_Button))
        show (*panel.AB_Image, Change_AB == 1 ? Knob_Pic::AB_B_Pressed : Knob_Pic::AB_B_Pressed_A_Lit);

    // With nothing to undo the picture stays as it is. Otherwise the variant depends on whether
    // redo is available too, so pressing one half does not change how the other half looks.
    if (isOver (*panel.Undo_Button) && Undo_Manager_Ptr->canUndo())
        show (*panel.Undo_Redo_Image, Undo_Manager_Ptr->canRedo() ? Knob_Pic::Undo_Pressed_Redo : Knob_Pic::Undo_Pressed);
    if (isOver (*panel.Redo_Button) && Undo_Manager_Ptr->canRedo())
        show (*panel.Undo_Redo_Image, Undo_Manager_Ptr->canUndo() ? Knob_Pic::Redo_Pressed_Undo : Knob_Pic::Redo_Pressed);
}

void BrowserComponent::mouseUp (const juce::MouseEvent&)
{
    auto& panel = *Knob_Panel;

    // Releasing over one of these ends the programmatic change that their handlers announce.
    // Released anywhere else, the flag keeps its value.
    for (auto* b : { panel.Prev_Button.get(), panel.Next_Button.get(), panel.A_Button.get(), panel.B_Button.get(),
                     panel.Undo_Button.get(), panel.Redo_Button.get() })
    {
        if (isOver (*b))
        {
            Processor.Programmatic_Change = false;
            return;
        }
    }
}

bool BrowserComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Returning false passes the key on to other handlers. Escape closes one layer per press, in
    // the order tested below: with the delete panel over an open list, the first press closes the
    // panel and the second hides the lists.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || ! isVisible())
        return false;

    if (Menu_Panel->isVisible())
    {
        Menu_Panel->Is_Open = false;
        Menu_Panel->triggerAnimation();
        return true;
    }

    if (Delete_Panel->isVisible())
    {
        Delete_Panel->Close();
        return true;
    }

    if (anyListVisible())
    {
        for (auto* list : lists())
            list->setVisible (false);
        return true;
    }

    return false;
}

//==============================================================================
// Notifications of the save and delete panels.

void BrowserComponent::fileSaved (juce::File file)
{
    // The save belongs to this step, not to the one before it.
    const auto pressed = std::exchange (Save_Panel->Save_Pressed, false);

    runAsStep ([this, file, pressed]
               {
                   // The flag was lowered before the step so that the opening settle could not act
                   // on it; raised again here, it is seen by the closing settle, inside the save's
                   // own transaction.
                   Save_Panel->Save_Pressed = pressed;
                   const auto x = activeSlot();
                   auto& user = x.user;

                   // A saved preset is selected in the user list, so the slot's choice moves there
                   // even if a factory preset was active.
                   x.userChoice = true;
                   user.Patch_List->deselectAllRows();
                   user.Folder_List->deselectAllRows();
                   user.Bank_List->deselectAllRows();
                   // A search typed before saving could hide the new preset's row,
                   // and the name follows the row: the whole list is shown.
                   user.Search_Box->setText ({}, false);
                   user.scanBanks();
                   user.scanFolders();
                   user.scanPatches();
                   user.Folder_List->selectRow (1, true);
                   user.List_Kind = 1;

                   // The index is valid only for the list just scanned. If the file is not in it,
                   // indexOf() gives -1 and no preset row is selected.
                   const auto row = user.Patch_Model->Files.indexOf (file);
                   if (row >= 0)
                       user.Patch_List->selectRow (row, true);
               });
}

void BrowserComponent::fileDeleted (juce::File)
{
    // Each user list is tried in turn as the one deleted from, and a hidden one is skipped. The
    // deleted file is not needed, since the visible list is read again from disk.
    for (auto [deletedIn, other] : { std::pair { UserA.get(), UserB.get() }, std::pair { UserB.get(), UserA.get() } })
    {
        if (! deletedIn->isVisible())
            continue;

        deletedIn->scanBanks();
        deletedIn->scanFolders();
        deletedIn->scanPatches();
        deletedIn->Patch_List->deselectAllRows();
        deletedIn->Search_Box->setVisible (true);
        deletedIn->Search_Trigger->setVisible (false);
        if (deletedIn->Search_Box->isShowing())
            deletedIn->Search_Box->grabKeyboardFocus();
        deletedIn->Keep_Memo_Once = true;

        // Both user lists give up their selection mark, also the one in the other slot, so
        // openDeletePanel() refuses to open until a preset is selected again.
        for (auto* user : { deletedIn, other })
        {
            user->User_Patch_Selected = false;
            user->Action_Bar_Image->setImage (Browser_Images[Browser_Pic::Action_Bar_Dimmed],
                                              juce::RectanglePlacement::stretchToFit);
        }
    }
}

//==============================================================================
// Paint steps and the re-layout notice.

void BrowserComponent::paint (juce::Graphics&)
{
    if (Processor.State_Restored.load())
    {
        // The host has restored a state: the tree is a new object (the
        // listener registration moves with the handle).
        State_Tree = Processor.Param_State.state;

        // Presets may have come or gone since the lists were read.
        for (auto* list : lists())
            list->scanPatches();

        // Runs after State_Tree points at the restored tree and the lists are fresh. The flag is
        // lowered only afterwards, and the name request raised here is met further down in this
        // same paint unless the selector is open.
        Valuetree_Init();
        Processor.State_Restored = false;
        Name_Refresh = true;
        showABPicture();
    }

    // While the selector is open, the name, Patch_Paint() and the undo/redo buttons are left
    // alone; a pending Name_Refresh stays raised until a later paint.
    if (! Processor.Selector_Open.load())
    {
        if (Name_Refresh)
            Refresh_Name();
        Patch_Paint();
        setUndoRedoButtons();
    }

    const auto all = lists();
    const auto closed = std::any_of (all.begin(), all.end(), [] (auto* l) { return l->Panel_Closed; });
    // A closed list alone is not enough: switching tabs hides one list and shows the other, and
    // the browser must then keep its buttons.
    if (closed && ! anyListVisible())
    {
        for (auto* list : all)
            list->Load_On_Select = false;
        detachBrowserChildren();
        Processor.Programmatic_Change = false;
    }
    // Cleared on every paint, so a closing is considered once and a tab switch leaves no mark
    // behind for later.
    for (auto* list : all)
        list->Panel_Closed = false;
}

juce::String BrowserComponent::relayoutNotice() const
{
    // A layout switch takes precedence over the percentage and keeps this text until
    // timerCallback() lowers the flag.
    if (Processor.Layout_Switched.load())
        return "Mode Change";

    // The difference from the fitting scale is added to 1, not taken as a ratio: at scale 1.0 with
    // a fitting scale of 0.8 it shows 120%, and at the fitting scale itself always 100%.
    const auto percent = juce::roundToInt ((Processor.Current_UI_Scale.load() + 1.0f - Processor.Fit_UI_Scale.load()) * 100.0f);
    return "Resize : " + juce::String (percent) + "%";
}

void BrowserComponent::paintOverChildren (juce::Graphics& g)
{
    First_Paint_Done = 1;

    // Starting a running timer restarts it, so during a series of size changes the notice lasts
    // until Relayout_Notice_Ms after the latest one.
    if (Processor.Hide_Displays.load())
        startTimer (Relayout_Notice_Ms);

    if (isTimerRunning())
    {
        // Drawn after the children, this fill covers them all while the timer runs.
        g.fillAll (juce::Colour (0xff0b1214));
        g.setColour (juce::Colours::white);
        g.setFont (QN_Font::Balo_Semi.get().withPointHeight (19.0f * Processor.Current_UI_Scale.load()));
        g.drawText (relayoutNotice(), getLocalBounds(), juce::Justification::centred, true);
        Processor.Hide_Displays = false;
        // Asks for another frame while the notice is up. This ends when timerCallback() stops the
        // timer, as the block is then skipped.
        repaint();
    }

    if (Processor.Debug_View.load())
    {
        const auto s = Processor.Current_UI_Scale.load();
        DeveloperOverlay::drawBrowserPart (g, browserFacts(), s);
        // Only the overlay's own area is requested again, so the debug view keeps updating without
        // redrawing the whole editor.
        repaint (DeveloperOverlay::browserRepaintArea (s));
    }
}

DeveloperOverlay::BrowserFacts BrowserComponent::browserFacts() const
{
    DeveloperOverlay::BrowserFacts f;
    f.changeAB = Change_AB;
    f.factoryOrUserA = Factory_or_UserA;
    f.factoryOrUserB = Factory_or_UserB;
    f.nameFactoryA = PatchName_Factory_A;
    f.nameUserA = PatchName_User_A;
    f.nameFactoryB = PatchName_Factory_B;
    f.nameUserB = PatchName_User_B;
    f.rowFactoryA = PatchSelect_Factory_A;
    f.rowUserA = PatchSelect_User_A;
    f.rowFactoryB = PatchSelect_Factory_B;
    f.rowUserB = PatchSelect_User_B;
    return f;
}

void BrowserComponent::timerCallback()
{
    // Lowered only when the notice is over, so its text cannot change from the mode message to a
    // percentage halfway through.
    Processor.Layout_Switched = false;
    // JUCE timers repeat until stopped; stopping here makes it a one-shot, and isTimerRunning() is
    // what keeps the notice on screen.
    stopTimer();
    // The notice goes at the next paint, even when nothing else repaints.
    repaint();
}
