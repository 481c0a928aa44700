// The LV2 build's report of every parameter value, driven around a stand-in
// for the framework's block the way the LV2 entry point drives it: the values
// wait for a block whose output holds them all, a patch:Get for the plug-in is
// answered in its own block, and the audio thread's part neither allocates nor
// locks.
#include "core/lv2/Lv2ValueReport.h"
#include "core/ParameterSpecs.h"
#include "core/ProcessorRig.h"
#include "support/Lv2Patch.h"
#include "support/RealTimeWatch.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace
{
const std::string pluginUri = JucePlugin_LV2URI;

using Lv2Patch::Get;

/** One instance's report with the host's buffers for it, run block by block:
    the stand-in for the framework writes its sequence with one changed value,
    as the framework does in the room the host offers. */
struct Instance
{
    Instance()
    {
        rig.prepare (48000.0, 512);
        report.connectInput (input.data());
        report.connectOutput (output.data());
        lv2_atom_forge_init (&forge, &urids.mapFeature);
        chunk = urids.map (LV2_ATOM__Chunk);
    }

    /** Writes the host's input: an empty sequence, or one holding `get`. */
    void writeInput (Get get)
    {
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (input.data()), sizeof (input));
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        Lv2Patch::writeGet (forge, urids, get, pluginUri.c_str());
        lv2_atom_forge_pop (&forge, &sequence);
    }

    /** Runs a block whose output offers `room` bytes; marks every word past
        the room, which must stay as it is. Where `watched`, the report's part
        runs under the audio thread's watch. */
    void run (uint32_t room, bool watched = false)
    {
        offered = room;
        output.fill (mark);
        *reinterpret_cast<LV2_Atom*> (output.data()) = { room, chunk };

        const auto onAudioThread = [watched] (auto&& work)
        {
            std::optional<RealTimeWatch> watch;
            if (watched)
                watch.emplace();
            work();
        };
        onAudioThread ([this] { report.beforeBlock(); });
        writeFrameworkMessages();
        onAudioThread ([this] { report.afterBlock(); });
    }

    /** The framework's part of a block: the sequence and one changed value, in
        the room the host offers counted with the header, as it counts it. */
    void writeFrameworkMessages()
    {
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (output.data()), offered);
        LV2_Atom_Forge_Frame sequence;
        if (lv2_atom_forge_sequence_head (&forge, &sequence, 0) == 0)
            return;
        Lv2Patch::writeSet (forge, urids, (pluginUri + ":Threshold").c_str(), rig.get ("Threshold"));
        lv2_atom_forge_pop (&forge, &sequence);
    }

    bool wroteOnlyInsideTheRoom() const
    {
        for (size_t i = (offered + 7) / 8; i < output.size(); ++i)
            if (output[i] != mark)
                return false;
        return true;
    }

    /** The patch:Set messages of the last block's output, in order. */
    std::vector<std::pair<std::string, float>> messages()
    {
        return Lv2Patch::readSets (*reinterpret_cast<const LV2_Atom_Sequence*> (output.data()), urids);
    }

    /** The last value of each property in the last block's output. */
    std::map<std::string, float> values()
    {
        std::map<std::string, float> result;
        for (const auto& [uri, value] : messages())
            result[uri] = value;
        return result;
    }

    static constexpr uint64_t mark = 0xa5a5a5a5a5a5a5a5ull;
    static constexpr uint32_t fullRoom = 16384;

    Lv2Patch::UridMap urids;
    ProcessorRig rig;
    Lv2ValueReport report { *rig.proc, urids.mapFeature };
    LV2_Atom_Forge forge;
    std::array<uint64_t, 512> input {};
    std::array<uint64_t, fullRoom / 8 + 64> output {};
    uint32_t offered = 0;
    LV2_URID chunk = 0;
};

constexpr auto numParameters = ParamID::Count + 1; // with the meter

/** The room the framework's sequence with its one message takes. */
constexpr uint32_t frameworkBytes = sizeof (LV2_Atom_Sequence) + 72;
} // namespace

