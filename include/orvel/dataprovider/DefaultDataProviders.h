#pragma once
// The provider keys of the data providers of this area, with their creators.

#include "orvel/engine/DataManager.h"

namespace orvel {

/// Registers, in this order, "calcephprovider" (CalcephProvider),
/// "jitcalcephprovider" (JitCalcephProvider), "eopprovider" (EopC04Provider),
/// "observatorycodeprovider" (ObservatoryCodeProvider),
/// "constellationboundaryprovider" (ConstellationBoundaryProvider),
/// "ut1mttsplinelongtermprovider" (UT1mTTSplineLongTermFileProvider) and
/// "pdsgdrdemprovider" (PdsGdrDemProvider); each creator returns a provider
/// with no file opened. A key registered already keeps its first creator.
void checkInDefaultDataProviders(DataManager::ProviderFactory& factory);

} // namespace orvel
