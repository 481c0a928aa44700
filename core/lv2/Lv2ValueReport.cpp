#include "core/lv2/Lv2ValueReport.h"

#include "core/PluginProcessor.h"

#include <lv2/patch/patch.h>

namespace
{
template <typename Visit>
void forEachEvent (const LV2_Atom_Sequence& sequence, Visit&& visit)
{
    for (auto* event = lv2_atom_sequence_begin (&sequence.body);
         ! lv2_atom_sequence_is_end (&sequence.body, sequence.atom.size, event);
         event = lv2_atom_sequence_next (event))
        visit (*event);
}

/** The name the framework gives a parameter's property in the plug-in's
    description: the ID with URL escapes, then each character a Turtle name
    cannot hold made '_'. The escapes leave ASCII only. */
std::string propertyName (const juce::String& parameterId)
{
    auto name = juce::URL::addEscapeChars (parameterId, true).toStdString();

    for (size_t i = 0; i < name.size(); ++i)
    {
        const auto c = name[i];
        const auto startChar = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const auto nameChar = startChar || (c >= '0' && c <= '9') || c == '-';

        if (! (i == 0 ? startChar : nameChar))
            name[i] = '_';
    }
    return name;
}
} // namespace

Lv2ValueReport::Lv2ValueReport (QN_Plugin_Template& p, const LV2_URID_Map& map)
    : processor (p)
{
    const auto urid = [&map] (const char* uri) { return map.map (map.handle, uri); };

    auto forgeMap = map;
    lv2_atom_forge_init (&forge, &forgeMap);

    pluginUrid = urid (JucePlugin_LV2URI);
    getUrid = urid (LV2_PATCH__Get);
    setUrid = urid (LV2_PATCH__Set);
    subjectUrid = urid (LV2_PATCH__subject);
    propertyUrid = urid (LV2_PATCH__property);
    valueUrid = urid (LV2_PATCH__value);

    for (auto* parameter : processor.getParameters())
    {
        // Every parameter of this plug-in has an ID; the framework names its
        // property after it.
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        jassert (withId != nullptr);
        if (withId == nullptr)
            continue;

        const auto uri = std::string (JucePlugin_LV2URI) + ":" + propertyName (withId->paramID);
        properties.push_back ({ parameter, dynamic_cast<const juce::RangedAudioParameter*> (parameter), urid (uri.c_str()) });
    }

    // The messages take the same room whatever the values: measured once here.
    std::vector<uint64_t> scratch (16 * properties.size() + 1);
    const auto measured = writeEveryValue (reinterpret_cast<uint8_t*> (scratch.data()),
                                           (uint32_t) (scratch.size() * sizeof (uint64_t)), 0, messageBytes);
    jassert (measured);
    juce::ignoreUnused (measured);
}

void Lv2ValueReport::beforeBlock() noexcept
{
    offered = output != nullptr ? output->atom.size : 0;

    if (input == nullptr || input->atom.type != forge.Sequence)
        return;

    forEachEvent (*input, [this] (const LV2_Atom_Event& event)
    {
        if (asksForEveryValue (event))
            processor.Lv2_Values_Wanted = true;
    });
}

void Lv2ValueReport::afterBlock() noexcept
{
    if (output == nullptr || ! processor.Lv2_Values_Wanted.load())
        return;

    // The framework writes nothing, not even the sequence, where the host
    // offers less room than its header takes.
    if (output->atom.type != forge.Sequence)
        return;

    // The framework takes the size the host offers for the whole buffer, the
    // atom's header included, where LV2 gives it for what follows the header.
    // Counting the same way stays inside what any host offers.
    const auto used = (uint32_t) sizeof (LV2_Atom) + lv2_atom_pad_size (output->atom.size);
    if (used > offered || offered - used < messageBytes)
        return;

    // Lowered before the values are read, so that a request raised meanwhile
    // is answered with the next block.
    processor.Lv2_Values_Wanted = false;

    // After the framework's messages, at the time of the last (they must stay
    // in time order).
    int64_t frame = 0;
    forEachEvent (*output, [&frame] (const LV2_Atom_Event& event) { frame = event.time.frames; });

    uint32_t written = 0;
    if (writeEveryValue (reinterpret_cast<uint8_t*> (output) + used, offered - used, frame, written))
        output->atom.size = used - (uint32_t) sizeof (LV2_Atom) + written;
    else
        processor.Lv2_Values_Wanted = true;
}

bool Lv2ValueReport::asksForEveryValue (const LV2_Atom_Event& event) const noexcept
{
    if (event.body.type != forge.Object)
        return false;

    const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event.body);
    if (object->body.otype != getUrid)
        return false;

    // A request without a subject is for the plug-in itself.
    const LV2_Atom* subject = nullptr;
    lv2_atom_object_get (object, subjectUrid, &subject, 0);

    return subject == nullptr
        || (subject->type == forge.URID && reinterpret_cast<const LV2_Atom_URID*> (subject)->body == pluginUrid);
}

bool Lv2ValueReport::writeEveryValue (uint8_t* buffer, uint32_t size, int64_t frame, uint32_t& written) noexcept
{
    lv2_atom_forge_set_buffer (&forge, buffer, size);

    for (const auto& p : properties)
    {
        // The same message as the framework's for a changed value.
        const auto value = p.ranged != nullptr ? p.ranged->convertFrom0to1 (p.ranged->getValue()) : p.parameter->getValue();

        LV2_Atom_Forge_Frame object;
        if (lv2_atom_forge_frame_time (&forge, frame) == 0 || lv2_atom_forge_object (&forge, &object, 0, setUrid) == 0)
            return false;

        const auto complete = lv2_atom_forge_key (&forge, propertyUrid) != 0 && lv2_atom_forge_urid (&forge, p.urid) != 0
                           && lv2_atom_forge_key (&forge, valueUrid) != 0 && lv2_atom_forge_float (&forge, value) != 0;
        lv2_atom_forge_pop (&forge, &object);

        if (! complete)
            return false;
    }

    written = forge.offset;
    return true;
}
