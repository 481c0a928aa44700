#include "engine/Biquad.h"

#include <cmath>

void Biquad::setBiquad (const int& newType, const double& frequency, const double& Q, const double& gainDb) noexcept
{
    if (newType < 0 || newType > 8)
        return;

    type = newType;
    K = std::tan (3.14159265358979323846 * frequency);
    invQ = 1.0 / Q;
    gain = gainDb;
    shelfScale = 1.0 / (0.0847457627118644 * Q + 0.18305084745762712);

    const auto V = std::pow (10.0, std::abs (gainDb) / 20.0);
    const auto KK = K * K;
    const auto KQ = K * invQ;
    const auto sqrt2 = std::sqrt (2.0);

    if (type <= 3)
    {
        const auto n = 1.0 / (1.0 + KQ + KK);
        b1 = 2.0 * (KK - 1.0) * n;
        b2 = (1.0 - KQ + KK) * n;

        switch (type)
        {
            case 0:  a0 = KK * n;         a1 = 2.0 * a0;  a2 = a0;   break;
            case 1:  a0 = n;              a1 = -2.0 * n;  a2 = n;    break;
            case 2:  a0 = KQ * n;         a1 = 0.0;       a2 = -a0;  break;
            default: a0 = (1.0 + KK) * n; a1 = b1;        a2 = a0;   break;
        }
    }
    else if (type == 4)
    {
        // A cut is the exact inverse of the boost of the same size: the two
        // polynomials swap places.
        const auto boost = 1.0 + V * KQ + KK, boostEnd = 1.0 - V * KQ + KK;
        const auto plain = 1.0 + KQ + KK, plainEnd = 1.0 - KQ + KK;
        const auto isBoost = gainDb >= 0.0;
        const auto n = 1.0 / (isBoost ? plain : boost);

        a0 = (isBoost ? boost : plain) * n;
        a1 = 2.0 * (KK - 1.0) * n;
        a2 = (isBoost ? boostEnd : plainEnd) * n;
        b1 = a1;
        b2 = (isBoost ? plainEnd : boostEnd) * n;
    }
    else
    {
        // Types 5 and 6 take their slope from shelfScale, 7 and 8 from Q.
        const auto slope = type <= 6 ? shelfScale * K : KQ;
        setShelf (type == 6 || type == 8, V, sqrt2 * slope, std::sqrt (2.0 * V) * slope);
    }
}

void Biquad::setShelf (bool highShelf, double V, double P, double R) noexcept
{
    const auto KK = K * K;
    const auto isBoost = gain >= 0.0;

    // The flat polynomial (1 + P + K^2) and the shelved one swap places
    // between boost and cut, so a cut exactly undoes the same boost.
    const auto shelved0 = highShelf ? V + R + KK : 1.0 + R + V * KK;
    const auto shelved1 = highShelf ? 2.0 * (KK - V) : 2.0 * (V * KK - 1.0);
    const auto shelved2 = highShelf ? V - R + KK : 1.0 - R + V * KK;
    const auto flat0 = 1.0 + P + KK;
    const auto flat1 = 2.0 * (KK - 1.0);
    const auto flat2 = 1.0 - P + KK;

    const auto n = 1.0 / (isBoost ? flat0 : shelved0);
    a0 = (isBoost ? shelved0 : flat0) * n;
    a1 = (isBoost ? shelved1 : flat1) * n;
    a2 = (isBoost ? shelved2 : flat2) * n;
    b1 = (isBoost ? flat1 : shelved1) * n;
    b2 = (isBoost ? flat2 : shelved2) * n;
}
