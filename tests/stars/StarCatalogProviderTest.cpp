// The star catalogue provider: configuration forms, search orders, messages, a
// second configuration, and the facade's forwarding.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "StarsTestUtils.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/RuntimeError.h"
#include "orvel/stars/StarCatalogProvider.h"

namespace orvel {
namespace {

using Op = StarCatalog::SearchOperation;

// An id that holds another alternative, such as a TYCStar, makes get_if return null, so it counts
// as "not HIP 1" instead of throwing.
bool isHip1(const StarId& id) {
    const auto* hip = std::get_if<HIPStar>(&id);
    return hip && hip->number == 1;
}

// A catalogue that knows HIP 1 with its own magnitude (and name, when it supports names).
class TaggedCatalog : public StarCatalog {
public:
    // The operation list goes to the base class, which support() and the provider's checks on the
    // search orders rely on. In tag(tag) the inner name is the parameter, the outer one the
    // member.
    TaggedCatalog(std::vector<Op> ops, double tag) : StarCatalog(ops), tag(tag) {}
    void loadConfig(ConfigReader&) override {}
    // The tag is written as a double, so catalogue A saves as {"tag":1.0}, the text the first test
    // expects.
    void saveConfig(ConfigWriter& writer) const override { writer.set("tag", tag); }
    std::optional<StarPosData> getStarPosData(const StarId& id) const override {
        if (!isHip1(id))
            return std::nullopt;
        // Only the magnitude is filled in: it is the mark by which a test sees which catalogue
        // answered.
        StarPosData p;
        p.magnitude = tag;
        return p;
    }
    std::optional<StarNameData> getStarNameData(const StarId& id) const override {
        // Without the Name operation the answer is empty even for HIP 1; the list overload below
        // repeats this check before it dereferences the result.
        if (!support(Op::Name) || !isHip1(id))
            return std::nullopt;
        StarNameData n;
        // The cast drops the fraction digits: 3.0 becomes "3", while to_string on the double
        // itself would give "3.000000".
        n.name = std::to_string(static_cast<int>(tag));
        return n;
    }
    // Appends to the list and ignores the limiting magnitude, so the entries of several catalogues
    // end up in the order in which the provider asked them.
    void getStarNameData(double, std::vector<StarNameData>& names) const override {
        if (support(Op::Name))
            names.push_back(*getStarNameData(HIPStar{1}));
    }
    const double tag;
};

// Reads the text through the stream operator, so the tests can keep each configuration as literal
// JSON beside what they expect from it.
ConfigReader readerOf(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

// The fakes join the built-in catalogues in the factory rather than replacing them, which is why
// the error text for an unknown key lists both kinds.
std::unique_ptr<StarCatalogProvider> providerWithFakes() {
    auto provider = std::make_unique<StarCatalogProvider>();
    // The inner lambda runs later, when loadConfig asks the factory for a catalogue. It must copy
    // ops and tag, because the parameters of add are gone by then.
    const auto add = [&](const char* key, std::vector<Op> ops, double tag) {
        provider->factory.add(key, [ops, tag] { return std::make_shared<TaggedCatalog>(ops, tag); });
    };
    add("A", {Op::Position, Op::Magnitude, Op::Name}, 1.0);
    add("B", {Op::Position, Op::Magnitude, Op::Name}, 2.0);
    // N lacks Position, so it can stand in a name order but is refused in a position order; the
    // message cases depend on that.
    add("N", {Op::Name, Op::Magnitude}, 3.0);
    return provider;
}

// Strips blanks, newlines and tabs so that comparisons don't depend on the writer's layout. Blanks
// inside string values go too, so expected texts must be written without them.
std::string textOf(const ConfigWriter& writer) {
    std::ostringstream out;
    out << writer;
    std::string s = out.str();
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; }),
            s.end());
    return s;
}

