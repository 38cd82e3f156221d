// Checks that a call throws the class library's exception of a given class (and cause), and
// frees it, as the program's handlers do.
#pragma once

#include "platform/core/exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

template <class E>
::testing::AssertionResult ThrowsCException(const std::function<void()>& fn, int cause = -1)
{
    try {
        fn();
    } catch (CException* e) {
        struct Deleter {
            CException* p;
            ~Deleter() { p->Delete(); }
        } deleter{e};
        E* typed = dynamic_cast<E*>(e);
        if (typed == nullptr)
            return ::testing::AssertionFailure() << "threw " << e->GetRuntimeClass()->m_lpszClassName;
        if constexpr (requires { typed->m_cause; }) {
            if (cause >= 0 && typed->m_cause != cause)
                return ::testing::AssertionFailure() << "cause " << typed->m_cause << ", expected " << cause;
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "nothing thrown";
}

} // namespace testsupport
