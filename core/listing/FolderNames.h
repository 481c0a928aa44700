#pragma once

// Kept free of the framework: this part is linked beside the framework's own
// code in every program, where it guards the framework's folder listings.

namespace GuardedFiles
{
/** True when the text is well-formed UTF-8: no stray or missing continuation
    bytes, no overlong forms (such as a NUL in two bytes), no UTF-16
    surrogates and nothing beyond U+10FFFF. */
bool isWellFormedUtf8 (const char* text) noexcept;
} // namespace GuardedFiles
