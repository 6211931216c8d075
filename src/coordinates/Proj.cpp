// The abstract projection: its destructor, anchoring its virtual table here.

#include "orvel/coordinates/Proj.h"

namespace orvel {

Proj::~Proj() = default;

} // namespace orvel
