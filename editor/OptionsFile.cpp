#include "editor/OptionsFile.h"

#include "core/GuardedFiles.h"
#include "core/PluginProcessor.h"
#include "core/UserFolders.h"

#include <cmath>
#include <optional>
#include <tuple>

const juce::String OptionsFile::fileName { "Def_1_5.Veduvizu_Setup" };

namespace
{
namespace Key
{
    const juce::Identifier colourBack { "Graph_Color_Back" };
    const juce::Identifier colourGR { "Graph_Color_GR" };
    const juce::Identifier briWave { "Graph_Bri_Wave" };
    const juce::Identifier briVuduC { "Graph_Bri_VuduC" };
    const juce::Identifier resizeScale { "Option_Resize_Scale" };
    const juce::Identifier sliderWeight { "Option_Slider_Weight" };
    const juce::Identifier meterScale { "Option_Meter_Scale" };
    const juce::Identifier click { "Option_Veduvizu_Click" };
    const juce::Identifier anime { "Option_Anime_OnOff" };
    const juce::Identifier updateCheck { "Option_Update_Check_OnOff" };
    const juce::Identifier changeMeter { "Option_Change_Meter" };
    const juce::Identifier changeRange { "Option_Change_Range" };
    const juce::Identifier lockCheck { "Lock_Check" };
} // namespace Key

// What the option knobs can show: the knob weight turns from 0.8 to 2.0, the
// floor from -60 to -10 dB in steps of 10, the hues from 0 to 1.
constexpr double weightKnobLow = 0.8, weightKnobHigh = 2.0;
constexpr double floorKnobLow = -60.0, floorKnobHigh = -10.0, floorKnobStep = 10.0;

// The scales a window can have: the resize limits allow up to 6.18 on an 8K
// monitor (0.7 x 7680 / 870). A scale outside these is damage, and the fitted
// scale replaces it; a build that took no more than 5.0 does the same with a
// larger one and still reads every other option.
constexpr double scaleLow = 0.3, scaleHigh = 6.5;

/** A number member: a JSON number or a string holding nothing but a number.
    Anything else, and any value that is not finite, is refused. */
std::optional<double> readNumber (const juce::var& value)
{
    double number = 0.0;

    if (value.isInt() || value.isInt64() || value.isDouble())
    {
        number = static_cast<double> (value);
    }
    else if (value.isString())
    {
        const auto text = value.toString().trim();

        if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE"))
            return std::nullopt;

        number = text.getDoubleValue();
    }
    else
    {
        return std::nullopt;
    }

    if (! std::isfinite (number))
        return std::nullopt;

    return number;
}

/** A number inside [low, high], or the replacement. */
double readInRange (const juce::DynamicObject& object, const juce::Identifier& key,
                    double low, double high, double replacement)
{
    const auto number = readNumber (object.getProperty (key));
    return number && *number >= low && *number <= high ? *number : replacement;
}

/** A boolean member: JSON true and false, any other value by the framework's
    rule for values (a non-zero number is true). Missing or null: the default. */
bool readBool (const juce::DynamicObject& object, const juce::Identifier& key, bool fallback)
{
    const auto value = object.getProperty (key);

    if (value.isVoid() || value.isUndefined())
        return fallback;

    return static_cast<bool> (value);
}

juce::File optionsFolderIn (const juce::File& base)
{
    return base.getChildFile (MAC_Load_Def_FILE_PATH);
}
} // namespace

bool OptionValues::operator== (const OptionValues& other) const
{
    const auto members = [] (const OptionValues& v)
    {
        return std::tie (v.Def_Color_Back, v.Def_Color_Gr, v.Def_Bri_Wave, v.Def_Bri_VuduC, v.Saved_UI_Scale,
                         v.Knob_Weight, v.Meter_Scale_Change, v.Diruvedo_VuvoraZozar, v.Def_Anime_Off,
                         v.Update_Check, v.Alt_Layout, v.Change_Range, v.Lock_State, v.Lock_Check);
    };

    return members (*this) == members (other);
}

//==============================================================================
juce::File OptionsFile::readLocation()
{
    auto folder = optionsFolderIn (UserFolders::documents());

    if (! folder.isDirectory())
        folder = optionsFolderIn (UserFolders::applicationData());

    return folder.getChildFile (fileName);
}

