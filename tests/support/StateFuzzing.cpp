/*
 * Turns one saved state block into many damaged ones and judges what a processor makes of them. A
 * block is parsed once into a tree; a damaged copy starts from that tree, takes tree changes and
 * then text changes, is wrapped in a fresh header and takes byte changes last. Every random choice
 * comes from the caller's generator, so within one build the same generator state and block give
 * the same bytes and log. The checks compare parameter values around a restore and return problems
 * as text, empty for success. The assertion logger is independent of both halves and works while
 * it is alive.
 */
#include "support/StateFuzzing.h"

#include "core/BrowserState.h"
#include "core/Constants.h"
#include "core/Parameters.h"

#include <cmath>

namespace StateFuzzing
{
namespace
{
// Addresses rather than copies, so the table does not depend on the order in which static objects
// of different source files are constructed. The edited state sets every entry and the validity
// check demands every entry, so a property added here is covered by both.
const juce::Identifier* const browserProperties[] = {
    &ID::Undo_Change_AB, &ID::Undo_Factory_or_UserA, &ID::Undo_Factory_or_UserB,
    &ID::Undo_PatchSelect_Factory_A, &ID::Undo_PatchSelect_Factory_B, &ID::Undo_PatchSelect_User_A,
    &ID::Undo_PatchSelect_User_B, &ID::Undo_PatchName_Factory_A, &ID::Undo_PatchName_Factory_B,
    &ID::Undo_PatchName_User_A, &ID::Undo_PatchName_User_B, &ID::Patch_Edit_A, &ID::Patch_Edit_B,
};

// Texts a damaged or hostile state may carry where a number belongs.
const char* const garbageValues[] = {
    "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e39", "-1e39", "1e308", "-1e308", "1e99999", "-1e99999", "1e9999999999",
    "3.4028236e38", "1e-320", "-0", "", " ", "abc", "0x7fffffff", "99999999999999999999", "-2147483648", "1.5.5",
    "1e", "--1", "+5", "4294967296", "Default", "true", "false", "\xc3\xa9t\xc3\xa9", "&amp;", "<", "\"",
};

// Pieces of XML syntax dropped into the text.
const char* const syntax[] = { "<", ">", "/>", "\"", "=", "&", "<!--", "<![CDATA[", "<?", "?>", "<?x?>z", "<!DOCTYPE",
                               "<PARAM id=\"Ratio\"/>" };

// Attribute and tag names a mutation may use; all valid XML names.
const char* const names[] = {
    "PARAM", "param", "Param", "id", "ID", "value", "Value", "VALUE", "Zizevaro_Vaziv", "zizevaro_vaziv",
    "Undo_Change_AB", "Undo_Factory_or_UserB", "Undo_PatchName_User_B", "Patch_Edit_A", "x", "a1",
    "base64:value", "base64:id",
};

template <size_t N>
juce::String pick (juce::Random& rng, const char* const (&list)[N])
{
    // The garbage list holds bytes above 127, which a String built from a plain char pointer does
    // not accept as UTF-8; the explicit pointer type decodes them.
    return juce::CharPointer_UTF8 (list[rng.nextInt ((int) N)]);
}

juce::String randomNumberText (juce::Random& rng)
{
    switch (rng.nextInt (4))
    {
        // The range leaves out its end, so this gives -1000 to 999.
        case 0:  return juce::String (rng.nextInt ({ -1000, 1000 }));
        case 1:  return juce::String ((rng.nextDouble() - 0.5) * 2.0e6);
        // Mostly beyond what a float holds: a draw of 0.9 gives 0.4 * 2e40 = 8e39, while the
        // largest float is about 3.4e38.
        case 2:  return juce::String ((rng.nextDouble() - 0.5) * 2.0e40);
        // Spreads over the whole exponent range of a double: exponents near -1100 end in zero or a
        // subnormal, those above 1024 can overflow to infinity.
        default: return juce::String (std::ldexp (rng.nextDouble(), rng.nextInt ({ -1100, 1100 })));
    }
}

juce::String randomText (juce::Random& rng)
{
    juce::String s;
    // Zero to eleven characters, so the text may be empty. Codes start at the space, which keeps
    // out tabs and line breaks, and end well below the surrogates, so each one is a code point
    // that UTF-8 can encode.
    for (auto n = rng.nextInt (12); --n >= 0;)
        s << juce::String::charToString ((juce::juce_wchar) rng.nextInt ({ 32, 0x2fff }));
    return s;
}

juce::String garbage (juce::Random& rng)
{
    // Two of the four draws fall to the default, so half of the garbage comes from the fixed list.
    switch (rng.nextInt (4))
    {
        case 0:  return randomNumberText (rng);
        case 1:  return randomText (rng);
        default: return pick (rng, garbageValues);
    }
}

//==============================================================================
// XML mutations: on the parsed tree, so that each one changes exactly one thing.
juce::XmlElement& randomElement (juce::XmlElement& root, juce::Random& rng)
{
    // Looks at the root's direct children only; deeper elements change only as part of a copied or
    // removed parent.
    const auto n = root.getNumChildElements();
    // The empty case is tested first because nextInt needs a bound above zero.
    if (n == 0 || rng.nextInt (8) == 0)
        return root;
    auto* child = root.getChildElement (rng.nextInt (n));
    // A text element has no tag or attributes to damage, so the root stands in for it.
    return child->isTextElement() ? root : *child;
}

void mutateXml (juce::XmlElement& root, juce::Random& rng, juce::String& log)
{
    auto& e = randomElement (root, rng);
    const auto numAttributes = e.getNumAttributes();
    // Held as a copy, so the name can still be logged after the attribute is removed. An element
    // without attributes falls back to "value", and the first case then adds an attribute instead
    // of replacing one.
    const auto attribute = numAttributes > 0 ? e.getAttributeName (rng.nextInt (numAttributes)) : juce::String ("value");

    switch (rng.nextInt (10))
    {
        // Three of the ten draws land here, which makes a bad attribute value the most frequent
        // tree change. Setting an existing name overwrites it, so a repeated attribute can only
        // come from the text changes.
        case 0:
        case 1:
        case 2:
        {
            const auto v = garbage (rng);
            e.setAttribute (attribute, v);
            log << " attr " << attribute << "=" << v.quoted();
            break;
        }
        case 3:
        {
            const auto name = pick (rng, names);
            // The root can be picked too, so the outermost tag may change.
            e.setTagName (name);
            log << " tag " << name;
            break;
        }
        case 4:
        {
            // Copying the root would put the whole tree inside itself, so that draw changes
            // nothing.
            if (&e == &root)
                break;
            // The tree owns the copy once it is inserted.
            auto* copy = new juce::XmlElement (e);
            if (rng.nextBool())
                copy->setAttribute ("value", garbage (rng));
            // The added one allows a place after the last child. The copy can land before or after
            // its original, so a reader that keeps the first and one that keeps the last of two
            // equal ids are both exercised.
            root.insertChildElement (copy, rng.nextInt (root.getNumChildElements() + 1));
            log << " duplicate " << e.getStringAttribute ("id").quoted();
            break;
        }
        case 5:
            if (&e != &root)
            {
                // Logged before the removal, which deletes e.
                log << " remove " << e.getStringAttribute ("id").quoted();
                root.removeChildElement (&e, true);
            }
            break;
        case 6:
            if (rng.nextBool())
            {
                log << " drop " << attribute;
                e.removeAttribute (attribute);
            }
            else
            {
                const auto name = pick (rng, names);
                const auto v = e.getStringAttribute (attribute);
                // Removed before the new name is set: when the drawn name equals the old one, the
                // other order would delete the attribute just written.
                e.removeAttribute (attribute);
                e.setAttribute (name, rng.nextBool() ? v : garbage (rng));
                log << " rename " << attribute << " " << name;
            }
            break;
        case 7:
        {
            // Three in four ids are real ones, so two elements can end up claiming the same
            // parameter.
            const auto id = rng.nextInt (4) == 0 ? garbage (rng) : juce::String (ParamID::All[rng.nextInt (ParamID::Count)]);
            e.setAttribute ("id", id);
            log << " id " << id.quoted();
            break;
        }
        case 8:
        {
            auto* nested = new juce::XmlElement (rng.nextBool() ? "PARAM" : "x");
            nested->setAttribute ("id", ParamID::All[rng.nextInt (ParamID::Count)]);
            nested->setAttribute ("value", garbage (rng));
            // e takes ownership. When e is the root, the new element is simply one more child at
            // the usual level.
            e.addChildElement (nested);
            log << " nest";
            break;
        }
        default:
            // The trailing x keeps the text from being empty or blank, which the parser would
            // drop.
            e.addChildElement (juce::XmlElement::createTextElement (randomText (rng) + "x"));
            log << " text";
            break;
    }
}

//==============================================================================
// Text mutations: what a tree cannot express (duplicate attributes, broken syntax).
void mutateText (juce::String& text, juce::Random& rng, juce::String& log)
{
    const auto length = text.length();
    // Runs from 0 to length inclusive, so an insertion can also go at the very end.
    const auto at = rng.nextInt (length + 1);

    switch (rng.nextInt (6))
    {
        case 0:
        case 1:
        {
            // A second attribute of the same name right after an existing one.
            const auto name = rng.nextBool() ? juce::String ("value") : juce::String ("id");
            // Starts at a random place to reach different elements. The search does not wrap
            // round, so a start behind the last match leaves the text unchanged and unlogged. The
            // lower bound of 1 keeps the draw valid for an empty text.
            const auto pos = text.indexOf (rng.nextInt (juce::jmax (1, length)), name + "=\"");
            if (pos < 0)
                break;
            // Skips the name, the equals sign and the opening quote. In id="Ratio" found at 0, the
            // search starts at 4, finds the closing quote at 9, and the second attribute goes in
            // at 10.
            const auto end = text.indexOfChar (pos + name.length() + 2, '"');
            if (end < 0)
                break;
            const auto v = name == "id" ? juce::String (ParamID::All[rng.nextInt (ParamID::Count)]) : garbage (rng);
            // The value goes in unescaped, so a quote or angle bracket in it breaks the syntax as
            // well.
            text = text.replaceSection (end + 1, 0, " " + name + "=\"" + v + "\"");
            log << " twice " << name << "=" << v.quoted();
            break;
        }
        case 2:
        {
            const auto count = rng.nextInt (64);
            text = text.replaceSection (at, count, {});
            log << " cut " << count << "@" << at;
            break;
        }
        case 3:
        {
            const auto count = rng.nextInt (256);
            // Near the end the substring is shorter than count, so the logged number is an upper
            // bound.
            text = text.replaceSection (at, 0, text.substring (at, at + count));
            log << " repeat " << count << "@" << at;
            break;
        }
        case 4:
        {
            const auto depth = rng.nextInt (40);
            juce::String nest;
            for (int i = 0; i < depth; ++i)
                nest << "<a>";
            for (int i = 0; i < depth; ++i)
                nest << "</a>";
            // Prefers the place behind a self-closed tag, where the nested elements are still well
            // formed; without one they go in wherever at points.
            const auto pos = text.indexOf (at, "/>");
            text = text.replaceSection (pos < 0 ? at : pos + 2, 0, nest);
            log << " nest " << depth;
            break;
        }
        default:
        {
            const auto insert = pick (rng, garbageValues) + pick (rng, syntax);
            text = text.replaceSection (at, 0, insert);
            log << " insert " << insert.quoted() << "@" << at;
            break;
        }
    }
}

//==============================================================================
// Byte mutations: on the whole block, header included.
void writeLength (juce::MemoryBlock& block, int length)
{
    // Type and length fill eight bytes; writing into a shorter block would run past its end.
    if (block.getSize() < 8)
        return;
    // The length is stored little-endian in bytes 4 to 7, as wrap writes it. A negative length
    // keeps its bit pattern, so -1 becomes four bytes of 255.
    const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) length);
    std::memcpy (static_cast<char*> (block.getData()) + 4, &le, 4);
}

