/*
 * Collects what the subsystems register and plays it back later: root binds, start loads and
 * undos. Destruction only releases the held objects and runs no undo, so Decompose has to be
 * called before it.
 */
#include "framework/Composition.h"

namespace tessavel {

Composition::Composition(Folders folders, bool firstScene) : folders_(std::move(folders)), firstScene_(firstScene) {}

Composition::~Composition() {
    // Last made first, so an object that uses an earlier one never outlives it.
    while (!held_.empty()) held_.pop_back();
}

void Composition::Subsystem(std::string name) {
    subsystems_.push_back(std::move(name));
}

void Composition::OnRoot(std::function<void(engine::Behaviour&)> bind) {
    roots_.push_back(std::move(bind));
}

void Composition::BindRoot(engine::Behaviour& root) {
    // A bind added after this call is not run by it.
    for (const auto& bind : roots_) bind(root);
}

void Composition::AddStartLoad(std::string name, StartLoad load) {
    // The load belongs to the subsystem named last, or to an empty name if none was.
    loads_.push_back({subsystems_.empty() ? std::string() : subsystems_.back(), std::move(name), std::move(load)});
}

void Composition::OnDecompose(std::function<void()> undo) {
    undo_.push_back(std::move(undo));
}

void Composition::Decompose() {
    // The list is emptied before any step runs, so a second or nested call repeats nothing.
    std::vector<std::function<void()>> undo = std::move(undo_);
    undo_.clear();
    for (const auto& step : undo) step();
}

}  // namespace tessavel
