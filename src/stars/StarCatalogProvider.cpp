// The star catalogue provider: catalogues, search orders and the star position at a date.
#include "orvel/stars/StarCatalogProvider.h"

#include <sstream>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/stars/GaiaDR2Audela.h"
#include "orvel/stars/Hipparcos311.h"
#include "orvel/stars/StarMotion.h"
#include "orvel/stars/StarNameCatalogHIPBayerFlamsteed27A.h"
#include "orvel/stars/StarNameCatalogIAU.h"
#include "orvel/stars/Tycho2.h"
#include "orvel/stars/WashingtonDoubleStar2022.h"

namespace orvel {

namespace {

// Answers star queries from several catalogues at once. Loading a configuration creates the
// catalogues by name through the factory, then turns three lists of names into lists of catalogue
// pointers, for positions, magnitudes and names. Queries for a single star walk their list from
// the end and stop at the first answer, while queries for many stars gather from the whole list.
// The names are kept beside the pointers because saving writes them back.
const char* const kProviderName = "'starcatalogprovider'";

// The text ends with the printed identifier, as in "No data in the catalogs for the star HIP-439".
// Since it does not return, code after a call to it runs only when the record is present.
[[noreturn]] void throwNoStarData(const std::string& message, const StarId& id) {
    std::ostringstream text;
    text << message << " for the star " << id;
    throw RuntimeError(RuntimeError::Code::StarNotAvailable, text.str());
}

// The first answer of the catalogues of `order`, asked from the last to the first.
template <class Record, class Ask>
std::optional<Record> askFromLast(const std::vector<std::shared_ptr<StarCatalog>>& order, Ask ask) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // The later name has priority: with the order TYCHO-2, HIPPARCOS-311 the second is asked
        // first, and TYCHO-2 only if that gives nullopt. An empty order gives nullopt.
        std::optional<Record> answer = ask(**it);
        if (answer)
            return answer;
    }
    return std::nullopt;
}

} // namespace

ConfigReader& operator>>(ConfigReader& reader, StarCatalogSearchOrder<std::string>& order) {
    reader.get("position", order.position);
    reader.get("magnitude", order.magnitude);
    reader.get("name", order.name);
    return reader;
}

StarCatalogProvider::StarCatalogProvider() {
    // The factory has to know the names before loadConfig, which looks up each configured key in
    // it.
    checkInDefaultCatalog();
}

StarCatalogProvider::~StarCatalogProvider() = default;

void StarCatalogProvider::checkInDefaultCatalog() {
    // The name is at once the factory key, the title of the configuration section and the entry
    // used in the search orders, so renaming one makes existing configurations fail to load.
    factory.add("TYCHO-2", [] { return std::shared_ptr<StarCatalog>(std::make_shared<Tycho2>()); });
    factory.add("HIPPARCOS-311",
                [] { return std::shared_ptr<StarCatalog>(std::make_shared<Hipparcos311>()); });
    factory.add("GAIA-DR2-AUDELA",
                [] { return std::shared_ptr<StarCatalog>(std::make_shared<GaiaDR2Audela>()); });
    factory.add("IAU-CSN-2018",
                [] { return std::shared_ptr<StarCatalog>(std::make_shared<StarNameCatalogIAU2018>()); });
    factory.add("IAU-CSN-2022",
                [] { return std::shared_ptr<StarCatalog>(std::make_shared<StarNameCatalogIAU2022>()); });
    factory.add("HIP-Bayer-Flamsteed-IV27A", [] {
        return std::shared_ptr<StarCatalog>(std::make_shared<StarNameCatalogHIPBayerFlamsteed27A>());
    });
    factory.add("WDS-2022",
                [] { return std::shared_ptr<StarCatalog>(std::make_shared<WashingtonDoubleStar2022>()); });
}

