#pragma once
// The status rules of the phenomena zero searches: for two consecutive
// samples a (earlier) and b (later), 0 no event, 1 an event between them, 2
// the earlier sample is itself the event. A NaN never makes an event.

namespace orvel::internal {

/// Longitude phenomena (value = longitude difference - sought, degrees in
/// [-180, 180)): 2 when a is exactly 0; 1 when -90 < a b < 0 (square
/// degrees), which keeps the jump from +180 to -180 (a b near -32400) out.
int checkSoughtlongitude(double a_deg, double b_deg);

/// Stations (value = two-minute change of longitude, degrees): 2 when a is
/// exactly 0, 1 on any change of sign.
int checkStationary(double a_deg, double b_deg);

/// Seasons (value = season angle - its target, rad): 2 when a is exactly 0,
/// 1 only on an upward crossing (a < 0 < b), so the downward jumps of the
/// wrapped angle never make an event.
int checkEquinoxSolstice(double a_rad, double b_rad);

/// Carrington rotations (value = longitude of the sub-Earth point, rad in
/// [-pi, pi)): 2 when a is exactly 0, 1 only on a downward crossing
/// (a > 0 > b); the wrap from -pi to +pi is upward.
int checkCarrington(double a_rad, double b_rad);

/// Nodes (value = z, km): 2 when a is exactly 0; 1 for a < 0 < b when
/// ascending, for a > 0 > b when not.
int checkNode(double a_km, double b_km, bool ascending);

} // namespace orvel::internal
