#pragma once
// The constants a satellite scene lacks for the mutual phenomena: the
// Earth's radii (the fundamental plane of a mutual occultation lies at the
// observer's body) and the orientations of the Sun, the Earth and the
// satellites 501-504 (the fundamental planes are built in body-fixed frames;
// the contacts do not depend on the rotation). Pass its path as an extra
// file of the scene.

#include "ephemfile/support/FileWriters.h"

#include <string>

#include <unistd.h>

namespace orvel::test {

inline const ephemtest::TempFile& mutualSceneKernel() {
    // Named after the process: the cases of the phenomena tests run at the same time.
    static const ephemtest::TempFile file(
        "mutual_extra-" + std::to_string(::getpid()) + ".tpc",
        "\\begindata\nBODY399_RADII = ( 6378.137 6378.137 6356.752 )\n"
        "BODY399_POLE_RA = ( 0.0 0.0 0.0 )\nBODY399_POLE_DEC = ( 90.0 0.0 0.0 )\n"
        "BODY399_PM = ( 190.147 360.9856235 0.0 )\n"
        "BODY10_POLE_RA = ( 286.13 0.0 0.0 )\nBODY10_POLE_DEC = ( 63.87 0.0 0.0 )\n"
        "BODY10_PM = ( 84.176 14.1844 0.0 )\n"
        "BODY501_POLE_RA = ( 0.0 0.0 0.0 )\nBODY501_POLE_DEC = ( 90.0 0.0 0.0 )\n"
        "BODY501_PM = ( 200.39 203.4889538 0.0 )\n"
        "BODY502_POLE_RA = ( 0.0 0.0 0.0 )\nBODY502_POLE_DEC = ( 90.0 0.0 0.0 )\n"
        "BODY502_PM = ( 36.022 101.3747235 0.0 )\n"
        "BODY503_POLE_RA = ( 0.0 0.0 0.0 )\nBODY503_POLE_DEC = ( 90.0 0.0 0.0 )\n"
        "BODY503_PM = ( 44.064 50.3176081 0.0 )\n"
        "BODY504_POLE_RA = ( 0.0 0.0 0.0 )\nBODY504_POLE_DEC = ( 90.0 0.0 0.0 )\n"
        "BODY504_PM = ( 259.51 21.5710715 0.0 )\n");
    return file;
}

} // namespace orvel::test
