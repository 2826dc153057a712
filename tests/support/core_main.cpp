#include "support/sandbox.h"

#include <gtest/gtest.h>

// The test programs of the Qt-free layers: isolated from the machine, and with no application
// object, so logic that reached for a window could not run here.
int main(int argc, char** argv) {
    isolateProcessFromTheMachine();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
