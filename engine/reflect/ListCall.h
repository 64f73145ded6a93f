#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/ValueTypeOf.h"
#include "engine/reflect/Variant.h"

namespace engine {

namespace detail {

template <class F>
struct ListCallResult;
template <class C, class R, class... A>
struct ListCallResult<R (C::*)(A...)> {
  using Type = R;
};
template <class C, class R, class... A>
struct ListCallResult<R (C::*)(A...) const> {
  using Type = R;
};

// One argument of a list call: a pointer parameter is given as a reference to its target; a
// record without a Variant form (a contact record) cannot be given at all.
template <class A>
struct ListArgument {
  using Plain = std::remove_cvref_t<A>;
  static constexpr bool isPointer = std::is_pointer_v<Plain>;
  using Stored = std::conditional_t<isPointer, Ref<std::remove_cv_t<std::remove_pointer_t<Plain>>>, Plain>;

  static std::optional<Stored> Read(const Variant& value) {
    if constexpr (isPointer) {
      return value.As<Stored>();
    } else if constexpr (KindOf<Plain>() == ValueKind::Record) {
      return std::nullopt;
    } else {
      return value.As<Stored>();
    }
  }
  static decltype(auto) Pass(Stored& stored) {
    if constexpr (isPointer) {
      return stored.Get();
    } else {
      return static_cast<Stored&>(stored);
    }
  }
};

}  // namespace detail

// The by-name form of an operation of `self` whose parameters are `Args`: one argument is given
// as itself, several as a list of them in order, each of exactly its parameter's type. A call
// that does not fit logs an error starting with `owner` and answers the empty result without
// calling the operation.
template <auto Operation, class... Args, class Self>
auto CallWithList(Self& self, const Variant& args, std::string_view owner) ->
    typename detail::ListCallResult<decltype(Operation)>::Type {
  using Result = typename detail::ListCallResult<decltype(Operation)>::Type;
  constexpr std::size_t count = sizeof...(Args);
  std::array<const Variant*, count> items{};
  if constexpr (count == 1) {
    items[0] = &args;
  } else {
    const std::vector<Variant>* list = args.ListPtr();
    if (list == nullptr || list->size() != count) {
      Log::Error(Format("{0}: a call by name needs a list of {1} arguments, not {2}", owner, count, args.TypeName()));
      return Result();
    }
    for (std::size_t i = 0; i < count; ++i) items[i] = &(*list)[i];
  }
  return [&]<std::size_t... I>(std::index_sequence<I...>) -> Result {
    std::tuple<std::optional<typename detail::ListArgument<Args>::Stored>...> values{
        detail::ListArgument<Args>::Read(*items[I])...};
    if (!(std::get<I>(values).has_value() && ...)) {
      Log::Error(Format("{0}: an argument of a call by name has the wrong type", owner));
      return Result();
    }
    return (self.*Operation)(detail::ListArgument<Args>::Pass(*std::get<I>(values))...);
  }(std::index_sequence_for<Args...>{});
}

}  // namespace engine
