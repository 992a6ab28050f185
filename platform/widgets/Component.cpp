/*
 * Keeps the tree of owners and owned components. A component enters its owner's list when made and
 * leaves it when destroyed, after freeing what it owns itself. Names are compared only with those
 * of the same owner's components.
 */
#include "platform/widgets/Component.h"

#include <algorithm>
#include <stdexcept>

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_) owner_->Remove(this);
}

void TComponent::SetName(std::string name) {
  if (owner_ && !name.empty()) {
    const TComponent* other = owner_->FindComponent(name);
    if (other && other != this)
      throw std::invalid_argument("Компонент с именем " + name + " уже существует");
  }
  name_ = std::move(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  const auto found = std::find_if(components_.begin(), components_.end(),
                                  [name](const TComponent* c) { return c->Name() == name; });
  return found == components_.end() ? nullptr : *found;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    // Unlisted and unowned before the delete, so that its destructor does not reach back into this
    // list through Remove.
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::Remove(TComponent* component) {
  std::erase(components_, component);
}
