/*
 * Carries the meters and the graph through simulated time between audio blocks and paints them,
 * with their ticks called by hand. The constructor passes scale and layout to the processor and
 * places both displays on one face. play processes the audio block by block and after each block
 * calls advance, which fires the display ticks that have come due. paint draws the face as those
 * ticks have left it, so it belongs after play.
 */
#include "tools/displays/DisplayStage.h"

#include "controls/DisplayLayout.h"
#include "tools/render/DemoSignal.h"

namespace VuduDisplays
{
namespace
{
constexpr double meterTick = 1.0 / 40.0;
constexpr double frameTime = 1.0 / 60.0;
constexpr double curveTick = 0.016;

/** The read-outs take their values through the framework's asynchronous value
    messages; no message loop runs here, so they are told at once. */
void updateReadOuts (Meter_Master& meters)
{
    for (auto* text : { meters.In_Text.get(), meters.Out_Text.get(), meters.GR_Text.get() })
        text->Value.getValueSource().sendChangeMessage (true);
}
} // namespace

std::unique_ptr<QN_Plugin_Template> makeProcessor()
{
    auto p = std::make_unique<QN_Plugin_Template>();
    // prepareToPlay does not store the rate and block size in the base class, so they are set
    // first.
    p->setRateAndBufferSizeDetails (VuduRender::demoSampleRate, 512);
    p->prepareToPlay (VuduRender::demoSampleRate, 512);
    p->Editor_Open = 1;
    return p;
}

DisplayStage::DisplayStage (QN_Plugin_Template& p, float s, bool alt)
    : processor (p),
      scale (s),
      alternative (alt)
{
    processor.Current_UI_Scale = s;
    processor.Alt_Layout = alt;

    // The face is a plain component standing in for the editor: same size.
    face.setBounds (0, 0, (int) (870 * s), (int) (590 * s));

    meters = std::make_unique<Meter_Master> (processor);
    meters->stopTimer(); // ticked by hand
    meters->Set_Mater_Scale (QN_Plugin_Template::Meter_Scale_Change.load());
    graph = std::make_unique<GR_Graph_Master> (processor);

    graph->setBounds (DisplayLayout::graphHolder (s));
    meters->setBounds (DisplayLayout::meterGroup (s, alt));
    DisplayLayout::apply (*meters, s, alt);
    DisplayLayout::apply (*graph, s, QN_Plugin_Template::Meter_Scale_Change.load());

    face.addAndMakeVisible (*graph);
    face.addAndMakeVisible (*meters);
    graph->setVisible (! alt);

    scratch = juce::Image (juce::Image::ARGB, face.getWidth(), face.getHeight(), true);
}

juce::Rectangle<int> DisplayStage::displayArea() const
{
    // Rounded down: 15 pixels at scale 1.5, 2 at 0.25.
    const auto margin = (int) (10 * scale);
    const auto shown = alternative ? meters->getBounds() : graph->getBounds().getUnion (meters->getBounds());
    return shown.expanded (margin);
}

void DisplayStage::paintArea (juce::Rectangle<int> area)
{
    // Painted for the effect on the components: paint does not read scratch but draws a new image.
    juce::Graphics g (scratch);
    g.reduceClipRegion (area);
    face.paintEntireComponent (g, true);
}

void DisplayStage::advance (double seconds)
{
    // Each clock holds the time of its own last tick, so time too short for a tick carries over to
    // the next call. With 512 samples at 48 kHz a call adds 10.7 ms: the first fires nothing, the
    // second ends at 21.3 ms and fires the curve at 16 ms and the frame at 16.7 ms.
    const auto end = now + seconds;

    for (;;)
    {
        const auto nextMeter = meterClock + meterTick;
        const auto nextFrame = frameClock + frameTime;
        const auto nextCurve = curveClock + curveTick;
        const auto next = juce::jmin (nextMeter, nextFrame, nextCurve);

        if (next > end)
            break;

        // On a tie the meters go first, then the curve; the clock left over gets its turn on the
        // next pass.
        if (next == nextMeter)
        {
            // The tick and the repaint of the meters it asks for.
            meters->timerCallback();
            updateReadOuts (*meters);
            paintArea (meters->getBounds());
            meterClock = next;
        }
        else if (next == nextCurve)
        {
            if (graph->Vudu_View->isTimerRunning())
                graph->Vudu_View->timerCallback();
            // Moves on even while the timer is stopped, or the loop would pick this same time
            // forever.
            curveClock = next;
        }
        else
        {
            // A window-system frame: the graph asked for it, and painting its
            // holder adds the next column.
            paintArea (graph->getBounds());
            frameClock = next;
        }
    }

    now = end;
}

void DisplayStage::play (const juce::AudioBuffer<float>& signal, double seconds)
{
    const auto block = processor.getHostBlockSize();
    const auto rate = processor.getHostRate();
    juce::AudioBuffer<float> io (2, block);
    juce::MidiBuffer midi;

    // Whole blocks only, so the audio can run past the time: 1 second at 48 kHz takes 94 blocks of
    // 512, as 93 give 0.992.
    for (double played = 0.0; played < seconds; played += block / rate)
    {
        for (int i = 0; i < block; ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
                io.setSample (ch, i, signal.getSample (juce::jmin (ch, signal.getNumChannels() - 1), playPosition));
            // Kept between calls, so a second play goes on where the first stopped.
            playPosition = (playPosition + 1) % signal.getNumSamples();
        }

        processor.processBlock (io, midi);
        advance (block / rate);
    }
}

juce::Image DisplayStage::paint()
{
    juce::Image image (juce::Image::RGB, face.getWidth(), face.getHeight(), true);
    {
        juce::Graphics g (image);
        face.paintEntireComponent (g, true);
    }
    // The clipped image shares the pixels of the full one; the copy stands alone.
    return image.getClippedImage (displayArea()).createCopy();
}
} // namespace VuduDisplays
