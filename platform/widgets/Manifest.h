#pragma once
#include "platform/widgets/Component.h"

// Asks for the desktop's visual style for the buttons. Every backend's native buttons take the
// desktop's style (the Windows edition through its manifest), so here it has nothing to do.
class TXPManifest : public TComponent {
 public:
  using TComponent::TComponent;

  std::string_view ClassName() const override { return "TXPManifest"; }
};
