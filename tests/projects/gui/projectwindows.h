// Running the project windows modally in a test: the window activated (its first activation
// loads what it shows) before the test acts on it.
#pragma once
#include "support/window_checks.h"
#include <QTest>
#include <functional>

namespace qftest {

template <typename T>
void WhenActive(std::function<void(T*)> act)
{
    WhenModal<T>([act = std::move(act)](T* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        act(window);
    });
}

} // namespace qftest
