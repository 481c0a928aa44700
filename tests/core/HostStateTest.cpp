/*
 * Checks how the processor saves its state into a host's block, restores it, and keeps a second
 * set of values in its A/B slot. Most tests take a block from one instance, or build one by hand
 * with wrap, give it to another instance and compare parameters, tree properties and the
 * State_Restored flag. Blocks with a broken structure must leave the target as it was, while sound
 * blocks with damaged values must still restore, with those values replaced or clamped. The last
 * tests exchange the live parameters with AB_Slot through toggleAB and the two static XML methods.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/Parameters.h"
#include "core/PluginProcessor.h"
#include "support/StateFuzzing.h"
#include "support/Watchdog.h"

namespace
{
juce::MemoryBlock saveState (QN_Plugin_Template& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Takes the value in the parameter's own units and converts it to the 0 to 1 scale that
// setValueNotifyingHost expects. The id must name an existing parameter, because the looked-up
// pointer is dereferenced unchecked, and the cast throws if proc is another kind of processor.
void setValue (juce::AudioProcessor& proc, const char* id, float value)
{
    auto& p = *dynamic_cast<QN_Plugin_Template&> (proc).Param_State.getParameter (id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

// Reverses the conversion in setValue. The trip through the 0 to 1 scale can round, so tests with
// fractional values compare against this with a small tolerance.
float valueOf (QN_Plugin_Template& proc, const char* id)
{
    auto& p = *proc.Param_State.getParameter (id);
    return p.convertFrom0to1 (p.getValue());
}

// Collects the normalised values in the processor's parameter order, so two vectors from this
// compare parameter by parameter and need no conversion.
std::vector<float> allValues (juce::AudioProcessor& proc)
{
    std::vector<float> v;
    for (auto* p : proc.getParameters())
        v.push_back (p->getValue());
    return v;
}

using StateFuzzing::wrap;
} // namespace

// Pins the layout byte by byte: four magic bytes, a four-byte little-endian text length, the XML
// text, then one zero byte. That is 9 bytes around the text, so a block of 1,009 bytes must store
// the length 1,000.
TEST (HostState, BlockFormat)
{
    QN_Plugin_Template proc;
    const auto block = saveState (proc);
    // An assertion that stops the test, because the reads below index into the header and the last
    // byte.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // Reads up to the first zero byte, so it depends on the terminator checked just above.
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    // A space, not a line break, follows the XML declaration, as the whole text is written on one
    // line.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Zizevaro_Vaziv"));
    EXPECT_FALSE (text.containsChar ('\n'));

    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 32);
    EXPECT_EQ (xml->getStringAttribute ("Undo_PatchName_User_B"), "Default");
}

TEST (HostState, SavesTheCurrentValuesAndRestoresThemIntoAFreshInstance)
{
    QN_Plugin_Template a;
    setValue (a, "Threshold", -23.45f);
    setValue (a, "Vudu Mode", 4.0f);
    setValue (a, "Stereo Link", 0.0f);
    setValue (a, "Attack", 0.1f);
    // Saved at once: the tree's own timer has not flushed these values yet.
    const auto block = saveState (a);

    QN_Plugin_Template b;
    b.setStateInformation (block.getData(), (int) block.getSize());
    // Compares normalised floats for exact equality, so no value may lose a bit on its way through
    // the saved text.
    EXPECT_EQ (allValues (a), allValues (b));
    // The comparison above would also pass if both instances still held their defaults; this shows
    // that the edit really reached the block.
    EXPECT_NEAR (valueOf (b, "Threshold"), -23.45f, 1e-4f);
    EXPECT_TRUE (b.State_Restored.load());
    // Restoring moves the parameters too, yet it must leave this flag clear.
    EXPECT_FALSE (b.Params_Dirty.load());
}

// Whichever slot was active when the state was saved, its patch selection comes back in slot A,
// and A becomes the active slot. In the first case B holds factory patch 5, "Warm Bus"; after the
// restore A holds both, while B is back at -1 and "Default". The selection of the list that was
// not active is dropped: in the second case the factory index 3 saved for A returns as -1, because
// A was on the user list.
TEST (HostState, BrowserPropertiesComeBackInSlotA)
{
    struct Case
    {
        const char* name;
        // Lists just the properties to overwrite; the rest keep what the source's constructor gave
        // them.
        std::vector<std::pair<const juce::Identifier*, juce::var>> saved;
        std::vector<std::pair<const juce::Identifier*, juce::var>> expected;
        // Expected Restored_User_A and Restored_User_B. They tell which slot held the user patch
        // at the time of saving, not where it ends up: the third case sets the flag for B although
        // its patch moves to A.
        bool userA, userB;
    };

    const std::vector<Case> cases = {
        { "B active on the factory list",
          { { &ID::Undo_Change_AB, 1 }, { &ID::Undo_Factory_or_UserB, false }, { &ID::Undo_PatchSelect_Factory_B, 5 },
            { &ID::Undo_PatchName_Factory_B, "Warm Bus" }, { &ID::Patch_Edit_B, true } },
          { { &ID::Undo_Change_AB, 0 }, { &ID::Undo_Factory_or_UserA, false }, { &ID::Undo_PatchSelect_Factory_A, 5 },
            { &ID::Undo_PatchName_Factory_A, "Warm Bus" }, { &ID::Undo_PatchSelect_User_A, -1 },
            { &ID::Undo_PatchSelect_Factory_B, -1 }, { &ID::Undo_PatchName_Factory_B, "Default" },
            { &ID::Patch_Edit_A, false }, { &ID::Patch_Edit_B, false } },
          false, false },
        { "A active on the user list",
          { { &ID::Undo_Change_AB, 0 }, { &ID::Undo_Factory_or_UserA, true }, { &ID::Undo_PatchSelect_Factory_A, 3 },
            { &ID::Undo_PatchSelect_User_A, 2 }, { &ID::Undo_PatchName_User_A, "Mine" } },
          { { &ID::Undo_Factory_or_UserB, true }, { &ID::Undo_PatchSelect_Factory_A, -1 }, { &ID::Undo_PatchSelect_User_A, 2 },
            { &ID::Undo_PatchName_User_A, "Mine" } },
          true, false },
        { "B active on the user list",
          { { &ID::Undo_Change_AB, 1 }, { &ID::Undo_Factory_or_UserB, true }, { &ID::Undo_PatchSelect_User_B, 7 },
            { &ID::Undo_PatchName_User_B, "Drums" } },
          { { &ID::Undo_Change_AB, 0 }, { &ID::Undo_Factory_or_UserA, true }, { &ID::Undo_PatchSelect_User_A, 7 },
            { &ID::Undo_PatchName_User_A, "Drums" }, { &ID::Undo_PatchSelect_Factory_A, -1 },
            { &ID::Undo_PatchSelect_User_B, -1 }, { &ID::Undo_PatchName_User_B, "Default" } },
          false, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        QN_Plugin_Template source;
        for (auto& [id, v] : c.saved)
            source.Param_State.state.setProperty (*id, v, nullptr);
        const auto block = saveState (source);

        QN_Plugin_Template target;
        target.setStateInformation (block.getData(), (int) block.getSize());
        // Compared as text because a property read back from XML may be a string where the table
        // has a number or a bool. A bool true and the string "1" both give "1".
        for (auto& [id, v] : c.expected)
            EXPECT_EQ (target.Param_State.state[*id].toString(), v.toString()) << id->toString();
        EXPECT_EQ (target.Restored_User_A.load(), c.userA);
        EXPECT_EQ (target.Restored_User_B.load(), c.userB);
    }
}

TEST (HostState, MissingBrowserPropertiesTakeTheirStartValues)
{
    QN_Plugin_Template source;
    setValue (source, "Ratio", 8.0f);
    // copyState flushes pending parameter values into the tree before it copies, so the Ratio just
    // set is already in this XML.
    auto xml = source.Param_State.copyState().createXml();
    xml->removeAttribute ("Undo_Change_AB");
    xml->removeAttribute ("Undo_Factory_or_UserB");
    xml->removeAttribute ("Undo_PatchName_User_B");

    QN_Plugin_Template target;
    const auto block = wrap (xml->toString (juce::XmlElement::TextFormat().singleLine()));
    target.setStateInformation (block.getData(), (int) block.getSize());

    // Shows that the block was accepted; otherwise the start values below could simply be those of
    // an untouched instance.
    EXPECT_NEAR (valueOf (target, "Ratio"), 8.0f, 1e-4f);
    auto& root = target.Param_State.state;
    EXPECT_EQ ((int) root[ID::Undo_Change_AB], 0);         // slot A, as a fresh instance
    EXPECT_EQ ((int) root[ID::Undo_Factory_or_UserB], 0);  // factory list
    EXPECT_EQ (root[ID::Undo_PatchName_User_B].toString(), "Default");
    EXPECT_FALSE (target.Restored_User_A.load() || target.Restored_User_B.load());
}

TEST (HostState, RootTagIsComparedIgnoringCase)
{
    QN_Plugin_Template source;
    setValue (source, "Input", 7.5f);
    auto xml = source.Param_State.copyState().createXml();
    xml->setTagName ("ZIZEVARO_VAZIV");
    const auto block = wrap (xml->toString (juce::XmlElement::TextFormat().singleLine()));

    QN_Plugin_Template target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (valueOf (target, "Input"), 7.5f, 1e-4f);
}

// Each case is given to a new processor that has already been edited, and the restore must refuse
// it as a whole. The cases spoil one layer at a time: the size, the header, the text encoding, the
// XML, the root tag and finally the nesting depth.
TEST (HostState, BadBlocksChangeNothing)
{
    QN_Plugin_Template good;
    const auto valid = saveState (good);
    const auto* validBytes = static_cast<const char*> (valid.getData());

    // Overwrites bytes 4 to 7 and leaves the text intact, so the length is the one thing wrong
    // with the block. The value is stored little-endian on any machine, as the format demands.
    auto withLength = [&] (int length)
    {
        juce::MemoryBlock b (valid);
        auto* p = static_cast<char*> (b.getData()) + 4;
        const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
        std::memcpy (p, &le, 4);
        return b;
    };
    // Keeps the first n bytes. Eight bytes leave a complete header with no text; half the block
    // leaves a header that promises more text than follows.
    auto truncated = [&] (size_t n) { return juce::MemoryBlock (validBytes, n); };
    auto withByte = [&] (size_t at, char v) { juce::MemoryBlock b (valid); static_cast<char*> (b.getData())[at] = v; return b; };
    auto invalidUtf8 = [&]
    {
        // After the eight header bytes, the two x characters stand at text offsets 19 and 20: the
        // bracket is at 0, the tag name fills 1 to 14, and the space, the a, the equals sign and
        // the quote take 15 to 18. Renaming the tag here would shift both offsets.
        auto b = wrap ("<Zizevaro_Vaziv a=\"xx\"/>");
        auto* text = static_cast<char*> (b.getData()) + 8;
        text[19] = (char) 0xff; // a byte that never occurs in UTF-8
        text[20] = (char) 0xc3; // a lead byte without its continuation
        return b;
    };

    // The quoted-end cases are aimed at a depth check that merely counts closing marks. With "/>"
    // inside a value, such a count would see each element close at once and miss the nesting. The
    // last case opens 2,000 a elements, each with a self-closing b whose value holds a closing
    // tag, which makes 4,000 attributes, as many as in the case before it.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases = {
        { "empty", {} },
        { "eight bytes", truncated (8) },
        { "truncated in the text", truncated (valid.getSize() / 2) },
        { "wrong magic", withByte (0, 'X') },
        { "zero length", withLength (0) },
        { "negative length", withLength (-5) },
        { "garbage xml", wrap ("<not really xml") },
        { "wrong root tag", wrap ("<OtherPlugin><PARAM id=\"Threshold\" value=\"-40\"/></OtherPlugin>") },
        { "invalid UTF-8", invalidUtf8() },
        { "text starts with a zero byte", withByte (8, 0) },
        // The framework's parser would never return from this one.
        { "processing instruction before text", wrap ("<Zizevaro_Vaziv><?x?>text</Zizevaro_Vaziv>") },
        { "processing instruction after the root", wrap ("<?xml version=\"1.0\"?><Zizevaro_Vaziv/><?x?>") },
        // The framework's parser, the tree and their destructors recurse once
        // an element: this deep, they would overflow the host's stack.
        { "elements nested 100,000 deep",
          wrap ("<Zizevaro_Vaziv>" + juce::String::repeatedString ("<a>", 100000)
                + juce::String::repeatedString ("</a>", 100000) + "</Zizevaro_Vaziv>") },
        { "self-closing elements nested 100,000 deep",
          wrap ("<Zizevaro_Vaziv>" + juce::String::repeatedString ("<a x=\"1\">", 100000) + "<b/>"
                + juce::String::repeatedString ("</a>", 100000) + "</Zizevaro_Vaziv>") },
        // A quoted value may hold "/>" or "</": the elements are still open
        // (as many as the attributes allowed in all leave room for).
        { "elements nested 4,000 deep behind quoted ends",
          wrap ("<Zizevaro_Vaziv>" + juce::String::repeatedString ("<a x=\"/>\">", 4000)
                + juce::String::repeatedString ("</a>", 4000) + "</Zizevaro_Vaziv>") },
        { "elements nested 4,000 deep behind quoted closing tags",
          wrap ("<Zizevaro_Vaziv>" + juce::String::repeatedString ("<a x=\"1\"><b y=\"</a>\"/>", 2000)
                + juce::String::repeatedString ("</a>", 2000) + "</Zizevaro_Vaziv>") },
    };

    for (auto& [name, block] : cases)
    {
        SCOPED_TRACE (name);
        QN_Plugin_Template proc;
        // Moves a parameter away from its default first, so a restore that refused the block but
        // reset the parameters would be noticed.
        setValue (proc, "Threshold", -12.0f);
        const auto before = allValues (proc);

        proc.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (allValues (proc), before);
        EXPECT_FALSE (proc.State_Restored.load());
        EXPECT_EQ (proc.Param_State.state[ID::Undo_PatchName_Factory_A].toString(), "Default");
    }
}

TEST (HostState, EntitiesDeclaredInsideABlockCannotRunAway)
{
    // A saved state never declares a document type. The framework's parser
    // expands entities declared in one, each inside the other by recursion,
    // so an entity that refers to itself would overflow the host's stack and
    // one that refers to others many times would make the text grow without
    // bound. The parser's own lookup reads the name of a nested reference from
    // an offset of the declaration's place among the document type's words,
    // which is why the references below carry filler letters.
    const auto root = juce::String ("<Zizevaro_Vaziv Undo_PatchName_Factory_A=\"&a;\"/>");
    // Puts the document type between the XML declaration and the root, whose attribute refers to
    // the entity a and so starts the expansion.
    auto withDeclarations = [&] (const juce::String& declarations)
    {
        return wrap ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <!DOCTYPE Zizevaro_Vaziv [" + declarations + "]> " + root);
    };

    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases = {
        { "an entity that refers to itself", withDeclarations ("<!ENTITY a \"&xa;\">") },
        { "two entities that refer to each other", withDeclarations ("<!ENTITY a \"&xb;\"> <!ENTITY b \"&xxxxa;\">") },
    };

    for (auto& [name, block] : cases)
    {
        SCOPED_TRACE (name);
        QN_Plugin_Template proc;
        setValue (proc, "Threshold", -12.0f);
        const auto before = allValues (proc);

        {
            // The inner scope ends the watchdog right after the restore, so it covers that call
            // and not the checks below.
            const Watchdog watchdog (juce::String ("restoring a state with ") + name);
            proc.setStateInformation (block.getData(), (int) block.getSize());
        }

        EXPECT_EQ (allValues (proc), before);
        EXPECT_FALSE (proc.State_Restored.load());
        EXPECT_EQ (proc.Param_State.state[ID::Undo_PatchName_Factory_A].toString(), "Default");
    }
}

TEST (HostState, ABlockOfVeryManyAttributesRestoresAndSavesWithoutHanging)
{
    // A saved state carries thirteen properties on its root and two on each
    // parameter. Damage or a foreign block can bring a few hundred thousand
    // in a couple of megabytes; the restore and every later save must still
    // return, whatever of them the tree keeps.
    auto attributes = [] (int count, const std::string& prefix = "a")
    {
        // A count of 2 with the default prefix gives a0="1" and a1="1", each with a leading space
        // so the result can follow a tag name directly.
        std::string text;
        for (int i = 0; i < count; ++i)
            text += " " + prefix + std::to_string (i) + "=\"1\"";
        return text;
    };

    // Names of their own in every element: the framework pools names.
    auto manyElements = [&] (int count, int each)
    {
        // Element 7 becomes X7 with the attributes a7_0, a7_1 and so on. The third case makes
        // 10,000 elements of 100 attributes, a million different names in all.
        std::string children;
        for (int i = 0; i < count; ++i)
            children += "<X" + std::to_string (i) + attributes (each, "a" + std::to_string (i) + "_") + "/>";
        return children;
    };

    const std::vector<std::pair<const char*, std::string>> cases = {
        { "on the root", "<Zizevaro_Vaziv" + attributes (200000) + "/>" },
        { "on a parameter", "<Zizevaro_Vaziv><PARAM id=\"Threshold\" value=\"-20\"" + attributes (200000) + "/></Zizevaro_Vaziv>" },
        { "spread over many elements", "<Zizevaro_Vaziv>" + manyElements (10000, 100) + "</Zizevaro_Vaziv>" },
    };

    for (auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        const auto block = wrap (juce::String (text));
        QN_Plugin_Template proc;

        // Declared before the restore and alive until the end of the loop body, so it covers both
        // the restore and the save.
        const Watchdog watchdog (juce::String ("restoring and saving a state of very many attributes ") + name, 60);
        proc.setStateInformation (block.getData(), (int) block.getSize());
        // The test does not ask whether the block was restored or refused: either is fine as long
        // as the processor's values are valid and it can still save.
        EXPECT_TRUE (StateFuzzing::invalidities (proc).isEmpty());
        EXPECT_GT (saveState (proc).getSize(), 9u);
    }
}

// The header claims the largest positive 32-bit length while the text itself is complete, so the
// restore must limit the length to the bytes it was given and succeed. This differs from the
// truncated block in BadBlocksChangeNothing, where the text itself is cut.
TEST (HostState, ALengthBeyondTheDataReadsOnlyTheBytesPresent)
{
    QN_Plugin_Template source;
    setValue (source, "Knee", 66.0f);
    auto block = saveState (source);
    const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    std::memcpy (static_cast<char*> (block.getData()) + 4, &le, 4);

    QN_Plugin_Template target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (valueOf (target, "Knee"), 66.0f, 1e-4f);
}

TEST (HostState, NonFiniteValuesInAStateFallBackToDefaults)
{
    QN_Plugin_Template source;
    auto xml = source.Param_State.copyState().createXml();
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == "Threshold" || child->getStringAttribute ("id") == "Output")
            child->setAttribute ("value", child->getStringAttribute ("id") == "Threshold" ? "nan" : "inf");
    const auto block = wrap (xml->toString (juce::XmlElement::TextFormat().singleLine()));

    QN_Plugin_Template target;
    // Starts away from the default, so the 0 expected below must come from the fallback and not
    // from a value that was merely left alone.
    setValue (target, "Threshold", -30.0f);
    target.setStateInformation (block.getData(), (int) block.getSize());
    for (auto* p : target.getParameters())
        EXPECT_TRUE (std::isfinite (p->getValue()));
    EXPECT_EQ (valueOf (target, "Threshold"), 0.0f);
    EXPECT_EQ (valueOf (target, "Output"), 0.0f);
}

TEST (HostState, DamagedValuesAreMadeSafeBeforeTheTreeSeesThem)
{
    // The parameter tree connects every child of the root by its "id", whatever
    // the tag, and reads the first "value" property. Out-of-range values and XML
    // text would trip the framework's assertions, and the framework decodes a
    // "base64:" attribute into as many bytes as it claims (a negative count
    // throws). Each value below must arrive finite and within its range; a binary
    // value counts as missing, which gives the parameter its default.
    struct Case
    {
        const char* name;
        // XML placed between the root's opening and closing tags, so a case can also hold loose
        // text or an unusual tag.
        const char* children;
        const char* id;
        // In the parameter's own units, not normalised.
        float expected;
    };

    // Non-finite and binary values give the default, while finite ones are clamped to the nearer
    // end. For Ratio, "-inf" gives the default 4, but 1e39, too large for a float yet a finite
    // number, gives the upper end 20. A repeated value is settled first and clamped after: Output
    // takes -40, not 3, and ends at -30.
    const Case cases[] = {
        { "NaN under another tag", R"(<Other id="Threshold" value="nan"/>)", "Threshold", 0.0f },
        { "NaN under a lower-case tag", R"(<param id="Knee" value="nan"/>)", "Knee", 25.0f },
        { "minus infinity", R"(<PARAM id="Ratio" value="-inf"/>)", "Ratio", 4.0f },
        { "above the float range", R"(<PARAM id="Ratio" value="1e39"/>)", "Ratio", 20.0f },
        { "far below the range", R"(<PARAM id="Input" value="-1e300"/>)", "Input", -30.0f },
        { "just outside the range", R"(<PARAM id="Range" value="-0.5"/>)", "Range", -1.0f },
        { "above a choice's last index", R"(<PARAM id="Vudu Mode" value="17"/>)", "Vudu Mode", 5.0f },
        { "binary value", R"(<PARAM id="Release" base64:value="3.AAAA"/>)", "Release", 30.0f },
        { "binary value of negative length", R"(<PARAM id="Release" base64:value="-1.AAAA"/>)", "Release", 30.0f },
        { "binary value of 2 GB", R"(<PARAM id="Release" base64:value="2000000000.A"/>)", "Release", 30.0f },
        { "repeated value, the first counts", R"(<PARAM id="Output" value="-40" value="3"/>)", "Output", -30.0f },
        { "XML text in and around", R"(loose<PARAM id="Punch" value="42">text</PARAM>)", "Punch", 42.0f },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto block = wrap (juce::String ("<Zizevaro_Vaziv>") + c.children + "</Zizevaro_Vaziv>");

        QN_Plugin_Template target;
        // Starts at half the upper end of the range. For Ratio that is 10, apart from both the
        // default 4 and the clamped 20, so a restore that skipped the parameter would show.
        setValue (target, c.id, 0.5f * (target.Param_State.getParameter (c.id)->getNormalisableRange().end));
        target.setStateInformation (block.getData(), (int) block.getSize());

        // Unlike a block with a broken structure, one with damaged values counts as restored.
        EXPECT_TRUE (target.State_Restored.load());
        EXPECT_FLOAT_EQ (valueOf (target, c.id), c.expected);
        // Reads the tree's separate raw value as well, which must agree with the parameter object.
        EXPECT_FLOAT_EQ (target.Param_State.getRawParameterValue (c.id)->load(), c.expected);
    }
}

TEST (ABSnapshot, FreshInstanceHoldsTheDefaults)
{
    QN_Plugin_Template proc;
    // The slot is flat: each value is an attribute of the one element, with no children.
    EXPECT_EQ (proc.AB_Slot.getNumAttributes(), 33);
    EXPECT_EQ (proc.AB_Slot.getNumChildElements(), 0);
    int i = 0;
    for (auto* p : proc.getParameters())
    {
        // The index is raised inside the trace message, so the attribute belonging to this
        // parameter is i - 1. The slot's attributes must therefore follow the parameter order.
        SCOPED_TRACE (i++);
        EXPECT_FLOAT_EQ ((float) proc.AB_Slot.getAttributeValue (i - 1).getDoubleValue(), p->getDefaultValue());
    }

    auto& root = proc.Param_State.state;
    EXPECT_EQ ((int) root[ID::Undo_Change_AB], 0);
    EXPECT_EQ ((int) root[ID::Undo_PatchSelect_Factory_A], -1);
    EXPECT_EQ ((int) root[ID::Undo_PatchSelect_User_B], -1);
    EXPECT_EQ (root[ID::Undo_PatchName_Factory_A].toString(), "Default");
    EXPECT_EQ ((int) root[ID::Patch_Edit_B], 0);
}

// toggleAB exchanges the live values with those in AB_Slot. The first swap brings in the defaults
// of a fresh slot, so Threshold goes from -17.77 to 0, and the second brings the edits back.
// Normalised values are compared exactly, so the slot's text must keep each float unchanged.
TEST (ABSnapshot, SwapTwiceRestoresExactlyAndCopyMakesSlotsEqual)
{
    QN_Plugin_Template proc;
    setValue (proc, "Threshold", -17.77f);
    setValue (proc, "Ratio", 7.13f);
    setValue (proc, "Analog Flavor", 5.0f);
    setValue (proc, "SC Listen", 1.0f);
    const auto edited = allValues (proc);

    proc.toggleAB();
    EXPECT_EQ (valueOf (proc, "Threshold"), 0.0f);
    EXPECT_EQ (valueOf (proc, "SC Listen"), 0.0f); // the swap sets every parameter
    proc.toggleAB();
    EXPECT_EQ (allValues (proc), edited);

    // After two swaps the slot holds the defaults again. Writing the live values over them makes
    // both sides equal, so the next swap must change nothing.
    QN_Plugin_Template::saveStateToXml (proc, proc.AB_Slot);
    proc.toggleAB();
    EXPECT_EQ (allValues (proc), edited);
}

// Input and Output both reach down to -30, where normalised 0 lies. If a missing attribute were
// read as 0, Input would drop from 4 to -30 instead of staying; Output does drop there, because
// its text is present but is not a number.
TEST (ABSnapshot, MissingOrUnreadableAttributes)
{
    QN_Plugin_Template proc;
    setValue (proc, "Input", 4.0f);
    juce::XmlElement xml ("AB");
    QN_Plugin_Template::saveStateToXml (proc, xml);
    xml.removeAttribute ("Input");            // missing: keeps its current value
    xml.setAttribute ("Output", "loud");      // unreadable: 0 (normalised)

    QN_Plugin_Template::loadStateFromXml (xml, proc);
    EXPECT_NEAR (valueOf (proc, "Input"), 4.0f, 1e-4f);
    EXPECT_EQ (proc.Param_State.getParameter ("Output")->getValue(), 0.0f);
}
