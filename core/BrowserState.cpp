#include "core/BrowserState.h"

#include "core/Constants.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace BrowserState
{
namespace
{
struct Property
{
    const juce::Identifier& id;
    juce::var start;
};

/** Whether an XML text keeps within what the framework's parser can take:
    no element more than maxDepth deep, and no more than maxAttributes
    attributes in all. Tags are read as written: "<name" opens an element,
    which its "/>" or a later "</" closes, and each "=" in a start tag outside
    its quoted values is an attribute (a value may hold "/>" or "</" without
    ending anything); comments, character data, declarations and processing
    instructions are passed over.

    The parser, the tree made from it and their destructors recurse once an
    element. It keeps every attribute name in a sorted pool that it inserts
    into one name at a time, and an element's attributes in a list it walks
    from the front for each one it looks up or writes, so the parse, the tree
    and each later save take time that grows with the square of their count. */
bool withinParserLimits (const char* text, int length, int maxDepth, int maxAttributes) noexcept
{
    const auto* const end = text + length;
    const auto skipPast = [end] (const char* from, std::string_view token)
    {
        const auto* found = std::search (from, end, token.begin(), token.end());
        return found == end ? end : found + token.size();
    };

    int depth = 0, attributes = 0;
    for (const auto* p = text; p < end; ++p)
    {
        if (*p != '<' || p + 1 == end)
            continue;

        const auto rest = std::string_view (p, (size_t) (end - p));
        if (rest.substr (0, 4) == "<!--")
            p = skipPast (p + 4, "-->") - 1;
        else if (rest.substr (0, 9) == "<![CDATA[")
            p = skipPast (p + 9, "]]>") - 1;
        else if (p[1] == '/')
            --depth;
        else if (p[1] != '!' && p[1] != '?')
        {
            if (++depth > maxDepth)
                return false;

            char quote = 0;
            for (++p; p < end && (quote != 0 || *p != '>'); ++p)
            {
                if (quote != 0)
                    quote = *p == quote ? 0 : quote;
                else if (*p == '"' || *p == '\'')
                    quote = *p;
                else if (*p == '=' && ++attributes > maxAttributes)
                    return false;
            }

            if (p < end && p[-1] == '/')
                --depth;
        }
    }
    return true;
}

const std::vector<Property>& properties()
{
    static const std::vector<Property> list {
        { ID::Undo_PatchSelect_Factory_A, -1 },
        { ID::Undo_PatchSelect_Factory_B, -1 },
        { ID::Undo_PatchSelect_User_A, -1 },
        { ID::Undo_PatchSelect_User_B, -1 },
        { ID::Undo_Factory_or_UserA, 0 },
        { ID::Undo_Factory_or_UserB, 0 },
        { ID::Undo_Change_AB, 0 },
        { ID::Undo_PatchName_Factory_A, "Default" },
        { ID::Undo_PatchName_User_A, "Default" },
        { ID::Undo_PatchName_Factory_B, "Default" },
        { ID::Undo_PatchName_User_B, "Default" },
        { ID::Patch_Edit_A, 0 },
        { ID::Patch_Edit_B, 0 },
    };
    return list;
}

// Takes out what a tree built by the framework cannot take safely: XML text (a
// tree has no place for it, and the framework asserts on it) and "base64:"
// attributes. The saved state holds no binary data, so those only come from
// damage, and the framework's decoder allocates whatever byte count the text
// states (a negative count throws).
void removeTextAndBinary (juce::XmlElement& xml)
{
    xml.deleteAllTextElements();

    juce::StringArray binary;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        if (xml.getAttributeName (i).startsWith ("base64:"))
            binary.addIfNotAlreadyThere (xml.getAttributeName (i));
    for (auto& name : binary)
        while (xml.hasAttribute (name))
            xml.removeAttribute (name);

    for (auto* child : xml.getChildIterator())
        removeTextAndBinary (*child);
}


// A restored property arrives as text; "0", 0 and false all count as false.
bool isFalse (const juce::ValueTree& root, const juce::Identifier& id)
{
    return root.hasProperty (id) && root[id] == juce::var (false);
}
} // namespace

void setDefaults (juce::ValueTree& root)
{
    for (auto& p : properties())
        root.setProperty (p.id, p.start, nullptr);
}

void fillMissing (juce::ValueTree& root)
{
    for (auto& p : properties())
        if (! root.hasProperty (p.id))
            root.setProperty (p.id, p.start, nullptr);
}

RestoredUser reconcile (juce::ValueTree& root)
{
    // A state saved without some of the properties restores the rest; the
    // missing ones take their start values.
    fillMissing (root);

    auto result = RestoredUser::None;
    const auto set = [&root] (const juce::Identifier& id, const juce::var& v) { root.setProperty (id, v, nullptr); };

    if (isFalse (root, ID::Undo_Change_AB))
    {
        if (! isFalse (root, ID::Undo_Factory_or_UserA))
        {
            set (ID::Undo_Factory_or_UserB, true);
            set (ID::Undo_PatchSelect_Factory_A, -1);
            result = RestoredUser::A;
        }
        else
        {
            set (ID::Undo_Factory_or_UserB, false);
            set (ID::Undo_PatchSelect_User_A, -1);
        }
    }
    else if (! isFalse (root, ID::Undo_Factory_or_UserB))
    {
        set (ID::Undo_Factory_or_UserA, true);
        set (ID::Undo_PatchSelect_User_A, root[ID::Undo_PatchSelect_User_B]);
        set (ID::Undo_PatchSelect_Factory_A, -1);
        set (ID::Undo_PatchName_User_A, root[ID::Undo_PatchName_User_B]);
        result = RestoredUser::B;
        set (ID::Undo_Change_AB, 0);
    }
    else
    {
        set (ID::Undo_Factory_or_UserA, false);
        set (ID::Undo_PatchSelect_Factory_A, root[ID::Undo_PatchSelect_Factory_B]);
        set (ID::Undo_PatchSelect_User_A, -1);
        set (ID::Undo_PatchName_Factory_A, root[ID::Undo_PatchName_Factory_B]);
        set (ID::Undo_Change_AB, 0);
    }

    set (ID::Undo_PatchSelect_Factory_B, -1);
    set (ID::Undo_PatchSelect_User_B, -1);
    set (ID::Undo_PatchName_Factory_B, "Default");
    set (ID::Undo_PatchName_User_B, "Default");
    set (ID::Patch_Edit_A, false);
    set (ID::Patch_Edit_B, false);
    return result;
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"

    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto storedLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (storedLength <= 0)
        return nullptr;

    // Only the bytes present count, and the text ends at its first zero byte.
    const auto* text = bytes + 8;
    const auto available = juce::jmin (storedLength, sizeInBytes - 8);
    const auto* end = static_cast<const char*> (std::memchr (text, 0, (size_t) available));
    const auto length = end != nullptr ? (int) (end - text) : available;

    if (length == 0 || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    // The framework's parser loops forever on a processing instruction followed
    // by text inside an element. A saved state has none besides its leading XML
    // declaration, so a block with another one is damaged.
    const juce::String xmlText (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + length));
    auto body = xmlText.trimStart();
    if (body.startsWith ("<?xml"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);
    if (body.contains ("<?"))
        return nullptr;

    // Nor does it declare a document type. The framework's parser expands the
    // entities one declares by recursion, one inside the other, so an entity
    // that refers to itself would overflow the host's stack.
    if (body.contains ("<!DOCTYPE"))
        return nullptr;

    // A saved state holds a handful of levels, thirteen attributes on its
    // root and two on each parameter. A block nested much deeper would
    // overflow the host's stack in the framework's parser, and one of very
    // many more attributes would keep the host busy for minutes; either is
    // damaged or not ours.
    constexpr int maxNesting = 64, maxAttributes = 4096;
    if (! withinParserLimits (text, length, maxNesting, maxAttributes))
        return nullptr;

    return juce::parseXML (xmlText);
}

juce::ValueTree restorableTree (juce::XmlElement& xml, const juce::AudioProcessor& processor)
{
    removeTextAndBinary (xml);
    auto tree = juce::ValueTree::fromXml (xml);

    std::vector<const juce::RangedAudioParameter*> parameters;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (p))
            parameters.push_back (ranged);

    static const juce::Identifier idProperty ("id"), valueProperty ("value");
    for (auto child : tree)
    {
        const auto id = child[idProperty].toString();
        const auto found = std::find_if (parameters.begin(), parameters.end(), [&id] (auto* p) { return p->paramID == id; });
        if (found == parameters.end() || ! child.hasProperty (valueProperty))
            continue;

        const auto* parameter = *found;
        const auto& range = parameter->getNormalisableRange();
        const auto value = (double) child[valueProperty];
        if (! std::isfinite (value))
            child.setProperty (valueProperty, range.convertFrom0to1 (parameter->getDefaultValue()), nullptr);
        else if (value < range.start || value > range.end)
            child.setProperty (valueProperty, juce::jlimit ((double) range.start, (double) range.end, value), nullptr);
    }
    return tree;
}
} // namespace BrowserState
