#include "platform/files/SystemErrors.h"

#include <QFileDevice>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>

Q_LOGGING_CATEGORY(lcFiles, "kadrion.files", QtWarningMsg)

namespace platform {

namespace {

struct Cause {
    int err;
    const char *text;
};

// The causes a user meets; anything else keeps the system's words.
constexpr Cause kCauses[] = {
    {EACCES, "нет прав доступа"},
    {EPERM, "операция запрещена"},
    {EROFS, "файловая система доступна только для чтения"},
    {ENOSPC, "на диске нет свободного места"},
    {EDQUOT, "превышена дисковая квота"},
    {ENOENT, "файл или папка не найдены"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "это папка, а не файл"},
    {EEXIST, "файл уже существует"},
    {EIO, "ошибка ввода-вывода (возможно, повреждён носитель)"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EFBIG, "файл слишком велик"},
    {EBUSY, "файл или устройство заняты"},
    {ETXTBSY, "файл занят другой программой"},
    {ELOOP, "слишком много символических ссылок в пути"},
    {EXDEV, "нельзя переместить файл на другой диск"},
    {EINVAL, "недопустимое имя или параметр"},
    {ENODEV, "устройство не найдено"},
    {ENXIO, "устройство не найдено"},
};

} // namespace

QString systemErrorText(int err)
{
    const QString system = QString::fromLocal8Bit(std::strerror(err));
    qCInfo(lcFiles) << "system error" << err << system;
    for (const Cause &c : kCauses)
        if (c.err == err)
            return QString::fromUtf8(c.text);
    return system;
}

QString fileErrorText(const QFileDevice &file, int savedErrno)
{
    if (savedErrno != 0)
        return systemErrorText(savedErrno);
    qCInfo(lcFiles) << "file error" << file.fileName() << file.errorString();
    switch (file.error()) {
    case QFileDevice::ReadError:
        return QStringLiteral("ошибка чтения");
    case QFileDevice::WriteError:
        return QStringLiteral("ошибка записи");
    case QFileDevice::OpenError:
        return QStringLiteral("файл не удалось открыть");
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет прав доступа");
    case QFileDevice::ResourceError:
        return QStringLiteral("не хватает системных ресурсов (места на диске или памяти)");
    default:
        return file.errorString();
    }
}

} // namespace platform
