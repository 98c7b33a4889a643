// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <pthread.h>

#include <functional>

namespace kelvane {
namespace test {

// Runs job on a new thread with a native stack of stackBytes and waits for
// it; false when the thread could not be started.
inline bool runOnStack(size_t stackBytes, std::function<void()> job)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    auto body = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, body, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (started) {
        pthread_join(thread, nullptr);
    }
    return started;
}

}  // namespace test
}  // namespace kelvane
