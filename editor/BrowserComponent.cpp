/*
 * Builds the preset browser's main content, wires its parts to one another and to the processor's
 * state, and places them for a UI scale. The constructor creates the panels, the four lists and
 * the click areas, reads the stored browser state, and only then starts listening to the tree.
 * Set_UI_Type() stores the layout variant, which All_setTransform() passes to layoutFor() together
 * with the processor's current scale. layoutFor() computes rectangles and touches no component, so
 * All_setTransform() alone applies them. The destructor undoes the listener, callback and
 * look-and-feel links while both ends still exist.
 */
#include "editor/BrowserComponent.h"

#include "core/Constants.h"
#include "core/PluginProcessor.h"
#include "editor/EditorGeometry.h"

namespace
{
/** An invisible click area over artwork: no look of its own, no keyboard focus. */
std::unique_ptr<juce::TextButton> clickArea (juce::Button::Listener& listener)
{
    auto area = std::make_unique<juce::TextButton>();
    // Transparent, not hidden: JUCE still sends clicks to a visible component with alpha 0,
    // whereas setVisible (false) would stop them.
    area->setAlpha (0.0f);
    area->addListener (&listener);
    area->setWantsKeyboardFocus (false);
    return area;
}
} // namespace

BrowserComponent::BrowserComponent (QN_Plugin_Template& processor)
    : Processor (processor),
      State_Tree (processor.Param_State.state),
      Undo_Manager_Ptr (&processor.Undo_Manager)
{
    Knob_Panel = std::make_unique<KnobMaster> (Processor);
    // One listener serves all these buttons, so buttonClicked() has to tell them apart by pointer.
    // The buttons belong to Knob_Panel, which must exist before this loop.
    for (auto* b : { Knob_Panel->Undo_Button.get(), Knob_Panel->Redo_Button.get(), Knob_Panel->Prev_Button.get(),
                     Knob_Panel->Next_Button.get(), Knob_Panel->A_Button.get(), Knob_Panel->B_Button.get(),
                     Knob_Panel->Copy_Button.get(), Knob_Panel->Save_Button.get(), Knob_Panel->Menu_Button.get(),
                     Knob_Panel->Menu_Title_Button.get(), Knob_Panel->Update_Button.get() })
        b->addListener (this);

    Name_Label = std::make_unique<juce::Label>();
    Name_Label->setJustificationType (juce::Justification::centred);
    Name_Label->setEditable (false, false, false);
    Name_Label->setColour (juce::Label::textColourId, PatchName_Color);
    Name_Label->setLookAndFeel (&Label_Colours);
    Name_Label->setText ("A:Fact Default", juce::dontSendNotification);
    Name_Label->setBufferedToImage (true);

    List_Look.Scrollbar_Width = 5;

    // The loop runs over the addresses of the owning members because they are still empty here:
    // the first dereference reaches the member to fill, the second the browser just made.
    for (auto* list : { &FactoryA, &UserA, &FactoryB, &UserB })
    {
        const auto user = list == &UserA || list == &UserB;
        *list = std::make_unique<PatchBrowser> (Processor, user);
        auto& l = **list;
        l.Folder_List->selectRow (user ? 1 : 0, true);
        l.List_Kind = user ? 1 : 0;
        l.Search_Box->setLookAndFeel (&Search_Colours);
        l.Patch_List->setLookAndFeel (&List_Look);
        l.setAlpha (0.0f);
        // The scans come before Valuetree_Init() further down, which selects the stored rows in
        // these lists and so needs them filled.
        l.scanBanks();
        l.scanFolders();
        l.scanPatches();
        // A load the user asks for in a list is one undo step.
        l.Load_Step = [this] (const std::function<void()>& load) { runAsStep (load, true); };
    }

    Name_Area = clickArea (*this);
    Factory_Tab_Area = clickArea (*this);
    User_Tab_Area = clickArea (*this);

    Menu_Panel = std::make_unique<Menu_Section> (Processor);
    Menu_Panel->setAlwaysOnTop (true);

    Save_Panel = std::make_unique<SaveSection> (Processor);
    Save_Panel->Save_Listener = this;
    Save_Panel->setAlwaysOnTop (true);

    Delete_Panel = std::make_unique<DeleteSection> (Processor);
    Delete_Panel->Delete_Listeners.add (this);
    // The Delete key counts in the two user lists only.
    for (auto* user : { UserA.get(), UserB.get() })
        for (auto* model : { user->Patch_Model.get(), user->Bank_Model.get(), user->Folder_Model.get() })
            model->Delete_Listener = Delete_Panel.get();
    Delete_Panel->setAlwaysOnTop (true);

    Save_Area = clickArea (*this);
    Delete_Area = clickArea (*this);
    Export_Area = clickArea (*this);
    Import_Area = clickArea (*this);

    Lock_Tab = std::make_unique<On_Off_Push_Image_Button> (1);
    Lock_Tab->Inner_Button->Image_Mode = 1;
    Lock_Tab->setAlpha (0.0f);
    Lock_Tab->Inner_Button->addListener (this);

    Lock_Panel = std::make_unique<Browser_Lock> (Processor);
    Restore_Area = clickArea (*this);

    // Back to front. The browser's click areas, the lock tab and the lock
    // column become children only while a preset list is open.
    addAndMakeVisible (*Knob_Panel);
    addAndMakeVisible (*Name_Label);
    for (auto* list : lists())
        addChildComponent (*list);
    addAndMakeVisible (*Name_Area);
    addChildComponent (*Save_Panel);
    addChildComponent (*Delete_Panel);
    addChildComponent (*Menu_Panel);

    // The stored rows are selected without loading their presets.
    for (auto* list : lists())
        list->Load_On_Select = false;

    // The stored state is read before this object listens to the tree, so nothing done while
    // restoring it comes back through valueTreePropertyChanged().
    Valuetree_Init();
    State_Tree.addListener (this);

    showABPicture();

    Save_Panel->Is_Open = false;
    Delete_Panel->Is_Open = false;
    Menu_Panel->Is_Open = false;

    // With true, mouse events of all nested children arrive here too, not just those on the
    // component's own surface.
    addMouseListener (this, true);
    addKeyListener (this);
    // While this is 0, All_setTransform() does not raise Hide_Displays, so the layout passes
    // before the first paint do not count as re-layouts.
    First_Paint_Done = 0;
}