void mutateBytes (juce::MemoryBlock& block, juce::Random& rng, juce::String& log)
{
    const auto size = (int) block.getSize();
    // Valid only until the block is resized or appended to, which may move its storage.
    auto* bytes = static_cast<juce::uint8*> (block.getData());

    switch (rng.nextInt (6))
    {
        case 0:
        case 1:
            // One to eight changes; the size test keeps an empty block from asking for a random
            // number below zero.
            for (auto n = 1 + rng.nextInt (8); --n >= 0 && size > 0;)
            {
                const auto at = rng.nextInt (size);
                // Flips one bit or mixes in a value from 1 to 255. Neither is zero, so each step
                // changes its byte, though a later step may change it back.
                bytes[at] ^= (juce::uint8) (rng.nextBool() ? 1 << rng.nextInt (8) : rng.nextInt ({ 1, 256 }));
                log << " flip@" << at;
            }
            break;
        case 2:
        {
            const auto keep = rng.nextInt (size + 1);
            block.setSize ((size_t) keep);
            log << " truncate " << keep;
            break;
        }
        case 3:
        {
            const auto extra = rng.nextInt (512);
            juce::MemoryBlock tail;
            if (rng.nextBool())
            {
                tail.setSize ((size_t) extra);
                for (int i = 0; i < extra; ++i)
                    static_cast<juce::uint8*> (tail.getData())[i] = (juce::uint8) rng.nextInt (256);
            }
            else
            {
                // A separate copy, because the append may move the storage that bytes points into.
                tail = juce::MemoryBlock (bytes, (size_t) juce::jmin (extra, size));
            }
            // The length field stays as it was, so the new bytes lie beyond what the header
            // announces.
            block.append (tail.getData(), tail.getSize());
            log << " extend " << (int) tail.getSize();
            break;
        }
        case 4:
        {
            // Extremes first, then near misses: size - 8 also counts the closing zero byte, and
            // size - 9 is the true text length shifted by -16 to 16. A 109-byte block holds 100
            // bytes of text, so that entry gives 84 to 116.
            const int lengths[] = { 0, -1, -9, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), size - 8,
                                    size - 9 + rng.nextInt ({ -16, 17 }), rng.nextInt (size * 2 + 1) };
            const auto length = lengths[rng.nextInt ((int) std::size (lengths))];
            writeLength (block, length);
            log << " length " << length;
            break;
        }
        default:
            if (size > 0)
            {
                // Stays within the first four bytes, ahead of the length field.
                const auto at = rng.nextInt (juce::jmin (size, 4));
                bytes[at] = (juce::uint8) rng.nextInt (256);
                log << " magic@" << at;
            }
            break;
    }
}

