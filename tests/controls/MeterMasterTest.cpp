#include "controls/DisplayTestSupport.h"
#include "controls/DisplayLayout.h"
#include "controls/Meter_Master.h"

using namespace DisplayTest;

namespace
{
/** A meter group laid out as the editor's normal layout does at scale 1, its
    timer stopped so that the test ticks it by hand. */
struct MeterGroup
{
    explicit MeterGroup (QN_Plugin_Template& p, float floorDb = -30.0f)
    {
        QN_Plugin_Template::Meter_Scale_Change = floorDb;
        group = std::make_unique<Meter_Master> (p);
        group->stopTimer();
        group->Set_Mater_Scale (floorDb);
        group->setBounds (0, 0, 90, 320);
        group->In_Meter->setBounds (11, 2, 18, 283);
        group->GR_Meter->setBounds (36, 2, 19, 283);
        group->Out_Meter->setBounds (64, 2, 18, 283);
        group->In_Text->setBounds (-7, 285, 33, 30);
        group->GR_Text->setBounds (30, 285, 33, 30);
        group->Out_Text->setBounds (62, 285, 33, 30);
    }

    /** One timer tick followed by the repaint it asks for. */
    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            group->timerCallback();
            paintImage (*group);
        }
    }

    std::unique_ptr<Meter_Master> group;
};

/** First row from the top whose pixel in the column is mostly covered. */
int barTop (const juce::Image& image, int x)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (x, y).getAlpha() > 127)
            return y;
    return image.getHeight();
}

bool similar (juce::Colour a, juce::Colour b)
{
    const auto near = [] (int x, int y) { return std::abs (x - y) <= 2; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen())
           && near (a.getBlue(), b.getBlue());
}

/** First column from the left whose pixel in the row is not the colour. */
int barEnd (const juce::Image& image, int y, juce::Colour bar)
{
    for (int x = 0; x < image.getWidth(); ++x)
        if (image.getPixelAt (x, y) != bar)
            return x;
    return image.getWidth();
}
} // namespace

TEST (LevelMeter, BarPositionFollowsTheFloor)
{
    PreparedProcessor proc;
    struct Case { float floorDb; double levelDb; int meterMode; float expected; };
    const Case cases[] = {
        { -30.0f, -15.0, 1, 150.0f },  // half way up a 300-pixel vertical meter
        { -30.0f, 0.0, 1, 0.0f },
        { -30.0f, 6.0, 1, 0.0f },      // above 0 dBFS: full bar
        { -30.0f, -40.0, 1, 300.0f },  // below the floor: empty
        { -60.0f, -60.0, 1, 300.0f },
        { -60.0f, -45.0, 1, 225.0f },
        { -10.0f, -11.0, 1, 300.0f },  // floor -10: anything below is empty
        { -10.0f, -5.0, 1, 150.0f },
        { -30.0f, -15.0, 3, 365.0f },  // horizontal: from the left of a 730-pixel meter
        { -30.0f, -40.0, 3, 0.0f },
    };

    for (const auto& c : cases)
    {
        MeterGroup meters (*proc, c.floorDb);
        auto& meter = *meters.group->In_Meter;
        meter.Meter_Mode = c.meterMode;
        meter.setBounds (0, 0, c.meterMode == 1 ? 18 : 730, c.meterMode == 1 ? 300 : 23);
        EXPECT_NEAR (meter.position (gain (c.levelDb)), c.expected, 0.01) << c.floorDb << " dB floor, " << c.levelDb << " dB";
    }

    // Silence and nonsense levels land on the floor.
    MeterGroup meters (*proc);
    auto& meter = *meters.group->In_Meter;
    meter.setBounds (0, 0, 18, 300);
    for (auto v : { 0.0, -1.0, std::nan ("") })
        EXPECT_FLOAT_EQ (meter.position (v), 300.0f) << v;
}