void StarCatalogProvider::loadConfig(ConfigReader& reader) {
    const std::vector<Json::Value>& layers = reader.getLayers();
    bool full = false;
    // One layer holding "catalogs" is enough to choose the full layout, with its separate
    // "searchorder". Otherwise each top-level key is itself a catalogue.
    for (auto it = layers.rbegin(); it != layers.rend() && !full; ++it)
        full = it->isObject() && it->isMember("catalogs");
    if (full) {
        ConfigReader section = reader.getConfigReader("catalogs");
        loadConfigCatalog(section);
        // Read into a fresh object and then assigned, so that names from an earlier load do not
        // linger in the lists.
        StarCatalogSearchOrder<std::string> names;
        reader.get("searchorder", names);
        searchOrderNames = names;
    } else {
        loadConfigCatalog(reader);
        for (const std::string& key : reader.getKeyNames()) {
            // In the short layout the order of the keys is the search order, so the last key has
            // priority. The name list gets nothing here, and a catalogue that does not support
            // both positions and magnitudes makes the check below throw.
            searchOrderNames.position.push_back(key);
            searchOrderNames.magnitude.push_back(key);
        }
    }
    // Has to come last: it looks the names up in the map that loadConfigCatalog has just filled.
    setAndCheckSearchOrders();
}

void StarCatalogProvider::loadConfigCatalog(ConfigReader& reader) {
    for (const std::string& key : reader.getKeyNames()) {
        std::shared_ptr<StarCatalog> catalog =
            factory.checkAndCreate(std::string(kProviderName) + " doesnot support the star catalog : ", key);
        ConfigReader section = reader.getConfigReader(key);
        // The catalogue enters the map only after its own loading has succeeded, so one whose
        // loadConfig throws is not stored.
        catalog->loadConfig(section);
        catalogs.emplace(key, std::move(catalog));
    }
}

void StarCatalogProvider::setAndCheckSearchOrders() {
    // Ties a list of names to the operation its catalogues must support and to the list of
    // pointers it fills. The last two fields are references, so assigning to resolved changes the
    // provider's own search order.
    struct List {
        const char* name;
        StarCatalog::SearchOperation operation;
        const std::vector<std::string>& keys;
        std::vector<std::shared_ptr<StarCatalog>>& resolved;
    };
    const List lists[] = {
        {"position", StarCatalog::SearchOperation::Position, searchOrderNames.position, searchOrder.position},
        {"magnitude", StarCatalog::SearchOperation::Magnitude, searchOrderNames.magnitude,
         searchOrder.magnitude},
        {"name", StarCatalog::SearchOperation::Name, searchOrderNames.name, searchOrder.name},
    };
    for (const List& list : lists) {
        std::vector<std::shared_ptr<StarCatalog>> resolved;
        for (const std::string& key : list.keys) {
            // A search order can only name catalogues that were loaded; a wrong name stops the
            // load here instead of being ignored.
            const auto it = catalogs.find(key);
            if (it == catalogs.end())
                throw std::runtime_error("'" + utf8Quoted(key) +
                                         "' is not present in the section 'catalogs'  of the " +
                                         kProviderName);
            // The base class answers nullopt for what a catalogue does not implement, so without
            // this check a misplaced catalogue would just stay silent in every query.
            if (!it->second->support(list.operation))
                throw std::runtime_error("'" + utf8Quoted(key) + "' could not be in the array '" + list.name +
                                         "' of the " + kProviderName +
                                         ". This catalog does not support this kind of operation.");
            resolved.push_back(it->second);
        }
        // The provider's list is replaced only when all its names have passed. A throw leaves this
        // list as it was, though lists handled earlier in the loop are already new.
        list.resolved = std::move(resolved);
    }
}

void StarCatalogProvider::saveConfigCatalog(ConfigWriter& writer) const {
    for (const auto& [key, catalog] : catalogs) {
        ConfigWriter section;
        catalog->saveConfig(section);
        writer.set(key.c_str(), section);
    }
}

// Writes the full layout whatever layout was read. After a short one, the lists hold its keys in
// their order, so the priorities are spelled out in the saved form.
void StarCatalogProvider::saveConfig(ConfigWriter& writer) const {
    ConfigWriter sections;
    saveConfigCatalog(sections);
    writer.set("catalogs", sections);
    ConfigWriter orders;
    orders.set("position", searchOrderNames.position);
    orders.set("magnitude", searchOrderNames.magnitude);
    orders.set("name", searchOrderNames.name);
    writer.set("searchorder", orders);
}

