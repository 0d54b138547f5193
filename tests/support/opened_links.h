#pragma once
// Records what the program hands to the desktop to open, instead of opening it, for
// the life of the object.
#include "platform/shell/desktop.h"

#include <QStringList>

namespace polan::test {

class OpenedLinks
{
public:
    OpenedLinks()
    {
        shell::setOpenHandler([this](const QString &target) {
            targets.append(target);
            return true;
        });
    }
    ~OpenedLinks() { shell::setOpenHandler({}); }
    OpenedLinks(const OpenedLinks &) = delete;
    OpenedLinks &operator=(const OpenedLinks &) = delete;

    QStringList targets;
};

} // namespace polan::test
