#pragma once
// Model: the shared handle of one loaded model.
//
// Copying a Model shares the instance; the instance lives as long as any
// Model (in the engine, in a list from Orvel::getModels, in an AppliedModel)
// refers to it, even after the engine is gone.

#include <memory>
#include <utility>

#include "orvel/engine/ModelBase.h"

namespace orvel {

class Model {
public:
    Model() = default;
    explicit Model(std::shared_ptr<ModelBase> model) : model_(std::move(model)) {}

    /// The shared pointer itself (empty for a default-constructed handle).
    const std::shared_ptr<ModelBase>& getPtr() const noexcept { return model_; }
    ModelBase* get() const noexcept { return model_.get(); }
    ModelBase* operator->() const noexcept { return model_.get(); }
    ModelBase& operator*() const noexcept { return *model_; }
    explicit operator bool() const noexcept { return static_cast<bool>(model_); }

private:
    std::shared_ptr<ModelBase> model_;
};

} // namespace orvel
