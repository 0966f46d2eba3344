#pragma once

namespace platform::detail {

// Slack when comparing clock times, so sums of float steps still reach a due time they meet.
// The fixed step, delayed destruction and timed waits share it and so agree on what is due.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace platform::detail
