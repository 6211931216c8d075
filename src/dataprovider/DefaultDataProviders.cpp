/*
 * Registers the built-in data providers with a factory, each under a fixed key and as a function
 * that builds a new provider when called, so that registering constructs none of them.
 */
#include "orvel/dataprovider/DefaultDataProviders.h"

#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/EopC04Provider.h"
#include "orvel/dataprovider/JitCalcephProvider.h"
#include "orvel/dataprovider/ObservatoryCodeProvider.h"
#include "orvel/dataprovider/PdsGdrDemProvider.h"
#include "orvel/dataprovider/UT1mTTSplineLongTermFileProvider.h"

namespace orvel {

namespace {
// T must derive from DataProvider and have a default constructor. The explicit conversion makes
// the lambda return a pointer to the base, the same type for each T.
template <class T> void add(DataManager::ProviderFactory& factory, const char* key) {
    factory.add(key, [] { return std::unique_ptr<DataProvider>(std::make_unique<T>()); });
}
} // namespace

void checkInDefaultDataProviders(DataManager::ProviderFactory& factory) {
    add<CalcephProvider>(factory, "calcephprovider");
    add<JitCalcephProvider>(factory, "jitcalcephprovider");
    add<EopC04Provider>(factory, "eopprovider");
    add<ObservatoryCodeProvider>(factory, "observatorycodeprovider");
    add<ConstellationBoundaryProvider>(factory, "constellationboundaryprovider");
    add<UT1mTTSplineLongTermFileProvider>(factory, "ut1mttsplinelongtermprovider");
    add<PdsGdrDemProvider>(factory, "pdsgdrdemprovider");
}

} // namespace orvel
