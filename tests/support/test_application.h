#pragma once
// The Qt application of a test binary: offscreen unless asked otherwise, set up as the
// program sets itself up, with gtest's flags read from the command line.
#include <QApplication>
#include <memory>

namespace polan::test {

std::unique_ptr<QApplication> startTestApplication(int &argc, char **argv);

} // namespace polan::test