// Damaged trees on one line, like the processor's own blocks. The framework's
// single-line format passes a null line break to strlen for an element with
// children that follows XML text (only damaged trees have text); an empty line
// break gives the same text, only with indentation.
juce::XmlElement::TextFormat oneLine()
{
    auto format = juce::XmlElement::TextFormat().singleLine();
    format.newLineChars = "";
    return format;
}

std::vector<float> normalisedValues (const juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}
} // namespace

//==============================================================================
juce::MemoryBlock wrap (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    // Counts UTF-8 bytes, not characters, and leaves out the closing zero: an accented letter can
    // count as two.
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());
    out << xmlText;
    out.writeByte (0);
    return block;
}

juce::MemoryBlock editedState()
{
    QN_Plugin_Template processor;
    // Stays between 0.25 and 1: a default of 0 becomes 1, 0.5 becomes 0.625 and 1 becomes 0.25.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (1.0f - p->getDefaultValue() * 0.75f);

    auto& root = processor.Param_State.state;
    for (auto* id : browserProperties)
        root.setProperty (*id, 1, nullptr);
    // Comes after the loop, which would overwrite it with 1. Quotes, angle brackets and the
    // ampersand make the saved XML depend on correct escaping.
    root.setProperty (ID::Undo_PatchName_User_B, "Saved \"User\" <B> & co", nullptr);

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The parse reads the member copy, so block must stay declared before xml. A block that does not
// parse leaves xml null, and next then uses byte changes alone.
Mutator::Mutator (const juce::MemoryBlock& blockIn)
    : block (blockIn), xml (BrowserState::parseStateBlock (block.getData(), (int) block.getSize()))
{
}

juce::MemoryBlock Mutator::next (juce::Random& rng, juce::String* logOut) const
{
    juce::String log;
    auto result = block;

    // Zero to three tree changes; text and byte changes each join in one call out of three, with
    // one or two steps.
    const auto xmlSteps = rng.nextInt (4);
    const auto textSteps = rng.nextInt (3) == 0 ? 1 + rng.nextInt (2) : 0;
    auto byteSteps = rng.nextInt (3) == 0 ? 1 + rng.nextInt (2) : 0;

    if (xml != nullptr && xmlSteps + textSteps > 0)
    {
        // A deep copy, so damage never builds up from one call to the next.
        juce::XmlElement copy (*xml);
        for (int i = 0; i < xmlSteps; ++i)
            mutateXml (copy, rng, log);

        auto text = copy.toString (oneLine());
        for (int i = 0; i < textSteps; ++i)
            mutateText (text, rng, log);

        // The fresh header carries the right length for the damaged text, so the damage reaches
        // the XML parser instead of being stopped at the header.
        result = wrap (text);
    }
    else if (byteSteps == 0)
    {
        // With no tree or text step to run and no byte step drawn, the result would be the plain
        // original, so one byte step is forced.
        byteSteps = 1;
    }

    for (int i = 0; i < byteSteps; ++i)
        mutateBytes (result, rng, log);

    if (logOut != nullptr)
        *logOut << log.trimStart();
    return result;
}

juce::String invalidities (const QN_Plugin_Template& processor)
{
    juce::String problems;
    for (auto* p : processor.getParameters())
    {
        const auto v = p->getValue();
        // Written as a negated range test because every comparison with NaN is false: v < 0 || v >
        // 1 would let NaN pass.
        if (! (v >= 0.0f && v <= 1.0f))
            problems << p->getName (64) << " normalised " << v << "; ";
    }

    for (auto* id : ParamID::All)
    {
        // Every id in ParamID::All must exist in the parameter tree, since the result is used
        // without a null check.
        const auto& range = processor.Param_State.getParameter (id)->getNormalisableRange();
        const auto v = processor.Param_State.getRawParameterValue (id)->load();
        if (! (v >= range.start && v <= range.end))
            problems << id << " = " << v << "; ";
    }

    // Only presence is checked; a damaged value in a property is accepted.
    for (auto* id : browserProperties)
        if (! processor.Param_State.state.hasProperty (*id))
            problems << id->toString() << " missing; ";

    return problems;
}

juce::String restoreAndCheck (QN_Plugin_Template& processor, const void* data, int sizeInBytes)
{
    const auto before = normalisedValues (processor);
    // Cleared first, so that a flag still false after the call means this block was refused and
    // not an earlier one.
    processor.State_Restored = false;

    // An exception would cross the plug-in boundary into the host.
    try
    {
        processor.setStateInformation (data, sizeInBytes);
    }
    catch (const std::exception& e)
    {
        return juce::String ("setStateInformation threw ") + e.what();
    }

    auto problems = invalidities (processor);
    // Compares exactly, without a tolerance, since a refused block must not touch the values at
    // all.
    if (! processor.State_Restored.load() && normalisedValues (processor) != before)
        problems << "a refused state changed the parameters; ";

    return problems;
}

//==============================================================================
AssertionTrap::AssertionTrap (std::function<void (const juce::String&)> onAssertionIn)
    : onAssertion (std::move (onAssertionIn)), previous (juce::Logger::getCurrentLogger())
{
    juce::Logger::setCurrentLogger (this);
}

AssertionTrap::~AssertionTrap()
{
    // Puts back the logger found at construction, so nested traps must end in the reverse order of
    // their creation.
    juce::Logger::setCurrentLogger (previous);
}

void AssertionTrap::logMessage (const juce::String& message)
{
    // The two exceptions below match file and line exactly, so a framework version that moves
    // those lines has them reported like any other assertion.
    if (! message.startsWith ("JUCE Assertion failure"))
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
    // The two name constructors that only the parser calls (JUCE 7.0.5).
    else if (message != "JUCE Assertion failure in juce_XmlElement.cpp:72"
             && message != "JUCE Assertion failure in juce_XmlElement.cpp:103")
        onAssertion (message);
}
} // namespace StateFuzzing
