#include "support/test_application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const auto app = polan::test::startTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
