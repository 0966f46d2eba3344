#pragma once
#include "platform/core/Component.h"

namespace platform {

// Lets a scene binding show or hide the object it sits on ("SetActive" with true or false), as an
// unlocked area shows the stations it opens.
class ActiveSwitch : public Component {
public:
    void SetActive(bool active);

    template <class D>
    static void Declare(D& d) {
        d.Operation("SetActive", &ActiveSwitch::SetActive);
    }
};

}  // namespace platform