TEST(StarCatalogProvider, SearchOrdersAskTheLastListedFirst) {
    auto provider = providerWithFakes();
    // The three orders end in different catalogues, so a lookup that used the wrong order would
    // show: position ends in B (2.0), magnitude in A (1.0), name in N ("3").
    ConfigReader reader = readerOf(R"({"catalogs": {"A": {}, "B": {}, "N": {}},
        "searchorder": {"position": ["A", "B"], "magnitude": ["B", "A"], "name": ["A", "N"]}})");
    provider->loadConfig(reader);
    EXPECT_EQ(provider->getStarPosData(HIPStar{1})->magnitude, 2.0);
    EXPECT_EQ(provider->getStarMagnitudeData(HIPStar{1})->magnitude, 1.0);
    EXPECT_EQ(provider->getStarNameData(HIPStar{1})->name, "3");
    std::vector<StarNameData> names;
    // The list form gathers from every catalogue of the name order instead of stopping at the
    // first answer: N, listed last, comes first, then A.
    provider->getStarNameData(6.0, names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].name, "3");
    EXPECT_EQ(names[1].name, "1");
    // Neither A nor B knows HIP 2, so the search runs through the whole order and ends empty.
    EXPECT_FALSE(provider->getStarPosData(HIPStar{2}));
    // The saved sections come out in key order, with magnitude before position, but each array
    // keeps the order it was given, since that order decides who is asked first.
    EXPECT_EQ(textOf([&] {
                  ConfigWriter w;
                  provider->saveConfig(w);
                  return w;
              }()),
              R"({"catalogs":{"A":{"tag":1.0},"B":{"tag":2.0},"N":{"tag":3.0}},)"
              R"("searchorder":{"magnitude":["B","A"],"name":["A","N"],"position":["A","B"]}})");
}

// The plain form: every key is a catalogue of the position and magnitude orders, in key order; a second
// configuration keeps the known catalogue and appends the keys again.
TEST(StarCatalogProvider, PlainFormAndASecondConfiguration) {
    auto provider = providerWithFakes();
    // The keys are given as B, A on purpose: the orders below must still read A, B.
    ConfigReader reader = readerOf(R"({"B": {}, "A": {}})");
    provider->loadConfig(reader);
    EXPECT_EQ(provider->searchOrderNames.position, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(provider->searchOrderNames.magnitude, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(provider->searchOrderNames.name.empty());
    // B is last in key order, so it answers first with 2.0.
    EXPECT_EQ(provider->getStarPosData(HIPStar{1})->magnitude, 2.0);
    // Holding the pointer keeps the first catalogue alive, so a newly created one could not reuse
    // its address and pass the comparison below by chance.
    const std::shared_ptr<StarCatalog> first = provider->catalogs.at("A");
    ConfigReader again = readerOf(R"({"A": {}})");
    provider->loadConfig(again);
    EXPECT_EQ(provider->catalogs.at("A"), first);
    EXPECT_EQ(provider->searchOrderNames.position, (std::vector<std::string>{"A", "B", "A"}));
    // The order is now A, B, A. The A at the end is asked first, so the answer changes from 2.0 to
    // 1.0.
    EXPECT_EQ(provider->getStarPosData(HIPStar{1})->magnitude, 1.0);
    // Written back in the full form.
    ConfigWriter w;
    provider->saveConfig(w);
    EXPECT_NE(textOf(w).find(R"("position":["A","B","A"])"), std::string::npos) << textOf(w);
}

TEST(StarCatalogProvider, ConfigurationMessages) {
    struct Case {
        std::string json, message;
    };
    // Messages are compared whole, including their spacing. The cases cover an unknown key, a name
    // missing from "catalogs", an unsupported operation in the full and in the plain form, and two
    // missing keys.
    const Case cases[] = {
        {R"({"NOPE": {}})",
         "'starcatalogprovider' doesnot support the star catalog :  'NOPE'. Possible values : "
         "[ 'A', 'B', 'GAIA-DR2-AUDELA', 'HIP-Bayer-Flamsteed-IV27A', 'HIPPARCOS-311', 'IAU-CSN-2018', "
         "'IAU-CSN-2022', 'N', 'TYCHO-2', 'WDS-2022' ]"},
        {R"({"catalogs": {"A": {}}, "searchorder": {"position": ["B"], "magnitude": [], "name": []}})",
         "'B' is not present in the section 'catalogs'  of the 'starcatalogprovider'"},
        {R"({"catalogs": {"A": {}, "N": {}}, "searchorder": {"position": ["A", "N"], "magnitude": [], "name": []}})",
         "'N' could not be in the array 'position' of the 'starcatalogprovider'. This catalog does not "
         "support "
         "this kind of operation."},
        {R"({"N": {}})",
         "'N' could not be in the array 'position' of the 'starcatalogprovider'. This catalog "
         "does not support this kind of operation."},
        {R"({"catalogs": {"A": {}}})", "ConfigReader::get(): missing key 'searchorder'"},
        {R"({"catalogs": {"A": {}}, "searchorder": {"position": [], "magnitude": []}})",
         "ConfigReader::get(): missing key 'name'-> in array: searchorder"},
    };
    for (const Case& c : cases) {
        // A provider adds each configuration to what it already holds, so every case starts with a
        // new one.
        auto provider = providerWithFakes();
        ConfigReader reader = readerOf(c.json);
        EXPECT_EQ(test::errorOf([&] { provider->loadConfig(reader); }), c.message) << c.json;
    }
    // The default registry alone.
    StarCatalogProvider plain;
    ConfigReader unknown = readerOf(R"({"TYCHO-3": {}})");
    EXPECT_EQ(test::errorOf([&] { plain.loadConfig(unknown); }),
              "'starcatalogprovider' doesnot support the star catalog :  'TYCHO-3'. Possible values : [ "
              "'GAIA-DR2-AUDELA', 'HIP-Bayer-Flamsteed-IV27A', 'HIPPARCOS-311', 'IAU-CSN-2018', "
              "'IAU-CSN-2022', 'TYCHO-2', 'WDS-2022' ]");
}

TEST(StarCatalogProvider, SafeLookUpsNameTheStar) {
    auto provider = providerWithFakes();
    // A is listed for positions only. It does know the magnitude of HIP 1, yet the magnitude
    // lookup below must fail, because only the catalogues of its own order are asked.
    ConfigReader reader = readerOf(R"({"catalogs": {"A": {}},
        "searchorder": {"position": ["A"], "magnitude": [], "name": []}})");
    provider->loadConfig(reader);
    EXPECT_EQ(provider->getSafeStarPosData(HIPStar{1}).magnitude, 1.0);
    const struct {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { provider->getSafeStarPosData(HIPStar{5}); }, "No data in the catalogs for the star HIP-5"},
        {[&] { provider->getSafeStarMagnitudeData(HIPStar{1}); },
         "No magnitude data in the catalogs for the star HIP-1"},
        {[&] {
             provider->getSafeStarNameData(TYCStar{1, 2, 3});
         },
         "No star name data in the catalogs for the star TYC-1-2-3"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached when the call returns normally; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.code(), RuntimeError::Code::StarNotAvailable);
        }
    }
}

