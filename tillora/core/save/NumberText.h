#pragma once
#include <string>

namespace Tillora {

// The shortest text that reads back as the same float ("1.5", "0", "-2", "1e-05").
std::string NumberText(float value);

}  // namespace Tillora
