/*
 * Opens the plug-in's editor in a window without a host, clicks parts of it open, draws it into an
 * image, and feeds its processor with audio. EditorStage redirects global state (the user folders,
 * the update flag, the monitor provider) while it lives and puts it back in its destructor.
 * AudioFeeder runs the processor on its own thread while the message loop runs on the caller's. A
 * feeder must be destroyed before the stage whose processor it uses.
 */
#include "tools/snapshot/EditorStage.h"

#include "core/UserFolders.h"
#include "editor/EditorGeometry.h"
#include "editor/OptionsFile.h"
#include "tools/render/OfflineRender.h"
#include "tools/render/ParameterSetter.h"

#include <chrono>
#include <ctime>

namespace juce
{
// The framework's own step of its message loop; the tools have no modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace VuduEditorStage
{
namespace
{
/** A common monitor on which the window's limits admit it at the scale. */
juce::Rectangle<int> monitorFor (float scale, bool alternative)
{
    // Tries the monitors from small to large and takes the first whose limits admit the window in
    // both directions. When none does, the largest is returned, and the window may then open at
    // another scale than the one asked for.
    const auto window = EditorGeometry::windowArea (scale, alternative);
    const juce::Rectangle<int> monitors[] = { { 0, 0, 1920, 1050 }, { 0, 0, 2560, 1415 }, { 0, 0, 3840, 2160 } };

    for (const auto& m : monitors)
    {
        const auto fit = EditorGeometry::fitMonitor (m.getWidth(), m.getHeight());
        if (window.getWidth() >= (int) fit.minWidth && window.getHeight() >= (int) fit.minHeight
            && window.getWidth() <= (int) fit.maxWidth && window.getHeight() <= (int) fit.maxHeight)
            return m;
    }

    return monitors[2];
}
} // namespace

// Counts the time this thread spent running, not the time it slept or waited. 2 s and 500,000,000
// ns give 2000 + 500 = 2500 ms.
double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

EditorStage::EditorStage (const StageOptions& options)
    : updaterInit (QN_Plugin_Template::Updater_Init.load())
{
    // The folders must point into the temporary one before the options are written below, or the
    // write would go to the user's own file.
    folder.getFile().createDirectory();
    UserFolders::setDocuments (folder.getFile().getChildFile ("Documents"));
    UserFolders::setApplicationData (folder.getFile().getChildFile ("config"));
    QN_Plugin_Template::Updater_Init = true;
    monitor.area = monitorFor (options.scale, options.alternative);
    monitorScope = std::make_unique<MonitorProvider::Scoped> (monitor);

    auto values = OptionsFile::defaults (options.scale);
    values.Saved_UI_Scale = options.scale;
    values.Alt_Layout = options.alternative;
    values.Update_Check = false;
    // Written before the processor and the editor exist, so the chosen scale and layout are in the
    // file when they are made.
    OptionsFile::write (values);

    processor = std::make_unique<QN_Plugin_Template>();

    if (options.mono)
    {
        // Starts from the present layout and changes just the main buses, so a side-chain bus
        // keeps its setting. It has to happen before prepareToPlay.
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
        layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
        processor->setBusesLayout (layout);
    }

    // The demo's settings go first, so a caller's setting of the same parameter is applied later
    // and wins.
    auto settings = options.demoSettings ? VuduRender::demoSettings() : std::vector<VuduRender::Setting>();
    settings.insert (settings.end(), options.settings.begin(), options.settings.end());

    // A failure doesn't end the loop: the remaining settings are still applied, and error keeps
    // the last message.
    for (const auto& s : settings)
        if (auto result = VuduRender::setParameter (*processor, s.name, s.value); result.failed())
            error = result.getErrorMessage();

    // prepareToPlay doesn't store the rate and block size in the JUCE base class, so they are set
    // beforehand, as a host does.
    processor->setRateAndBufferSizeDetails (options.sampleRate, stageBlockSize);
    processor->prepareToPlay (options.sampleRate, stageBlockSize);

    // The measured span runs from createEditor to setVisible. Repaints made later by the message
    // loop don't count.
    const auto openingStart = threadCpuMs();
    editor.reset (dynamic_cast<QN_Plugin_Template_Editor*> (processor->createEditor()));
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    editor->setVisible (true);
    openingMs = threadCpuMs() - openingStart;

    // The curve moves to the settings as it does when they are turned.
    processor->Curve_Param_Changed = true;
}

EditorStage::~EditorStage()
{
    if (editor != nullptr)
        editor->removeFromDesktop();

    // The editor refers to the processor and so goes first. The monitor scope ends after both, and
    // the folder is deleted last, once the user folders no longer point into it.
    editor.reset();
    processor.reset();
    monitorScope.reset();
    QN_Plugin_Template::Updater_Init = updaterInit;
    UserFolders::reset();
    folder.getFile().deleteRecursively();
}

void EditorStage::runMessagesFor (double milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    // Blocks for the next message, as a host's message loop does (the
    // editor's own timers keep them coming), so the loop itself costs
    // nothing between them.
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// Paints the editor and its child components afresh instead of copying the screen, so other
// windows in front of it don't show. At a factor of 1 the image has the editor's own size.
juce::Image EditorStage::snapshot()
{
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

// The first four names must stay in the order of Open_Buttons, because show uses their position as
// the index: "flavor" is 2.
juce::StringArray EditorStage::showable()
{
    return { "vudu", "spice", "flavor", "glue", "presets", "locks", "menu", "save" };
}

bool EditorStage::show (const juce::String& what)
{
    auto& content = *editor->Main_Content;
    auto& panel = *content.Knob_Panel;
    const auto selector = showable().indexOf (what);

    // The pointer rests where the user clicked (a list closes when the
    // pointer is on the panel's empty part).
    const auto clickOn = [this] (juce::Component& target, juce::Button::Listener& listener, juce::Button& button)
    {
        // The event sent to the peer carries no mouse button, so it acts as a move. The click
        // itself is the direct call of the listener.
        const auto at = target.getScreenBounds().getCentre();
        juce::Desktop::setMousePosition (at);
        if (auto* peer = editor->getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    editor->getLocalPoint (nullptr, at).toFloat(), {},
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
        listener.buttonClicked (&button);
    };

    if (selector >= 0 && selector < 4)
    {
        auto& open = *panel.Open_Buttons()[(size_t) selector]->Inner_Button;
        clickOn (open, panel, open);
    }
    else if (what == "presets" || what == "locks")
    {
        // Set for both names, so "presets" also closes a lock column left open.
        processor->Lock_Check = what == "locks";
        clickOn (*content.Name_Area, content, *content.Name_Area);
    }
    else if (what == "menu")
    {
        clickOn (*panel.Menu_Button, content, *panel.Menu_Button);
    }
    else if (what == "save")
    {
        clickOn (*panel.Save_Button, content, *panel.Save_Button);
    }
    else
    {
        return false;
    }

    return true;
}

//==============================================================================
AudioFeeder::AudioFeeder (QN_Plugin_Template& p, juce::AudioBuffer<float> s)
    : processor (p),
      signal (std::move (s)),
      thread ([this] { run(); })
{
}

AudioFeeder::~AudioFeeder()
{
    // The thread looks at the flag once a block, so join waits about one block time at most beyond
    // the processing, 10.7 ms for 512 samples at 48 kHz.
    stop = true;
    thread.join();
}

// The thread is the last member declared, so the signal and both atomics are ready when it starts.
// The signal must not be empty, since the position wraps by its length.
void AudioFeeder::run()
{
    using Clock = std::chrono::steady_clock;

    const auto block = processor.getHostBlockSize();
    const auto blockTime = std::chrono::duration<double> (block / processor.getHostRate());
    // processBlock works in place, so one buffer needs room for the larger of the input and output
    // counts.
    const auto channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> io (channels, block);
    juce::MidiBuffer midi;
    int position = 0;
    auto due = Clock::now();

    while (! stop)
    {
        // Refilled for each block because the processor overwrote it. A mono signal goes to both
        // main inputs, and channels past the main bus, such as a side-chain, get silence.
        for (int i = 0; i < block; ++i)
        {
            for (int ch = 0; ch < channels; ++ch)
                io.setSample (ch, i, ch < processor.getMainBusNumInputChannels()
                                         ? signal.getSample (juce::jmin (ch, signal.getNumChannels() - 1), position)
                                         : 0.0f);
            position = (position + 1) % signal.getNumSamples();
        }

        processor.processBlock (io, midi);
        ++processed;

        // The due time advances from the previous due time, not from now, so processing time
        // doesn't add up and a late block is caught up.
        due += std::chrono::duration_cast<Clock::duration> (blockTime);
        std::this_thread::sleep_until (due);
    }
}

juce::AudioBuffer<float> readAudioFile (const juce::File& file, double& sampleRate, juce::String& error)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    // The upper limit of 2^30 samples keeps the length within an int for the buffer below. On
    // failure sampleRate is left as it was.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (juce::int64) 1 << 30)
    {
        error = "cannot read " + file.getFullPathName();
        return {};
    }

    // Keeps the first two channels at most; further ones are dropped.
    juce::AudioBuffer<float> buffer ((int) juce::jmin (2u, reader->numChannels), (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, buffer.getNumChannels() > 1);
    sampleRate = reader->sampleRate;
    return buffer;
}
} // namespace VuduEditorStage