std::optional<StarPosData> StarCatalogProvider::getStarPosData(const StarId& id) const {
    return askFromLast<StarPosData>(searchOrder.position,
                                    [&](const StarCatalog& catalog) { return catalog.getStarPosData(id); });
}

std::optional<StarMagnitudeData> StarCatalogProvider::getStarMagnitudeData(const StarId& id) const {
    // This order is separate from the position order, so a name catalogue, which supports
    // magnitudes but not positions, can serve here as well.
    return askFromLast<StarMagnitudeData>(
        searchOrder.magnitude, [&](const StarCatalog& catalog) { return catalog.getStarMagnitudeData(id); });
}

std::optional<StarNameData> StarCatalogProvider::getStarNameData(const StarId& id) const {
    return askFromLast<StarNameData>(searchOrder.name,
                                     [&](const StarCatalog& catalog) { return catalog.getStarNameData(id); });
}

void StarCatalogProvider::getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const {
    // The last catalogue goes first, as for a single star. Name catalogues skip a Hipparcos number
    // already present in the list, so the entry of the later catalogue is the one kept.
    for (auto it = searchOrder.name.rbegin(); it != searchOrder.name.rend(); ++it)
        (*it)->getStarNameData(magnitudeLimit, names);
}

template <class Record>
void StarCatalogProvider::checkOptionalDataNotEmpty(const std::optional<Record>& record, const StarId& id,
                                                    const std::string& message) {
    if (!record)
        throwNoStarData(message, id);
}
// The template's body lives in this source file, so the record types that other files may use it
// with have to be instantiated here.
template void StarCatalogProvider::checkOptionalDataNotEmpty(const std::optional<StarNameData>&,
                                                             const StarId&, const std::string&);
template void StarCatalogProvider::checkOptionalDataNotEmpty(const std::optional<StarMagnitudeData>&,
                                                             const StarId&, const std::string&);

StarPosData StarCatalogProvider::getSafeStarPosData(const StarId& id) const {
    std::optional<StarPosData> record = getStarPosData(id);
    if (!record)
        throwNoStarData("No data in the catalogs", id);
    return *record;
}

StarMagnitudeData StarCatalogProvider::getSafeStarMagnitudeData(const StarId& id) const {
    std::optional<StarMagnitudeData> record = getStarMagnitudeData(id);
    // Throws on an empty record, which is what makes the dereference below valid.
    checkOptionalDataNotEmpty(record, id, "No magnitude data in the catalogs");
    return *record;
}

StarNameData StarCatalogProvider::getSafeStarNameData(const StarId& id) const {
    std::optional<StarNameData> record = getStarNameData(id);
    checkOptionalDataNotEmpty(record, id, "No star name data in the catalogs");
    return *record;
}

std::vector<Star> StarCatalogProvider::getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit,
                                                         const FieldProjSphere& view,
                                                         const StarCatalog::ViewFunction& callback,
                                                         const MatrixMN<double, 3, 3>& matrix) const {
    std::vector<Star> stars;
    // Goes through the whole order from first to last and lets each catalogue append. Nothing is
    // merged here, so a star found by two catalogues can appear twice.
    for (const std::shared_ptr<StarCatalog>& catalog : searchOrder.position)
        catalog->getStarFieldPlane(date, magnitudeLimit, view, callback, matrix, stars);
    return stars;
}

PosCartesian<Km> StarCatalogProvider::getPos(const JulianDay<TDB>& date, const StarPosData& star,
                                             const Observer& observer, Km) const {
    // Only the frame of the observer is read. The result is the barycentric position at the date,
    // and the unnamed Km argument just selects its unit.
    if (!(observer.frame == Frame(BCRF{})))
        throw std::runtime_error("Observer must be in the BCRF");
    return starBarycentricPosition(star, date);
}

} // namespace orvel