TEST (Lv2ValueReport, EveryValueWaitsForTheFirstBlockWhoseOutputHoldsThemAll)
{
    Instance instance;
    instance.rig.set ("Threshold", -20.0f);
    instance.rig.set ("Vudu Mode", 4.0f);
    instance.writeInput (Get::none);
    const auto bytes = instance.report.bytesForEveryValue();
    ASSERT_EQ (bytes, numParameters * 72u) << "each value one patch:Set as the framework writes it";

    // Preparation asked for every value; blocks without the room for them keep it asked.
    const struct
    {
        uint32_t room;
        size_t framework;
    } tooSmall[] = {
        { 8, 0 },                               // a DAW's scratch output: not even the sequence fits
        { frameworkBytes, 1 },                  // the framework's own message only
        { frameworkBytes + bytes - 8, 1 },      // one word short
    };
    for (const auto& block : tooSmall)
    {
        SCOPED_TRACE (block.room);
        instance.run (block.room);
        EXPECT_TRUE (instance.wroteOnlyInsideTheRoom());
        EXPECT_EQ (instance.messages().size(), block.framework);
        EXPECT_TRUE (instance.rig.proc->Lv2_Values_Wanted.load());
    }

    // Exactly enough room: every value, after the framework's message.
    instance.run (frameworkBytes + bytes);
    EXPECT_TRUE (instance.wroteOnlyInsideTheRoom());
    EXPECT_EQ (instance.messages().size(), 1 + numParameters);
    const auto values = instance.values();
    EXPECT_EQ (values.size(), (size_t) numParameters);
    for (const auto* id : ParamID::All)
    {
        const auto uri = pluginUri + ":" + juce::String (id).replace (" ", "_20").toStdString();
        ASSERT_EQ (values.count (uri), 1u) << uri;
        EXPECT_EQ (values.at (uri), instance.rig.get (id)) << uri;
    }
    EXPECT_EQ (values.count (pluginUri + ":reduction"), 1u);
    EXPECT_NEAR (values.at (pluginUri + ":Threshold"), -20.0f, 1.0e-4f);
    EXPECT_EQ (values.at (pluginUri + ":Vudu_20Mode"), 4.0f);
    EXPECT_FALSE (instance.rig.proc->Lv2_Values_Wanted.load());

    // Sent once: the next block carries only the framework's message.
    instance.run (Instance::fullRoom);
    EXPECT_EQ (instance.messages().size(), 1u);

    // A state restore asks again.
    juce::MemoryBlock state;
    instance.rig.proc->getStateInformation (state);
    instance.rig.proc->setStateInformation (state.getData(), (int) state.getSize());
    instance.run (Instance::fullRoom);
    EXPECT_EQ (instance.values().size(), (size_t) numParameters);
}

TEST (Lv2ValueReport, APatchGetForThePluginIsAnsweredInItsOwnBlock)
{
    for (const auto& request : Lv2Patch::requests)
    {
        SCOPED_TRACE (request.name);
        Instance instance;
        instance.writeInput (Get::none);
        instance.run (Instance::fullRoom); // what preparation asked for

        instance.writeInput (request.get);
        instance.run (Instance::fullRoom);
        EXPECT_EQ (instance.messages().size(), request.answered ? 1 + numParameters : 1u);
    }
}

TEST (Lv2ValueReport, AGetOnABlockWithoutRoomIsAnsweredWithTheNextThatHasIt)
{
    Instance instance;
    instance.writeInput (Get::none);
    instance.run (Instance::fullRoom);

    instance.writeInput (Get::withoutSubject);
    instance.run (8);
    EXPECT_TRUE (instance.messages().empty());

    instance.writeInput (Get::none);
    instance.run (Instance::fullRoom);
    EXPECT_EQ (instance.values().size(), (size_t) numParameters);
}

TEST (Lv2ValueReport, TheBlockPartNeitherAllocatesNorLocks)
{
    Instance instance;
    const uint32_t rooms[] = { 8, Instance::fullRoom, frameworkBytes, Instance::fullRoom };

    RealTimeWatch::reset();
    int answered = 0;
    for (int block = 0; block < 200; ++block)
    {
        instance.writeInput (block % 3 == 0 ? Get::withoutSubject : Get::forPlugin);
        instance.run (rooms[block % 4], true);
        answered += instance.messages().size() > 1 ? 1 : 0;
    }

    EXPECT_EQ (answered, 100) << "every block with room for the values";
    EXPECT_EQ (RealTimeWatch::counts().total(), 0) << "first: " << RealTimeWatch::firstEvent();
}
