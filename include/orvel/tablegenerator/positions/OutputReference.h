#pragma once
// OutputReference: the base of the table kinds that relate the target body to
// a second body, the reference body, given by the request key "reference" (a
// NAIF identifier, required). It adds that key to the common ones and
// computes nothing itself.
//
// Throws (loadConfig): the common keys' errors; "ConfigReader::get(): missing
// key 'reference'"; the reader's error for a value that is not an integer.

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputReference : public OutputObserver {
public:
    using OutputObserver::OutputObserver;
    ~OutputReference() override;

    /// The common keys, then "reference".
    void loadConfig(ConfigReader& reader) override;
    /// The common keys, then "reference" as an integer.
    void saveConfig(ConfigWriter& writer) const override;

    NaifIdBody getReference() const noexcept { return reference; }

protected:
    /// -2147483648 until loadConfig has read it.
    NaifIdBody reference;
};

} // namespace orvel::tablegenerator
