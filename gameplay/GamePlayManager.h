#pragma once
// PLACEHOLDER until the wave mode is written: only the label refreshes that the core's
// score and stage setters call. The wave-mode engineer replaces this file whole.
#include "platform/engine/Component.h"

class GamePlayManager : public engine::Behaviour {
public:
    // Refreshes the run score label.
    virtual void UpdateScore() {}
    // Refreshes the stage label and icons.
    virtual void UpdateLabel() {}
};
