#pragma once
// OrientationBody: the family of body orientation models.
//
// A model gives, for one body at one TDB date, the rotation between the BCRF
// and the body-fixed frame of that body. Models:
//   "OrientationBody-Calcephprovider"  the orientation angles of the
//                                      ephemeris files; no keys;
//   "OrientationBody-Collection"       one model per body with a default
//                                      (keys "default" and "list", see
//                                      ModelCollection);
//   "OrientationBody-Earth-IAU2000A", "-IAU2000B", "-IAU2006A"
//                                      the Earth by an IAU model
//                                      (OrientationBodyEarthIAU.h).
//
// A matrix from A to B turns a column vector expressed in A into the same
// vector expressed in B; the two frame tags only choose the direction.
// The collection forwards to the model of the body; the ephemeris angles
// come from the engine's first ephemeris provider.

#include <tuple>
#include <vector>

#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/engine/ModelBase.h"
#include "orvel/frames/ModelCollection.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class AppliedModel;
class OrientationBodyEarth;
class ReferenceFrameBaseFunctions;

class OrientationBody : public ModelBase {
public:
    ~OrientationBody() override;

    /// The matrix from the body-fixed frame of `body` to the BCRF at a TDB date.
    virtual MatrixMN<double, 3, 3>
    computeCoordinateTransformationMatrix(const BodyFixed&, const BCRF&, const JulianDay<TDB>& date,
                                          NaifIdBody body, Orvel& engine,
                                          const AppliedModel& models) const = 0;
    /// The matrix from the BCRF to the body-fixed frame of `body` at a TDB date.
    virtual MatrixMN<double, 3, 3>
    computeCoordinateTransformationMatrix(const BCRF&, const BodyFixed&, const JulianDay<TDB>& date,
                                          NaifIdBody body, Orvel& engine,
                                          const AppliedModel& models) const = 0;

    /// The Earth orientation model this model provides, or null (the
    /// default): answered by the IAU Earth models themselves and by a
    /// collection through its model of the Earth (399).
    virtual const OrientationBodyEarth* getOrientationBodyEarth() const;

protected:
    OrientationBody() = default;
};

/// The abstract Earth orientation model: answers itself as the Earth model.
class OrientationBodyEarth : public OrientationBody {
public:
    ~OrientationBodyEarth() override;
    const OrientationBodyEarth* getOrientationBodyEarth() const override;

    // Angles in radians.
    /// The CIP coordinates X, Y at a TT date.
    virtual void computeCIP(JulianDay<TT> date, double& X, double& Y) const = 0;
    /// The CIO locator s at a TT date for the CIP coordinates X, Y.
    virtual double computeCIO(JulianDay<TT> date, double X, double Y) const = 0;
    virtual double computeGreenwichApparentSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const = 0;
    virtual double computeGreenwichMeanSiderealTime(JulianDay<UT1> ut1, JulianDay<TT> tt) const = 0;
    virtual double computeEarthRotationAngle(JulianDay<UT1> ut1) const = 0;
    virtual double computeEquationOfTheEquinoxes(JulianDay<TT> date) const = 0;
    /// The nutation angles (dpsi, deps) at a TT date.
    virtual std::tuple<double, double> computeNutationAngle(JulianDay<TT> date) const = 0;
    /// The Earth frame base functions of the model.
    virtual const ReferenceFrameBaseFunctions& getEarthFrameBaseFunctions() const = 0;

