#pragma once
// ParsedFile: what one ephemeris file contributes to a handle, and the
// parsers that build it from the file's bytes.

#include "ByteOrder.h"
#include "Segment.h"

#include <memory>
#include <string>
#include <vector>

namespace orvel::ephemfile::internal {

/// A named constant and its values.
struct Constant {
    std::string name;
    std::vector<double> values;
};

/// One assignment of a text kernel, in file order: NAME = (...) replaces the
/// values, NAME += (...) appends to them.
struct Assignment {
    std::string name;
    bool append = false;
    std::vector<double> values;
};

struct ParsedFile {
    std::shared_ptr<const std::string> path;
    std::vector<SegmentPtr> positions;    ///< in file order (the last wins)
    std::vector<SegmentPtr> orientations; ///< in file order (the last wins)
    std::vector<Constant> constants;      ///< constants of an original-format header
    std::vector<Assignment> assignments;  ///< data of a text kernel
    bool textKernel = false;
};

/// Detects the kind of the file (DAF, text kernel, original DE/INPOP) and
/// parses it. Throws std::runtime_error with a message naming path.
ParsedFile parseEphemerisFile(const Bytes& bytes, const std::string& path);

/// The three parsers; each throws std::runtime_error naming the file.
ParsedFile parseDafFile(const Bytes& bytes, const std::string& path);
ParsedFile parseTextKernel(const Bytes& bytes, const std::string& path);
ParsedFile parseJplFile(const Bytes& bytes, const std::string& path);

/// Reads a whole file into memory; throws naming the file and the reason.
Bytes readWholeFile(const std::string& path);

} // namespace orvel::ephemfile::internal
