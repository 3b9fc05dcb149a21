// The standard coroutine types the engine's routines use. The browser build's C++ library (emscripten's)
// still keeps them under std::experimental, where its compiler also looks for them.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace ragbox::engine::coro
{
using std::coroutine_handle;
using std::suspend_always;
} // namespace ragbox::engine::coro
#else
#include <experimental/coroutine>
namespace ragbox::engine::coro
{
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace ragbox::engine::coro
#endif
