#pragma once
// The fuzz drivers' Qt: an application without a screen, for the fonts reports use.
#include <QGuiApplication>

namespace polan::fuzz {

inline void startOffscreenApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
}

} // namespace polan::fuzz
