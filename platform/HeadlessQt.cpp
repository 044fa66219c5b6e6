#include "platform/HeadlessQt.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void prepareHeadlessQt()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(uint(getuid()));
        if (::mkdir(dir.constData(), 0700) == 0 || QFileInfo(QString::fromLocal8Bit(dir)).isDir())
            qputenv("XDG_RUNTIME_DIR", dir);
    }
}

} // namespace platform
