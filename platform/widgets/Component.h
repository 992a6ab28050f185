#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual std::string_view ClassName() const { return "TObject"; }
};

// Every event handler takes the object that raised the event and returns nothing.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The one guard: runs `action`, and whatever it throws is shown in the application's error box
// and goes no further, so the message loop goes on. False when it threw. Every event handler
// and every report of a backend into the core runs inside it.
bool Guarded(const std::function<void()>& action) noexcept;

// Calls an event handler through the guard; an empty handler does nothing.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// A named object that its owner frees with itself. The owner holds its components in the order
// they were made and frees them the last made first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  std::string_view ClassName() const override { return "TComponent"; }

  const std::string& Name() const { return name_; }
  // Names are unique among the components of one owner; a second one is refused.
  void SetName(std::string name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  std::span<TComponent* const> Components() const { return components_; }
  TComponent* FindComponent(std::string_view name) const;

 protected:
  void DestroyComponents();

 private:
  void Remove(TComponent* component);

  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::string name_;
  int tag_ = 0;
};
