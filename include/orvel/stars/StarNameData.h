#pragma once
// StarNameData and StarMagnitudeData: the name and magnitude records of a star.
//
// StarNameData, fields in this order, all UTF-8 strings (empty where the
// source has nothing) but the last:
//   name           proper name
//   bayer          Bayer letter as its three-letter abbreviation and number (alf1)
//   bayerGreek     the same with the Greek letter (α1)
//   constellation  constellation abbreviation in upper case
//   flamsteed      Flamsteed number in decimal digits
//   id             the StarId of the star
// Text form: name "(" bayer "," constellation "," bayerGreek "," flamsteed ","
// id ")" (the constellation before the Greek form): Abc(alf1,UMA,α1,12,HIP-100).
//
// A record that a catalogue cannot give is an empty optional; no record is
// half filled to signal absence.

#include "orvel/stars/StarId.h"

#include <iosfwd>
#include <string>

namespace orvel {

struct StarNameData {
    std::string name;
    std::string bayer;
    std::string bayerGreek;
    std::string constellation;
    std::string flamsteed;
    StarId id;
};

struct StarMagnitudeData {
    double magnitude = 0.0;
};

std::ostream& operator<<(std::ostream& os, const StarNameData& star);

} // namespace orvel
