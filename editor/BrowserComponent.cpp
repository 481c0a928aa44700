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
    area->setAlpha (0.0f);
    area->addListener (&listener);
    area->setWantsKeyboardFocus (false);
    return area;
}

/** The control panel's buttons whose pictures differ between the layouts:
    knob-bank pictures for on, off and pressed. */
struct Reskin
{
    std::unique_ptr<On_Off_Push_Image_Button> Knob_Panel_Stand_In::*button;
    std::array<int, 3> normal, alternative;
};

const Reskin reskins[] = {
    { &Knob_Panel_Stand_In::EXT1_Button,
      { Knob_Pic::SC_Internal_On, Knob_Pic::SC_Internal_Off, Knob_Pic::SC_Internal_Pressed },
      { Knob_Pic::Alt_SC_Internal_On, Knob_Pic::Alt_SC_Internal_Off, Knob_Pic::Alt_SC_Internal_Pressed } },
    { &Knob_Panel_Stand_In::EXT2_Button,
      { Knob_Pic::SC_External_On, Knob_Pic::SC_External_Off, Knob_Pic::SC_External_Pressed },
      { Knob_Pic::Alt_SC_External_On, Knob_Pic::Alt_SC_External_Off, Knob_Pic::Alt_SC_External_Pressed } },
    { &Knob_Panel_Stand_In::SC_Listen_Button,
      { Knob_Pic::SC_Listen_On, Knob_Pic::SC_Listen_Off, Knob_Pic::SC_Listen_Pressed },
      { Knob_Pic::Alt_SC_Listen_On, Knob_Pic::Alt_SC_Listen_Off, Knob_Pic::Alt_SC_Listen_Pressed } },
    // The layout switch shows the same picture on and off.
    { &Knob_Panel_Stand_In::Layout_Switch,
      { Knob_Pic::Layout_Wave, Knob_Pic::Layout_Wave, Knob_Pic::Layout_Wave_Pressed },
      { Knob_Pic::Expand, Knob_Pic::Expand, Knob_Pic::Expand_Pressed } },
};
} // namespace

BrowserComponent::BrowserComponent (QN_Plugin_Template& processor)
    : Processor (processor),
      State_Tree (processor.Param_State.state),
      Undo_Manager_Ptr (&processor.Undo_Manager)
{
    Knob_Panel = std::make_unique<Knob_Panel_Stand_In> (Processor);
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

    int kind = 0;
    for (auto* list : { &FactoryA, &UserA, &FactoryB, &UserB })
    {
        *list = std::make_unique<Patch_List_Stand_In>();
        auto& l = **list;
        l.List_Kind = kind;
        l.Search_Box.setLookAndFeel (&Search_Colours);
        l.Patch_List.setLookAndFeel (&List_Look);
        l.setAlpha (0.0f);
        l.scanBanks();
        l.scanFolders();
        l.scanPatches();
        kind = 1 - kind;
    }

    Name_Area = clickArea (*this);
    Factory_Tab_Area = clickArea (*this);
    User_Tab_Area = clickArea (*this);

    Menu_Panel = std::make_unique<Menu_Stand_In> (Processor);
    Menu_Panel->setAlwaysOnTop (true);
    Save_Panel = std::make_unique<Dialog_Stand_In>();
    Save_Panel->setAlwaysOnTop (true);
    Delete_Panel = std::make_unique<Dialog_Stand_In>();
    Delete_Panel->setAlwaysOnTop (true);

    Save_Area = clickArea (*this);
    Delete_Area = clickArea (*this);
    Export_Area = clickArea (*this);
    Import_Area = clickArea (*this);

    Lock_Tab = std::make_unique<On_Off_Push_Image_Button> (1);
    Lock_Tab->Inner_Button->Image_Mode = 1;
    Lock_Tab->setAlpha (0.0f);
    Lock_Tab->Inner_Button->addListener (this);

    Lock_Panel = std::make_unique<Lock_Panel_Stand_In>();
    Restore_Area = clickArea (*this);

    // Back to front. The browser's click areas, the lock tab and the lock
    // column become children only while a preset list is open.
    addAndMakeVisible (*Knob_Panel);
    addAndMakeVisible (*Name_Label);
    for (auto* list : { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() })
        addChildComponent (*list);
    addAndMakeVisible (*Name_Area);
    addChildComponent (*Save_Panel);
    addChildComponent (*Delete_Panel);
    addChildComponent (*Menu_Panel);

    // The stored rows are selected without loading their presets.
    for (auto* list : { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() })
        list->Load_On_Select = false;

    Valuetree_Init();
    State_Tree.addListener (this);

    Knob_Panel->AB_Image->setImage (Knob_Images[Change_AB == 1 ? Knob_Pic::AB_B_Lit : Knob_Pic::AB_A_Lit],
                                    juce::RectanglePlacement::stretchToFit);

    Save_Panel->Is_Open = false;
    Delete_Panel->Is_Open = false;
    Menu_Panel->Is_Open = false;

    addMouseListener (this, true);
    addKeyListener (this);
    First_Paint_Done = 0;
}

