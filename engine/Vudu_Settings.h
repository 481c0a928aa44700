#pragma once

/** Every user setting the compressor hub works from, in the units the
    processor keeps them (dB, ratio, ms, percent 0..100, hertz, switches). The
    processor fills one of these from its stored parameter values and hands it
    to the audio thread, which applies it with
    All_Vudu_Component::applySettings. The defaults are the parameters'
    defaults. */
struct Vudu_Settings
{
    int Vudu_Mode_Choice = 0;          // 0 "Modern" .. 5 "TUBE"
    int Glue_Choice = 0;               // "Glue Magic" 0..3
    double Threshold_dB = 0.0;
    double Ratio_Value = 4.0;
    double Attack_ms = 10.0;
    double Release_ms = 30.0;
    double Punch_Amount = 0.0;         // percent
    double Groove_Amount = 0.0;        // percent
    double Imager_Amount = 0.0;        // percent
    double Glue_Mix_Amount = 0.0;      // percent
    double Knee_Amount = 25.0;         // 0..100
    double Peak_RMS_Amount = 0.0;      // 0..100
    double Range_dB = -60.0;
    double SC_Filter_Hz = 19.0;        // 19 is "Off"
    bool Auto_Attack_On = false;
    bool Auto_Release_On = false;
    bool AutoGain_On = false;
    int FeedBack_Mode = 0;             // 0 feed-forward, 1 feed-back
    bool MS_Mode_On = false;
    bool Stereo_Link_On = true;
    int Ext_SideChain_On = 0;          // 0 internal, otherwise external side chain
    bool SC_Listen_On = false;
    bool Bypass_On = false;
};
