#pragma once

/** Installs the files the plug-in carries inside itself (the factory presets
    and the user guides) into the product's folders under the user's
    Documents folder. No instances and no state: static operations only. */
class FileManager
{
public:
    FileManager() = delete;

    /** Unpacks every factory preset, replacing files of the same names. */
    static void Factory_Preset_Import();

    /** Installs the factory presets when the current set's marker preset is missing. */
    static void For_1_5_Factory_Preset_Import();

    /** Writes both user guides anew into the product's documentation folder. */
    static void PDF_Import();

    /** Installs the guides afresh, then opens the one in the user's language. */
    static void Open_User_Guide();
};
