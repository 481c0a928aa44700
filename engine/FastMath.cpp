#include "engine/FastMath.h"

// The stretch forms: plain loops over the inline functions, which the compiler
// turns into vector code; where the processor has them, in vectors twice as
// wide, whose integer steps (the exponent bits) need AVX2 (chosen when the
// program loads; the same arithmetic, without fused multiply-adds, so the same
// results). Not in sanitizer builds: the chooser
// runs while the library is being loaded, before the sanitizer's own hooks
// are reachable.
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__SANITIZE_THREAD__) && ! defined(__SANITIZE_ADDRESS__)
 #define VUDU_WIDER_VECTORS __attribute__ ((target_clones ("avx2", "default")))
#else
 #define VUDU_WIDER_VECTORS
#endif

namespace FastMath
{
VUDU_WIDER_VECTORS
void exp (const double* in, double* out, int num) noexcept
{
    for (int i = 0; i < num; ++i)
        out[i] = exp (in[i]);
}

VUDU_WIDER_VECTORS
void log (const double* in, double* out, int num) noexcept
{
    for (int i = 0; i < num; ++i)
        out[i] = log (in[i]);
}

VUDU_WIDER_VECTORS
void tanh (const double* in, double* out, int num) noexcept
{
    auto fromOne = 0;

    for (int i = 0; i < num; ++i)
        fromOne |= std::fabs (in[i]) >= 1.0 ? 1 : 0;

    if (fromOne != 0)
    {
        for (int i = 0; i < num; ++i)
            out[i] = tanh (in[i]);

        return;
    }

    for (int i = 0; i < num; ++i)
        out[i] = Detail::tanhBelowOne (in[i]);
}
} // namespace FastMath