TEST (LevelMeter, PaintsBarsFromTheSourcesLevels)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    auto& meter = *meters.group->In_Meter;
    meter.setBounds (0, 0, 18, 300);

    publish (*proc->Meter_In_Peak, gain (-15.0), gain (-6.0));
    publish (*proc->Meter_In_Peak2, gain (-3.0), 0.0001);
    meters.tick();

    const auto image = paintImage (meter);
    EXPECT_EQ (barTop (image, 2), 30) << "the second-peak marker at -3 dB";
    EXPECT_TRUE (similar (image.getPixelAt (2, 31), meter.Col_Peak2_V));
    EXPECT_EQ (image.getPixelAt (2, 40).getAlpha(), 0);
    EXPECT_EQ (barTop (image.getClippedImage ({ 0, 40, 18, 260 }), 2) + 40, 150) << "left peak bar at -15 dB";
    EXPECT_EQ (barTop (image, 12), 60) << "right bar at -6 dB; a second peak of 0.0001 draws no marker";
    EXPECT_EQ (image.getPixelAt (2, 299), meter.Col_Peak_V);
    EXPECT_LT (image.getPixelAt ((int) meter.Half_Width - 1, 200).getAlpha(), 64) << "gap between the channels";

    // Horizontal: a dark background, the bars grow from the left.
    meter.Meter_Mode = 3;
    meter.setBounds (0, 0, 300, 24);
    const auto wide = paintImage (meter);
    EXPECT_EQ (barEnd (wide, 5, meter.Col_Peak_H), 150);
    EXPECT_EQ (wide.getPixelAt (290, 5), meter.Col_Back_H);
}

TEST (LevelMeter, SmoothedSourcesRampOverTheirPolls)
{
    // The RMS sources ramp over 30 polls once prepared; unprepared sources pass
    // their values straight through.
    for (const auto prepared : { true, false })
    {
        OptionsGuard options;
        ProcessorRig rig;
        if (prepared)
            rig.prepare (48000.0, 512);

        MeterGroup meters (*rig.proc);
        publish (*rig.proc->Meter_In_Rms, 0.6, 0.3);
        publish (*rig.proc->Meter_In_Peak, 0.6, 0.3);
        meters.tick();

        auto& meter = *meters.group->In_Meter;
        EXPECT_NEAR (meter.Rms_L, prepared ? 0.02 : 0.6, 1e-6) << prepared;
        EXPECT_NEAR (meter.Rms_R, prepared ? 0.01 : 0.3, 1e-6) << prepared;
        EXPECT_NEAR (meter.Peak_L, 0.6, 1e-6) << "the peak sources do not ramp";

        meters.tick (29);
        EXPECT_NEAR (meter.Rms_L, 0.6, 1e-6) << prepared;
    }
}

TEST (DecibelText, Texts)
{
    struct Case { double dB; const char* text; };
    const Case cases[] = {
        { -100.0, "-Inf" },
        { -80.0, "-Inf" },
        { -79.96, "-80.0" },
        { -12.34, "-12.3" },
        { -3.25, "-3.3" },  // halves away from zero
        { 3.21, "+3.2" },
        { 0.004, "0.0" },
        { 0.0, "0.0" },
        { -0.04, "0.0" },   // rounds to zero: no sign
        { 0.04, "0.0" },
        { -0.05, "-0.1" },
        { 0.05, "+0.1" },
        { 12.0, "+12.0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DecibelText::textFor (c.dB, 1), c.text) << c.dB;

    EXPECT_EQ (DecibelText::textFor (-6.02, 2), "-6.02");
    EXPECT_EQ (DecibelText::textFor (-0.004, 2), "0.00");
}

TEST (DecibelText, ColourFollowsTheText)
{
    PreparedProcessor proc;
    DecibelText text (*proc, 0.0);
    text.setBounds (0, 0, 40, 20);
    text.Colour_Normal = juce::Colours::white;
    text.Colour_Positive = juce::Colours::red;
    text.Text_Justification = juce::Justification::centred;

    const auto hasRed = [&]
    {
        const auto image = paintImage (text);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 100)
                    return c.getRed() > 200 && c.getGreen() < 50;
        ADD_FAILURE() << "nothing drawn";
        return false;
    };

    for (const auto& [dB, positive] : { std::pair { 3.0, true }, { 0.03, false }, { -3.0, false } })
    {
        text.Value = dB;
        deliverMessages();
        EXPECT_EQ (hasRed(), positive) << dB << " shown as " << text.Text;
    }
}

TEST (MeterGroup, ReadOutsShowFromTheStart)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    EXPECT_EQ (meters.group->In_Text->Text, "-Inf");
    EXPECT_EQ (meters.group->Out_Text->Text, "-Inf");
    EXPECT_EQ (meters.group->GR_Text->Text, "0.0");
    EXPECT_EQ (meters.group->Modern_OS, 1);
}

