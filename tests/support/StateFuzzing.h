#pragma once

#include "core/PluginProcessor.h"

/** Damaged host states for the robustness tests and the fuzz target: a seeded
    mutator that corrupts saved state blocks the ways a disk, a host or a future
    version can, and the check that a restore of any block leaves the processor
    in a valid state. */
namespace StateFuzzing
{
/** Wraps XML text in the framework's binary state block ("VC2!", length, text, zero byte). */
juce::MemoryBlock wrap (const juce::String& xmlText);

/** A processor's state with every parameter and browser property away from its
    start value, so that a refusal and a restore are told apart. */
juce::MemoryBlock editedState();

/** Makes damaged copies of one state block. Each copy gets one to a few random
    corruptions: when the block parses, XML mutations come first (attribute
    values replaced by garbage, NaN, infinities and huge numbers, tags and
    attributes renamed or dropped, PARAM children duplicated, removed or nested,
    text elements added), then text mutations (repeated attributes, inserted,
    deleted or repeated spans, nesting), then byte mutations (flipped bytes,
    truncation, extension, a changed length field or magic). */
class Mutator
{
public:
    explicit Mutator (const juce::MemoryBlock& block);

    /** A damaged copy; appends a short account of what was done to log when one is given. */
    juce::MemoryBlock next (juce::Random& rng, juce::String* log = nullptr) const;

private:
    juce::MemoryBlock block;
    std::unique_ptr<juce::XmlElement> xml;
};

/** What is wrong with the processor's state: parameter values that are not
    finite or not within their range (normalised, and in the tree the engine
    reads), missing browser properties. Empty when all is well. */
juce::String invalidities (const QN_Plugin_Template& processor);

/** Restores the block into the processor and checks the result: every parameter
    value finite and within its range (normalised and in the tree the engine
    reads), all thirteen browser properties present, and, when the block was
    refused, every parameter value unchanged. Returns what went wrong, or an
    empty string. */
juce::String restoreAndCheck (QN_Plugin_Template& processor, const void* data, int sizeInBytes);

/** JUCE's logger while alive: hands every assertion to onAssertion, except the
    assertions that the framework's XML parser raises for a tag or attribute name
    that breaks XML's naming rules (the parser reads such names anyway, and
    damaged states are full of them); prints other messages to stderr. */
class AssertionTrap final : public juce::Logger
{
public:
    explicit AssertionTrap (std::function<void (const juce::String&)> onAssertion);
    ~AssertionTrap() override;

private:
    void logMessage (const juce::String& message) override;

    std::function<void (const juce::String&)> onAssertion;
    juce::Logger* previous;
};
} // namespace StateFuzzing
