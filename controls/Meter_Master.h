#pragma once

#include "controls/DecibelText.h"
#include "controls/Digi_LevelMeter.h"
#include "controls/Gain_Reduction_Meter.h"

#include <memory>

class QN_Plugin_Template;
class QN_Meter_Manager;

/** The meter group: input and output level meters, the gain-reduction meter
    and their three dB read-outs.

    A 40 Hz timer pulls the processor's meter sources on the message thread,
    hands the values to the meters and repaints them; the read-outs refresh
    more slowly (every 13 ticks, every 2 while a level sits at -40 dB or
    below). The gain-reduction read-out shows the deepest reduction the meter
    drew since its last refresh. Everything stands still while a pop-up panel
    covers the displays (Overlay_Open). The editor places the children and
    chooses the orientation and the floor. */
class Meter_Master : public juce::Component,
                     public juce::Timer
{
public:
    explicit Meter_Master (QN_Plugin_Template& processor);
    ~Meter_Master() override;

    /** The meters' floor in dB (-60..-10); the gain-reduction meter's hold
        decay is remade with it. Does not repaint. */
    void Set_Mater_Scale (double floorDb);

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** The paint's step: keeps the deepest reduction the gain-reduction meter
        drew, restarting after each read-out refresh. paint runs it. */
    void updateReductionHold() noexcept;

    /** Where the gain-reduction read-out sits: a zero reading and other values
        are placed a little apart so that both look centred. */
    static juce::Rectangle<int> reductionTextPlacement (float scale, int meterMode, int modernOS, bool zero);

    int Meter_Mode = 1;
    QN_Plugin_Template& processor;
    std::unique_ptr<DecibelText> In_Text, Out_Text, GR_Text;
    double Last_In_dB = 0.0, Last_Out_dB = 0.0;
    double GR_Hold_dB = 0.0;
    bool GR_Hold_Reset = false;
    bool GR_Zero_Place_Due = true, GR_Value_Place_Due = true;
    std::unique_ptr<Digi_LevelMeter> In_Meter, Out_Meter;
    std::unique_ptr<Gain_Reduction_Meter> GR_Meter;
    double Floor_dB = -60.0;
    double Meter_Skew = 1.0;
    double GR_Decay_Time = 0.25;
    int Modern_OS = 1;
    bool Interval_Changed = false;
    int In_Count = 0, Out_Count = 0, GR_Count = 0;
    int Timer_Hz = 40;
    int Text_Interval = 13, Text_Interval_Low = 2;
    int In_Interval = 13, Out_Interval = 13, GR_Interval = 13;

private:
    /** One source's left and right values for this tick, through its
        smoothing when it is on. */
    static void pollLevels (QN_Meter_Manager& source, double& left, double& right);

    /** One level read-out's refresh step. */
    void refreshLevelText (QN_Meter_Manager& source, DecibelText& text, double& lastDb, int& count, int& interval);
    void refreshReductionText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Meter_Master)
};
