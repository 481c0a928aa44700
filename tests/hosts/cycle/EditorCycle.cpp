// vudu-editor-cycle: the hosting tests' editor round, in a process of its own so
// that everything the plug-in reports is seen, up to its framework's reports of
// leaked objects when it is unloaded at the end.
//
//   vudu-editor-cycle lv2|vst3 <LV2 folder or VST3 bundle> <LV2 URI> <cycles> [nested|pipe]
//
// Loads the built plug-in through JUCE's hosting, then opens its editor in a
// window, lets it start up, resizes it to three scales, closes it, and does
// that again, with audio blocks processed while it is open. With "nested" the
// options file holds 50,000 nested brackets at the first opening, with "pipe"
// it is a named pipe, as a damaged or odd user folder may have it. A run that
// hangs ends itself (after a minute with a damaged file, else five). It
// prints one line per figure:
//
//   opened <cycle> <editor width> <editor height>
//   memory <cycle> <kilobytes> resident|allocated
//   saved <cycle> <the scale in the options file after the editor closed>
//   closed <cycles>            (before the plug-in is unloaded)
//   done <cycles>
#include "tools/XErrorTolerance.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    #define VUDU_SANITIZER_ALLOCATOR 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace
{
/** The memory the process holds after a round: its resident size, or in a
    sanitizer build the bytes its allocator has handed out and not got back.
    A sanitizer's resident size also holds its shadow memory, its freed-block
    quarantine and the history of every thread's accesses, which grow with the
    time the program runs, not with what the plug-in keeps. */
void printMemory (int cycle)
{
   #ifdef VUDU_SANITIZER_ALLOCATOR
    std::cout << "memory " << cycle << " " << __sanitizer_get_current_allocated_bytes() / 1024 << " allocated" << std::endl;
   #else
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/statm").loadFileAsString(), false);
    const auto kilobytes = fields.size() > 1 ? fields[1].getLargeIntValue() * (long) sysconf (_SC_PAGESIZE) / 1024 : -1;
    std::cout << "memory " << cycle << " " << kilobytes << " resident" << std::endl;
   #endif
}

void runMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::File optionsFile (const juce::File& home)
{
    return home.getChildFile ("Documents/Ridurer/Veduvizu Vudu/Preference/Def_1_5.Veduvizu_Setup");
}

/** A scratch home whose options open the window at scale 1 with the update
    check off, or whose options file is damaged or a named pipe. */
bool useScratchHome (const juce::File& home, const juce::String& damage)
{
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    const auto options = optionsFile (home);
    options.getParentDirectory().createDirectory();

    if (damage == "nested")
        return options.replaceWithText (juce::String::repeatedString ("[", 50000));

    if (damage == "pipe")
        return mkfifo (options.getFullPathName().toRawUTF8(), 0644) == 0;

    return damage.isEmpty()
           && options.replaceWithText ("{\r\n  \"Option_Resize_Scale\": 1,\r\n  \"Option_Update_Check_OnOff\": false\r\n}");
}

int fail (const juce::String& message)
{
    std::cerr << "vudu-editor-cycle: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 5 && argc != 6)
        return fail ("usage: vudu-editor-cycle lv2|vst3 <LV2 folder or VST3 bundle> <LV2 URI> <cycles> [nested|pipe]");

    // A hang fails the run instead of stopping the test that reads its output.
    // A sanitizer build opens and draws the editor several times slower; the
    // limits stay below the test runner's own.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    alarm (argc == 6 ? 240 : 500);
#else
    alarm (argc == 6 ? 60 : 300);
#endif

    tolerateXErrors();
    const juce::String format (argv[1]);
    const juce::String location (argv[2]);
    const juce::String uri (argv[3]);
    const auto cycles = juce::String (argv[4]).getIntValue();

    juce::TemporaryFile home;
    home.getFile().createDirectory();
    if (! useScratchHome (home.getFile(), argc == 6 ? juce::String (argv[5]) : juce::String()))
        return fail ("cannot prepare the options file");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;

        juce::AudioPluginFormatManager formats;
        juce::OwnedArray<juce::PluginDescription> descriptions;

        if (format == "lv2")
        {
            auto* lv2 = new juce::LV2PluginFormat();
            formats.addFormat (lv2);
            lv2->searchPathsForPlugins (juce::FileSearchPath (location), false, false);
            lv2->findAllTypesForFile (descriptions, uri);
        }
        else
        {
            auto* vst3 = new juce::VST3PluginFormat();
            formats.addFormat (vst3);
            vst3->findAllTypesForFile (descriptions, location);
        }

        if (descriptions.size() != 1)
            return fail ("the built plug-in was not found");

        juce::String error;
        auto plugin = formats.createPluginInstance (*descriptions[0], 48000.0, 256, error);
        if (plugin == nullptr)
            return fail ("cannot load the plug-in: " + error);

        plugin->prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), 256);
        juce::MidiBuffer midi;
        juce::Random random (3);

        for (int cycle = 1; cycle <= cycles && result == 0; ++cycle)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
            if (editor == nullptr)
            {
                result = fail ("no editor in cycle " + juce::String (cycle));
                break;
            }

            juce::Component window;
            window.setBounds (40, 40, editor->getWidth(), editor->getHeight());
            window.addAndMakeVisible (*editor);
            window.addToDesktop (0);
            window.setVisible (true);
            runMessagesFor (150);

            std::cout << "opened " << cycle << " " << editor->getWidth() << " " << editor->getHeight() << std::endl;

            for (const auto scale : { 0.75f, 1.25f, 1.5f })
            {
                const auto w = (int) (870.0f * scale), h = (int) (590.0f * scale);
                window.setSize (w, h);
                editor->setSize (w, h);

                for (int block = 0; block < 8; ++block)
                {
                    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            buffer.setSample (ch, i, (random.nextFloat() - 0.5f) * 0.5f);
                    plugin->processBlock (buffer, midi);
                }

                runMessagesFor (60);
            }

            // JUCE's window embedding answers a resize of the plug-in's window
            // with a message that refers to itself; those must be delivered
            // before the host's editor goes, as a host's message loop would
            // between a resize and a click on the close button.
            window.removeFromDesktop();
            runMessagesFor (100);
            window.removeChildComponent (editor.get());
            editor.reset();
            runMessagesFor (20);

            printMemory (cycle);
            std::cout << "saved " << cycle << " "
                      << juce::JSON::parse (optionsFile (home.getFile())).getProperty ("Option_Resize_Scale", {}).toString()
                      << std::endl;
        }

        std::cout << "closed " << cycles << std::endl;
        plugin->releaseResources();
        plugin.reset();
        runMessagesFor (50);

        if (result == 0)
            std::cout << "done " << cycles << std::endl;
    }

    home.getFile().deleteRecursively();
    return result;
}
