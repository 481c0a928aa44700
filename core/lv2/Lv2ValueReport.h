#pragma once

// The framework's copy of the LV2 headers, which comes first on the include
// path, declares the loop variables of its macros in parentheses.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#pragma GCC diagnostic pop
#include <lv2/urid/urid.h>

#include <cstdint>
#include <vector>

class QN_Plugin_Template;

namespace juce
{
class AudioProcessorParameter;
class RangedAudioParameter;
} // namespace juce

/** Tells an LV2 host every parameter's value, one instance's worth, around the
    framework's block.

    An LV2 host keeps its own copy of the values, learnt from the patch:Set
    messages on the plug-in's control output. The framework's wrapper sends only
    the values that changed, once, whatever room the host's output offers: hosts
    that run a first block with a scratch output too small for any message (to
    measure the latency at insertion, or around a state restore at project load)
    would never hear of them. So when the processor raises Lv2_Values_Wanted, or
    the host asks with a patch:Get, every value goes out with the first block
    whose output holds them all, after what the framework wrote.

    The block's two calls run on the audio thread: they neither allocate nor
    lock, and use only the URIDs mapped at construction. */
class Lv2ValueReport
{
public:
    /** Maps every URI it needs with the host's map (not on the audio thread). */
    Lv2ValueReport (QN_Plugin_Template& processor, const LV2_URID_Map& map);

    /** The host's buffers for the control input and output sequences. */
    void connectInput (const void* data) noexcept { input = static_cast<const LV2_Atom_Sequence*> (data); }
    void connectOutput (void* data) noexcept { output = static_cast<LV2_Atom_Sequence*> (data); }

    /** Before the framework's block: notes a patch:Get for the plug-in on the
        input, and the room the host offers on the output (the framework's block
        overwrites that with the size it wrote). */
    void beforeBlock() noexcept;

    /** After the framework's block: appends a patch:Set for every parameter to
        the output when the values are wanted and there is room for all of them;
        otherwise they stay wanted. */
    void afterBlock() noexcept;

    /** The bytes the messages for every value take. */
    uint32_t bytesForEveryValue() const noexcept { return messageBytes; }

private:
    struct Property
    {
        const juce::AudioProcessorParameter* parameter;
        const juce::RangedAudioParameter* ranged;
        LV2_URID urid;
    };

    bool asksForEveryValue (const LV2_Atom_Event& event) const noexcept;
    bool writeEveryValue (uint8_t* buffer, uint32_t size, int64_t frame, uint32_t& written) noexcept;

    QN_Plugin_Template& processor;
    std::vector<Property> properties;
    LV2_Atom_Forge forge;
    const LV2_Atom_Sequence* input = nullptr;
    LV2_Atom_Sequence* output = nullptr;
    uint32_t offered = 0, messageBytes = 0;
    LV2_URID pluginUrid, getUrid, setUrid, subjectUrid, propertyUrid, valueUrid;
};
