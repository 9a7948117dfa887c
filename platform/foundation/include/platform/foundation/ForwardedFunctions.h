#pragma once

// Forwarders of the functions of a library opened later
// (LibrariesOpenedLater.h): each is the C function of the library's header,
// with the signature the header gives it, which the compiler holds it to,
// hidden so that only the calls of the library that defines it reach it
// (other code that links the system's library itself still calls it
// straight), forwarding to the system library's own function, found the
// first time it is called. One line a function, by its number of arguments:
//
//     PIXMOSA_FORWARD_1(curlLibraries(), 0, curl_easy_strerror)
//
// Variadic functions need forwarders written by hand.

#include "platform/foundation/LibrariesOpenedLater.h"

#include <cstddef>
#include <tuple>

namespace platform::forwarding {

// The result and argument types of a function's signature, deduced from the
// function itself (not from its type, which carries the header's attributes).
template<typename R, typename... A>
R resultOf(R (*)(A...));

template<std::size_t Index, typename R, typename... A>
std::tuple_element_t<Index, std::tuple<A...>> argumentOf(R (*)(A...));

template<auto Function>
using Result = decltype(resultOf(Function));

template<auto Function, std::size_t Index>
using Argument = decltype(argumentOf<Index>(Function));

// The system library's own function of the forwarder Function.
template<auto Function>
decltype(Function) own(const LibrariesOpenedLater &libraries, std::size_t library, const char *name)
{
    static const auto function = reinterpret_cast<decltype(Function)>(libraries.function(library, name));
    return function;
}

} // namespace platform::forwarding

// The system library's own function of the forwarder `name`, found the
// first time it is asked for (by the forwarder, or ahead of its first call
// where finding it then would not do: finding a function takes the loader's
// lock, which another thread opening libraries may hold a long while).
#define PIXMOSA_FIND(libraries, library, name) platform::forwarding::own<&::name>(libraries, std::size_t(library), #name)

#define PIXMOSA_FORWARD_ARGUMENT(name, index) platform::forwarding::Argument<&::name, index> a##index
#define PIXMOSA_FORWARD(libraries, library, name, parameters, arguments)                                   \
    extern "C" __attribute__((visibility("hidden"))) platform::forwarding::Result<&::name> name parameters \
    {                                                                                                      \
        return PIXMOSA_FIND(libraries, library, name) arguments;                                           \
    }
#define PIXMOSA_FORWARD_0(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (), ())
#define PIXMOSA_FORWARD_1(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0)), (a0))
#define PIXMOSA_FORWARD_2(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1)), (a0, a1))
#define PIXMOSA_FORWARD_3(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2)), (a0, a1, a2))
#define PIXMOSA_FORWARD_4(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3)), (a0, a1, a2, a3))
#define PIXMOSA_FORWARD_5(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4)), (a0, a1, a2, a3, a4))
#define PIXMOSA_FORWARD_6(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5)), (a0, a1, a2, a3, a4, a5))
#define PIXMOSA_FORWARD_7(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6)), (a0, a1, a2, a3, a4, a5, a6))
#define PIXMOSA_FORWARD_8(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6), PIXMOSA_FORWARD_ARGUMENT(name, 7)), (a0, a1, a2, a3, a4, a5, a6, a7))
#define PIXMOSA_FORWARD_9(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6), PIXMOSA_FORWARD_ARGUMENT(name, 7), PIXMOSA_FORWARD_ARGUMENT(name, 8)), (a0, a1, a2, a3, a4, a5, a6, a7, a8))
#define PIXMOSA_FORWARD_10(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6), PIXMOSA_FORWARD_ARGUMENT(name, 7), PIXMOSA_FORWARD_ARGUMENT(name, 8), PIXMOSA_FORWARD_ARGUMENT(name, 9)), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9))
#define PIXMOSA_FORWARD_11(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6), PIXMOSA_FORWARD_ARGUMENT(name, 7), PIXMOSA_FORWARD_ARGUMENT(name, 8), PIXMOSA_FORWARD_ARGUMENT(name, 9), PIXMOSA_FORWARD_ARGUMENT(name, 10)), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10))
#define PIXMOSA_FORWARD_12(libraries, library, name) PIXMOSA_FORWARD(libraries, library, name, (PIXMOSA_FORWARD_ARGUMENT(name, 0), PIXMOSA_FORWARD_ARGUMENT(name, 1), PIXMOSA_FORWARD_ARGUMENT(name, 2), PIXMOSA_FORWARD_ARGUMENT(name, 3), PIXMOSA_FORWARD_ARGUMENT(name, 4), PIXMOSA_FORWARD_ARGUMENT(name, 5), PIXMOSA_FORWARD_ARGUMENT(name, 6), PIXMOSA_FORWARD_ARGUMENT(name, 7), PIXMOSA_FORWARD_ARGUMENT(name, 8), PIXMOSA_FORWARD_ARGUMENT(name, 9), PIXMOSA_FORWARD_ARGUMENT(name, 10), PIXMOSA_FORWARD_ARGUMENT(name, 11)), (a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11))
