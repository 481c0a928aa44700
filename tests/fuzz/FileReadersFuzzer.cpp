// libFuzzer target for the readers of the product's own files: every input is
// written as the options file and as a preset in a scratch Documents folder,
// then read the way an opening editor reads the options and a preset row or
// an import loads a preset. Each read must either change nothing or leave
// every option inside what its setting accepts and every parameter at a finite
// value inside 0..1. A JUCE assertion, an exception, a value outside its range
// or any sanitizer report ends the run with the input saved; an input that
// makes a reader slow shows as a timeout.
#include "core/GuardedFiles.h"
#include "editor/OptionsFile.h"
#include "presets/PresetFile.h"
#include "support/StateFuzzing.h"
#include "support/TempUserFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
// Set when libFuzzer exits: the fixture is never destroyed (see the state fuzzer).
std::atomic<bool> exiting { false };

struct Fixture
{
    juce::ScopedJuceInitialiser_GUI juceInit; // a message manager for the parameter tree's timer
    TempUserFolders folders;
    QN_Plugin_Template processor;
    juce::File preset = folders.documents.getChildFile ("fuzz." + PATCH_EXTENSION);
    StateFuzzing::AssertionTrap trap { [] (const juce::String& message)
                                       {
                                           std::fprintf (stderr, "%s\n", message.toRawUTF8());
                                           if (! exiting)
                                               std::abort();
                                       } };
    int runs = 0;

    Fixture()
    {
        OptionsFile::writeLocation().getParentDirectory().createDirectory();
        processor.Fit_UI_Scale = 1.2f;
    }
};

Fixture& fixture()
{
    static auto* f = []
    {
        auto* made = new Fixture();
        std::atexit ([]
                     {
                         exiting = true;
                         fixture().folders.root.deleteRecursively();
                     });
        return made;
    }();
    return *f;
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "%s\n", what.toRawUTF8());
    std::abort();
}

/** What the options reader promises for what it takes from a file. */
juce::String outOfRange (const OptionValues& v)
{
    const auto within = [] (double x, double low, double high) { return std::isfinite (x) && x >= low && x <= high; };

    if (! within (v.Def_Color_Back, 0.0, 1.0) || ! within (v.Def_Color_Gr, 0.0, 1.0))
        return "a hue";
    if (! within (v.Def_Bri_Wave, 0.0, 2.0) || ! within (v.Def_Bri_VuduC, 0.0, 4.0))
        return "a brightness";
    if (! within (v.Saved_UI_Scale, 0.3, 5.0))
        return "the window scale";
    if (! within (v.Knob_Weight, 0.8, 2.0))
        return "the knob weight";
    if (! within (v.Meter_Scale_Change, -60.0, -10.0) || std::fmod (v.Meter_Scale_Change, 10.0f) != 0.0f)
        return "the meter floor";
    if (v.Change_Range < 1 || v.Change_Range > 3)
        return "the knob range";
    return {};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();

    // A host's string pool drops unused names every 30 s; a fuzzer runs far faster.
    if (++f.runs % 1000 == 0)
        juce::StringPool::getGlobalPool().garbageCollect();

    if (GuardedFiles::replaceWithData (OptionsFile::writeLocation(), data, size) != 0
        || GuardedFiles::replaceWithData (f.preset, data, size) != 0)
        fail ("cannot write the scratch files");

    const auto optionsBefore = OptionsFile::current (f.processor);
    const auto result = OptionsFile::read (f.processor);
    const auto options = OptionsFile::current (f.processor);

    if (result != OptionsFile::ReadResult::read && options != optionsBefore)
        fail ("an options file that was not read changed the options");
    if (result == OptionsFile::ReadResult::read && outOfRange (options).isNotEmpty())
        fail ("the options file gave " + outOfRange (options) + " outside its range");

    juce::Array<float> before;
    for (auto* p : f.processor.getParameters())
        before.add (p->getValue());

    const auto loaded = PresetFile::load (f.preset, f.processor);

    for (int i = 0; i < f.processor.getParameters().size(); ++i)
    {
        const auto value = f.processor.getParameters()[i]->getValue();
        if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
            fail ("a preset gave parameter " + juce::String (i) + " the value " + juce::String (value));
        if (! loaded && value != before[i])
            fail ("a refused preset changed parameter " + juce::String (i));
    }

    return 0;
}
