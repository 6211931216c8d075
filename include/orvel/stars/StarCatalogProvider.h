#pragma once
// StarCatalogProvider: the data provider (key "starcatalogprovider") that
// creates, loads and owns the star catalogues of its section and answers every
// star question through three search orders.
//
// Section, full form: "catalogs" (catalogue key -> that catalogue's section) and
// the mandatory "searchorder" ("position", "magnitude", "name"). Plain form (no
// layer has "catalogs"): every key of the section is a catalogue key, appended
// to the position and magnitude orders in getKeyNames() order.
//
// Look-ups ask the catalogues of the matching order from the LAST to the first;
// the first answer wins. Catalogues are created and loaded at configuration
// time; afterwards the provider is only read, from any thread, without locks.
//
// Failures (std::runtime_error unless said):
// - unregistered catalogue key: "'starcatalogprovider' doesnot support the star catalog :  '" + key +
//   "'. Possible values : " + the registered keys;
// - order key not configured: "'" + key + "' is not present in the section 'catalogs'  of the
//   'starcatalogprovider'";
// - catalogue lacking the operation: "'" + key + "' could not be in the array '" + list + "' of the
//   'starcatalogprovider'. This catalog does not support this kind of operation.";
// - getSafe look-ups without an answer: RuntimeError code 2, M + " for the star " + identifier;
// - getPos with an observer not in BCRF: "Observer must be in the BCRF".
// An error during loadConfig leaves the catalogues created so far.
#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/engine/DataProvider.h"
#include "orvel/engine/Factory.h"
#include "orvel/stars/StarCatalog.h"
#include "orvel/stars/StarCatalogSearchOrder.h"
#include "orvel/timescale/JulianDay.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel {

class StarCatalogProvider : public DataProvider {
public:
    using CatalogFactory =
        Factory<std::shared_ptr<StarCatalog>, std::function<std::shared_ptr<StarCatalog>()>, std::string>;

    /// Empty catalogues and orders; registers the catalogue creators.
    StarCatalogProvider();
    ~StarCatalogProvider() override;

    void loadConfig(ConfigReader& reader) override;
    /// Writes the full form: "catalogs" (each catalogue's own section) and "searchorder".
    void saveConfig(ConfigWriter& writer) const override;

    /// Creates, configures and stores one catalogue per key of `reader` (an existing key keeps its
    /// catalogue).
    void loadConfigCatalog(ConfigReader& reader);
    /// Writes each catalogue's section under its key.
    void saveConfigCatalog(ConfigWriter& writer) const;
    /// Resolves searchOrderNames into searchOrder (position, magnitude, name; a failure stops at once).
    void setAndCheckSearchOrders();
    /// Registers the creators of the catalogue classes: "TYCHO-2", "HIPPARCOS-311".
    void checkInDefaultCatalog();

    std::optional<StarPosData> getStarPosData(const StarId& id) const;
    std::optional<StarMagnitudeData> getStarMagnitudeData(const StarId& id) const;
    std::optional<StarNameData> getStarNameData(const StarId& id) const;
    /// Appends the name records brighter than the limit, catalogues of the name order from the last.
    void getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const;
    StarPosData getSafeStarPosData(const StarId& id) const;
    StarMagnitudeData getSafeStarMagnitudeData(const StarId& id) const;
    StarNameData getSafeStarNameData(const StarId& id) const;
    /// The stars of the position catalogues in a projected view, catalogues from the first to the last.
    std::vector<Star> getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit,
                                        const FieldProjSphere& view,
                                        const StarCatalog::ViewFunction& callback,
                                        const MatrixMN<double, 3, 3>& matrix) const;

    /// The position of the star at a TDB date relative to the solar-system barycentre, BCRF axes, km
    /// (starBarycentricPosition). The observer's frame must be BCRF; its place is not used.
    PosCartesian<Km> getPos(const JulianDay<TDB>& date, const StarPosData& star, const Observer& observer,
                            Km) const;

    /// Throws RuntimeError code 2 message + " for the star " + id when the record is empty.
    template <class Record>
    static void checkOptionalDataNotEmpty(const std::optional<Record>& record, const StarId& id,
                                          const std::string& message);

    std::map<std::string, std::shared_ptr<StarCatalog>> catalogs;
    CatalogFactory factory;
    StarCatalogSearchOrder<std::string> searchOrderNames;
    StarCatalogSearchOrder<std::shared_ptr<StarCatalog>> searchOrder;
};

} // namespace orvel
