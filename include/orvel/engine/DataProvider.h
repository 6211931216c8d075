#pragma once
// DataProvider: the root of every data provider (ephemerides, Earth
// orientation, catalogues, ...). A provider reads its own section of the
// engine's "data" object, opens its files there, and writes the section back.

namespace orvel {

class ConfigReader;
class ConfigWriter;

class DataProvider {
public:
    virtual ~DataProvider();

    /// Reads the provider's own section and opens its files.
    virtual void loadConfig(ConfigReader& reader) = 0;

    /// Writes the provider's section into the writer's object.
    virtual void saveConfig(ConfigWriter& writer) const = 0;

protected:
    DataProvider() = default;
};

} // namespace orvel
