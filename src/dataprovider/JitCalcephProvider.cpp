/*
 * Opens ephemeris files for bodies when they are asked for, on top of a fixed set of configured
 * files. Loading the configuration records which bodies the fixed files already cover. A later
 * request is compared with those and with the bodies loaded so far, and if one is missing, the
 * index files are read again and the whole file list is reopened. The list of loaded bodies works
 * as a small cache, with the latest request at its front.
 */
#include "orvel/dataprovider/JitCalcephProvider.h"

#include <algorithm>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/ephemfile/Ephemeris.h"

namespace orvel {

namespace {

// One index file: a path for each body id, written as text, and the files opened whichever body is
// asked for.
struct JsonIdFile {
    std::map<std::string, std::string> idFile;
    std::vector<std::string> commonFiles;
};

ConfigReader& operator>>(ConfigReader& reader, JsonIdFile& index) {
    reader.get("idFile", index.idFile, "commonFiles", index.commonFiles);
    return reader;
}

bool contains(const std::vector<NaifIdBody>& list, NaifIdBody body) {
    return std::find(list.begin(), list.end(), body) != list.end();
}

} // namespace

ConfigReader& operator>>(ConfigReader& reader, JitCalcephConfigSet& set) {
    reader.get("file", set.file, "format", set.format);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const JitCalcephConfigSet& set) {
    writer.set("file", set.file, "format", set.format);
    return writer;
}

ConfigReader& operator>>(ConfigReader& reader, JitCalcephConfigData& data) {
    reader.get("cacheSize", data.cacheSize, "jitSet", data.jitSet);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const JitCalcephConfigData& data) {
    writer.set("cacheSize", data.cacheSize, "jitSet", data.jitSet);
    return writer;
}

JitCalcephProvider::~JitCalcephProvider() = default;

void JitCalcephProvider::loadConfig(ConfigReader& reader) {
    // The base class goes first: buildListPermanentBodies needs loaded ephemeris files and throws
    // or fails without them.
    CalcephProvider::loadConfig(reader);
    reader.get("jit", data);
    buildListPermanentBodies();
    // Checked before the cast below, where -1 would become the largest std::size_t.
    if (data.cacheSize < 0)
        throw std::length_error("JitCalcephProvider: negative cacheSize");
    loadedBodies.reserve(static_cast<std::size_t>(data.cacheSize));
}

void JitCalcephProvider::saveConfig(ConfigWriter& writer) const {
    CalcephProvider::saveConfig(writer);
    writer.set("jit", data);
}

// Collects the bodies found in the records of the open ephemeris. A position record counts for
// both its target and its centre, an orientation record for its target.
void JitCalcephProvider::buildListPermanentBodies() {
    permanentBodies.clear();
    checkFilesLoaded();
    CalcephProviderCatchCErrors guard(&msgErrors);
    // Record indices start at 1, so the upper bound is included.
    for (int i = 1; i <= ephemerisHandle->getPositionRecordCount(); ++i) {
        ephemfile::PositionRecord record;
        const int ok = ephemerisHandle->getPositionRecordIndex(i, &record);
        guard.check();
        if (ok) {
            permanentBodies.insert(record.target);
            permanentBodies.insert(record.centre);
        }
    }
    for (int i = 1; i <= ephemerisHandle->getOrientRecordCount(); ++i) {
        ephemfile::OrientationRecord record;
        const int ok = ephemerisHandle->getOrientRecordIndex(i, &record);
        guard.check();
        if (ok)
            permanentBodies.insert(record.target);
    }
}

// Rebuilds both lists from the index files. A key must start with an integer, as "499" does, or
// std::stoi throws.
void JitCalcephProvider::loadAvailableJitBodies() {
    bodyFiles.clear();
    commonFiles.clear();
    for (const JitCalcephConfigSet& set : data.jitSet) {
        if (set.format != "jsonIdFile")
            throw std::runtime_error("format of jitcalcephprovider should be 'jsonIdFile' ");
        ConfigReader reader;
        reader.loadFromFile(set.file);
        JsonIdFile index;
        reader >> index;
        for (const auto& [key, path] : index.idFile)
            bodyFiles.emplace(NaifIdBody(std::stoi(key)), path);
        commonFiles.insert(commonFiles.end(), index.commonFiles.begin(), index.commonFiles.end());
    }
}

// Lists the configured files, then the common files, then one file per loaded body. It relies on
// loadAvailableJitBodies having filled the index, and throws for a body that the index does not
// hold.
std::vector<std::string> JitCalcephProvider::buildListOpenedFiles() const {
    std::vector<std::string> files = configData.files;
    files.insert(files.end(), commonFiles.begin(), commonFiles.end());
    for (NaifIdBody body : loadedBodies) {
        auto it = bodyFiles.find(body);
        if (it == bodyFiles.end())
            throw std::out_of_range("No ephemeris is available for the body '" +
                                    std::to_string(static_cast<std::int32_t>(body)) + "'");
        files.push_back(it->second);
    }
    return files;
}

// Makes the given bodies available. Permanent bodies need nothing, and when the others are all
// loaded the open files are left as they are.
void JitCalcephProvider::guaranteeFetchData(const std::vector<NaifIdBody>& bodies) {
    std::vector<NaifIdBody> wanted;
    for (NaifIdBody body : bodies)
        if (!permanentBodies.count(body))
            wanted.push_back(body);
    if (wanted.empty())
        return;
    if (std::all_of(wanted.begin(), wanted.end(), [this](NaifIdBody b) { return contains(loadedBodies, b); }))
        return;
    // The requested bodies come first and are all kept, even beyond cacheSize. With cacheSize 3,
    // bodies A, B, C loaded and D requested, the list becomes D, A, B and C is dropped.
    std::vector<NaifIdBody> list = wanted;
    const std::size_t cacheSize = static_cast<std::size_t>(std::max(data.cacheSize, 0));
    // Earlier bodies are kept one at a time until the list reaches cacheSize;
    // at least one is kept when there is one, even if the request alone fills it.
    for (NaifIdBody body : loadedBodies) {
        if (contains(list, body))
            continue;
        list.push_back(body);
        if (list.size() >= cacheSize)
            break;
    }
    // Must be set before the file list is built, since buildListOpenedFiles walks loadedBodies.
    loadedBodies = std::move(list);
    loadAvailableJitBodies();
    open(buildListOpenedFiles());
    initializePlanetCenter();
}

} // namespace orvel