TEST (MeterGroup, ReadOutRefreshIntervals)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    auto& group = *meters.group;

    // Silence: the first refresh after 13 ticks finds -100 dB and switches to
    // the faster interval.
    meters.tick (12);
    EXPECT_EQ (group.In_Interval, 13);
    meters.tick();
    EXPECT_EQ (group.In_Interval, 2);
    EXPECT_EQ (group.Last_In_dB, -100.0);

    // A signal coming back shows within two ticks, and the slow interval returns.
    publish (*proc->Meter_In_Peak, gain (-20.0), gain (-26.0));
    meters.tick();
    meters.tick();
    EXPECT_NEAR (group.In_Text->getDecibels(), -20.0, 1e-4);
    EXPECT_EQ (group.In_Interval, 13);
    deliverMessages();
    EXPECT_EQ (group.In_Text->Text, "-20.0");

    // Above -40 dB a new level waits for the 13th tick.
    publish (*proc->Meter_In_Peak, gain (-6.0), gain (-6.0));
    meters.tick (12);
    EXPECT_NEAR (group.In_Text->getDecibels(), -20.0, 1e-4);
    meters.tick();
    EXPECT_NEAR (group.In_Text->getDecibels(), -6.0, 1e-4);

    // Above 0 dBFS the read-out carries its plus sign; the bar stays full.
    publish (*proc->Meter_Out_Peak, gain (2.5), gain (1.0));
    meters.tick (13);
    deliverMessages();
    EXPECT_EQ (group.Out_Text->Text, "+2.5");
    EXPECT_FLOAT_EQ (group.Out_Meter->position (group.Out_Meter->Peak_L), 0.0f);
}

TEST (MeterGroup, GainReductionBarHoldAndReadOut)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    auto& group = *meters.group;
    auto& out = *proc->Graph_Out_Level;
    auto& meter = *group.GR_Meter;

    // No reduction: empty bar, "0.0" in the zero placement.
    meters.tick (13);
    deliverMessages();
    EXPECT_EQ (barTop (paintImage (meter), 9), meter.getHeight()) << "no bar";
    EXPECT_EQ (group.GR_Text->Text, "0.0");
    EXPECT_EQ (group.GR_Text->getBounds(), juce::Rectangle<int> (30, 285, 33, 30));

    // -6 dB of reduction on one channel for a single tick; the other channel
    // less. The bar hangs from the top to the deeper one.
    out.Gain_L = gain (-6.0);
    out.Gain_R = gain (-2.0);
    meters.tick (2);
    auto bar = paintImage (meter);
    EXPECT_EQ (barTop (bar, 9), 0) << "hangs from the top";
    int bottom = 0;
    while (bottom < bar.getHeight() && bar.getPixelAt (9, bottom).getAlpha() > 127)
        ++bottom;
    EXPECT_NEAR (bottom, 283 * 6 / 30, 1);

    out.Gain_L = 1.0;
    out.Gain_R = 1.0;
    meters.tick (11);
    deliverMessages();
    EXPECT_EQ (group.GR_Text->Text, "-6.0") << "the deepest reduction of the window";
    EXPECT_EQ (group.GR_Text->getBounds(), juce::Rectangle<int> (28, 285, 33, 30)) << "moved to the value placement";

    // The next window without reduction brings "0.0" and the zero placement back.
    meters.tick (13);
    deliverMessages();
    EXPECT_EQ (group.GR_Text->Text, "0.0");
    EXPECT_EQ (group.GR_Text->getBounds(), juce::Rectangle<int> (30, 285, 33, 30));
}

TEST (MeterGroup, FallingGainIsHeldForOnePaint)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    auto& meter = *meters.group->GR_Meter;

    // 2^(-10000 / rate), times 1.03 while both channels carry gain.
    const auto decay = (double) (float) std::exp2 (-10000.0 / 48000.0);
    EXPECT_DOUBLE_EQ (meter.Decay, decay);

    meter.Gain_L = meter.Gain_R = 1.0;
    meter.advanceHold();
    meter.Gain_L = meter.Gain_R = 0.25;
    meter.advanceHold();
    EXPECT_FLOAT_EQ (meter.Hold_L, (float) (decay * 1.03)) << "first paint of a fall";
    meter.advanceHold();
    EXPECT_FLOAT_EQ (meter.Hold_L, 0.25f);
    meter.Gain_L = meter.Gain_R = 0.9;
    meter.advanceHold();
    EXPECT_FLOAT_EQ (meter.Hold_L, 0.9f) << "a rise shows at once";
    EXPECT_NEAR (meter.GR_dB_L, 20.0 * std::log10 (0.9), 1e-5);

    // Built before the first preparation: no rate, no hold.
    OptionsGuard options;
    QN_Plugin_Template unprepared;
    Meter_Master early (unprepared);
    EXPECT_EQ (early.GR_Meter->Decay, 0.0);
    early.GR_Meter->Gain_L = early.GR_Meter->Gain_R = 1.0;
    early.GR_Meter->advanceHold();
    early.GR_Meter->Gain_L = early.GR_Meter->Gain_R = 0.5;
    early.GR_Meter->advanceHold();
    EXPECT_FLOAT_EQ (early.GR_Meter->Hold_L, 0.5f);
}