// The data manager creates the provider under its key; the facade forwards to it.
TEST(StarCatalogProvider, FacadeForwardsToTheDataManagersProvider) {
    // Nothing has been configured here, so there is no provider to forward to and even the
    // optional lookup throws instead of returning empty.
    Orvel without;
    EXPECT_EQ(test::errorOf([&] { without.getStarPosData(HIPStar{1}); }),
              "No available provider  (DataManager::getProvider)");
    const std::string path =
        test::writeFile("hip-facade.dat", test::hipLine(9, 0.3, 0.2, 10, 1, 2, 4.5, 0.1) + "\n");
    Orvel engine;
    // The provider's section sits under "data" in the plain form, so the catalogue joins the
    // position and magnitude orders but not the name order. That is why the name lookups below
    // find nothing for a star that exists.
    engine.loadConfig(
        readerOf(R"({"data": {"starcatalogprovider": {"HIPPARCOS-311": {"file": ")" + path + R"("}}}})"));
    EXPECT_EQ(engine.getSafeStarPosData(HIPStar{9}).magnitude, 4.5);
    EXPECT_EQ(engine.getStarMagnitudeData(HIPStar{9})->magnitude, 4.5);
    EXPECT_EQ(engine.getSafeStarMagnitudeData(HIPStar{9}).magnitude, 4.5);
    EXPECT_FALSE(engine.getStarPosData(HIPStar{10}));
    EXPECT_FALSE(engine.getStarNameData(HIPStar{9}));
    // With an empty name order the list form gives an empty list, while the safe single lookup
    // throws.
    EXPECT_TRUE(engine.getStarNameData(99.0).empty());
    EXPECT_EQ(test::errorOf([&] { engine.getSafeStarNameData(HIPStar{9}); }),
              "No star name data in the catalogs for the star HIP-9");
    // The apparent magnitude asked for through the place and observer equals the 4.5 of the
    // catalogue line.
    EXPECT_EQ(engine.getAppMagnitude(JulianDay<TT>(2451545.0, 0.0), Place(StarId(HIPStar{9})),
                                     Observer(399, Frame(BCRF{})), AppliedModel()),
              4.5);
}

} // namespace
} // namespace orvel
