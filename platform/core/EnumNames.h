#pragma once
#include <concepts>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The names an enum field accepts besides its numbers. Give an enum its table once, beside it, as a
// function found by argument-dependent lookup:
//   inline platform::EnumNameTable<SheepStatus> EnumNames(SheepStatus) {
//       return {{"Available", SheepStatus::Available}, {"Busy", SheepStatus::Busy}};
//   }
// An enum without one accepts numbers only.
template <class E>
using EnumNameTable = std::vector<std::pair<std::string_view, E>>;

namespace detail {
template <class E>
concept HasEnumNames = requires(E e) {
    { EnumNames(e) } -> std::convertible_to<EnumNameTable<E>>;
};
}  // namespace detail

}  // namespace platform