juce::File OptionsFile::writeLocation()
{
    return optionsFolderIn (UserFolders::documents()).getChildFile (fileName);
}

OptionValues OptionsFile::defaults (float fitScale)
{
    OptionValues values;
    values.Saved_UI_Scale = fitScale;
    return values;
}

std::optional<OptionValues> OptionsFile::fromText (const juce::String& text, float fitScale)
{
    const auto root = GuardedFiles::parseJson (text);
    const auto* object = root.has_value() ? root->getDynamicObject() : nullptr;

    if (object == nullptr)
        return {};

    auto values = defaults (fitScale);

    const auto hue = [object] (const juce::Identifier& key, double fallback)
    {
        const auto number = readNumber (object->getProperty (key));
        return number ? juce::jlimit (0.0, 1.0, *number) : fallback;
    };

    values.Def_Color_Back = hue (Key::colourBack, values.Def_Color_Back);
    values.Def_Color_Gr = hue (Key::colourGR, values.Def_Color_Gr);
    values.Def_Bri_Wave = readInRange (*object, Key::briWave, 0.0, 2.0, values.Def_Bri_Wave);
    values.Def_Bri_VuduC = readInRange (*object, Key::briVuduC, 0.0, 4.0, values.Def_Bri_VuduC);
    values.Saved_UI_Scale = (float) readInRange (*object, Key::resizeScale, scaleLow, scaleHigh, fitScale);

    const auto weight = readInRange (*object, Key::sliderWeight, 0.4, 2.2, values.Knob_Weight);
    values.Knob_Weight = juce::jlimit (weightKnobLow, weightKnobHigh, weight);

    // The floor knob snaps to its steps the way the knob itself rounds.
    const auto floor = readInRange (*object, Key::meterScale, floorKnobLow, floorKnobHigh, values.Meter_Scale_Change);
    values.Meter_Scale_Change = (float) (floorKnobLow + floorKnobStep * std::floor ((floor - floorKnobLow) / floorKnobStep + 0.5));

    values.Diruvedo_VuvoraZozar = readBool (*object, Key::click, values.Diruvedo_VuvoraZozar);
    values.Def_Anime_Off = readBool (*object, Key::anime, values.Def_Anime_Off);
    values.Update_Check = readBool (*object, Key::updateCheck, values.Update_Check);
    values.Alt_Layout = readBool (*object, Key::changeMeter, values.Alt_Layout);

    const auto range = readInRange (*object, Key::changeRange, 1.0, 3.0, values.Change_Range);
    values.Change_Range = range == std::floor (range) ? (int) range : 1;

    for (int lock = 1; lock <= Num_Used_Locks; ++lock)
        values.Lock_State[(size_t) lock - 1] = readBool (*object, Locks[(size_t) lock].key, false);

    values.Lock_Check = readBool (*object, Key::lockCheck, values.Lock_Check);
    return values;
}

juce::String OptionsFile::toText (const OptionValues& values)
{
    // Numbers the knobs give are written as strings in the framework's short
    // form (at most six significant digits: 1.0 is "1", 0.88 is "0.88").
    const auto numberText = [] (double v) { return juce::var (juce::String (v)); };

    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty (Key::colourBack, numberText (values.Def_Color_Back));
    object->setProperty (Key::colourGR, numberText (values.Def_Color_Gr));
    object->setProperty (Key::briWave, numberText (values.Def_Bri_Wave));
    object->setProperty (Key::briVuduC, numberText (values.Def_Bri_VuduC));
    // The scale is a float; going through its short text keeps 1.1 from being
    // written as 1.100000023841858.
    object->setProperty (Key::resizeScale, juce::String (values.Saved_UI_Scale).getDoubleValue());
    object->setProperty (Key::sliderWeight, numberText (values.Knob_Weight));
    object->setProperty (Key::meterScale, numberText (values.Meter_Scale_Change));
    object->setProperty (Key::click, values.Diruvedo_VuvoraZozar);
    object->setProperty (Key::anime, values.Def_Anime_Off);
    object->setProperty (Key::updateCheck, values.Update_Check);
    object->setProperty (Key::changeMeter, values.Alt_Layout);
    object->setProperty (Key::changeRange, values.Change_Range);

    for (int lock = 1; lock <= Num_Used_Locks; ++lock)
        object->setProperty (Locks[(size_t) lock].key, values.Lock_State[(size_t) lock - 1]);

    object->setProperty (Key::lockCheck, values.Lock_Check);

    // The framework's writer ends its lines with CR LF on every system.
    return juce::JSON::toString (juce::var (object.get()), false, 15);
}

