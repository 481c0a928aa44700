/*
 * Holds the factory presets as constant text, one row per preset, with no code to read or apply
 * them. Each row pairs a name with a list of assignments, and whatever the list leaves out falls
 * back to the parameter's default. The sound of a preset thus depends on those defaults as well as
 * on its row: changing a default also changes the presets that do not name that parameter.
 * Parameter and choice names are plain strings, so the compiler cannot notice when one no longer
 * matches the parameter it means.
 */
#pragma once

/** The factory presets: each a name and the parameters it sets, in the
    parameters' own units ("Threshold=-18" is -18 dB, "Attack=5" 5 ms,
    "Vudu Mode=OPTO" a choice by its name, "AutoGain=On" a switch). Every
    parameter not named keeps its default. The build writes each one as a
    preset file and packs them into the embedded factory archive.

    A name starts with its group word, so the naturally sorted list is grouped;
    "-Default-" (the defaults alone) sorts first and "Bass Amp" marks an
    installed set. */
struct FactoryPreset
{
    // Doubles as the preset's file name, so it must be unique and use characters a file name may
    // hold. The text is UTF-8: two names contain a typographic apostrophe written as three hex
    // escapes, and a reader that assumes plain ASCII would garble them. A hex escape swallows
    // every hex digit after it, so it ends properly before the n of "n Roll" and the s of "s
    // Intimate"; before a digit or a letter from a to f the literal would have to be split in two.
    // Digits as in Drums1 to Drums7 fix the order of subgroups that the alphabet would arrange
    // differently.
    const char* name;
    // Entries have the form name=value and are separated by a semicolon and a space, with none
    // after the last. Long lists are split over several literals which the compiler joins without
    // adding anything, so each piece but the last must end in its own separator: without it
    // "Punch=10" and "SC Filter=60" would fuse into "Punch=10SC Filter=60". Names and choices
    // contain spaces, capitals and signs, as in "Glue MIX" or "Analog+", so spelling has to be
    // copied exactly. An empty string is valid and sets nothing; a null pointer is not used for
    // that.
    const char* settings;
};