BrowserComponent::~BrowserComponent()
{
    stopTimer();
    // False leaves the components where they are instead of jumping them to their final positions
    // during teardown.
    Animator.cancelAllAnimations (false);
    State_Tree.removeListener (this);
    removeKeyListener (this);
    removeMouseListener (this);

    for (auto* list : lists())
    {
        // The callback captures this object, so it is dropped before the members go.
        list->Load_Step = nullptr;
        list->Search_Box->setLookAndFeel (nullptr);
        list->Patch_List->setLookAndFeel (nullptr);
    }
    Name_Label->setLookAndFeel (nullptr);
}

// Gives non-owning pointers in the order factory A, user A, factory B, user B. They are null until
// the constructor's list loop has run, so call it only after that.
std::array<PatchBrowser*, 4> BrowserComponent::lists() const
{
    return { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() };
}

// Only type 1 counts as normal here; any other value gets the alternative offsets. The bounds set
// by this class follow with the next All_setTransform(), since nothing is laid out here.
void BrowserComponent::Set_UI_Type (int type, int shift)
{
    UI_Type = type;
    Knob_Panel->Set_UI_Type (type, shift);

    Menu_Panel->Y_Offset = UI_Type == 1 ? 82 : 0;

    for (auto* list : lists())
    {
        list->UI_Type = UI_Type;
        list->Image_Shift = UI_Type == 1 ? 0 : -56;
        list->List_Shift = UI_Type == 1 ? 0 : -71;
    }
}

void BrowserComponent::Set_Anime_OnOff()
{
    for (auto* selector : Knob_Panel->Selectors())
        selector->Set_Anime_OnOff();

    // A panel on screen keeps its parts as they are; the option applies from its next opening.
    for (PresetDialog* dialog : { static_cast<PresetDialog*> (Save_Panel.get()), static_cast<PresetDialog*> (Delete_Panel.get()) })
        if (! dialog->isVisible())
            dialog->Set_Anime_OnOff();
}