OptionValues OptionsFile::current (const QN_Plugin_Template& processor)
{
    using P = QN_Plugin_Template;

    OptionValues values;
    values.Def_Color_Back = P::Def_Color_Back.load();
    values.Def_Color_Gr = P::Def_Color_Gr.load();
    values.Def_Bri_Wave = P::Def_Bri_Wave.load();
    values.Def_Bri_VuduC = P::Def_Bri_VuduC.load();
    values.Saved_UI_Scale = processor.Saved_UI_Scale.load();
    values.Knob_Weight = P::Knob_Weight.load();
    values.Meter_Scale_Change = P::Meter_Scale_Change.load();
    values.Diruvedo_VuvoraZozar = P::Diruvedo_VuvoraZozar.load();
    values.Def_Anime_Off = P::Def_Anime_Off.load();
    values.Update_Check = P::Update_Check.load();
    values.Alt_Layout = processor.Alt_Layout.load();
    values.Change_Range = P::Change_Range.load();

    for (int lock = 1; lock <= Num_Used_Locks; ++lock)
        values.Lock_State[(size_t) lock - 1] = processor.Lock_State[(size_t) lock].load();

    values.Lock_Check = processor.Lock_Check.load();
    return values;
}

void OptionsFile::apply (const OptionValues& values, QN_Plugin_Template& processor)
{
    using P = QN_Plugin_Template;

    P::Def_Color_Back = values.Def_Color_Back;
    P::Def_Color_Gr = values.Def_Color_Gr;
    P::Def_Bri_Wave = values.Def_Bri_Wave;
    P::Def_Bri_VuduC = values.Def_Bri_VuduC;
    processor.Saved_UI_Scale = values.Saved_UI_Scale;
    P::Knob_Weight = values.Knob_Weight;
    P::Meter_Scale_Change = values.Meter_Scale_Change;
    P::Diruvedo_VuvoraZozar = values.Diruvedo_VuvoraZozar;
    P::Def_Anime_Off = values.Def_Anime_Off;
    P::Update_Check = values.Update_Check;
    processor.Alt_Layout = values.Alt_Layout;
    P::Change_Range = values.Change_Range;

    for (int lock = 1; lock <= Num_Used_Locks; ++lock)
        processor.Lock_State[(size_t) lock] = values.Lock_State[(size_t) lock - 1];

    processor.Lock_Check = values.Lock_Check;
}

OptionsFile::ReadResult OptionsFile::read (QN_Plugin_Template& processor)
{
    const auto file = readLocation();

    if (! file.exists())
        return ReadResult::noFile;

    // Read from the opened file to its end: another editor may rename a newer
    // file over the name meanwhile. A file that cannot be read or holds no
    // object changes nothing, so the options in memory (and so the next file
    // written) stay as they are, and the window is fitted to the monitor as
    // when there is no file.
    const auto text = GuardedFiles::readText (file, maxFileBytes);
    const auto values = text.has_value() ? fromText (*text, processor.Fit_UI_Scale.load()) : std::nullopt;

    if (! values.has_value())
        return ReadResult::unreadable;

    apply (*values, processor);
    processor.Options_Loaded = true;
    return ReadResult::read;
}

bool OptionsFile::write (const OptionValues& values)
{
    const auto file = writeLocation();

    if (! file.getParentDirectory().createDirectory())
        return false;

    // Through a temporary file renamed over the target: a reader sees the old
    // file or the new one, never a part of either.
    const auto text = toText (values);
    return GuardedFiles::replaceWithData (file, text.toRawUTF8(), text.getNumBytesAsUTF8()) == 0;
}

bool OptionsFile::saveIfChanged (const OptionValues& values)
{
    if (! changed)
        return true;

    changed = false;
    lastWriteFailed = ! write (values);
    return ! lastWriteFailed;
}
