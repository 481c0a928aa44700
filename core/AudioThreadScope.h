#pragma once

/** Marks the code that runs inside a block on the audio thread, so that work
    which must not happen there (telling the host about a new latency) can be
    handed to the message thread instead. */
class AudioThreadScope
{
public:
    AudioThreadScope() noexcept { active() = true; }
    ~AudioThreadScope() noexcept { active() = false; }

    static bool isActive() noexcept { return active(); }

private:
    static bool& active() noexcept
    {
        thread_local bool inside = false;
        return inside;
    }
};
