#pragma once
// Rounding of a plain number at its last printed decimal.
//
// roundToDecimals(v, p) = round(v * 10^p) / 10^p, halves away from zero
// (-2.5 at p = 0 gives -3; 0.125 at p = 2 gives 0.13).
// Notes:
//  1. Non-finite values come back unchanged.
//  2. When v * 10^p is 2^52 or more in magnitude, or 10^p is not a finite
//     double (p above about 308), v already has no digit below the p-th
//     decimal that a double can hold: v comes back unchanged, never inf or
//     NaN, and without the error of the scaling.
// Never throws.

namespace orvel {

double roundToDecimals(double value, int decimals) noexcept;

} // namespace orvel
