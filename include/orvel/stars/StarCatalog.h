#pragma once
// StarCatalog: the abstract root of every star catalogue.
//
// A catalogue answers four questions about a star (its position record, its
// name record, its magnitude record, all names brighter than a magnitude
// limit) and the star-field query of projected views, and declares the search
// operations it supports, against which the catalogue provider checks its
// search orders ("position", "magnitude", "name").
//
// A catalogue is constructed empty with its operations, filled once by
// loadConfig (its section and its files), written back by saveConfig, and only
// queried afterwards: every query is const and takes no lock.

#include "orvel/coordinates/FieldProj.h"
#include "orvel/coordinates/MatrixMN.h"
#include "orvel/stars/Star.h"
#include "orvel/stars/StarNameData.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvel {

class ConfigReader;
class ConfigWriter;

class StarCatalog {
public:
    enum class SearchOperation : int {
        Position = 0,  ///< position look-up
        Magnitude = 1, ///< magnitude look-up
        Name = 2,      ///< name look-up
    };

    /// Turns the records of a zone into directions at a TT date: one (longitude, latitude) in radians,
    /// in the view's frame, per record, appended in the order of the records to the (empty) vector.
    using ViewFunction = std::function<void(JulianDay<TT>, const std::vector<StarPosData>& records,
                                            std::vector<PosDirLonLatRad>& directions)>;

    explicit StarCatalog(const std::vector<SearchOperation>& operations);
    virtual ~StarCatalog();

    /// Reads the catalogue's section and its files; loading never clears what it already holds.
    virtual void loadConfig(ConfigReader& reader) = 0;
    virtual void saveConfig(ConfigWriter& writer) const = 0;

    /// The position record of a star; the base answers nothing.
    virtual std::optional<StarPosData> getStarPosData(const StarId& id) const;
    /// Appends to `fieldStars` (never cleared) the stars not fainter than `magnitudeLimit` that fall inside
    /// the view, `matrix` rotating the catalogue's frame into the view's; the base adds no star.
    virtual void getStarFieldPlane(JulianDay<TT> date, double magnitudeLimit, const FieldProjSphere& view,
                                   const ViewFunction& callback, const MatrixMN<double, 3, 3>& matrix,
                                   std::vector<Star>& fieldStars) const;
    /// The name record of a star; the base answers nothing.
    virtual std::optional<StarNameData> getStarNameData(const StarId& id) const;
    /// Appends (never clears) the name records of the stars brighter than the limit; the base appends none.
    virtual void getStarNameData(double magnitudeLimit, std::vector<StarNameData>& names) const;
    /// The magnitude of getStarPosData(id) when that record is present, otherwise nothing: a catalogue with
    /// positions thus answers magnitude look-ups from its position records.
    virtual std::optional<StarMagnitudeData> getStarMagnitudeData(const StarId& id) const;

    /// True when `operation` is one of the operations given at construction.
    bool support(SearchOperation operation) const noexcept;

    /// `text` without its trailing blanks and tabs (leading ones stay; only blanks and tabs give "").
    static std::string trim(std::string text);

    /// The operations the catalogue declares, in constructor order; never changed.
    const std::vector<SearchOperation> operations;
};

} // namespace orvel
