#pragma once

#include "core/listing/FolderNames.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The one way the product reads its own files from disk (options, presets,
    imports), lists what its preset folders hold, and replaces files in its
    folders (presets, options, the files it unpacks). The folders are the
    user's: anything may lie there, so a reader never blocks, whatever it
    meets, and its work stays bounded.

    Reading takes only regular files, links followed: a folder, a named pipe,
    a device, a socket or a link that leads nowhere is refused like a file
    that cannot be read. A file larger than the reader's cap is refused, and
    JSON text that nests deeper or holds more values than the reader's caps
    is refused before it is parsed (the framework's parser is recursive, and
    its objects look a member up by walking the ones before).

    Writing goes through a temporary file of a short, fixed-length name in the
    target's folder, renamed over the target: a reader sees the old file or
    the new one, a failed write leaves the old file as it was, and a link at
    the target's name is replaced, never written through. A folder that is
    itself a link is a folder like any other. */
namespace GuardedFiles
{
/** Caps on what a JSON reader takes. */
struct JsonLimits
{
    int maxNesting = 64; ///< objects and arrays inside one another
    int maxValues = 4096; ///< members and array elements, counted over the whole text
};

/** The entries directly inside a folder, of the kinds asked for
    (juce::File::findFiles, findDirectories or both; links followed to tell
    a folder, anything else counting as a file), hidden ones included, in no
    particular order. A name that is not well-formed UTF-8 is left out: the
    framework's strings cannot hold it whole (its own folder reading copies
    some such names past the end of its buffer), so it could be neither shown
    nor opened. The system's own calls read the folder. */
juce::Array<juce::File> childrenOf (const juce::File& folder, int whatToLookFor);

/** True when the file, links followed, is a regular file. */
bool isRegularFile (const juce::File& file);

/** The whole content of a regular file of at most maxBytes bytes, read from
    the opened file to its end (a file renamed over the name meanwhile is not
    mixed in); nothing for anything else. */
std::optional<juce::MemoryBlock> readBytes (const juce::File& file, juce::int64 maxBytes);

/** The text of readBytes as the framework reads a file's text: a UTF-8
    byte-order mark skipped, text that is not UTF-8 read as Windows-1252. */
std::optional<juce::String> readText (const juce::File& file, juce::int64 maxBytes);

/** The JSON value of the text, parsed by the framework's parser once the text
    is known to stay within limits; nothing when it does not or does not parse.
    Text with an empty member name or a minus sign without a number, which the
    parser would refuse or misread only after asserting, is refused too. Empty
    text parses as a void value, as in the framework. */
std::optional<juce::var> parseJson (const juce::String& text, JsonLimits limits = {});

/** readText, then parseJson. */
std::optional<juce::var> readJson (const juce::File& file, juce::int64 maxBytes, JsonLimits limits = {});

/** Replaces the file's content with the bytes, or creates the file, through a
    temporary file in its folder. Returns 0, or the system's error number
    (ENAMETOOLONG for a name the file system does not take, EISDIR for a
    folder in the way, and so on). The folder must exist. */
int replaceWithData (const juce::File& file, const void* data, size_t size);

/** Unpacks every entry of the archive into folder, in archive order, each file
    written as replaceWithData writes it. An entry that would leave folder (a
    parent step, an absolute or home path) or that is a link itself is
    refused, and unpacking stops at the first entry that fails; the result says
    which. Missing folders are created. */
juce::Result unpack (juce::ZipFile& archive, const juce::File& folder);
} // namespace GuardedFiles