BrowserComponent::~BrowserComponent()
{
    stopTimer();
    State_Tree.removeListener (this);
    removeKeyListener (this);
    removeMouseListener (this);
}

void BrowserComponent::Set_UI_Type (int type, int shift)
{
    UI_Type = type;
    Knob_Panel->UI_Type = type;
    Knob_Panel->Layout_Shift = shift;

    const auto& bank = Knob_Panel->Knob_Images;
    for (const auto& r : reskins)
    {
        auto& button = *(Knob_Panel.get()->*r.button);
        const auto& pictures = type == 1 ? r.normal : r.alternative;
        button.Inner_Button->setImage (bank[pictures[0]], bank[pictures[1]], bank[pictures[2]], true);
        button.On_Image = bank[pictures[0]];
        button.Off_Image = bank[pictures[1]];
        button.Pressed_Image = bank[pictures[2]];
    }

    Menu_Panel->Y_Offset = UI_Type == 1 ? 82 : 0;

    for (auto* list : { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() })
    {
        list->UI_Type = UI_Type;
        list->Image_Shift = UI_Type == 1 ? 0 : -56;
        list->List_Shift = UI_Type == 1 ? 0 : -71;
    }
}

void BrowserComponent::Set_Anime_OnOff()
{
    // The four model selectors of the control panel and the faded children of
    // the save and delete panels follow the option; they come with those panels.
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
    l.lockTab = { scaled (548.0f, s), scaled (normal ? 257.0f : 219.0f, s), (int) (0.5f * s * tabWidth + 1.0f),
                  (int) (s * 0.5f * tabHeight + 1.0f) };
    l.lockPanel = box (590.0f, normal ? 77.0f : 52.0f, 150.0f, 350.0f, s);
    l.restoreArea = box (598.0f, normal ? 395.0f : 348.0f, 140.0f, 20.0f, s);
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

    if (First_Paint_Done > 0)
        Processor.Hide_Displays = true;

    const auto l = layoutFor (s, UI_Type, getLocalBounds());

    Knob_Panel->setBounds (l.knobPanel);
    Knob_Panel->All_setResize();

    for (auto* list : { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() })
    {
        list->setBounds (l.lists);
        list->All_setTransform();
    }

    Lock_Tab->setBounds (l.lockTab);
    Lock_Panel->setBounds (l.lockPanel);
    Restore_Area->setBounds (l.restoreArea);

    Name_Label->setFont (QN_Font::Balo.get().withPointHeight ((float) nameFontHeight (s)));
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
    for (auto* list : { FactoryA.get(), UserA.get(), FactoryB.get(), UserB.get() })
        list->setTransform (juce::AffineTransform::scale (s));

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

    // The lists select the stored rows (without loading) once they are built.
}

void BrowserComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != State_Tree)
        return;

    const auto value = tree.getProperty (property);

    if (property == ID::Undo_Change_AB)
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
    // The row properties select their list's row; the row mirrors follow at the next paint.
}

void BrowserComponent::paint (juce::Graphics&)
{
}

juce::String BrowserComponent::relayoutNotice() const
{
    if (Processor.Layout_Switched.load())
        return "Mode Change";

    const auto percent = juce::roundToInt ((Processor.Current_UI_Scale.load() + 1.0f - Processor.Fit_UI_Scale.load()) * 100.0f);
    return "Resize : " + juce::String (percent) + "%";
}

void BrowserComponent::paintOverChildren (juce::Graphics& g)
{
    First_Paint_Done = 1;

    if (Processor.Hide_Displays.load())
        startTimer (Relayout_Notice_Ms);

    if (isTimerRunning())
    {
        g.fillAll (juce::Colour (0xff0b1214));
        g.setColour (juce::Colours::white);
        g.setFont (QN_Font::Balo_Semi.get().withPointHeight (19.0f * Processor.Current_UI_Scale.load()));
        g.drawText (relayoutNotice(), getLocalBounds(), juce::Justification::centred, true);
        Processor.Hide_Displays = false;
        repaint();
    }

    if (Processor.Debug_View.load())
    {
        const auto s = Processor.Current_UI_Scale.load();
        DeveloperOverlay::drawBrowserPart (g, browserFacts(), s);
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

void BrowserComponent::buttonClicked (juce::Button*)
{
    // The top bar's and the browser's actions come with the preset browser.
}

void BrowserComponent::timerCallback()
{
    Processor.Layout_Switched = false;
    stopTimer();
    // The notice goes at the next paint, even when nothing else repaints.
    repaint();
}

bool BrowserComponent::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}