BrowserComponent::Layout BrowserComponent::layoutFor (float s, int uiType, juce::Rectangle<int> area)
{
    using EditorGeometry::box;
    using EditorGeometry::scaled;

    const auto normal = uiType == 1;
    const auto* tab = Artwork::findMember (Artwork::Bank::Browser, Browser_Pic::Lock_Tab_Closed);
    const auto tabWidth = tab != nullptr ? (float) tab->width : 0.0f;
    const auto tabHeight = tab != nullptr ? (float) tab->height : 0.0f;
    const auto barY = normal ? 450.0f : 393.0f;

    Layout l;
    l.knobPanel = area.withZeroOrigin();
    l.lists = { 0, 28, 870, 590 };
    // The tab takes half its artwork's pixel size times the scale, plus one pixel, truncated: a
    // picture 40 pixels wide at scale 1.5 gives 0.5 * 1.5 * 40 + 1 = 31. Without the artwork both
    // sides come out as 1 pixel.
    l.lockTab = { scaled (548.0f, s), scaled (normal ? 257.0f : 219.0f, s), (int) (0.5f * s * tabWidth + 1.0f),
                  (int) (s * 0.5f * tabHeight + 1.0f) };
    l.lockPanel = box (590.0f, normal ? 77.0f : 52.0f, 150.0f, 350.0f, s);
    l.restoreArea = box (598.0f, normal ? 395.0f : 348.0f, 140.0f, 20.0f, s);
    // Adding 0.3 before truncating rounds x up only from a fraction of about 0.7: scale 1.25 gives
    // 428.75 + 0.3, so 429, while scale 1.5 gives 514.5 + 0.3, so 514.
    l.nameLabel = { (int) (343.0f * s + 0.3f), scaled (10.0f, s), scaled (205.0f, s), scaled (20.0f, s) };
    l.nameArea = box (348.0f, 1.0f, 197.0f, 34.0f, s);
    l.popUps = area.withZeroOrigin();
    l.factoryTab = box (321.0f, 38.0f, 110.0f, 25.0f, s);
    l.userTab = box (456.0f, 38.0f, 110.0f, 25.0f, s);
    l.saveArea = box (303.0f, barY, 68.0f, 24.0f, s);
    l.deleteArea = box (374.0f, barY, 68.0f, 24.0f, s);
    l.importArea = box (445.0f, barY, 68.0f, 24.0f, s);
    l.exportArea = box (517.0f, barY, 68.0f, 24.0f, s);
    return l;
}

void BrowserComponent::All_setTransform()
{
    const auto s = Processor.Current_UI_Scale.load();

    // Raised before any child is laid out, and not lowered in this method. The check at the end
    // reads the same flag.
    if (First_Paint_Done > 0)
        Processor.Hide_Displays = true;

    const auto l = layoutFor (s, UI_Type, getLocalBounds());

    Knob_Panel->setBounds (l.knobPanel);
    Knob_Panel->All_setResize();

    for (auto* list : lists())
    {
        // These bounds stay the same at every scale. The transform set below also scales the
        // position: at 1.5 the list's top moves from 28 to 42 and its 870 by 590 becomes 1305 by
        // 885.
        list->setBounds (l.lists);
        list->All_setTransform();
    }

    Lock_Tab->setBounds (l.lockTab);
    Lock_Panel->setBounds (l.lockPanel);
    Restore_Area->setBounds (l.restoreArea);

    Name_Label->setFont (QN_Font::Balo.get().withPointHeight ((float) nameFontHeight (s)));
    // Component bounds are whole pixels, so the transform supplies the upward shift of 0.9 pixel.
    Name_Label->setTransform (juce::AffineTransform::translation (0.0f, -0.9f));
    Name_Label->setBounds (l.nameLabel);
    Name_Area->setBounds (l.nameArea);

    for (auto* popUp : std::initializer_list<juce::Component*> { Save_Panel.get(), Delete_Panel.get(), Menu_Panel.get() })
        popUp->setBounds (l.popUps);

    Factory_Tab_Area->setBounds (l.factoryTab);
    User_Tab_Area->setBounds (l.userTab);
    Save_Area->setBounds (l.saveArea);
    Delete_Area->setBounds (l.deleteArea);
    Import_Area->setBounds (l.importArea);
    Export_Area->setBounds (l.exportArea);

    // The lists are laid out once in base units and drawn scaled.
    for (auto* list : lists())
        list->setTransform (juce::AffineTransform::scale (s));

    // Open panels refresh their scale-dependent parts here, after the new bounds are set. Hidden
    // ones are skipped.
    if (Processor.Hide_Displays.load())
    {
        if (Save_Panel->isVisible())
            Save_Panel->Image_Load();
        if (Delete_Panel->isVisible())
            Delete_Panel->Image_Load();
        if (Menu_Panel->isVisible())
            Menu_Panel->All_setTransform();
    }
}

