// The value label and its editor.

#include "ControlTestSupport.h"

#include "controls/Center_TextEditor.h"
#include "controls/CustomLabel.h"
#include "controls/LabelLookAndFeel.h"
#include "core/Constants.h"

namespace
{
/** A value label as a control holds it, on the screen so that it can be edited. */
struct LabelRig : juce::Label::Listener
{
    // The first text is set without a notification and before the listener is added, so the count
    // of changes starts at 0 in each test.
    LabelRig()
    {
        label.setLookAndFeel (&look);
        label.setBounds (10, 10, 120, 30);
        label.setText ("-3.0dB", juce::dontSendNotification);
        label.addListener (this);
        holder.setBounds (0, 0, 140, 50);
        holder.addAndMakeVisible (label);
    }

    ~LabelRig() override { label.setLookAndFeel (nullptr); }

    void labelTextChanged (juce::Label*) override { ++changes; }

    // This is null both when no editor is open and when the label opened an editor of another
    // class, so a test that asserts on it checks the type as well.
    Center_TextEditor* editor() { return dynamic_cast<Center_TextEditor*> (label.getCurrentTextEditor()); }

    // The look is declared before the label and is therefore destroyed after it. The destructor
    // still detaches it first, so the label holds no pointer to it while the members go.
    LabelLookAndFeel look;
    CustomLabel label { 12.0f };
    juce::Component holder;
    int changes = 0;
};

// The editor's bounds are relative to its parent, so the parent's centre is simply half its size.
// Two pixels of tolerance absorb the rounding to whole pixels.
void expectCentredOn (const juce::Component& editor, const juce::Component& parent, const juce::String& what)
{
    const auto b = editor.getBounds();
    EXPECT_NEAR (b.getCentreX(), parent.getWidth() / 2, 2) << what;
    EXPECT_NEAR (b.getCentreY(), parent.getHeight() / 2, 2) << what;
}
} // namespace

TEST (ValueEntry, LabelOpensOnlyWhenTheControlAsksAndUsesTheInterfaceFont)
{
    LabelRig rig;
    auto& label = rig.label;

    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());
    EXPECT_FALSE (label.getWantsKeyboardFocus());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (label.getFont(), QN_Font::FUTU5.get().withPointHeight (12.0f));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), QN_Color::Text_Color);

    // juce::Label makes these handlers protected while juce::Component has them public. Calling
    // through the base reaches the label's own overrides, as they are virtual.
    auto& asComponent = static_cast<juce::Component&> (label);
    const auto click = mouseEventOn (label, { 5, 5 });
    asComponent.mouseUp (click);
    asComponent.mouseDoubleClick (click);
    EXPECT_FALSE (label.isBeingEdited());
}

TEST (ValueEntry, EditorTypesAmberOnNothingAndStaysCentredAsTheTextChanges)
{
    SKIP_WITHOUT_DISPLAY();
    LabelRig rig;
    // Declared after the rig, so it is destroyed before the component it refers to.
    OnScreen screen (rig.holder);

    rig.label.showEditor();
    auto* editor = rig.editor();
    ASSERT_NE (editor, nullptr);

    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), QN_Color::TextEditor_Color);
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor->findColour (juce::TextEditor::focusedOutlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor->getText(), "-3.0dB");
    expectCentredOn (*editor, rig.label, "opened");

    // Just wider than the text, and stays so when the label lays it out again.
    const auto textWidth = editor->getFont().getStringWidthFloat (editor->getText());
    EXPECT_GT ((float) editor->getWidth(), textWidth);
    // The upper bound keeps the editor close around its text. One that merely filled the label,
    // 120 pixels wide, would also be centred and pass the check above.
    EXPECT_LT ((float) editor->getWidth(), textWidth + 16.0f);
    const auto settled = editor->getBounds();
    // A label that is laid out again gives its open editor the whole label area, so equal bounds
    // show that the editor puts its own size back.
    static_cast<juce::Component&> (rig.label).resized();
    EXPECT_EQ (editor->getBounds(), settled);

    // The editor hears of its own text changes through the message loop.
    editor->setText ("-3.0dB and more");
    deliverPendingMessages();
    EXPECT_GT (editor->getWidth(), settled.getWidth());
    expectCentredOn (*editor, rig.label, "grown");

    editor->setText ("1");
    deliverPendingMessages();
    // The width must also fall below the one it opened with, which an editor that can only grow
    // would fail.
    EXPECT_LT (editor->getWidth(), settled.getWidth());
    expectCentredOn (*editor, rig.label, "shrunk");
}

TEST (ValueEntry, EscapeDiscardsAndTheSameTextSendsNoChange)
{
    SKIP_WITHOUT_DISPLAY();
    LabelRig rig;
    OnScreen screen (rig.holder);

    rig.label.showEditor();
    rig.editor()->setText ("12");
    // True discards the typed text, as Escape does, so the label keeps its old text and the
    // listener hears nothing.
    rig.label.hideEditor (true);
    EXPECT_EQ (rig.label.getText(), "-3.0dB");
    EXPECT_EQ (rig.changes, 0);

    rig.label.showEditor();
    // False commits, but the text is the one the label already had, so this must not count as a
    // change.
    rig.label.hideEditor (false);
    EXPECT_EQ (rig.changes, 0);

    rig.label.showEditor();
    rig.editor()->setText ("12");
    rig.label.hideEditor (false);
    EXPECT_EQ (rig.label.getText(), "12");
    EXPECT_EQ (rig.changes, 1);
}

TEST (ValueEntry, EditorWithoutAParentCentresOnItsMonitor)
{
    SKIP_WITHOUT_DISPLAY();
    Center_TextEditor editor ("lone");
    editor.setText ("12.5dB");
    // The text change reaches the editor as a message, so its position means nothing until the
    // queue has run.
    deliverPendingMessages();

    const auto monitor = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_NEAR (editor.getBounds().getCentreX(), monitor.getWidth() / 2, 2);
    EXPECT_NEAR (editor.getBounds().getCentreY(), monitor.getHeight() / 2, 2);
}
