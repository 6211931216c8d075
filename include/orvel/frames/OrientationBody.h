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
// The rotation matrices arrive with the frames subsystem; until then the
// models are registered, configurable shells.

#include "orvel/engine/ModelBase.h"
#include "orvel/frames/ModelCollection.h"

namespace orvel {

class OrientationBodyEarth;

class OrientationBody : public ModelBase {
public:
    ~OrientationBody() override;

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

protected:
    OrientationBodyEarth() = default;
};

/// Forwards the two matrix operations to the non-virtual members of T.
template <class T> class OrientationBodyChild : public OrientationBody {};

/// "OrientationBody-Calcephprovider".
class OrientationBodyCalceph : public OrientationBodyChild<OrientationBodyCalceph> {
public:
    ~OrientationBodyCalceph() override;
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

    const ModelCollection<OrientationBody>& getCollection() const noexcept { return collection_; }
    const internal::ModelCollectionNames& getCollectionNames() const override { return collection_; }

private:
    ModelCollection<OrientationBody> collection_;
};

} // namespace orvel
