#pragma once

namespace Tillora {

// The full-screen black fade that the game controller shows around scene travel and the next day;
// the interface layer implements it.
class ScreenFade {
public:
    virtual ~ScreenFade() = default;

    virtual bool IsShown() const = 0;
    virtual void Show(bool instant) = 0;   // fades in unless instant
    virtual void Hide(bool instant) = 0;   // fades out unless instant
};

// Null until the interface layer registers its fade panel.
ScreenFade* Fade();
void SetFade(ScreenFade* fade);

}  // namespace Tillora