    /// True when the model takes the costly series of its rotation from its grid of nodes (the
    /// model parameter "grid", "on" by default); the apparent positions then also use their fast
    /// forms (site velocity from the rotation rate, TT-TDB carried with each date).
    virtual bool usesGrid() const = 0;
    /// The rotation from the BCRF to the Earth's BodyFixed frame at a TT date, without passing
    /// through TDB (UT1 from the UT1-TT model of `models`); with `cipBCRF`, also the unit vector
    /// of the celestial intermediate pole (the axis of the Earth rotation angle) in the BCRF.
    virtual MatrixMN<double, 3, 3> computeMatrixBCRFBodyFixed(const JulianDay<TT>& tt,
                                                              const AppliedModel& models,
                                                              VectorND<double, 3>* cipBCRF) const = 0;
    /// The bias-precession-nutation matrix (BCRF to TrueOfDate) at a TT date.
    virtual MatrixMN<double, 3, 3> computeMatrixBCRFTrueOfDate(const JulianDay<TT>& tt) const = 0;
    /// BCRF to the mean ecliptic and equinox of date, and to the true ecliptic and equinox of date
    /// (the mean one turned by the nutation in longitude), at a TT date.
    virtual MatrixMN<double, 3, 3> computeMatrixBCRFEclipticMeanOfDate(const JulianDay<TT>& tt) const = 0;
    virtual MatrixMN<double, 3, 3> computeMatrixBCRFEclipticTrueOfDate(const JulianDay<TT>& tt) const = 0;
    /// Computes the grid nodes of the rotation into BodyFixed that `dates` need, through the
    /// engine's parallel loop; nothing when the grid is off.
    virtual void prepareGrid(const Orvel& engine, const std::vector<JulianDay<TT>>& dates) const = 0;

protected:
    OrientationBodyEarth() = default;
};

/// Forwards the two matrix operations to T::computeCoordinateTransformationMatrixTmpl.
template <class T> class OrientationBodyChild : public OrientationBody {
public:
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BodyFixed& from, const BCRF& to,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeCoordinateTransformationMatrixTmpl(from, to, date, body,
                                                                                      engine, models);
    }
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrix(const BCRF& from, const BodyFixed& to,
                                                                 const JulianDay<TDB>& date, NaifIdBody body,
                                                                 Orvel& engine,
                                                                 const AppliedModel& models) const override {
        return static_cast<const T&>(*this).computeCoordinateTransformationMatrixTmpl(from, to, date, body,
                                                                                      engine, models);
    }
};

/// "OrientationBody-Calcephprovider".
class OrientationBodyCalceph : public OrientationBodyChild<OrientationBodyCalceph> {
public:
    ~OrientationBodyCalceph() override;

    /// From the Euler angles (phi, theta, psi) of the body at the TDB date
    /// that the engine's first ephemeris provider reads (radians, the order
    /// of the files' orientation records): BCRF to body-fixed is
    /// Rz(-psi) Rx(-theta) Rz(-phi), the reverse its exact transpose.
    /// No ephemeris provider: std::runtime_error "No available provider
    /// (DataManager::getProvider)" (two blanks); the provider's errors (no
    /// file, no orientation data for the body) pass through. The models are
    /// not used.
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrixTmpl(const BodyFixed&, const BCRF&,
                                                                     const JulianDay<TDB>& date,
                                                                     NaifIdBody body, Orvel& engine,
                                                                     const AppliedModel& models) const;
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrixTmpl(const BCRF&, const BodyFixed&,
                                                                     const JulianDay<TDB>& date,
                                                                     NaifIdBody body, Orvel& engine,
                                                                     const AppliedModel& models) const;
};

/// "OrientationBody-Collection": one orientation model per body.
class OrientationBodyCollection : public OrientationBodyChild<OrientationBodyCollection>,
                                  public internal::CollectionHolder {
public:
    OrientationBodyCollection();
    ~OrientationBodyCollection() override;

    void loadConfig(ConfigReader& reader) override;
    void finishConfig(Orvel& engine) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// The model of the Earth (399), or the default model when the Earth is
    /// not listed, when that model is an Earth model; otherwise null. A
    /// collection found there is not searched further.
    const OrientationBodyEarth* getOrientationBodyEarth() const override;

    /// The matrices of the model of the body (or the default model), with
    /// the same arguments.
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrixTmpl(const BodyFixed& from, const BCRF& to,
                                                                     const JulianDay<TDB>& date,
                                                                     NaifIdBody body, Orvel& engine,
                                                                     const AppliedModel& models) const;
    MatrixMN<double, 3, 3> computeCoordinateTransformationMatrixTmpl(const BCRF& from, const BodyFixed& to,
                                                                     const JulianDay<TDB>& date,
                                                                     NaifIdBody body, Orvel& engine,
                                                                     const AppliedModel& models) const;

    const ModelCollection<OrientationBody>& getCollection() const noexcept { return collection_; }
    const internal::ModelCollectionNames& getCollectionNames() const override { return collection_; }

private:
    ModelCollection<OrientationBody> collection_;
};

} // namespace orvel