TEST (MeterGroup, OverlayFreezesEverything)
{
    PreparedProcessor proc;
    MeterGroup meters (*proc);
    auto& group = *meters.group;

    publish (*proc->Meter_In_Peak, 0.5, 0.5);
    meters.tick (13);
    const auto counts = std::tuple (group.In_Count, group.Out_Count, group.GR_Count);
    const auto shown = group.In_Text->getDecibels();

    proc->Overlay_Open = true;
    publish (*proc->Meter_In_Peak, 0.1, 0.1);
    proc->Graph_Out_Level->Gain_L = 0.5;
    meters.tick (30);
    EXPECT_EQ (group.In_Meter->Peak_L, 0.5);
    EXPECT_EQ (group.GR_Meter->Gain_L, 1.0);
    EXPECT_EQ (group.In_Text->getDecibels(), shown);
    EXPECT_EQ (std::tuple (group.In_Count, group.Out_Count, group.GR_Count), counts);

    // Closing the overlay resumes from the sources' current values.
    proc->Overlay_Open = false;
    meters.tick();
    EXPECT_NEAR (group.In_Meter->Peak_L, 0.1, 1e-7);
    EXPECT_EQ (group.GR_Meter->Gain_L, 0.5);
}

TEST (MeterGroup, EditorLayouts)
{
    PreparedProcessor proc;
    proc->Current_UI_Scale = 1.5f;
    Meter_Master group (*proc);
    group.stopTimer();

    DisplayLayout::apply (group, 1.5f, false);
    EXPECT_EQ (DisplayLayout::meterGroup (1.5f, false), juce::Rectangle<int> (1155, 52, 135, 480));
    EXPECT_EQ (group.In_Meter->getBounds(), juce::Rectangle<int> (16, 3, 27, 424));
    EXPECT_EQ (group.Out_Text->getBounds(), juce::Rectangle<int> (93, 427, 49, 45));
    EXPECT_EQ (group.GR_Text->getBounds(), juce::Rectangle<int> (45, 427, 49, 45));
    EXPECT_FLOAT_EQ (group.In_Text->Font_Height, 18.0f);

    // A reading of reduction keeps its own placement through a new layout.
    group.GR_Zero_Place_Due = true;
    group.GR_Value_Place_Due = false;
    DisplayLayout::apply (group, 2.0f, true);
    EXPECT_EQ (group.Meter_Mode, 3);
    EXPECT_EQ (group.GR_Meter->Meter_Mode, 3);
    EXPECT_EQ (group.GR_Meter->getBounds(), juce::Rectangle<int> (212, 102, 704, 20));
    EXPECT_EQ (group.GR_Text->getBounds(), juce::Rectangle<int> (20, 88, 100, 30));
    EXPECT_EQ (group.In_Text->Text_Justification, juce::Justification::centred);
}

TEST (MeterGroup, FedByTheProcessRoad)
{
    PreparedProcessor proc;
    proc.rig.set ("Threshold", -30.0f);
    proc.rig.set ("Ratio", 10.0f);
    proc->Editor_Open = 1;
    MeterGroup meters (*proc);

    // Half a second of a signal peaking at -6 dBFS, the meters ticking along.
    const auto signal = testSignal (2, 24000, 48000.0, 0.5);
    for (int start = 0; start < signal.getNumSamples(); start += 1200)
    {
        juce::AudioBuffer<double> piece (2, 1200);
        for (int ch = 0; ch < 2; ++ch)
            piece.copyFrom (ch, 0, signal, ch, start, 1200);
        proc.rig.run (piece, 512);
        meters.tick();
    }
    deliverMessages();

    auto& group = *meters.group;
    EXPECT_NEAR (group.In_Text->getDecibels(), -6.0, 2.0);
    EXPECT_LT (group.GR_Text->getDecibels(), -3.0) << "ten to one, twenty dB over the threshold";
    EXPECT_LT (group.Out_Text->getDecibels(), group.In_Text->getDecibels());
    EXPECT_GT (group.In_Meter->Peak_L, 0.3);
    EXPECT_LT (group.GR_Meter->Gain_L, 0.7);
    EXPECT_TRUE (group.GR_Text->Text.startsWith ("-"));
}