// The array length follows from the rows, so adding one needs no count elsewhere in this header,
// and inline gives all including sources the same single array. Rows stand in the order of the
// sorted list. "Type1 Modern" shows how a row works: it sets six parameters, from Vudu Mode to
// Output, and leaves the rest, Knee among them, at default. Rows that name Preamp Spice or Glue
// Magic also give the matching mix amount, so that the choice does not depend on a default amount.
// "Voice Podcast" switches AutoGain on and names no Output, where the other rows with settings end
// in one.
inline constexpr FactoryPreset Factory_Presets[] = {
    { "-Default-", "" },

    // Acoustic instruments: smooth level control that keeps the pick attack.
    { "Acoustic Fingerpicked",
      "Vudu Mode=Modern; Threshold=-24; Ratio=2.5; Attack=8; Release=90; Knee=50; Peak RMS=20; Punch=10; "
      "SC Filter=60; Analog Flavor=N-Type; Output=2.5" },
    { "Acoustic Gentle Leveler",
      "Vudu Mode=TUBE; Threshold=-18; Ratio=2; Attack=30; Release=250; Knee=80; Peak RMS=70; "
      "Preamp Spice=Analog; Preamp Mix=10; Glue Magic=Studio Console; Glue MIX=15; Output=1.5" },
    { "Acoustic Guitar Strum",
      "Vudu Mode=OPTO; Threshold=-22; Ratio=3; Attack=20; Release=150; Knee=60; Peak RMS=40; "
      "Preamp Spice=Class A Cool; Preamp Mix=15; Analog Flavor=Rich Buffer; SC Filter=80; Output=2" },

    // Bass: an even floor under the notes, grit for the amp sound.
    { "Bass Amp",
      "Vudu Mode=60s FET; Threshold=-20; Ratio=4; Attack=10; Release=120; Knee=20; Preamp Spice=Smoggy; "
      "Preamp Mix=35; Analog Flavor=British Green; Glue Magic=Deep Bass; Glue MIX=25; Output=3" },
    { "Bass DI Solid",
      "Vudu Mode=Luxe VCA; Threshold=-22; Ratio=4; Attack=15; Release=100; Knee=30; Peak RMS=30; "
      "Analog Flavor=USA M Console; Output=3" },
    { "Bass Finger Smooth",
      "Vudu Mode=OPTO; Threshold=-20; Ratio=3.5; Attack=25; Release=200; Knee=60; Peak RMS=60; "
      "Preamp Spice=Retro Tape; Preamp Mix=20; Output=2.5" },
    { "Bass Slap Tamer",
      "Vudu Mode=60s FET; Threshold=-16; Ratio=8; Attack=1.5; Release=60; Knee=10; LookAhead Time=2; "
      "Range=-12; Output=2" },

    // Drums, close microphones first, then rooms, overheads and the drum bus.
    { "Drums1 Kick Fat Tube",
      "Vudu Mode=TUBE; Threshold=-16; Ratio=3; Attack=30; Release=120; Knee=50; Preamp Spice=Analog; "
      "Preamp Mix=30; Glue Magic=Deep Bass; Glue MIX=30; Output=1.5" },
    { "Drums1 Kick Punch",
      "Vudu Mode=60s FET; Threshold=-18; Ratio=4; Attack=25; Release=60; Knee=15; Punch=40; "
      "Preamp Spice=Class A Hot; Preamp Mix=20; Output=2" },
    { "Drums1 Kick Tight",
      "Vudu Mode=Modern; Threshold=-20; Ratio=5; Attack=12; Release=45; Knee=10; Punch=25; Groove=10; "
      "Output=2.5" },
    { "Drums2 Snare Body",
      "Vudu Mode=Luxe VCA; Threshold=-22; Ratio=4; Attack=20; Release=100; Knee=30; Groove=25; Output=2.5" },
    { "Drums2 Snare Crack",
      "Vudu Mode=60s FET; Threshold=-20; Ratio=6; Attack=8; Release=70; Knee=10; Punch=45; "
      "Analog Flavor=S-Type; Output=2" },
    { "Drums2 Snare Smack",
      "Vudu Mode=Modern; Threshold=-26; Ratio=10; Attack=3; Release=50; Punch=20; Preamp Spice=Class A Hot; "
      "Preamp Mix=25; Master Mix=60; Output=3" },
    { "Drums3 HH Crisp",
      "Vudu Mode=Luxe VCA; Threshold=-18; Ratio=2.5; Attack=5; Release=30; Knee=25; Punch=15; SC Filter=250; "
      "Analog Flavor=Rich Buffer; Output=1.5" },
    { "Drums3 HH Tame",
      "Vudu Mode=Modern; Threshold=-24; Ratio=3; Attack=2; Release=40; Knee=40; Peak RMS=10; SC Filter=400; "
      "Master Mix=80; Output=1" },
    { "Drums4 Tom Boom",
      "Vudu Mode=TUBE; Threshold=-20; Ratio=4; Attack=30; Release=250; Knee=40; Groove=30; "
      "Glue Magic=Deep Bass; Glue MIX=20; Output=3" },
    { "Drums4 Tom Sustain",
      "Vudu Mode=OPTO; Threshold=-26; Ratio=5; Attack=10; Release=300; Knee=50; Peak RMS=50; Groove=40; "
      "Output=4" },
    { "Drums5 Room Breathe",
      "Vudu Mode=Modern; Threshold=-28; Ratio=4; Attack=15; Release=200; Auto Release=On; Knee=40; Groove=20; "
      "Imager=30; Output=3" },
    { "Drums5 Room Crush",
      "Vudu Mode=60s FET; Input=6; Threshold=-35; Ratio=20; Attack=0.2; Release=120; Knee=0; "
      "Preamp Spice=Smoggy; Preamp Mix=40; Output=-2" },
    { "Drums6 OH Cymbal Control",
      "Vudu Mode=Luxe VCA; Threshold=-20; Ratio=3; Attack=5; Release=80; Knee=30; SC Filter=300; Imager=15; "
      "Output=1.5" },
    { "Drums6 OH Gentle",
      "Vudu Mode=Studio Master; Threshold=-16; Ratio=2; Attack=30; Release=150; Knee=60; Peak RMS=50; "
      "Output=1.5" },
    { "Drums6 OH Vintage",
      "Vudu Mode=TUBE; Threshold=-20; Ratio=3; Attack=20; Release=180; Knee=50; Preamp Spice=Retro Tape; "
      "Preamp Mix=25; Analog Flavor=60s Surf; Noise=5; Output=2" },
    { "Drums7 Bus Glue",
      "Vudu Mode=Luxe VCA; Threshold=-16; Ratio=4; Attack=30; Release=100; Auto Release=On; Knee=20; "
      "SC Filter=60; Glue Magic=Studio Console; Glue MIX=40; Output=2" },
    { "Drums7 Bus Parallel",
      "Vudu Mode=Modern; Threshold=-32; Ratio=8; Attack=5; Release=90; Knee=10; Groove=30; Master Mix=35; "
      "Output=3" },
    { "Drums7 Bus Smash",
      "Vudu Mode=60s FET; Input=4; Threshold=-30; Ratio=20; Attack=0.5; Release=80; Punch=30; "
      "Preamp Spice=Class A Hot; Preamp Mix=30; Master Mix=45; Output=1" },

    // Electric guitar.
    { "Guitar Clean Sparkle",
      "Vudu Mode=OPTO; Threshold=-20; Ratio=3; Attack=15; Release=120; Knee=50; Preamp Spice=Class A Cool; "
      "Preamp Mix=15; Analog Flavor=Rich Buffer; Output=2" },
    { "Guitar Crunch Rhythm",
      "Vudu Mode=Luxe VCA; Threshold=-16; Ratio=3; Attack=20; Release=80; Knee=30; Punch=15; "
      "Analog Flavor=British Green; Output=1.5" },
    { "Guitar Funk Squeeze",
      "Vudu Mode=60s FET; Threshold=-24; Ratio=6; Attack=1; Release=50; Knee=10; Punch=30; Output=3" },
    { "Guitar Lead Sustain",
      "Vudu Mode=60s FET; Threshold=-26; Ratio=8; Attack=5; Release=200; Knee=20; Preamp Spice=Harmonic; "
      "Preamp Mix=25; Output=4" },
    { "Guitar Rock\xe2\x80\x99n Roll",
      "Vudu Mode=TUBE; Threshold=-18; Ratio=4; Attack=15; Release=100; Preamp Spice=Smoggy; Preamp Mix=30; "
      "Analog Flavor=60s Surf; Output=2" },

    // Stereo masters: little gain reduction, oversampled where the curve is fast.
    { "Master Gentle Glue",
      "Vudu Mode=Studio Master; Threshold=-10; Ratio=1.5; Attack=30; Release=200; Auto Release=On; Knee=80; "
      "Peak RMS=70; SC Filter=40; Glue Magic=Studio Console; Glue MIX=20; OverSampling=On; Output=1" },
    { "Master Loud Modern",
      "Vudu Mode=Modern; Threshold=-12; Ratio=3; Attack=10; Release=80; LookAhead Time=5; Knee=40; Range=-8; "
      "Glue Magic=Pop Tune; Glue MIX=25; OverSampling=On; Output=3" },
    { "Master Opto Warmth",
      "Vudu Mode=OPTO; Threshold=-12; Ratio=2; Attack=20; Release=300; Knee=70; Peak RMS=80; "
      "Preamp Spice=Analog; Preamp Mix=10; Analog Flavor=Analog+; Output=1.5" },
    { "Master Punchy EDM",
      "Vudu Mode=Luxe VCA; Threshold=-14; Ratio=4; Attack=30; Release=50; Punch=25; SC Filter=100; "
      "Glue Magic=Pumping; Glue MIX=30; OverSampling=On; Output=2" },
    { "Master Transparent",
      "Vudu Mode=Studio Master; Threshold=-8; Ratio=1.5; Attack=40; Release=150; Knee=100; Peak RMS=90; "
      "LookAhead Time=3; OverSampling=On; Output=0.5" },
    { "Master Tube Sheen",
      "Vudu Mode=TUBE; Threshold=-10; Ratio=2; Attack=25; Release=250; Knee=60; Preamp Spice=Class A Cool; "
      "Preamp Mix=15; OverSampling=On; Output=1" },
    { "Master Wide Stereo",
      "Vudu Mode=Studio Master; Threshold=-10; Ratio=2; Attack=30; Release=180; Knee=70; MS Mode=On; "
      "Imager=35; Output=1" },

    // Mix bus: glue and colour for a whole mix before mastering.
    { "MixBus Console Glue",
      "Vudu Mode=Luxe VCA; Threshold=-14; Ratio=2; Attack=30; Release=100; Auto Release=On; Knee=30; "
      "Glue Magic=Studio Console; Glue MIX=35; Analog Flavor=USA M Console; Output=1" },
    { "MixBus Low End Weight",
      "Vudu Mode=TUBE; Threshold=-16; Ratio=2; Attack=30; Release=200; SC Filter=120; Glue Magic=Deep Bass; "
      "Glue MIX=45; Output=1" },
    { "MixBus Pop Polish",
      "Vudu Mode=Studio Master; Threshold=-14; Ratio=2.5; Attack=20; Release=120; Imager=15; "
      "Glue Magic=Pop Tune; Glue MIX=40; OverSampling=On; Output=1.5" },
    { "MixBus Pumping",
      "Vudu Mode=Luxe VCA; Threshold=-22; Ratio=6; Attack=10; Release=150; Glue Magic=Pumping; Glue MIX=60; "
      "Output=2" },
    { "MixBus Tape Warmth",
      "Vudu Mode=OPTO; Threshold=-14; Ratio=2; Attack=25; Release=250; Preamp Spice=Retro Tape; "
      "Preamp Mix=35; Analog Flavor=Analog+; Noise=3; Output=1" },

    // Piano.
    { "Piano Grand Even",
      "Vudu Mode=OPTO; Threshold=-22; Ratio=2.5; Attack=25; Release=250; Knee=70; Peak RMS=60; Imager=10; "
      "Output=2" },
    { "Piano Pop Bright",
      "Vudu Mode=Luxe VCA; Threshold=-20; Ratio=4; Attack=10; Release=80; Knee=30; Punch=15; "
      "Analog Flavor=S-Type; Output=2.5" },
    { "Piano Upright Warm",
      "Vudu Mode=TUBE; Threshold=-18; Ratio=3; Attack=20; Release=200; Preamp Spice=Class A Cool; "
      "Preamp Mix=20; Analog Flavor=Rich Buffer; Noise=4; Output=2" },

    // Strings.
    { "Strings Ensemble Smooth",
      "Vudu Mode=OPTO; Threshold=-20; Ratio=2; Attack=40; Release=400; Knee=80; Peak RMS=90; Imager=20; "
      "Output=1.5" },
    { "Strings Pizzicato",
      "Vudu Mode=Modern; Threshold=-20; Ratio=3; Attack=2; Release=60; Knee=30; Punch=20; Output=2" },
    { "Strings Solo Violin",
      "Vudu Mode=Studio Master; Threshold=-22; Ratio=3; Attack=15; Release=200; Knee=60; Peak RMS=50; "
      "Preamp Spice=Class A Cool; Preamp Mix=10; Output=2" },

    // Synthesizers.
    { "Synth Arp Pump",
      "Vudu Mode=Luxe VCA; Threshold=-26; Ratio=6; Attack=1; Release=180; Glue Magic=Pumping; Glue MIX=50; "
      "Output=3" },
    { "Synth Bass Sub Control",
      "Vudu Mode=Luxe VCA; Threshold=-18; Ratio=4; Attack=20; Release=120; Knee=30; Peak RMS=60; MS Mode=On; "
      "Output=2" },
    { "Synth Bass Tight",
      "Vudu Mode=Modern; Threshold=-20; Ratio=6; Attack=3; Release=60; Knee=10; Glue Magic=Deep Bass; "
      "Glue MIX=20; Output=3" },
    { "Synth Lead Bite",
      "Vudu Mode=60s FET; Threshold=-22; Ratio=8; Attack=1; Release=80; Preamp Spice=Harmonic; Preamp Mix=30; "
      "Output=3" },
    { "Synth Pad Breathe",
      "Vudu Mode=OPTO; Threshold=-24; Ratio=3; Attack=50; Release=500; Knee=80; Imager=30; Glue Magic=Pumping; "
      "Glue MIX=15; Output=2.5" },
    { "Synth Pluck Snap",
      "Vudu Mode=Modern; Threshold=-24; Ratio=4; Attack=5; Release=40; Knee=20; Punch=35; Output=2.5" },

    // One plain starting point per compressor model.
    { "Type1 Modern", "Vudu Mode=Modern; Threshold=-20; Ratio=4; Attack=10; Release=100; Output=2" },
    { "Type2 60s FET", "Vudu Mode=60s FET; Threshold=-20; Ratio=4; Attack=5; Release=100; Output=2" },
    { "Type3 Luxe VCA", "Vudu Mode=Luxe VCA; Threshold=-18; Ratio=4; Attack=10; Release=100; Knee=20; Output=2" },
    { "Type4 Studio Master",
      "Vudu Mode=Studio Master; Threshold=-16; Ratio=2; Attack=30; Release=150; Knee=60; Output=1.5" },
    { "Type5 OPTO", "Vudu Mode=OPTO; Threshold=-22; Ratio=3; Attack=20; Release=250; Knee=60; Output=2.5" },
    { "Type6 Tube", "Vudu Mode=TUBE; Threshold=-18; Ratio=3; Attack=20; Release=200; Knee=50; Output=2" },

    // Sung vocals.
    { "Vocal Backing Blend",
      "Vudu Mode=TUBE; Threshold=-20; Ratio=4; Attack=20; Release=200; Knee=50; Imager=25; Master Mix=85; "
      "Output=1.5" },
    { "Vocal Ballad Smooth",
      "Vudu Mode=OPTO; Threshold=-24; Ratio=3; Attack=15; Release=300; Knee=70; Peak RMS=60; "
      "Preamp Spice=Class A Cool; Preamp Mix=10; Output=3" },
    { "Vocal Lead Pop",
      "Vudu Mode=60s FET; Threshold=-22; Ratio=4; Attack=5; Release=80; Knee=30; SC Filter=100; "
      "Preamp Spice=Class A Cool; Preamp Mix=15; Analog Flavor=N-Type; Output=3" },
    { "Vocal Lead Rock",
      "Vudu Mode=60s FET; Threshold=-26; Ratio=8; Attack=2; Release=60; SC Filter=120; Preamp Spice=Class A Hot; "
      "Preamp Mix=25; Output=4" },
    { "Vocal Rap Upfront",
      "Vudu Mode=Modern; Threshold=-24; Ratio=6; Attack=3; Release=50; Knee=20; Punch=20; LookAhead Time=2; "
      "SC Filter=100; Output=4" },
    { "Vocal Singer\xe2\x80\x99s Intimate",
      "Vudu Mode=OPTO; Threshold=-26; Ratio=3; Attack=10; Release=200; Knee=60; Analog Flavor=Rich Buffer; "
      "Noise=2; Output=3.5" },

    // Speech.
    { "Voice Broadcast Radio",
      "Vudu Mode=Luxe VCA; Threshold=-28; Ratio=6; Attack=2; Release=100; Knee=20; LookAhead Time=3; "
      "Preamp Spice=Class A Hot; Preamp Mix=20; Analog Flavor=Cheep Console; Output=5" },
    { "Voice Narration",
      "Vudu Mode=OPTO; Threshold=-22; Ratio=3; Attack=15; Release=250; Knee=60; Peak RMS=50; SC Filter=80; "
      "Output=3" },
    { "Voice Podcast",
      "Vudu Mode=Modern; Threshold=-24; Ratio=4; Attack=8; Release=120; Auto Release=On; Knee=40; "
      "LookAhead Time=3; SC Filter=90; AutoGain=On" },
};
