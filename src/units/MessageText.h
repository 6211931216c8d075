#pragma once
// Pieces of the units area's error messages.

#include <string>

namespace orvel::internal {

/// x written with "%f" (six decimals), the form of floating fields in messages.
std::string fixed6(double x);

} // namespace orvel::internal
