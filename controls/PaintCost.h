#pragma once

/** What the editor's drawing costs, part by part: processor time of the
    message thread spent in each part, summed while measuring is switched on
    (by a benchmark or a developer); off, a part costs one check of a flag.
    Message thread only. */
namespace PaintCost
{
enum class Part
{
    graph,        ///< the graph's new column, its history and layers brought up to date
    graphPixels,  ///< the graph's pixels composed into the window's picture
    meters,       ///< the meter group's tick and the meters' and read-outs' paints
    count
};

/** Starts (true) or stops summing; starting sets every sum to zero. */
void measure (bool on);

bool isMeasuring() noexcept;

/** Milliseconds summed for a part since measuring started. */
double milliseconds (Part) noexcept;

/** Adds the time from its making to its end to a part, while measuring. A
    part measured inside another is not counted in the outer one too. */
class Scope
{
public:
    explicit Scope (Part) noexcept;
    ~Scope();

    Scope (const Scope&) = delete;
    Scope& operator= (const Scope&) = delete;

private:
    Part part;
    Scope* outer = nullptr;
    double start = 0.0, inner = 0.0;
    bool active = false;
};
} // namespace PaintCost
