/*
 * Maps a model collection's body and model fields to and from configuration entries of the same
 * names, returning the reader or writer so calls chain.
 */
#include "orvel/engine/SpecializedModelCollection.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel {

ConfigReader& operator>>(ConfigReader& reader, SpecializedModelCollection& record) {
    reader.get("body", record.body, "model", record.model);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const SpecializedModelCollection& record) {
    writer.set("body", record.body, "model", record.model);
    return writer;
}

} // namespace orvel
