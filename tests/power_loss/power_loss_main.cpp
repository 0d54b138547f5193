// The power-cut test runs in two roles: as the test (PowerLoss.*), and, started by it
// with the recorder preloaded and POLAN_RECORDED_OPERATION set, as the program doing
// the one operation to record (RecordedOperation.<name>), which never runs on its own.
#include "support/test_application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const auto app = polan::test::startTestApplication(argc, argv);
    const QByteArray operation = qgetenv("POLAN_RECORDED_OPERATION");
    std::string filter = GTEST_FLAG_GET(filter);
    if (!operation.isEmpty())
        filter = "RecordedOperation." + operation.toStdString();
    else
        filter += (filter.find('-') == std::string::npos ? "-" : ":") + std::string("RecordedOperation.*");
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
