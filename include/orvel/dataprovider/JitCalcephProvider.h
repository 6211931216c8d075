#pragma once
// JitCalcephProvider: an ephemeris provider over per-body files opened on
// demand ("data" key "jitcalcephprovider").
//
// Section: that of CalcephProvider (the permanent files), plus "jit":
// {"cacheSize": how many on-demand bodies stay loaded, "jitSet": [{"file":
// index file, "format": "jsonIdFile"}]}. An index file is a JSON object
// {"idFile": {"<NAIF id>": path, ...}, "commonFiles": [paths]}; the common
// files are opened with every on-demand set. Paths are used as given.
//
// guaranteeFetchData(bodies) makes sure the files of the listed bodies are
// open: bodies of the permanent files are never fetched; a request whose
// bodies are all loaded changes nothing; otherwise the requested bodies go in
// front of the loaded list, which keeps earlier bodies until it reaches
// cacheSize, the index files are read again, all files are reopened together
// and the planet-centre table is rebuilt. It must not run while queries run.
//
// Errors: "format of jitcalcephprovider should be 'jsonIdFile' " (at the
// first reopening); std::out_of_range "No ephemeris is available for the
// body '<id>'"; the reader errors of the index files and of the ephemeris
// files (after a failed reopening no file is open).

#include <set>
#include <string>
#include <vector>

#include "orvel/dataprovider/CalcephProvider.h"

namespace orvel {

struct JitCalcephConfigSet {
    std::string file;
    std::string format;
};

struct JitCalcephConfigData {
    std::vector<JitCalcephConfigSet> jitSet;
    std::int32_t cacheSize = 0;
};

ConfigReader& operator>>(ConfigReader& reader, JitCalcephConfigSet& set);
ConfigWriter& operator<<(ConfigWriter& writer, const JitCalcephConfigSet& set);
ConfigReader& operator>>(ConfigReader& reader, JitCalcephConfigData& data);
ConfigWriter& operator<<(ConfigWriter& writer, const JitCalcephConfigData& data);

class JitCalcephProvider : public CalcephProvider {
public:
    JitCalcephProvider() = default;
    ~JitCalcephProvider() override;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;
    void guaranteeFetchData(const std::vector<NaifIdBody>& bodies) override;

    void buildListPermanentBodies();
    void loadAvailableJitBodies();
    std::vector<std::string> buildListOpenedFiles() const;

    std::set<NaifIdBody> permanentBodies;
    JitCalcephConfigData data;
    std::map<NaifIdBody, std::string> bodyFiles;
    std::vector<std::string> commonFiles;
    std::vector<NaifIdBody> loadedBodies;
};

} // namespace orvel
