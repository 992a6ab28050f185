#pragma once
#include "platform/widgets/Component.h"

// Asks for the desktop's visual style for the buttons. Qt's widgets take the desktop's style
// anyway, so here it has nothing to do.
class TXPManifest : public TComponent {
 public:
  using TComponent::TComponent;

  std::string_view ClassName() const override { return "TXPManifest"; }
};
