#pragma once

#include <algorithm>
#include <array>
#include <vector>

/** The last stretch of the values a compressor's cores heard, for each of two
    channels, in a ring. A core that takes over (another model chosen, or the
    right channel's core once the link is off) is run over them before its
    first block, so that it starts where it would be had it been running.

    Only reserve allocates; it belongs to preparation off the audio thread.
    Everything else is for the audio thread and neither allocates nor locks. */
class DetectorHistory
{
public:
    /** Makes room for up to `samples` values of each channel, and keeps no
        more than `samples` from now on. Forgets what was kept. */
    void reserve (int samples)
    {
        for (auto& channel : values)
            channel.assign ((size_t) std::max (samples, 0), 0.0);

        setLength (samples);
    }

    /** Keeps the last `samples` values, or as many as the room reserved
        allows, and forgets what was kept. */
    void setLength (int samples) noexcept
    {
        length = std::clamp (samples, 0, (int) values[0].size());
        clear();
    }

    void clear() noexcept { write = filled = 0; }

    /** How many values of each channel are kept. */
    int size() const noexcept { return filled; }

    /** How many values of each channel can be kept at most. */
    int capacity() const noexcept { return length; }

    /** Appends n values of each channel. */
    void push (const double* left, const double* right, int n) noexcept
    {
        if (length == 0 || n <= 0)
            return;

        // Of a run longer than the ring, only its end is kept.
        const auto skipped = std::max (n - length, 0);
        left += skipped;
        right += skipped;
        n -= skipped;

        while (n > 0)
        {
            const auto piece = std::min (n, length - write);
            std::copy (left, left + piece, values[0].data() + write);
            std::copy (right, right + piece, values[1].data() + write);
            left += piece;
            right += piece;
            n -= piece;
            write = (write + piece) % length;
            filled = std::min (filled + piece, length);
        }
    }

    /** Calls fn (left, right, count) over the last `latest` values kept (all
        of them if fewer are kept), oldest first, in runs of at most maxRun. */
    template <typename Fn>
    void replay (int latest, int maxRun, Fn&& fn) const noexcept
    {
        const auto count = std::clamp (latest, 0, filled);
        auto read = (write - count + length) % std::max (length, 1);

        for (auto remaining = count; remaining > 0;)
        {
            const auto run = std::min ({ remaining, length - read, maxRun });
            fn (values[0].data() + read, values[1].data() + read, run);
            remaining -= run;
            read = (read + run) % length;
        }
    }

private:
    std::array<std::vector<double>, 2> values;
    int length = 0, write = 0, filled = 0;
};
